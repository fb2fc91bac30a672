// A scalar model of alpha-plane blending, written for the tests independently of the
// library's kernels: per component d + floor((s - d) * w / denominator).
#ifndef VELLIX2_TESTS_ALPHA_PLANE_MODEL_H
#define VELLIX2_TESTS_ALPHA_PLANE_MODEL_H

#include <cmath>
#include <cstdint>
#include <vector>

namespace aptest {

inline int FloorDiv(int n, int d) {
    return static_cast<int>(std::floor(static_cast<double>(n) / d));
}

inline int Blend(int d, int s, int w, int denominator) {
    return d + FloorDiv((s - d) * w, denominator);
}

// 16-bit layouts use (a AND 0xFE) over 256 on both paths; 24/32-bit use a over 256 on
// the plain path and a / 2 over 128 on the vector path. The fourth byte of a 32-bit
// pixel is kept.
enum class Model { k555, k565, k24Plain, k24Vector, k32Plain, k32Vector };

inline int ModelBytes(Model m) {
    switch (m) {
        case Model::k555:
        case Model::k565:
            return 2;
        case Model::k24Plain:
        case Model::k24Vector:
            return 3;
        default:
            return 4;
    }
}

inline void ModelPixel(Model m, std::uint8_t* d, const std::uint8_t* s, int a) {
    if (m == Model::k555 || m == Model::k565) {
        const unsigned dv = d[0] | (d[1] << 8u), sv = s[0] | (s[1] << 8u);
        struct Field {
            unsigned mask;
            int shift;
        };
        const Field f555[] = {{0x1F, 0}, {0x3E0, 5}, {0x7C00, 10}};
        const Field f565[] = {{0x1F, 0}, {0x7E0, 5}, {0xF800, 11}};
        const Field* fields = m == Model::k555 ? f555 : f565;
        unsigned out = 0;
        for (int i = 0; i < 3; ++i) {
            const int df = static_cast<int>((dv & fields[i].mask) >> fields[i].shift);
            const int sf = static_cast<int>((sv & fields[i].mask) >> fields[i].shift);
            out |= static_cast<unsigned>(Blend(df, sf, a & 0xFE, 256)) << fields[i].shift;
        }
        d[0] = static_cast<std::uint8_t>(out);
        d[1] = static_cast<std::uint8_t>(out >> 8);
        return;
    }
    const bool vector = m == Model::k24Vector || m == Model::k32Vector;
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>(vector ? Blend(d[c], s[c], a / 2, 128)
                                                : Blend(d[c], s[c], a, 256));
}

inline void ModelRow(Model m, std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* a,
                     int w) {
    const int bpp = ModelBytes(m);
    for (int x = 0; x < w; ++x) ModelPixel(m, d + x * bpp, s + x * bpp, a[x]);
}

// 8-bit: pixel (i, j) of a blit w pixels wide takes the source when a reaches 154 where
// i + j + w is even and 102 where it is odd.
inline bool CheckerTakesSource(int i, int j, int w, int a) {
    return a >= ((i + j + w) % 2 == 0 ? 154 : 102);
}

// Where a blit lands: source and alpha pixel (sl + i, st + j) onto destination pixel
// (dl + i, dt + j) for i < w, j < h.
struct Placement {
    int dl, dt, sl, st, w, h;
};

// The destination after a blit, on images whose rows are packed: `bpp` 1 is the 8-bit
// checkerboard, else `m` gives the arithmetic.
inline std::vector<std::uint8_t> ExpectedBlit(int bpp, Model m, std::vector<std::uint8_t> dst,
                                              int dst_w, const std::vector<std::uint8_t>& src,
                                              int src_w, const std::vector<std::uint8_t>& alpha,
                                              int alpha_w, const Placement& p) {
    for (int j = 0; j < p.h; ++j)
        for (int i = 0; i < p.w; ++i) {
            std::uint8_t* d = &dst[((p.dt + j) * dst_w + p.dl + i) * bpp];
            const std::uint8_t* s = &src[((p.st + j) * src_w + p.sl + i) * bpp];
            const int a = alpha[(p.st + j) * alpha_w + p.sl + i];
            if (bpp == 1) {
                if (CheckerTakesSource(i, j, p.w, a)) *d = *s;
            } else {
                ModelPixel(m, d, s, a);
            }
        }
    return dst;
}

}  // namespace aptest

#endif  // VELLIX2_TESTS_ALPHA_PLANE_MODEL_H
