// Two- and three-dimensional vectors: the C interface's functions over the data
// (vx_vector2, vx_vector3), which MVector2's and MVector3's members forward to
// (src/members/vector_members.cpp).
#include <vellix2/mvector2.h>
#include <vellix2/mvector3.h>
#include <vellix2/mmatrix44.h>
#include <vellix2/vellix2_c.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "math/double_to_long.h"

// Does the arithmetic of two- and three-component vectors of doubles in C functions, to which the
// class members pass themselves as the C struct. The size checks hold the classes to two and three
// doubles, with no table pointer or padding. Functions that give a vector compute the components
// first and store them through the init functions, which is why a result may overwrite an operand
// and the assigning forms can reuse the plain ones. Null pointers lead to a zero result or to no
// write, except in the ordering functions, which compare addresses and read no components.
static_assert(sizeof(MVector2) == sizeof(vx_vector2) && sizeof(vx_vector2) == 16,
              "MVector2 is the C data");
static_assert(sizeof(MVector3) == sizeof(vx_vector3) && sizeof(vx_vector3) == 24,
              "MVector3 is the C data");

namespace {

// Both vector types order by address, compared as unsigned numbers.
bool AddressBelow(const void* a, const void* b) {
    // The built-in < on pointers to unrelated objects has an unspecified result; as integers, two
    // addresses have a definite order.
    return reinterpret_cast<std::uintptr_t>(a) < reinterpret_cast<std::uintptr_t>(b);
}

// Rounds a double to float precision. The volatile keeps the round trip out of reach of
// GCC 12's SLP vectoriser, which folds a paired double -> float -> double conversion
// away (x and y of a vector would then keep their full precision).
double RoundToFloat(double v) {
    // Storing to a volatile forces a real float value: 0.1 comes back as about 0.100000001.
    volatile float f = static_cast<float>(v);
    return f;
}

// Whether the plain sum of squares of finite components overflowed or fell below the
// normal range (where a non-zero vector can come out with length 0, or an imprecise
// one). Only then are the components first divided by the largest of them, so every
// length the plain formula gives in range stays exactly as it was. Non-finite
// components keep the plain formula's infinity or NaN.
bool SquaresOutOfRange(double squares, double largest) {
    return std::isfinite(largest) && largest != 0.0 &&
           (squares > std::numeric_limits<double>::max() ||
            squares < std::numeric_limits<double>::min());
}

// Whether ForceLength's plain factor overflowed, or (for a wanted length that is not 0)
// fell below the normal range, where the components scaled by it alone would become
// infinite, vanish or lose precision.
bool FactorOutOfRange(double factor, double length) {
    return std::isfinite(length) &&
           (!std::isfinite(factor) ||
            (std::fabs(factor) < std::numeric_limits<double>::min() && length != 0.0));
}

}  // namespace

