// Scalar model of the constant-alpha arithmetic, written from its definition, for the
// kernel and frame tests.
#ifndef VELLIX2_TESTS_ALPHA_CONST_MODEL_H
#define VELLIX2_TESTS_ALPHA_CONST_MODEL_H

#include <cmath>
#include <cstdint>
#include <vector>

namespace acmodel {

enum class Layout { P8, RGB555, RGB565, RGB24, RGB32 };
enum class Family { Dither, Table, Vector };

inline int Bpp(Layout l) {
    switch (l) {
        case Layout::P8:
            return 1;
        case Layout::RGB555:
        case Layout::RGB565:
            return 2;
        case Layout::RGB24:
            return 3;
        case Layout::RGB32:
            return 4;
    }
    return 0;
}

inline int Clamp(int alpha) {
    return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

// Table family: b + (d + 1) * alpha / 256, rounded toward zero.
inline int TableMix(int s, int b, int alpha) {
    return b + (s - b + 1) * alpha / 256;
}
// Vector family: b + floor(d * (alpha / 2) / 128).
inline int VectorMix(int s, int b, int weight) {
    return b + static_cast<int>(std::floor((s - b) * weight / 128.0));
}

inline bool Matches(Layout l, std::uint32_t s, std::uint32_t key) {
    switch (l) {
        case Layout::P8:
            return s == key;
        case Layout::RGB555:
        case Layout::RGB565:
            return s == (key & 0xFFFF);
        case Layout::RGB24:
            return s == key;
        case Layout::RGB32:
            return (s & 0xFFFFFF) == key;
    }
    return false;
}

struct Field {
    int shift, bits;
};

// Fields of a 16-bit layout as each family takes them: the table kernels take 5-5-5 red
// as six bits (bit 15 included), the vector kernels as five.
inline std::vector<Field> Fields16(Layout l, Family f) {
    if (l == Layout::RGB565) return {{0, 5}, {5, 6}, {11, 5}};
    if (f == Family::Table) return {{0, 5}, {5, 5}, {10, 6}};
    return {{0, 5}, {5, 5}, {10, 5}};
}

// The new destination pixel of a table or vector kernel, from the source pixel, the
// second pixel and the destination's old pixel.
inline std::uint32_t ModelPixel(Layout l, Family f, bool keyed, std::uint32_t s, std::uint32_t b,
                                std::uint32_t old, int alpha, std::uint32_t key) {
    alpha = Clamp(alpha);
    int weight = alpha / 2;
    if (keyed && Matches(l, s, key)) {
        if (f == Family::Table) return old;
        weight = 0;
    }
    auto mix = [&](int sc, int bc) {
        return f == Family::Table ? TableMix(sc, bc, alpha) : VectorMix(sc, bc, weight);
    };
    std::uint32_t out = 0;
    if (l == Layout::RGB555 || l == Layout::RGB565) {
        for (Field fd : Fields16(l, f)) {
            const std::uint32_t mask = (1u << fd.bits) - 1;
            const int c = mix((s >> fd.shift) & mask, (b >> fd.shift) & mask);
            out |= (static_cast<std::uint32_t>(c) & mask) << fd.shift;
        }
        return out;
    }
    for (int k = 0; k < 3; ++k) {
        const int c = mix((s >> (8 * k)) & 255, (b >> (8 * k)) & 255);
        out |= (static_cast<std::uint32_t>(c) & 255) << (8 * k);
    }
    if (l == Layout::RGB32) out |= old & 0xFF000000u;  // fourth byte kept
    return out;
}

// The 4x4 Bayer matrix of the ordered dither.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 6, 14, 4}, {3, 11, 1, 9}, {15, 5, 13, 7}};

// Ordered dither over a w x h rectangle: get(i, j) readers for source and second, put
// for the destination; the column runs on across rows and holds over transparent pixels.
template <class Src, class Second, class Put>
void ModelDither(int w, int h, int alpha, bool keyed, std::uint32_t key, Src src, Second second,
                 Put put) {
    const int level = Clamp(alpha) / 16;
    int column = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::uint32_t s = src(i, j);
            if (keyed && s == key) continue;
            put(i, j, kBayer[j % 4][column] < level ? s : second(i, j));
            column = (column + 1) % 4;
        }
}

}  // namespace acmodel

#endif  // VELLIX2_TESTS_ALPHA_CONST_MODEL_H
