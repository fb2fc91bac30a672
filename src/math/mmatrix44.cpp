#include <vellix2/mmatrix44.h>

#include <cmath>

namespace {

// P = A * B, every element summed in double from the old contents of A and B and only
// then stored, so p may alias a or b.
void Multiply(const float* a, const float* b, float* p) {
    float result[16];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = static_cast<double>(a[4 * r + 0]) * b[0 + c];
            sum += static_cast<double>(a[4 * r + 1]) * b[4 + c];
            sum += static_cast<double>(a[4 * r + 2]) * b[8 + c];
            sum += static_cast<double>(a[4 * r + 3]) * b[12 + c];
            result[4 * r + c] = static_cast<float>(sum);
        }
    }
    for (int i = 0; i < 16; ++i) p[i] = result[i];
}

}  // namespace

MMatrix44::MMatrix44() {}

MMatrix44::MMatrix44(float m00, float m01, float m02, float m03, float m10, float m11, float m12,
                     float m13, float m20, float m21, float m22, float m23, float m30, float m31,
                     float m32, float m33)
    : m{m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23, m30, m31, m32, m33} {}

MMatrix44& MMatrix44::operator=(const MMatrix44& other) {
    for (int i = 0; i < 16; ++i) m[i] = other.m[i];
    return *this;
}

void MMatrix44::Identity() {
    for (int i = 0; i < 16; ++i) m[i] = 0.0f;
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

MMatrix44 MMatrix44::operator+(const MMatrix44& other) const {
    MMatrix44 sum(*this);
    return sum += other;
}

MMatrix44& MMatrix44::operator+=(const MMatrix44& other) {
    for (int i = 0; i < 16; ++i) m[i] = m[i] + other.m[i];
    return *this;
}

MMatrix44 MMatrix44::operator-(const MMatrix44& other) const {
    MMatrix44 difference;
    for (int i = 0; i < 16; ++i) difference.m[i] = m[i] - other.m[i];
    return difference;
}

MMatrix44 MMatrix44::operator*(const MMatrix44& other) const {
    MMatrix44 product;
    Multiply(m, other.m, product.m);
    return product;
}

MMatrix44& MMatrix44::operator*=(const MMatrix44& other) {
    Multiply(m, other.m, m);
    return *this;
}

MMatrix44& MMatrix44::Rotate(float ax, float ay, float az) {
    // Sines and cosines are taken in double and kept as float, like every entry.
    if (ax != 0.0f) {
        const float c = static_cast<float>(std::cos(static_cast<double>(ax)));
        const float s = static_cast<float>(std::sin(static_cast<double>(ax)));
        *this *= MMatrix44(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1);
    }
    if (ay != 0.0f) {
        const float c = static_cast<float>(std::cos(static_cast<double>(ay)));
        const float s = static_cast<float>(std::sin(static_cast<double>(ay)));
        *this *= MMatrix44(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
    }
    if (az != 0.0f) {
        const float c = static_cast<float>(std::cos(static_cast<double>(az)));
        const float s = static_cast<float>(std::sin(static_cast<double>(az)));
        *this *= MMatrix44(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    }
    return *this;
}

MMatrix44& MMatrix44::Translate(float tx, float ty, float tz) {
    Identity();
    m[12] = tx;
    m[13] = ty;
    m[14] = tz;
    return *this;
}

MMatrix44& MMatrix44::Scale(float sx, float sy, float sz) {
    return *this *= MMatrix44(sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1);
}
