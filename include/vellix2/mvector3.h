/// @file
/// MVector3: a three-dimensional vector of doubles.
#ifndef VELLIX2_MVECTOR3_H
#define VELLIX2_MVECTOR3_H

#include <vellix2/export.h>
#include <vellix2/vellix2_c.h>

class MMatrix44;

/// A three-dimensional vector of doubles, turned and scaled by MMatrix44.
///
/// The object is exactly the C interface's vx_vector3 (x, y, z), whose members it
/// inherits.
class VELLIX2_API MVector3 : public vx_vector3 {
public:
    /// Makes a vector whose x, y and z are left unset.
    MVector3();
    /// Copies a vector. @param v the vector to copy.
    MVector3(const MVector3& v);
    /// Makes the vector (x, y, z).
    /// @param x the x component. @param y the y component. @param z the z component.
    MVector3(double x, double y, double z);
    /// Copies a vector. @param v the vector to copy. @return *this.
    MVector3& operator=(const MVector3& v);

    /// Dot product. @param v the other vector. @return x * v.x + y * v.y + z * v.z.
    double Dot(const MVector3& v) const;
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
    MVector3 operator+(const MVector3& v) const;
    /// Difference. @param v the vector to subtract. @return *this - v.
    MVector3 operator-(const MVector3& v) const;
    /// Adds in place. @param v the vector to add. @return *this.
    MVector3& operator+=(const MVector3& v);
    /// Subtracts in place. @param v the vector to subtract. @return *this.
    MVector3& operator-=(const MVector3& v);
    /// Cross product. @param v the right-hand vector. @return *this x v.
    MVector3 operator*(const MVector3& v) const;
    /// Cross product in place, computed from the old components, so v may be *this.
    /// @param v the right-hand vector. @return *this, now *this x v.
    MVector3& operator*=(const MVector3& v);
    /// Scaled copy. @param s the factor. @return (x * s, y * s, z * s).
    MVector3 operator*(double s) const;
    /// Scales in place. @param s the factor. @return *this.
    MVector3& operator*=(double s);

    /// Exact comparison, no tolerance. @param v the other vector.
    /// @return true when all three components are equal.
    bool operator==(const MVector3& v) const;
    /// Orders vectors by identity (their addresses), not by value, so that they can key
    /// ordered containers of distinct objects.
    /// @param v the other vector.
    /// @return true when this object lies at a lower address than v.
    bool operator<(const MVector3& v) const;

    /// Multiplies the row vector by the upper-left 3 x 3 of a matrix; each new component
    /// is rounded to float. Row 3 and column 3 take no part: vectors are turned and
    /// scaled, never moved.
    /// @param m the matrix.
    /// @return *this.
    MVector3& operator*=(const MMatrix44& m);
};

#endif  // VELLIX2_MVECTOR3_H
