// MVector2's and MVector3's members, written once for both C++ ABIs (see
// surface_wrapper_members.cpp): each class is exactly its C struct, each member its C
// function. The default constructors leave the components as they are.
#include <vellix2/mmatrix44.h>
#include <vellix2/mvector2.h>
#include <vellix2/mvector3.h>
#include <vellix2/vellix2_c.h>

// --- MVector2 ---------------------------------------------------------------------------

MVector2::MVector2() {}

// Copies through the base: v binds as a const vx_vector2&, so the struct's own copy does the work.
MVector2::MVector2(const MVector2& v) : vx_vector2(v) {}

MVector2::MVector2(double x_, double y_) {
    // `this` converts implicitly to a pointer to the base struct, which is how each member here
    // hands the object to C.
    vx_vector2_init(this, x_, y_);
}

// The reference is non-const, so a const POINT does not bind here.
MVector2::MVector2(POINT& p) {
    vx_vector2_init_point(this, &p);
}

MVector2::MVector2(SIZE& s) {
    vx_vector2_init_size(this, &s);
}

MVector2& MVector2::operator=(const MVector2& v) {
    // The cast selects the struct's assignment; a plain `*this = v` would call this operator again
    // and recurse without end.
    static_cast<vx_vector2&>(*this) = v;
    return *this;
}

double MVector2::Dot(const MVector2& v) const {
    return vx_vector2_dot(this, &v);
}

double MVector2::Length() const {
    return vx_vector2_length(this);
}

// Works on the object in place and hands the C function's int back unchanged, so callers see its
// status as it is.
int MVector2::Normalize() {
    return vx_vector2_normalize(this);
}

void MVector2::ForceLength(double length) {
    vx_vector2_force_length(this, length);
}

MVector2 MVector2::operator+(const MVector2& v) const {
    // r holds indeterminate components here, so the call below has to write both before r is
    // returned.
    MVector2 r;
    vx_vector2_add(this, &v, &r);
    return r;
}

MVector2 MVector2::operator-(const MVector2& v) const {
    MVector2 r;
    vx_vector2_sub(this, &v, &r);
    return r;
}

MVector2& MVector2::operator+=(const MVector2& v) {
    // For `a += a` both pointers name the same object, so the C function must cope with its
    // operand changing as it writes.
    vx_vector2_add_assign(this, &v);
    return *this;
}

MVector2& MVector2::operator-=(const MVector2& v) {
    vx_vector2_sub_assign(this, &v);
    return *this;
}

MVector2 MVector2::operator*(double s) const {
    MVector2 r;
    vx_vector2_scale(this, s, &r);
    return r;
}

MVector2& MVector2::operator*=(double s) {
    vx_vector2_scale_assign(this, s);
    return *this;
}

bool MVector2::operator==(const MVector2& v) const {
    // The C interface answers with an integer; comparing with 0 turns any nonzero answer into
    // true.
    return vx_vector2_equal(this, &v) != 0;
}

bool MVector2::operator<(const MVector2& v) const {
    return vx_vector2_less(this, &v) != 0;
}

int MVector2::CCW(const MVector2& a, const MVector2& b) const {
    // The object itself goes first, then a, then b; swapping arguments changes which turn is being
    // tested.
    return vx_vector2_ccw(this, &a, &b);
}

void MVector2::Rotate(double angle) {
    vx_vector2_rotate(this, angle);
}

POINT MVector2::GetPOINT() const {
    POINT p;
    vx_vector2_get_point(this, &p);
    return p;
}

// --- MVector3 ---------------------------------------------------------------------------

MVector3::MVector3() {}

MVector3::MVector3(const MVector3& v) : vx_vector3(v) {}

MVector3::MVector3(double x_, double y_, double z_) {
    vx_vector3_init(this, x_, y_, z_);
}

MVector3& MVector3::operator=(const MVector3& v) {
    // As in MVector2, the cast to the base keeps this from calling itself.
    static_cast<vx_vector3&>(*this) = v;
    return *this;
}

double MVector3::Dot(const MVector3& v) const {
    return vx_vector3_dot(this, &v);
}

double MVector3::Length() const {
    return vx_vector3_length(this);
}

int MVector3::Normalize() {
    return vx_vector3_normalize(this);
}

void MVector3::ForceLength(double length) {
    vx_vector3_force_length(this, length);
}

MVector3 MVector3::operator+(const MVector3& v) const {
    MVector3 r;
    vx_vector3_add(this, &v, &r);
    return r;
}

MVector3 MVector3::operator-(const MVector3& v) const {
    MVector3 r;
    vx_vector3_sub(this, &v, &r);
    return r;
}

MVector3& MVector3::operator+=(const MVector3& v) {
    vx_vector3_add_assign(this, &v);
    return *this;
}

MVector3& MVector3::operator-=(const MVector3& v) {
    vx_vector3_sub_assign(this, &v);
    return *this;
}

// Between two vectors `*` is the cross product, not Dot, so order matters: (1,0,0) * (0,1,0) gives
// (0,0,1), and the reverse gives (0,0,-1).
MVector3 MVector3::operator*(const MVector3& v) const {
    MVector3 r;
    vx_vector3_cross(this, &v, &r);
    return r;
}

MVector3& MVector3::operator*=(const MVector3& v) {
    vx_vector3_cross_assign(this, &v);
    return *this;
}

// The argument's type picks the overload: a double scales, a vector crosses.
MVector3 MVector3::operator*(double s) const {
    MVector3 r;
    vx_vector3_scale(this, s, &r);
    return r;
}

MVector3& MVector3::operator*=(double s) {
    vx_vector3_scale_assign(this, s);
    return *this;
}

bool MVector3::operator==(const MVector3& v) const {
    return vx_vector3_equal(this, &v) != 0;
}

bool MVector3::operator<(const MVector3& v) const {
    return vx_vector3_less(this, &v) != 0;
}

// Changes this vector in place; to keep the original, copy it before multiplying.
MVector3& MVector3::operator*=(const MMatrix44& matrix) {
    vx_vector3_transform(this, &matrix);
    return *this;
}
