// Scalar models of the bump arithmetic, written from its description and shared by the
// pass and frame tests; nothing here calls the library.
#ifndef VELLIX2_TESTS_BUMP_MODEL_H
#define VELLIX2_TESTS_BUMP_MODEL_H

#include <cstdint>

#include "platform/platform.h"

namespace bumpmodel {

// t[i]: (strength × (i / 2 − 64)) / 50, held to the signed byte range.
inline int ModelT(int strength, int i) {
    long long v = static_cast<long long>(strength) * (i / 2 - 64) / 50;
    return v < -128 ? -128 : (v > 127 ? 127 : static_cast<int>(v));
}

inline int SatS8(int v) {
    return v < -128 ? -128 : (v > 127 ? 127 : v);
}

// One byte through the MMX sequence: subtract 0x80, two saturating signed adds of t,
// add 0x80.
inline int ModelByte(int x, int t) {
    int s = static_cast<std::int8_t>(static_cast<std::uint8_t>(x - 0x80));
    s = SatS8(s + t);
    s = SatS8(s + t);
    return static_cast<std::uint8_t>(s + 0x80);
}

enum class Layout { k555, k565, k24, k32 };
inline int Bpp(Layout l) {
    return l == Layout::k24 ? 3 : (l == Layout::k32 ? 4 : 2);
}

inline void ModelVectorPixel(Layout l, std::uint8_t* px, int t) {
    if (l == Layout::k24 || l == Layout::k32) {
        for (int c = 0; c < Bpp(l); ++c) px[c] = static_cast<std::uint8_t>(ModelByte(px[c], t));
        return;
    }
    const int p = px[0] | (px[1] << 8);
    int out;
    if (l == Layout::k555) {
        const int b = ModelByte((p & 0x001F) << 3, t);
        const int g = ModelByte((p & 0x03E0) >> 2, t);
        const int r = ModelByte((p & 0x7C00) >> 7, t);
        out = ((b >> 3) & 0x001F) | ((g << 2) & 0x03E0) | ((r << 7) & 0x7C00);
    } else {
        const int b = ModelByte((p & 0x001F) << 3, t);
        const int g = ModelByte((p & 0x07E0) >> 3, t);
        const int r = ModelByte((p & 0xF800) >> 8, t);
        out = ((b >> 3) & 0x001F) | ((g << 3) & 0x07E0) | ((r << 8) & 0xF800);
    }
    px[0] = static_cast<std::uint8_t>(out);
    px[1] = static_cast<std::uint8_t>(out >> 8);
}

// Plain model: offsets in int64, each component clamped.
inline void ModelPlainBytes(std::uint8_t* px, int bpp, int strength, int map) {
    (void)bpp;
    const long long d = (static_cast<long long>(map) - 128) * strength / 50;
    if (d == 0) return;
    for (int c = 0; c < 3; ++c) {
        long long v = px[c] + d;
        px[c] = static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
}

inline void ModelPlain16(std::uint8_t* px, const DWORD masks[3], int strength, int map) {
    if (map == 128) return;
    const std::uint32_t p = px[0] | (px[1] << 8);
    std::uint32_t out = 0;
    for (int f = 0; f < 3; ++f) {
        int shift = 0, bits = 0;
        while (!((masks[f] >> shift) & 1)) ++shift;
        for (int b = 0; b < 32; ++b) bits += (masks[f] >> b) & 1;
        const long long max = (1LL << bits) - 1;
        const long long off = ((static_cast<long long>(map) - 128) * max / 128) * strength / 100;
        long long x = static_cast<long long>((p & masks[f]) >> shift) + off;
        x = x < 0 ? 0 : (x > max ? max : x);
        out |= static_cast<std::uint32_t>(x) << shift;
    }
    px[0] = static_cast<std::uint8_t>(out);
    px[1] = static_cast<std::uint8_t>(out >> 8);
}

// 8 bits: the index that replaces `index` under map byte `map`: the first palette entry
// nearest to entry `index` shifted by (band − 3) × step, step = ((strength × 256) / 100) / 7.
inline int ModelBump8(const PALETTEENTRY* pal, int strength, int index, int map) {
    if (map == 128) return index;
    const int band = map / 36 > 6 ? 6 : map / 36;
    if (band == 3) return index;
    const long long step = static_cast<long long>(strength) * 256 / 100 / 7;
    const long long delta = (band - 3) * step;
    auto shifted = [delta](int c) {
        const long long v = c + delta;
        return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v));
    };
    const int r = shifted(pal[index].peRed), g = shifted(pal[index].peGreen),
              b = shifted(pal[index].peBlue);
    int best = 0, best_d = -1;
    for (int i = 0; i < 256; ++i) {
        const int dr = pal[i].peRed - r, dg = pal[i].peGreen - g, db = pal[i].peBlue - b;
        const int d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best = i;
            best_d = d;
        }
    }
    return best;
}

}  // namespace bumpmodel

#endif  // VELLIX2_TESTS_BUMP_MODEL_H