extern "C" {

// --- vx_vector2 -------------------------------------------------------------------------

void VX_CALL vx_vector2_init(vx_vector2* self, double x, double y) {
    // This check also covers a null out from add, sub and scale, which pass it on unchecked.
    if (!self) return;
    self->x = x;
    self->y = y;
}

void VX_CALL vx_vector2_init_point(vx_vector2* self, const POINT* p) {
    // A null p leaves self as it was. LONG values convert to double exactly.
    if (p) vx_vector2_init(self, p->x, p->y);
}

void VX_CALL vx_vector2_init_size(vx_vector2* self, const SIZE* s) {
    if (s) vx_vector2_init(self, s->cx, s->cy);
}

double VX_CALL vx_vector2_dot(const vx_vector2* a, const vx_vector2* b) {
    if (!a || !b) return 0.0;
    return a->x * b->x + a->y * b->y;
}

double VX_CALL vx_vector2_length(const vx_vector2* self) {
    if (!self) return 0.0;
    const double squares = self->x * self->x + self->y * self->y;
    const double largest = std::fmax(std::fabs(self->x), std::fabs(self->y));
    if (!SquaresOutOfRange(squares, largest)) return std::sqrt(squares);
    const double a = self->x / largest, b = self->y / largest;
    return largest * std::sqrt(a * a + b * b);
}

int VX_CALL vx_vector2_normalize(vx_vector2* self) {
    if (!self) return 0;
    const double squares = self->x * self->x + self->y * self->y;
    const double largest = std::fmax(std::fabs(self->x), std::fabs(self->y));
    if (SquaresOutOfRange(squares, largest)) {
        // Scaled to a largest component of 1 first, so the length is neither infinite
        // nor 0.
        const double a = self->x / largest, b = self->y / largest;
        const double length = std::sqrt(a * a + b * b);
        self->x = a / length;
        self->y = b / length;
        return 1;
    }
    const double length = std::sqrt(squares);
    if (length == 0.0) return 0;
    self->x /= length;
    self->y /= length;
    return 1;
}

void VX_CALL vx_vector2_force_length(vx_vector2* self, double length) {
    if (!self) return;
    const double squares = self->x * self->x + self->y * self->y;
    const double largest = std::fmax(std::fabs(self->x), std::fabs(self->y));
    if (!SquaresOutOfRange(squares, largest)) {
        const double current = std::sqrt(squares);
        if (current == 0.0) return;
        const double factor = length / current;
        if (!std::isfinite(current) || !FactorOutOfRange(factor, length)) {
            self->x *= factor;
            self->y *= factor;
            return;
        }
    }
    const double a = self->x / largest, b = self->y / largest;
    const double factor = length / std::sqrt(a * a + b * b);
    self->x = a * factor;
    self->y = b * factor;
}

void VX_CALL vx_vector2_add(const vx_vector2* a, const vx_vector2* b, vx_vector2* out) {
    // Both sums are computed before init stores anything, so out may be a or b.
    if (a && b) vx_vector2_init(out, a->x + b->x, a->y + b->y);
}

void VX_CALL vx_vector2_sub(const vx_vector2* a, const vx_vector2* b, vx_vector2* out) {
    if (a && b) vx_vector2_init(out, a->x - b->x, a->y - b->y);
}

void VX_CALL vx_vector2_add_assign(vx_vector2* self, const vx_vector2* v) {
    // Passing self as operand and result is allowed by the order of evaluation in vx_vector2_add;
    // v may be self too, which doubles it.
    vx_vector2_add(self, v, self);
}

void VX_CALL vx_vector2_sub_assign(vx_vector2* self, const vx_vector2* v) {
    vx_vector2_sub(self, v, self);
}

void VX_CALL vx_vector2_scale(const vx_vector2* a, double s, vx_vector2* out) {
    if (a) vx_vector2_init(out, s * a->x, s * a->y);
}

void VX_CALL vx_vector2_scale_assign(vx_vector2* self, double s) {
    vx_vector2_scale(self, s, self);
}

int VX_CALL vx_vector2_equal(const vx_vector2* a, const vx_vector2* b) {
    if (!a || !b) return 0;
    // Exact comparison without a tolerance: 0.0 equals -0.0, and a NaN component makes the result
    // 0, even for a vector compared with itself.
    return a->x == b->x && a->y == b->y;
}

int VX_CALL vx_vector2_less(const vx_vector2* a, const vx_vector2* b) {
    // Orders the objects by where they lie in memory, not by their components. Two vectors with
    // equal values still order one before the other, and copying a vector elsewhere can change its
    // place.
    return AddressBelow(a, b);
}

// Tells which way the path from self through a to b turns: 1 for counterclockwise with y pointing
// up, -1 for clockwise. Points on one line are also given a sign, as decided below; 0 means b lies
// between self and a, ends included, or that a pointer is null.
int VX_CALL vx_vector2_ccw(const vx_vector2* self, const vx_vector2* a, const vx_vector2* b) {
    if (!self || !a || !b) return 0;
    const double dx1 = a->x - self->x;
    const double dy1 = a->y - self->y;
    const double dx2 = b->x - self->x;
    const double dy2 = b->y - self->y;
    // Compares the two halves of the cross product. With self (0, 0), a (1, 0) and b (0, 1) it is
    // 1 * 1 > 0 * 0, so the result is 1.
    if (dx1 * dy2 > dy1 * dx2) return 1;
    if (dx1 * dy2 < dy1 * dx2) return -1;
    // Collinear: behind P0, beyond P1, or between them.
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0) return -1;
    // Squared distances are enough to tell whether b lies beyond a. With self (0, 0) and a (2, 0),
    // b = (3, 0) gives 4 < 9 and 1, while b = (1, 0) gives 0.
    if (dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2) return 1;
    return 0;
}

void VX_CALL vx_vector2_rotate(vx_vector2* self, double angle) {
    if (!self) return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The old x is kept because the new y needs it after x has been overwritten. A quarter turn
    // takes (1, 0) to (0, 1), up to rounding.
    const double old_x = self->x;
    self->x = c * old_x - s * self->y;
    self->y = s * old_x + c * self->y;
}

void VX_CALL vx_vector2_get_point(const vx_vector2* self, POINT* out) {
    if (!self || !out) return;
    // Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2; values beyond LONG
    // saturate and NaN gives 0.
    out->x = vellix2::TruncateToLong(self->x);
    out->y = vellix2::TruncateToLong(self->y);
}

// --- vx_vector3 -------------------------------------------------------------------------

void VX_CALL vx_vector3_init(vx_vector3* self, double x, double y, double z) {
    if (!self) return;
    self->x = x;
    self->y = y;
    self->z = z;
}

double VX_CALL vx_vector3_dot(const vx_vector3* a, const vx_vector3* b) {
    if (!a || !b) return 0.0;
    return a->x * b->x + a->y * b->y + a->z * b->z;
}

