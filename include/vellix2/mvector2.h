// MVector2: a two-dimensional vector of doubles.
#ifndef VELLIX2_MVECTOR2_H
#define VELLIX2_MVECTOR2_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>

class VELLIX2_API MVector2 {
public:
    // Leaves x and y unset.
    MVector2();
    MVector2(const MVector2& v);
    MVector2(double x, double y);
    MVector2(POINT& p);
    MVector2(SIZE& s);
    MVector2& operator=(const MVector2& v);

    double Dot(const MVector2& v) const;
    double Length() const;
    // Scales to length 1 and returns 1; a vector of length 0 is left as it is and 0 is
    // returned.
    int Normalize();
    // Scales to the given length (a negative one reverses the direction); a vector of
    // length 0 is left as it is.
    void ForceLength(double length);

    MVector2 operator+(const MVector2& v) const;
    MVector2 operator-(const MVector2& v) const;
    MVector2& operator+=(const MVector2& v);
    MVector2& operator-=(const MVector2& v);
    MVector2 operator*(double s) const;
    MVector2& operator*=(double s);

    // Exact comparison, no tolerance.
    bool operator==(const MVector2& v) const;
    // Orders vectors by identity (their addresses), not by value, so that they can key
    // ordered containers of distinct objects.
    bool operator<(const MVector2& v) const;

    // Orientation of the points *this, a, b: +1 when the path turns counter-clockwise
    // with y up (clockwise on a screen), -1 when it turns the other way. For collinear
    // points: -1 when a and b lie on opposite sides of *this, +1 when b lies farther
    // from *this than a, otherwise 0.
    int CCW(const MVector2& a, const MVector2& b) const;
    // Turns about the origin by angle radians (counter-clockwise with y up).
    void Rotate(double angle);
    // x and y truncated toward zero, saturated to the range of LONG (NaN gives 0).
    POINT GetPOINT() const;

    double x;
    double y;
};

#endif  // VELLIX2_MVECTOR2_H
