// Textured triangle rasterisers. One scan-line engine, instantiated per pixel size and
// keying, so each pixel loop carries no test but the key comparison.
//
// The values are 16.16 fixed point. They are held in 64-bit integers: with coordinates
// in -32768..32767 every value, slope and running sum is exact there, so the pixels are
// those of 32-bit 16.16 arithmetic wherever that does not overflow, and nothing can
// overflow when vertex differences exceed the 16-bit range.
#include "texture/kernels/tex_triangle.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "kernels/dispatch.h"
#include "texture/kernels/tex_span.h"

namespace vellix2 {
namespace {

using std::int64_t;
using std::ptrdiff_t;
using std::uint8_t;

constexpr int64_t kOne = 65536;
constexpr int64_t kHalf = 32768;

// Rounds a 16.16 value to the nearest integer, halves upward (also when negative).
inline int64_t Round16(int64_t f) {
    return (f + kHalf) >> 16;
}

// a / n rounded toward zero, for |a| < 2^53 and n >= 1, without the integer divider (two
// per row, and they wait on each other). The double quotient lies within |a / n| * 2^-53,
// less than 1 / n, of the exact one; an inexact quotient lies at least 1 / n from every
// integer, so truncating the double gives the integer quotient.
inline int64_t DivToZero(int64_t a, int64_t n) {
    return static_cast<int64_t>(static_cast<double>(a) / static_cast<double>(n));
}

// An edge: x, u and v at the current row and their increments per row.
struct Edge {
    int64_t x, u, v;
    int64_t sx, su, sv;
};

// The edge from p to q (q.y > p.y), at row p.y.
inline Edge MakeEdge(const TexVertex& p, const TexVertex& q) {
    const int64_t dy = static_cast<int64_t>(q.y) - p.y;
    Edge e;
    e.x = p.x * kOne;
    e.u = p.u * kOne;
    e.v = p.v * kOne;
    e.sx = (static_cast<int64_t>(q.x) - p.x) * kOne / dy;
    e.su = (static_cast<int64_t>(q.u) - p.u) * kOne / dy;
    e.sv = (static_cast<int64_t>(q.v) - p.v) * kOne / dy;
    return e;
}

inline void Advance(Edge& e, int64_t rows) {
    e.x += e.sx * rows;
    e.u += e.su * rows;
    e.v += e.sv * rows;
}

inline void Step(Edge& e) {
    e.x += e.sx;
    e.u += e.su;
    e.v += e.sv;
}

// Texel transfers. Each reads the whole texel before writing, so a source that overlaps
// the destination is read in its value before this pixel's write.
// Each transfer names the vector span row that does its work, if there is one.
struct Copy8 {
    static constexpr int kSize = 1;
    static TexSpanRow Vector(const TexSpanRows&) { return nullptr; }
    std::uint32_t Key() const { return 0; }
    void operator()(uint8_t* d, const uint8_t* s) const { *d = *s; }
};
struct Copy16 {
    static constexpr int kSize = 2;
    static TexSpanRow Vector(const TexSpanRows& r) { return r.copy16; }
    std::uint32_t Key() const { return 0; }
    void operator()(uint8_t* d, const uint8_t* s) const {
        std::uint16_t t;
        std::memcpy(&t, s, 2);
        std::memcpy(d, &t, 2);
    }
};
struct Copy24 {
    static constexpr int kSize = 3;
    static TexSpanRow Vector(const TexSpanRows&) { return nullptr; }
    std::uint32_t Key() const { return 0; }
    void operator()(uint8_t* d, const uint8_t* s) const {
        std::uint16_t lo;
        std::memcpy(&lo, s, 2);
        const uint8_t hi = s[2];
        std::memcpy(d, &lo, 2);
        d[2] = hi;
    }
};
struct Copy32 {
    static constexpr int kSize = 4;
    static TexSpanRow Vector(const TexSpanRows& r) { return r.copy32; }
    std::uint32_t Key() const { return 0; }
    void operator()(uint8_t* d, const uint8_t* s) const {
        std::uint32_t t;
        std::memcpy(&t, s, 4);
        std::memcpy(d, &t, 4);
    }
};
struct Key8 {
    static constexpr int kSize = 1;
    static TexSpanRow Vector(const TexSpanRows&) { return nullptr; }
    std::uint32_t Key() const { return key; }
    uint8_t key;
    void operator()(uint8_t* d, const uint8_t* s) const {
        const uint8_t t = *s;
        if (t != key) *d = t;
    }
};
struct Key16 {
    static constexpr int kSize = 2;
    static TexSpanRow Vector(const TexSpanRows& r) { return r.key16; }
    std::uint32_t Key() const { return key; }
    std::uint16_t key;
    void operator()(uint8_t* d, const uint8_t* s) const {
        std::uint16_t t;
        std::memcpy(&t, s, 2);
        if (t != key) std::memcpy(d, &t, 2);
    }
};
struct Key24 {
    static constexpr int kSize = 3;
    static TexSpanRow Vector(const TexSpanRows&) { return nullptr; }
    std::uint32_t Key() const { return key; }
    std::uint32_t key;  // a key with any of its top 8 bits set matches no texel
    void operator()(uint8_t* d, const uint8_t* s) const {
        const std::uint32_t t =
            s[0] | static_cast<std::uint32_t>(s[1]) << 8 | static_cast<std::uint32_t>(s[2]) << 16;
        if (t != key) {
            d[0] = static_cast<uint8_t>(t);
            d[1] = static_cast<uint8_t>(t >> 8);
            d[2] = static_cast<uint8_t>(t >> 16);
        }
    }
};
struct Key32 {
    static constexpr int kSize = 4;
    static TexSpanRow Vector(const TexSpanRows& r) { return r.key32; }
    std::uint32_t Key() const { return key; }
    std::uint32_t key;
    void operator()(uint8_t* d, const uint8_t* s) const {
        std::uint32_t t;
        std::memcpy(&t, s, 4);
        t &= 0x00FFFFFFu;
        if (t != key) std::memcpy(d, &t, 4);
    }
};

// The destination row step: the pitch, or for 16 and 32 bits the pitch rounded toward
// zero to a whole number of pixels.
template <class Px>
inline ptrdiff_t RowStep(std::int32_t pitch) {
    if (Px::kSize == 2 || Px::kSize == 4) return pitch / Px::kSize * Px::kSize;
    return pitch;
}

template <class Px>
struct Target {
    uint8_t* dst;
    ptrdiff_t pitch;       // places the first row drawn
    ptrdiff_t row_step;    // steps to each next row
    ptrdiff_t row_offset;  // of the next row to draw, from dst
    const uint8_t* src;
    ptrdiff_t src_pitch;
    std::int32_t clip_left;
    std::int32_t clip_right;
    Px px;
    TexSpanRow vector;  // null: the plain loop draws whole spans
    int vector_step;
    TexSpan span;  // the fields of each span that do not change
};

// One row's pixels after clipping: columns xl..xl + count - 1 of the row at row_offset
// (none when count <= 0), with texel coordinates U, V at column xl stepping dU, dV.
struct RowSpan {
    ptrdiff_t row_offset;
    int64_t xl, count;
    int64_t U, V, dU, dV;
};

// The span of the current row between the two edges.
// kClip: some vertex lies outside the clip's columns, so spans are clipped horizontally.
template <bool kClip, class Px>
inline RowSpan SpanOf(const Edge& left, const Edge& right, const Target<Px>& t) {
    RowSpan s;
    s.row_offset = t.row_offset;
    int64_t xl = Round16(left.x);
    int64_t xr = Round16(right.x);
    // The added half makes U >> 16 the interpolated texel rounded to nearest.
    s.U = left.u + kHalf;
    s.V = left.v + kHalf;
    s.dU = 0;
    s.dV = 0;
    const int64_t n = xr - xl;
    if (n > 0) {  // edge values stay within 2^40 (coordinates of 16 bits, 16.16)
        s.dU = DivToZero(right.u - left.u, n);
        s.dV = DivToZero(right.v - left.v, n);
    }
    if (kClip) {
        if (xl < t.clip_left) {
            s.U += (t.clip_left - xl) * s.dU;
            s.V += (t.clip_left - xl) * s.dV;
            xl = t.clip_left;
        }
        if (xr >= t.clip_right) xr = static_cast<int64_t>(t.clip_right) - 1;
    }
    s.xl = xl;
    s.count = xr - xl + 1;
    return s;
}

// Draws a span of at least one pixel.
template <class Px>
inline void DrawSpan(const RowSpan& s, const Target<Px>& t) {
    uint8_t* d = t.dst + s.row_offset + static_cast<ptrdiff_t>(s.xl) * Px::kSize;
    int64_t count = s.count;
    int64_t U = s.U;
    int64_t V = s.V;
    if (t.vector && count >= t.vector_step) {
        // Whole vector steps first; the loop below finishes the span. A span of at least
        // 4 pixels has n >= 3, so its steps fit 32 bits.
        const int64_t whole = count / t.vector_step * t.vector_step;
        TexSpan span = t.span;
        span.u = static_cast<std::uint32_t>(U);
        span.v = static_cast<std::uint32_t>(V);
        span.du = static_cast<std::uint32_t>(s.dU);
        span.dv = static_cast<std::uint32_t>(s.dV);
        t.vector(d, span, static_cast<int>(whole));
        d += whole * Px::kSize;
        U += whole * s.dU;
        V += whole * s.dV;
        count -= whole;
    }
    const Px px = t.px;
    const uint8_t* src = t.src;
    const ptrdiff_t sp = t.src_pitch;
    for (; count > 0; --count) {
        px(d, src + (V >> 16) * sp + (U >> 16) * Px::kSize);
        d += Px::kSize;
        U += s.dU;
        V += s.dV;
    }
}

// Rows per band: the spans of a band are worked out before any is drawn, so the
// divisions of one row do not wait on the drawing of the last.
constexpr int kBandRows = 32;

// Draws rows first..last (inclusive) between the two edges, stepping both after each row.
template <bool kClip, class Px>
void DrawRows(std::int32_t first, std::int32_t last, Edge& left, Edge& right, Target<Px>& t) {
    RowSpan band[kBandRows];
    for (std::int32_t row = first; row <= last;) {
        int rows = 0;
        for (; rows < kBandRows && row <= last; ++rows, ++row) {
            band[rows] = SpanOf<kClip>(left, right, t);
            Step(left);
            Step(right);
            t.row_offset += t.row_step;
        }
        for (int i = 0; i < rows; ++i)
            if (band[i].count > 0) DrawSpan(band[i], t);
    }
}

template <bool kClip, class Px>
void Rasterise(TexVertex top, TexVertex mid, TexVertex bot, const TexClip& clip, Target<Px>& t) {
    const std::int32_t last = bot.y < clip.bottom ? bot.y : clip.bottom - 1;

    if (top.y == mid.y || mid.y == bot.y) {
        Edge left, right;
        if (top.y == mid.y) {  // flat top: top is the upper-left, mid the upper-right vertex
            if (mid.x < top.x) std::swap(top, mid);
            left = MakeEdge(top, bot);
            right = MakeEdge(mid, bot);
        } else {  // flat bottom: mid is the lower-left, bot the lower-right vertex
            if (bot.x < mid.x) std::swap(mid, bot);
            left = MakeEdge(top, mid);
            right = MakeEdge(top, bot);
        }
        std::int32_t first = top.y;
        if (top.y < clip.top) {
            first = clip.top;
            Advance(left, static_cast<int64_t>(clip.top) - top.y);
            Advance(right, static_cast<int64_t>(clip.top) - top.y);
        }
        t.row_offset = static_cast<ptrdiff_t>(first) * t.pitch;
        DrawRows<kClip>(first, last, left, right, t);
        return;
    }

    // General: top.y < mid.y < bot.y. A long edge top->bot and a short edge, top->mid
    // down to row mid.y and mid->bot below it, which keeps the side it is given here.
    Edge lng = MakeEdge(top, bot);
    Edge shrt;
    std::int32_t first;
    bool short_left;
    if (mid.y < clip.top) {
        shrt = MakeEdge(mid, bot);
        Advance(shrt, static_cast<int64_t>(clip.top) - mid.y);
        Advance(lng, static_cast<int64_t>(clip.top) - top.y);
        short_left = !(shrt.sx < lng.sx);
        first = clip.top;
    } else {
        shrt = MakeEdge(top, mid);
        short_left = !(lng.sx < shrt.sx);
        first = top.y;
        if (top.y < clip.top) {
            first = clip.top;
            Advance(shrt, static_cast<int64_t>(clip.top) - top.y);
            Advance(lng, static_cast<int64_t>(clip.top) - top.y);
        }
    }
    Edge& left = short_left ? shrt : lng;
    Edge& right = short_left ? lng : shrt;
    t.row_offset = static_cast<ptrdiff_t>(first) * t.pitch;
    if (first > mid.y) {
        DrawRows<kClip>(first, last, left, right, t);
        return;
    }
    DrawRows<kClip>(first, last < mid.y ? last : mid.y, left, right, t);
    if (last > mid.y) {
        // Below the middle row the short edge runs mid->bot, taken at row mid.y + 1.
        shrt = MakeEdge(mid, bot);
        Step(shrt);
        DrawRows<kClip>(mid.y + 1, last, left, right, t);
    }
}

// Texel boxes of at least this many bytes get prefetch hints (smaller ones stay in the
// processor's caches from row to row), for the texels this many rows further down.
constexpr int64_t kAheadMinBytes = 1 << 20;
constexpr double kAheadRows = 4;

// Uses the vector span rows where they give exactly the plain loop's pixels: the texel
// coordinates fit their 16-bit lanes (the rasteriser's contract), the source pitch fits
// too, and no texel the triangle may read shares memory with a pixel it may write, so
// the order of reads and writes inside a span cannot matter.
template <class Px>
void ChooseVector(const TexVertex tri[3], const TexClip& clip, const TexSpanRows* rows,
                  Target<Px>& t) {
    if (!rows || !Px::Vector(*rows)) return;
    if (t.src_pitch < -32768 || t.src_pitch > 32767) return;
    auto lo = [tri](std::int32_t TexVertex::*c) {
        return std::min({tri[0].*c, tri[1].*c, tri[2].*c});
    };
    auto hi = [tri](std::int32_t TexVertex::*c) {
        return std::max({tri[0].*c, tri[1].*c, tri[2].*c});
    };
    const int64_t min_u = lo(&TexVertex::u), max_u = hi(&TexVertex::u);
    if (Px::kSize == 2 && min_u == max_u) return;  // the 16-bit rows need a spare column
    // Byte ranges, from each base, of the texel box and of the rows and columns drawn.
    const int64_t size = Px::kSize;
    const int64_t v0 = lo(&TexVertex::v) * t.src_pitch, v1 = hi(&TexVertex::v) * t.src_pitch;
    const int64_t src_lo = std::min(v0, v1) + min_u * size;
    const int64_t src_hi = std::max(v0, v1) + (max_u + 1) * size;
    const int64_t y0 = std::max<int64_t>(lo(&TexVertex::y), clip.top);
    const int64_t y1 = std::min<int64_t>(hi(&TexVertex::y), int64_t{clip.bottom} - 1);
    const int64_t x0 = std::max<int64_t>(lo(&TexVertex::x), clip.left);
    const int64_t x1 = std::min<int64_t>(hi(&TexVertex::x), int64_t{clip.right} - 1);
    if (y0 > y1 || x0 > x1) return;  // nothing is drawn
    const int64_t r0 = y0 * t.pitch, r1 = r0 + (y1 - y0) * t.row_step;
    const int64_t dst_lo = std::min(r0, r1) + x0 * size;
    const int64_t dst_hi = std::max(r0, r1) + (x1 + 1) * size;
    const std::uintptr_t s = reinterpret_cast<std::uintptr_t>(t.src);
    const std::uintptr_t d = reinterpret_cast<std::uintptr_t>(t.dst);
    if (s + static_cast<std::uintptr_t>(src_lo) < d + static_cast<std::uintptr_t>(dst_hi) &&
        d + static_cast<std::uintptr_t>(dst_lo) < s + static_cast<std::uintptr_t>(src_hi))
        return;
    t.vector = Px::Vector(*rows);
    t.vector_step = rows->step;
    t.span = {t.src,      static_cast<std::int32_t>(t.src_pitch), 0, 0, 0, 0,
              t.px.Key(), static_cast<std::int32_t>(max_u),       0, 0, 0};
    if (src_hi - src_lo >= kAheadMinBytes) {
        // How far the texel moves per destination row at a fixed column, from the
        // triangle's affine map; the rows hint the texels kAheadRows rows on.
        const double x1 = tri[1].x - tri[0].x, y1 = tri[1].y - tri[0].y;
        const double x2 = tri[2].x - tri[0].x, y2 = tri[2].y - tri[0].y;
        const double det = x1 * y2 - x2 * y1;
        if (det != 0) {
            const double u_y = (x1 * (tri[2].u - tri[0].u) - x2 * (tri[1].u - tri[0].u)) / det;
            const double v_y = (x1 * (tri[2].v - tri[0].v) - x2 * (tri[1].v - tri[0].v)) / det;
            const double ahead = std::round(kAheadRows * v_y) * static_cast<double>(t.src_pitch) +
                                 std::round(kAheadRows * u_y) * static_cast<double>(size);
            if (std::fabs(ahead) < (1 << 24)) {
                t.span.ahead = static_cast<std::int32_t>(ahead);
                t.span.box_lo = static_cast<std::int32_t>(src_lo);
                t.span.box_hi = static_cast<std::int32_t>(src_hi - 1);
            }
        }
    }
}

template <class Px>
void DrawTriangle(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch, const TexClip& clip,
                  std::int32_t src_pitch, const uint8_t* src, const Px& px,
                  const TexSpanRows* rows) {
    const TexVertex& a = tri[0];
    const TexVertex& b = tri[1];
    const TexVertex& c = tri[2];
    if (a.y < clip.top && b.y < clip.top && c.y < clip.top) return;
    if (a.y >= clip.bottom && b.y >= clip.bottom && c.y >= clip.bottom) return;
    if (a.x < clip.left && b.x < clip.left && c.x < clip.left) return;
    if (a.x >= clip.right && b.x >= clip.right && c.x >= clip.right) return;
    if (a.x == b.x && b.x == c.x) return;
    if (a.y == b.y && b.y == c.y) return;

    TexVertex top = a, mid = b, bot = c;
    if (mid.y < top.y) std::swap(top, mid);
    if (bot.y < top.y) std::swap(top, bot);
    if (bot.y < mid.y) std::swap(mid, bot);

    Target<Px> t{dst,       dst_pitch,  RowStep<Px>(dst_pitch),
                 0,         src,        src_pitch,
                 clip.left, clip.right, px,
                 nullptr,   0,          {}};
    ChooseVector(tri, clip, rows, t);
    auto inside = [&clip](std::int32_t x) { return x >= clip.left && x < clip.right; };
    if (inside(a.x) && inside(b.x) && inside(c.x))
        Rasterise<false>(top, mid, bot, clip, t);
    else
        Rasterise<true>(top, mid, bot, clip, t);
}

}  // namespace

void TexTriangle8(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch, const TexClip& clip,
                  std::int32_t src_pitch, const uint8_t* src) {
    DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Copy8{}, ChooseTexSpanRows());
}
void TexTriangle16(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch,
                   const TexClip& clip, std::int32_t src_pitch, const uint8_t* src) {
    DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Copy16{}, ChooseTexSpanRows());
}
void TexTriangle24(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch,
                   const TexClip& clip, std::int32_t src_pitch, const uint8_t* src) {
    DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Copy24{}, ChooseTexSpanRows());
}
void TexTriangle32(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch,
                   const TexClip& clip, std::int32_t src_pitch, const uint8_t* src) {
    DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Copy32{}, ChooseTexSpanRows());
}
void TexTriangleTrans8(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch,
                       const TexClip& clip, std::int32_t src_pitch, const uint8_t* src,
                       std::uint32_t key) {
    DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Key8{static_cast<uint8_t>(key)},
                 ChooseTexSpanRows());
}
void TexTriangleTrans16(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch,
                        const TexClip& clip, std::int32_t src_pitch, const uint8_t* src,
                        std::uint32_t key) {
    DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Key16{static_cast<std::uint16_t>(key)},
                 ChooseTexSpanRows());
}
void TexTriangleTrans24(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch,
                        const TexClip& clip, std::int32_t src_pitch, const uint8_t* src,
                        std::uint32_t key) {
    DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Key24{key}, ChooseTexSpanRows());
}
void TexTriangleTrans32(const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch,
                        const TexClip& clip, std::int32_t src_pitch, const uint8_t* src,
                        std::uint32_t key) {
    DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Key32{key}, ChooseTexSpanRows());
}