double VX_CALL vx_vector3_length(const vx_vector3* self) {
    if (!self) return 0.0;
    const double squares = self->x * self->x + self->y * self->y + self->z * self->z;
    const double largest =
        std::fmax(std::fmax(std::fabs(self->x), std::fabs(self->y)), std::fabs(self->z));
    if (!SquaresOutOfRange(squares, largest)) return std::sqrt(squares);
    const double a = self->x / largest, b = self->y / largest, c = self->z / largest;
    return largest * std::sqrt(a * a + b * b + c * c);
}

int VX_CALL vx_vector3_normalize(vx_vector3* self) {
    if (!self) return 0;
    const double squares = self->x * self->x + self->y * self->y + self->z * self->z;
    const double largest =
        std::fmax(std::fmax(std::fabs(self->x), std::fabs(self->y)), std::fabs(self->z));
    if (SquaresOutOfRange(squares, largest)) {
        const double a = self->x / largest, b = self->y / largest, c = self->z / largest;
        const double length = std::sqrt(a * a + b * b + c * c);
        self->x = a / length;
        self->y = b / length;
        self->z = c / length;
        return 1;
    }
    const double length = std::sqrt(squares);
    if (length == 0.0) return 0;
    self->x /= length;
    self->y /= length;
    self->z /= length;
    return 1;
}

void VX_CALL vx_vector3_force_length(vx_vector3* self, double length) {
    if (!self) return;
    const double squares = self->x * self->x + self->y * self->y + self->z * self->z;
    const double largest =
        std::fmax(std::fmax(std::fabs(self->x), std::fabs(self->y)), std::fabs(self->z));
    if (!SquaresOutOfRange(squares, largest)) {
        const double current = std::sqrt(squares);
        if (current == 0.0) return;
        const double factor = length / current;
        if (!std::isfinite(current) || !FactorOutOfRange(factor, length)) {
            self->x *= factor;
            self->y *= factor;
            self->z *= factor;
            return;
        }
    }
    const double a = self->x / largest, b = self->y / largest, c = self->z / largest;
    const double factor = length / std::sqrt(a * a + b * b + c * c);
    self->x = a * factor;
    self->y = b * factor;
    self->z = c * factor;
}

void VX_CALL vx_vector3_add(const vx_vector3* a, const vx_vector3* b, vx_vector3* out) {
    if (a && b) vx_vector3_init(out, a->x + b->x, a->y + b->y, a->z + b->z);
}

void VX_CALL vx_vector3_sub(const vx_vector3* a, const vx_vector3* b, vx_vector3* out) {
    if (a && b) vx_vector3_init(out, a->x - b->x, a->y - b->y, a->z - b->z);
}

void VX_CALL vx_vector3_add_assign(vx_vector3* self, const vx_vector3* v) {
    vx_vector3_add(self, v, self);
}

void VX_CALL vx_vector3_sub_assign(vx_vector3* self, const vx_vector3* v) {
    vx_vector3_sub(self, v, self);
}

void VX_CALL vx_vector3_cross(const vx_vector3* a, const vx_vector3* b, vx_vector3* out) {
    // The product is formed completely before anything is stored: out may be a or b.
    if (a && b)
        vx_vector3_init(out, a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z,
                        a->x * b->y - a->y * b->x);
}

void VX_CALL vx_vector3_cross_assign(vx_vector3* self, const vx_vector3* v) {
    // The operand order matters: self x v is the negative of v x self. (1, 0, 0) with (0, 1, 0)
    // gives (0, 0, 1).
    vx_vector3_cross(self, v, self);
}

void VX_CALL vx_vector3_scale(const vx_vector3* a, double s, vx_vector3* out) {
    if (a) vx_vector3_init(out, s * a->x, s * a->y, s * a->z);
}

void VX_CALL vx_vector3_scale_assign(vx_vector3* self, double s) {
    vx_vector3_scale(self, s, self);
}

int VX_CALL vx_vector3_equal(const vx_vector3* a, const vx_vector3* b) {
    if (!a || !b) return 0;
    return a->x == b->x && a->y == b->y && a->z == b->z;
}

int VX_CALL vx_vector3_less(const vx_vector3* a, const vx_vector3* b) {
    // Compares addresses like the two-component version; the components play no part.
    return AddressBelow(a, b);
}

// Multiplies the row vector by the upper left 3 x 3 part of the matrix. Entries 12 to 14, where
// vx_matrix44_translate puts its offsets, are not read, so a translation does not move the vector.
void VX_CALL vx_vector3_transform(vx_vector3* self, const vx_matrix44* matrix) {
    if (!self || !matrix) return;
    const float* m = matrix->m;
    // Copies the components first, since each result needs all three old values.
    const double x = self->x, y = self->y, z = self->z;
    const double nx = m[0] * x + m[4] * y + m[8] * z;
    const double ny = m[1] * x + m[5] * y + m[9] * z;
    const double nz = m[2] * x + m[6] * y + m[10] * z;
    // The sums are formed in double and then cut to float precision, so a transformed vector holds
    // float values in its double fields.
    self->x = RoundToFloat(nx);
    self->y = RoundToFloat(ny);
    self->z = RoundToFloat(nz);
}

}  // extern "C"
