/// @file
/// MVector2: a two-dimensional vector of doubles.
#ifndef VELLIX2_MVECTOR2_H
#define VELLIX2_MVECTOR2_H

#include <vellix2/export.h>
#include <vellix2/vellix2_c.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>

/// A two-dimensional vector (or point) of doubles, with y growing downwards on screen.
///
/// The object is exactly the C interface's vx_vector2 (x, y), whose members it inherits.
class VELLIX2_API MVector2 : public vx_vector2 {
public:
    /// Makes a vector whose x and y are left unset.
    MVector2();
    /// Copies a vector. @param v the vector to copy.
    MVector2(const MVector2& v);
    /// Makes the vector (x, y). @param x the x component. @param y the y component.
    MVector2(double x, double y);
    /// Makes the vector (p.x, p.y). @param p a point.
    MVector2(POINT& p);
    /// Makes the vector (s.cx, s.cy). @param s a size.
    MVector2(SIZE& s);
    /// Copies a vector. @param v the vector to copy. @return *this.
    MVector2& operator=(const MVector2& v);

    /// Dot product. @param v the other vector. @return x * v.x + y * v.y.
    double Dot(const MVector2& v) const;
    /// Euclidean length, exact to rounding for every finite vector: where the squares
    /// would overflow or underflow the components are scaled by the largest first
    /// (only there; elsewhere the plain square root of the sum of squares).
    /// @return the length, 0 or more (infinite only where it exceeds the range of
    ///         double).
    double Length() const;
    /// Scales the vector to length 1; a finite non-zero vector never becomes 0, however
    /// large or small its components.
    /// @return 1 when scaled; 0 for a vector of length 0, which is left as it is.
    int Normalize();
    /// Scales the vector to a given length; a vector of length 0 is left as it is. A
    /// finite non-zero vector reaches any finite length, however large or small its
    /// components.
    /// @param length the new length; a negative one also reverses the direction.
    void ForceLength(double length);

    /// Sum. @param v the vector to add. @return *this + v.
    MVector2 operator+(const MVector2& v) const;
    /// Difference. @param v the vector to subtract. @return *this - v.
    MVector2 operator-(const MVector2& v) const;
    /// Adds in place. @param v the vector to add. @return *this.
    MVector2& operator+=(const MVector2& v);
    /// Subtracts in place. @param v the vector to subtract. @return *this.
    MVector2& operator-=(const MVector2& v);
    /// Scaled copy. @param s the factor. @return (x * s, y * s).
    MVector2 operator*(double s) const;
    /// Scales in place. @param s the factor. @return *this.
    MVector2& operator*=(double s);

    /// Exact comparison, no tolerance. @param v the other vector.
    /// @return true when both components are equal.
    bool operator==(const MVector2& v) const;
    /// Orders vectors by identity (their addresses), not by value, so that they can key
    /// ordered containers of distinct objects.
    /// @param v the other vector.
    /// @return true when this object lies at a lower address than v.
    bool operator<(const MVector2& v) const;

    /// Orientation of the points *this, a and b.
    /// @param a the second point.
    /// @param b the third point.
    /// @return +1 when the path *this, a, b turns counter-clockwise with y up (clockwise
    ///         on a screen), -1 when it turns the other way. For collinear points: -1 when
    ///         a and b lie on opposite sides of *this, +1 when b lies farther from *this
    ///         than a, otherwise 0.
    int CCW(const MVector2& a, const MVector2& b) const;
    /// Turns the vector about the origin.
    /// @param angle radians, counter-clockwise with y up.
    void Rotate(double angle);
    /// The vector as a point.
    /// @return x and y truncated toward zero and saturated to the range of LONG; NaN
    ///         gives 0.
    POINT GetPOINT() const;
};

#endif  // VELLIX2_MVECTOR2_H
