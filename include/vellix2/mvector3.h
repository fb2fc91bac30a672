// MVector3: a three-dimensional vector of doubles.
#ifndef VELLIX2_MVECTOR3_H
#define VELLIX2_MVECTOR3_H

#include <vellix2/export.h>

class MMatrix44;

class VELLIX2_API MVector3 {
public:
    // Leaves x, y and z unset.
    MVector3();
    MVector3(const MVector3& v);
    MVector3(double x, double y, double z);
    MVector3& operator=(const MVector3& v);

    double Dot(const MVector3& v) const;
    double Length() const;
    // As for MVector2: 1 when scaled to length 1, 0 (and unchanged) for length 0.
    int Normalize();
    void ForceLength(double length);

    MVector3 operator+(const MVector3& v) const;
    MVector3 operator-(const MVector3& v) const;
    MVector3& operator+=(const MVector3& v);
    MVector3& operator-=(const MVector3& v);
    // Cross product. *= computes from the old components, so v may be *this.
    MVector3 operator*(const MVector3& v) const;
    MVector3& operator*=(const MVector3& v);
    MVector3 operator*(double s) const;
    MVector3& operator*=(double s);

    // Exact comparison, no tolerance.
    bool operator==(const MVector3& v) const;
    // Orders vectors by identity (their addresses), not by value.
    bool operator<(const MVector3& v) const;

    // The row vector times the upper-left 3 x 3 of m; each new component is rounded to
    // float. Row 3 and column 3 take no part: vectors are turned and scaled, never moved.
    MVector3& operator*=(const MMatrix44& m);

    double x;
    double y;
    double z;
};

#endif  // VELLIX2_MVECTOR3_H
