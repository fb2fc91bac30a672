#include <vellix2/mvector2.h>
#include <vellix2/mvector3.h>
#include <vellix2/mmatrix44.h>

#include <cmath>
#include <cstdint>

#include "math/double_to_long.h"

namespace {

// Both vector classes order by address, compared as unsigned numbers.
bool AddressBelow(const void* a, const void* b) {
    return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

// Rounds a double to float precision. The volatile keeps the round trip out of reach of
// GCC 12's SLP vectoriser, which folds a paired double -> float -> double conversion
// away (x and y of a vector would then keep their full precision).
double RoundToFloat(double v) {
    volatile float f = static_cast<float>(v);
    return f;
}

}  // namespace

// --- MVector2 ---------------------------------------------------------------------------

MVector2::MVector2() {}
MVector2::MVector2(const MVector2& v) : x(v.x), y(v.y) {}
MVector2::MVector2(double x_, double y_) : x(x_), y(y_) {}
MVector2::MVector2(POINT& p) : x(p.x), y(p.y) {}
MVector2::MVector2(SIZE& s) : x(s.cx), y(s.cy) {}

MVector2& MVector2::operator=(const MVector2& v) {
    x = v.x;
    y = v.y;
    return *this;
}

double MVector2::Dot(const MVector2& v) const {
    return x * v.x + y * v.y;
}

double MVector2::Length() const {
    return std::sqrt(x * x + y * y);
}

int MVector2::Normalize() {
    const double length = Length();
    if (length == 0.0) return 0;
    x /= length;
    y /= length;
    return 1;
}

void MVector2::ForceLength(double length) {
    const double current = Length();
    if (current == 0.0) return;
    const double factor = length / current;
    x *= factor;
    y *= factor;
}

MVector2 MVector2::operator+(const MVector2& v) const {
    return MVector2(x + v.x, y + v.y);
}
MVector2 MVector2::operator-(const MVector2& v) const {
    return MVector2(x - v.x, y - v.y);
}

MVector2& MVector2::operator+=(const MVector2& v) {
    x += v.x;
    y += v.y;
    return *this;
}

MVector2& MVector2::operator-=(const MVector2& v) {
    x -= v.x;
    y -= v.y;
    return *this;
}

MVector2 MVector2::operator*(double s) const {
    return MVector2(s * x, s * y);
}

MVector2& MVector2::operator*=(double s) {
    x = s * x;
    y = s * y;
    return *this;
}

bool MVector2::operator==(const MVector2& v) const {
    return x == v.x && y == v.y;
}

bool MVector2::operator<(const MVector2& v) const {
    return AddressBelow(this, &v);
}

int MVector2::CCW(const MVector2& a, const MVector2& b) const {
    const double dx1 = a.x - x;
    const double dy1 = a.y - y;
    const double dx2 = b.x - x;
    const double dy2 = b.y - y;
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    // Collinear: behind P0, beyond P1, or between them.
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0) return -1;
    if (dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2) return 1;
    return 0;
}

void MVector2::Rotate(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double old_x = x;
    x = c * old_x - s * y;
    y = s * old_x + c * y;
}

POINT MVector2::GetPOINT() const {
    POINT p;
    p.x = vellix2::TruncateToLong(x);
    p.y = vellix2::TruncateToLong(y);
    return p;
}

// --- MVector3 ---------------------------------------------------------------------------

MVector3::MVector3() {}
MVector3::MVector3(const MVector3& v) : x(v.x), y(v.y), z(v.z) {}
MVector3::MVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

MVector3& MVector3::operator=(const MVector3& v) {
    x = v.x;
    y = v.y;
    z = v.z;
    return *this;
}

double MVector3::Dot(const MVector3& v) const {
    return x * v.x + y * v.y + z * v.z;
}

double MVector3::Length() const {
    return std::sqrt(x * x + y * y + z * z);
}

int MVector3::Normalize() {
    const double length = Length();
    if (length == 0.0) return 0;
    x /= length;
    y /= length;
    z /= length;
    return 1;
}

void MVector3::ForceLength(double length) {
    const double current = Length();
    if (current == 0.0) return;
    const double factor = length / current;
    x *= factor;
    y *= factor;
    z *= factor;
}

MVector3 MVector3::operator+(const MVector3& v) const {
    return MVector3(x + v.x, y + v.y, z + v.z);
}

MVector3 MVector3::operator-(const MVector3& v) const {
    return MVector3(x - v.x, y - v.y, z - v.z);
}

MVector3& MVector3::operator+=(const MVector3& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

MVector3& MVector3::operator-=(const MVector3& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

MVector3 MVector3::operator*(const MVector3& v) const {
    return MVector3(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

MVector3& MVector3::operator*=(const MVector3& v) {
    // The product is formed completely before anything is stored: v may be *this.
    const MVector3 cross = *this * v;
    return *this = cross;
}

MVector3 MVector3::operator*(double s) const {
    return MVector3(s * x, s * y, s * z);
}

MVector3& MVector3::operator*=(double s) {
    x = s * x;
    y = s * y;
    z = s * z;
    return *this;
}

bool MVector3::operator==(const MVector3& v) const {
    return x == v.x && y == v.y && z == v.z;
}

bool MVector3::operator<(const MVector3& v) const {
    return AddressBelow(this, &v);
}

MVector3& MVector3::operator*=(const MMatrix44& matrix) {
    const float* m = matrix.m;
    const double nx = m[0] * x + m[4] * y + m[8] * z;
    const double ny = m[1] * x + m[5] * y + m[9] * z;
    const double nz = m[2] * x + m[6] * y + m[10] * z;
    x = RoundToFloat(nx);
    y = RoundToFloat(ny);
    z = RoundToFloat(nz);
    return *this;
}
