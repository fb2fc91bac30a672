// 4 x 4 matrices: the C interface's functions over the data (vx_matrix44), which
// MMatrix44's members forward to (src/members/matrix_members.cpp).
#include <vellix2/mmatrix44.h>
#include <vellix2/vellix2_c.h>

#include <cmath>

// Keeps a 4 x 4 matrix as sixteen floats, row by row, and adds, subtracts, multiplies, rotates,
// translates and scales it. The C functions hold the arithmetic and return without writing when a
// pointer is null; the class members hand themselves over as the C struct, so both types must be
// exactly sixteen 4-byte floats. Products go through Multiply with the new factor on the right.
// For row vectors, the form vx_vector3_transform uses, that factor acts after what the matrix
// already holds.
static_assert(sizeof(MMatrix44) == sizeof(vx_matrix44) && sizeof(vx_matrix44) == 64,
              "MMatrix44 is the C data");

namespace {

// P = A * B, every element summed in double from the old contents of A and B and only
// then stored, so p may alias a or b.
void Multiply(const float* a, const float* b, float* p) {
    float result[16];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Row r of A meets column c of B, whose entries lie four apart. A product of two
            // floats is exact in double, and the narrowing to float comes once, after the four
            // terms.
            double sum = static_cast<double>(a[4 * r + 0]) * b[0 + c];
            sum += static_cast<double>(a[4 * r + 1]) * b[4 + c];
            sum += static_cast<double>(a[4 * r + 2]) * b[8 + c];
            sum += static_cast<double>(a[4 * r + 3]) * b[12 + c];
            result[4 * r + c] = static_cast<float>(sum);
        }
    }
    for (int i = 0; i < 16; ++i) p[i] = result[i];
}

// Multiplies m in place by the matrix of the sixteen entries given, row by row.
void MultiplyBy(vx_matrix44* m, const float (&entries)[16]) {
    Multiply(m->m, entries, m->m);
}

}  // namespace

extern "C" {

void VX_CALL vx_matrix44_init(vx_matrix44* self, const float entries[16]) {
    if (!self || !entries) return;
    for (int i = 0; i < 16; ++i) self->m[i] = entries[i];
}

void VX_CALL vx_matrix44_identity(vx_matrix44* self) {
    if (!self) return;
    for (int i = 0; i < 16; ++i) self->m[i] = 0.0f;
    self->m[0] = self->m[5] = self->m[10] = self->m[15] = 1.0f;
}

void VX_CALL vx_matrix44_add(const vx_matrix44* a, const vx_matrix44* b, vx_matrix44* out) {
    if (!a || !b || !out) return;
    // Element i depends on element i of the inputs alone, so out may be a or b; the assigning form
    // relies on this.
    for (int i = 0; i < 16; ++i) out->m[i] = a->m[i] + b->m[i];
}

void VX_CALL vx_matrix44_add_assign(vx_matrix44* self, const vx_matrix44* other) {
    vx_matrix44_add(self, other, self);
}

void VX_CALL vx_matrix44_sub(const vx_matrix44* a, const vx_matrix44* b, vx_matrix44* out) {
    if (!a || !b || !out) return;
    for (int i = 0; i < 16; ++i) out->m[i] = a->m[i] - b->m[i];
}

void VX_CALL vx_matrix44_mul(const vx_matrix44* a, const vx_matrix44* b, vx_matrix44* out) {
    if (!a || !b || !out) return;
    Multiply(a->m, b->m, out->m);
}

void VX_CALL vx_matrix44_mul_assign(vx_matrix44* self, const vx_matrix44* other) {
    vx_matrix44_mul(self, other, self);
}

// Appends the turns about x, then y, then z, with angles in radians. Rotations do not commute, so
// changing the order of the three blocks changes the result. A zero angle skips its product and
// leaves the entries untouched.
void VX_CALL vx_matrix44_rotate(vx_matrix44* self, float ax, float ay, float az) {
    if (!self) return;
    // Sines and cosines are taken in double and kept as float, like every entry.
    if (ax != 0.0f) {
        const float c = static_cast<float>(std::cos(static_cast<double>(ax)));
        const float s = static_cast<float>(std::sin(static_cast<double>(ax)));
        // c and s must already be float here: a double variable in this brace list would be a
        // narrowing error.
        MultiplyBy(self, {1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1});
    }
    if (ay != 0.0f) {
        const float c = static_cast<float>(std::cos(static_cast<double>(ay)));
        const float s = static_cast<float>(std::sin(static_cast<double>(ay)));
        MultiplyBy(self, {c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1});
    }
    if (az != 0.0f) {
        const float c = static_cast<float>(std::cos(static_cast<double>(az)));
        const float s = static_cast<float>(std::sin(static_cast<double>(az)));
        // For a quarter turn c is about 0 and s is 1, so the row vector (1, 0, 0) becomes (0, 1,
        // 0).
        MultiplyBy(self, {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    }
}

void VX_CALL vx_matrix44_translate(vx_matrix44* self, float tx, float ty, float tz) {
    if (!self) return;
    // Starts again from the identity, so earlier contents are lost, unlike in rotate and scale.
    // The offsets go into the fourth row.
    vx_matrix44_identity(self);
    self->m[12] = tx;
    self->m[13] = ty;
    self->m[14] = tz;
}

void VX_CALL vx_matrix44_scale(vx_matrix44* self, float sx, float sy, float sz) {
    if (!self) return;
    // Scales the first three columns, the offsets in the fourth row included: after a translation
    // by tx = 5, sx = 2 makes entry 12 equal to 10.
    MultiplyBy(self, {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1});
}

}  // extern "C"
