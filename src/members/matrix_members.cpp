// MMatrix44's members, written once for both C++ ABIs (see surface_wrapper_members.cpp):
// the class is exactly its C struct, each member its C function. The default constructor
// leaves the entries as they are.
#include <vellix2/mmatrix44.h>
#include <vellix2/vellix2_c.h>

// Lets C++ code do matrix arithmetic with operators and chained calls over the sixteen floats of
// the C struct. The binary operators fill a fresh result, while the compound ones, Rotate,
// Translate and Scale change this object and return it.
MMatrix44::MMatrix44() {}

MMatrix44::MMatrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                     float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                     float m32, float m33) {
    const float entries[16] = {m00, m01, m02, m03, m10, m11, m12, m13,
                               m20, m21, m22, m23, m30, m31, m32, m33};
    vx_matrix44_init(this, entries);
}

MMatrix44& MMatrix44::operator=(const MMatrix44& other) {
    vx_matrix44_init(this, other.m);
    return *this;
}

void MMatrix44::Identity() {
    vx_matrix44_identity(this);
}

MMatrix44 MMatrix44::operator+(const MMatrix44& other) const {
    // The constructor leaves sum unset; vx_matrix44_add then writes all sixteen entries.
    MMatrix44 sum;
    vx_matrix44_add(this, &other, &sum);
    return sum;
}

MMatrix44& MMatrix44::operator+=(const MMatrix44& other) {
    vx_matrix44_add_assign(this, &other);
    return *this;
}

MMatrix44 MMatrix44::operator-(const MMatrix44& other) const {
    MMatrix44 difference;
    vx_matrix44_sub(this, &other, &difference);
    return difference;
}

MMatrix44 MMatrix44::operator*(const MMatrix44& other) const {
    MMatrix44 product;
    vx_matrix44_mul(this, &other, &product);
    return product;
}

MMatrix44& MMatrix44::operator*=(const MMatrix44& other) {
    vx_matrix44_mul_assign(this, &other);
    return *this;
}

// Multiplies the present matrix by the X, Y and Z rotations in that order, skipping an axis whose
// angle is 0.
MMatrix44& MMatrix44::Rotate(float ax, float ay, float az) {
    vx_matrix44_rotate(this, ax, ay, az);
    return *this;
}

// Resets to identity first, so earlier contents are lost: Scale(2, 2, 2).Translate(5, 0, 0) ends
// with 1s on the diagonal and 5 in m[12].
MMatrix44& MMatrix44::Translate(float tx, float ty, float tz) {
    vx_matrix44_translate(this, tx, ty, tz);
    return *this;
}

MMatrix44& MMatrix44::Scale(float sx, float sy, float sz) {
    vx_matrix44_scale(this, sx, sy, sz);
    return *this;
}