const TexSpanRows* TexSpanRowsPlain() {
    return nullptr;
}

const TexSpanRows* ChooseTexSpanRows() {
    return ChooseTier(TexSpanRowsGetters);
}

void TexTriangleWithRows(int bytes_per_pixel, bool keyed, const TexSpanRows* rows,
                         const TexVertex tri[3], uint8_t* dst, std::int32_t dst_pitch,
                         const TexClip& clip, std::int32_t src_pitch, const uint8_t* src,
                         std::uint32_t key) {
    switch (bytes_per_pixel * 2 + (keyed ? 1 : 0)) {
        case 2:
            return DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Copy8{}, rows);
        case 3:
            return DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src,
                                Key8{static_cast<uint8_t>(key)}, rows);
        case 4:
            return DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Copy16{}, rows);
        case 5:
            return DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src,
                                Key16{static_cast<std::uint16_t>(key)}, rows);
        case 6:
            return DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Copy24{}, rows);
        case 7:
            return DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Key24{key}, rows);
        case 8:
            return DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Copy32{}, rows);
        case 9:
            return DrawTriangle(tri, dst, dst_pitch, clip, src_pitch, src, Key32{key}, rows);
        default:
            return;
    }
}

TexTriangleFn TexTriangleFor(int bytes_per_pixel) {
    switch (bytes_per_pixel) {
        case 1:
            return TexTriangle8;
        case 2:
            return TexTriangle16;
        case 3:
            return TexTriangle24;
        case 4:
            return TexTriangle32;
        default:
            return nullptr;
    }
}

TexTriangleTransFn TexTriangleTransFor(int bytes_per_pixel) {
    switch (bytes_per_pixel) {
        case 1:
            return TexTriangleTrans8;
        case 2:
            return TexTriangleTrans16;
        case 3:
            return TexTriangleTrans24;
        case 4:
            return TexTriangleTrans32;
        default:
            return nullptr;
    }
}

}  // namespace vellix2
