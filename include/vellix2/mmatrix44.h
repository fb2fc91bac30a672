/// @file
/// MMatrix44: a 4 x 4 single-precision matrix for turning and scaling MVector3 values.
#ifndef VELLIX2_MMATRIX44_H
#define VELLIX2_MMATRIX44_H

#include <vellix2/export.h>
#include <vellix2/vellix2_c.h>

/// A 4 x 4 matrix of floats for turning, scaling and moving MVector3 values.
///
/// Stored row by row: m[4 * r + c] is row r, column c. Vectors are rows multiplied from
/// the left (v' = v * M), so a translation lives in row 3 and the transformation applied
/// first stands first in a product. Products are summed in double and stored as float.
///
/// The object is exactly the C interface's vx_matrix44 (the entries m), whose member it
/// inherits.
class VELLIX2_API MMatrix44 : public vx_matrix44 {
public:
    /// Makes a matrix whose entries are left unset (call Identity or assign one).
    MMatrix44();
    /// Makes a matrix from its sixteen entries, row 0 first.
    /// @param m00 row 0, column 0.  @param m01 row 0, column 1.
    /// @param m02 row 0, column 2.  @param m03 row 0, column 3.
    /// @param m10 row 1, column 0.  @param m11 row 1, column 1.
    /// @param m12 row 1, column 2.  @param m13 row 1, column 3.
    /// @param m20 row 2, column 0.  @param m21 row 2, column 1.
    /// @param m22 row 2, column 2.  @param m23 row 2, column 3.
    /// @param m30 row 3, column 0.  @param m31 row 3, column 1.
    /// @param m32 row 3, column 2.  @param m33 row 3, column 3.
    MMatrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
              float m13, float m20, float m21, float m22, float m23, float m30, float m31,
              float m32, float m33);
    /// Copies all sixteen entries. @param other the matrix to copy.
    MMatrix44(const MMatrix44& other) = default;
    /// Copies all sixteen entries. @param other the matrix to copy. @return *this.
    MMatrix44& operator=(const MMatrix44& other);

    /// Sets the matrix to the identity.
    void Identity();

    /// Entry-wise sum. @param other the matrix to add. @return *this + other.
    MMatrix44 operator+(const MMatrix44& other) const;
    /// Adds entry-wise in place. @param other the matrix to add. @return *this.
    MMatrix44& operator+=(const MMatrix44& other);
    /// Entry-wise difference. @param other the matrix to subtract. @return *this - other.
    MMatrix44 operator-(const MMatrix44& other) const;
    /// Matrix product. @param other the right-hand factor. @return *this * other.
    MMatrix44 operator*(const MMatrix44& other) const;
    /// Multiplies in place by a right-hand factor; all of the old *this is read first, so
    /// other may be *this itself.
    /// @param other the right-hand factor.
    /// @return *this, now the product.
    MMatrix44& operator*=(const MMatrix44& other);

    /// Multiplies in place by the turns about x, y and z, in that order: *this * Rx * Ry *
    /// Rz, each factor only for an angle that is not exactly 0.
    /// @param ax angle about x, radians.
    /// @param ay angle about y, radians.
    /// @param az angle about z, radians; a positive angle turns x towards y.
    /// @return *this.
    MMatrix44& Rotate(float ax, float ay, float az);
    /// Replaces the matrix by a translation.
    /// @param tx move along x.
    /// @param ty move along y.
    /// @param tz move along z.
    /// @return *this.
    MMatrix44& Translate(float tx, float ty, float tz);
    /// Multiplies in place by a scaling: *this * diag(sx, sy, sz, 1).
    /// @param sx scale along x.
    /// @param sy scale along y.
    /// @param sz scale along z.
    /// @return *this.
    MMatrix44& Scale(float sx, float sy, float sz);
};

#endif  // VELLIX2_MMATRIX44_H
