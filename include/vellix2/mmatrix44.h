// MMatrix44: a 4 x 4 single-precision matrix for turning and scaling MVector3 values.
#ifndef VELLIX2_MMATRIX44_H
#define VELLIX2_MMATRIX44_H

#include <vellix2/export.h>

// Stored row by row: m[4 * r + c] is row r, column c. Vectors are rows multiplied from
// the left (v' = v * M), so a translation lives in row 3 and the transformation applied
// first stands first in a product. Products are summed in double and stored as float.
class VELLIX2_API MMatrix44 {
public:
    // Leaves m unset.
    MMatrix44();
    // m[0] to m[15] in argument order, row 0 first.
    MMatrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
              float m13, float m20, float m21, float m22, float m23, float m30, float m31,
              float m32, float m33);
    MMatrix44(const MMatrix44& other) = default;
    MMatrix44& operator=(const MMatrix44& other);

    void Identity();

    MMatrix44 operator+(const MMatrix44& other) const;
    MMatrix44& operator+=(const MMatrix44& other);
    MMatrix44 operator-(const MMatrix44& other) const;
    // The product *this * other; *= reads all of the old *this first, so other may be
    // *this itself.
    MMatrix44 operator*(const MMatrix44& other) const;
    MMatrix44& operator*=(const MMatrix44& other);

    // *this * Rx * Ry * Rz, each factor only for an angle that is not exactly 0.
    // Angles in radians; a positive z angle turns x towards y.
    MMatrix44& Rotate(float ax, float ay, float az);
    // Replaces *this by a translation by (tx, ty, tz).
    MMatrix44& Translate(float tx, float ty, float tz);
    // *this * diag(sx, sy, sz, 1).
    MMatrix44& Scale(float sx, float sy, float sz);

    float m[16];
};

#endif  // VELLIX2_MMATRIX44_H
