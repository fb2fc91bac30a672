// Closed-form model of the textured-triangle rasteriser for tests: each edge value is
// taken as its start plus rows x slope and each texel as the span start plus steps x
// step, instead of the running sums the rasteriser keeps.
#ifndef VELLIX2_TESTS_TEXTURE_TEX_MODEL_H
#define VELLIX2_TESTS_TEXTURE_TEX_MODEL_H

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "kernels/set_walk.h"
#include "texture/kernels/tex_span.h"
#include "texture/kernels/tex_triangle.h"

namespace texmodel {

using vellix2::TexClip;
using vellix2::TexVertex;
using i64 = std::int64_t;

struct Px {
    int x, y, u, v;
    bool operator==(const Px& o) const { return x == o.x && y == o.y && u == o.u && v == o.v; }
    bool operator<(const Px& o) const {
        return std::tie(y, x, u, v) < std::tie(o.y, o.x, o.u, o.v);
    }
};

inline void PrintTo(const Px& p, std::ostream* os) {
    *os << "(" << p.x << "," << p.y << ";" << p.u << "," << p.v << ")";
}

// Closed-form model of the rasteriser: the pixels it draws, in drawing order, each with
// the texel it takes, and the first row drawn.
struct ModelResult {
    std::vector<Px> pixels;
    int first_row = 0;
};

inline i64 Floor16(i64 f) {
    return f >= 0 ? f / 65536 : -((-f + 65535) / 65536);
}
inline i64 Round16(i64 f) {
    return Floor16(f + 32768);
}

struct ModelEdge {
    TexVertex p;  // start
    i64 sx, su, sv;
    int y0;
    ModelEdge() = default;
    ModelEdge(const TexVertex& a, const TexVertex& b) : p(a), y0(a.y) {
        i64 dy = b.y - a.y;
        sx = (i64(b.x) - a.x) * 65536 / dy;
        su = (i64(b.u) - a.u) * 65536 / dy;
        sv = (i64(b.v) - a.v) * 65536 / dy;
    }
    i64 x(int row) const { return i64(p.x) * 65536 + (row - y0) * sx; }
    i64 u(int row) const { return i64(p.u) * 65536 + (row - y0) * su; }
    i64 v(int row) const { return i64(p.v) * 65536 + (row - y0) * sv; }
};

inline ModelResult Model(const TexVertex tri[3], const TexClip& c) {
    ModelResult out;
    const TexVertex &a = tri[0], &b = tri[1], &d = tri[2];
    if ((a.y < c.top && b.y < c.top && d.y < c.top) ||
        (a.y >= c.bottom && b.y >= c.bottom && d.y >= c.bottom) ||
        (a.x < c.left && b.x < c.left && d.x < c.left) ||
        (a.x >= c.right && b.x >= c.right && d.x >= c.right) || (a.x == b.x && b.x == d.x) ||
        (a.y == b.y && b.y == d.y))
        return out;
    TexVertex t = a, m = b, bo = d;
    if (m.y < t.y) std::swap(t, m);
    if (bo.y < t.y) std::swap(t, bo);
    if (bo.y < m.y) std::swap(m, bo);
    int first = std::max(t.y, c.top);
    int last = std::min(bo.y, c.bottom - 1);
    out.first_row = first;
    for (int row = first; row <= last; ++row) {
        ModelEdge l, r;
        if (t.y == m.y) {
            TexVertex tl = t, tr = m;
            if (tr.x < tl.x) std::swap(tl, tr);
            l = ModelEdge(tl, bo);
            r = ModelEdge(tr, bo);
        } else if (m.y == bo.y) {
            TexVertex bl = m, br = bo;
            if (br.x < bl.x) std::swap(bl, br);
            l = ModelEdge(t, bl);
            r = ModelEdge(t, br);
        } else {
            ModelEdge lng(t, bo);
            ModelEdge upper(t, m), lower(m, bo);
            bool short_left = m.y < c.top ? !(lower.sx < lng.sx) : !(lng.sx < upper.sx);
            ModelEdge shrt = row <= m.y ? upper : lower;
            l = short_left ? shrt : lng;
            r = short_left ? lng : shrt;
        }
        i64 xl = Round16(l.x(row)), xr = Round16(r.x(row));
        i64 U0 = l.u(row) + 32768, V0 = l.v(row) + 32768, dU = 0, dV = 0;
        if (xr - xl > 0) {
            dU = (r.u(row) - l.u(row)) / (xr - xl);
            dV = (r.v(row) - l.v(row)) / (xr - xl);
        }
        for (i64 x = std::max<i64>(xl, c.left); x <= std::min<i64>(xr, i64(c.right) - 1); ++x) {
            i64 k = x - xl;
            out.pixels.push_back(
                {int(x), row, int(Floor16(U0 + k * dU)), int(Floor16(V0 + k * dV))});
        }
    }
    return out;
}

// What the routine of `bpp` bytes writes for texel value t (little-endian bytes), or
// false where the keyed form skips it.
inline bool TransferTexel(int bpp, bool keyed, std::uint32_t t, std::uint32_t key,
                          std::uint32_t* out) {
    *out = bpp == 4 && keyed ? (t & 0xFFFFFFu) : t;
    if (!keyed) return true;
    switch (bpp) {
        case 1:
            return t != (key & 0xFFu);
        case 2:
            return t != (key & 0xFFFFu);
        default:
            return *out != key;
    }
}

// Every build of the pixel loop this processor runs: the rasteriser's own, then the
// vector rows of every set the processor and the build have.
struct SpanBuild {
    const char* name;
    const vellix2::TexSpanRows* rows;
};
inline std::vector<SpanBuild> SpanBuilds() {
    std::vector<SpanBuild> b = {{"plain", nullptr}};
    for (const vxtest::TierCase& c : vxtest::kTierCases)
        if (const vellix2::TexSpanRows* rows = vellix2::TexSpanRowsGetters(c.tier))
            b.push_back({c.name, rows});
    return b;
}

}  // namespace texmodel

#endif  // VELLIX2_TESTS_TEXTURE_TEX_MODEL_H
