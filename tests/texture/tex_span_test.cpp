// Vector texture spans: each SSE2 and AVX2 row against a scalar model of the span
// arithmetic, reading from a source allocated exactly as the texel box against an
// inaccessible page (so a read past it faults) and writing before guard bytes; SSE2 against AVX2;
// and the rasteriser's spans of every width from 1 to 72 through the dispatch point.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "support/fenced_bytes.h"
#include "kernels/set_walk.h"
#include "tex_model.h"
#include "texture/kernels/tex_span.h"
#include "texture/kernels/tex_triangle.h"

namespace {

using vellix2::TexClip;
using vellix2::TexSpan;
using vellix2::TexSpanRow;
using vellix2::TexSpanRows;
using vellix2::TexVertex;

// Deterministic xorshift generator, so a failing case comes back identically on the next run. The
// state must not be 0, which the shifts would map to 0 for good; the odd multiplier spreads small
// seeds over all 32 bits.
struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed * 2654435761u + 3) {}
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Inclusive at both ends, and hi must not be below lo. The modulo is taken in 64 bits because
    // callers pass 16.16 positions: in(2, 40) gives 2 + next() % 39.
    std::int64_t in(std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
};

struct Build {
    const char* name;
    const TexSpanRows* rows;
};

// Keeps the order of kTierCases, which the dispatch test relies on when it takes back() as the
// best build. Tiers without rows return null and are left out, so rows can be dereferenced here,
// unlike the "plain" entry of texmodel::SpanBuilds. The list may be empty.
std::vector<Build> Builds() {
    std::vector<Build> b;
    for (const vxtest::TierCase& c : vxtest::kTierCases)
        if (const TexSpanRows* rows = vellix2::TexSpanRowsGetters(c.tier))
            b.push_back({c.name, rows});
    return b;
}

using vxtest::FencedBytes;

// A texel box of `cols` × `rows` texels at columns u0.. and rows v0.., in memory of
// exactly pitch × (rows − 1) + cols × bpp bytes; texel (u0, v0) is its first byte.
struct Box {
    int bpp, u0, v0, cols, rows, pitch;
    // Must stay declared before mem: members are initialised in declaration order and mem is sized
    // from it. The last row carries no padding, so 3 columns by 2 rows at 2 bytes with pitch 7
    // take 7 + 6 = 13 bytes.
    std::size_t bytes;
    FencedBytes mem;
    Box(int bpp_, int u0_, int v0_, int cols_, int rows_, int pitch_, bool at_end, Rng& rng)
        : bpp(bpp_),
          u0(u0_),
          v0(v0_),
          cols(cols_),
          rows(rows_),
          pitch(pitch_),
          bytes(std::size_t(pitch) * (rows - 1) + std::size_t(cols) * bpp),
          mem(bytes, at_end) {
        // Bytes of 0 to 2 make repeated texels common, so a colour key taken from the box skips
        // some pixels and draws others.
        for (std::size_t i = 0; i < bytes; ++i) mem.get()[i] = std::uint8_t(rng.next() % 3);
    }
    // The address of texel (0, 0), which may lie outside the box: computed, never read.
    const std::uint8_t* origin() const {
        // The subtraction is done on integers because forming a pointer outside the allocation is
        // undefined. With u0 = -3, v0 = 2, pitch 10 and 2 bytes a texel, the result lies 20 - 6 =
        // 14 bytes before mem.
        return reinterpret_cast<const std::uint8_t*>(
            reinterpret_cast<std::uintptr_t>(mem.get()) -
            std::uintptr_t(std::intptr_t(v0) * pitch + std::intptr_t(u0) * bpp));
    }
    // Takes absolute texel coordinates, not offsets into the box. The copy works at odd addresses,
    // which odd pitches produce, and the bytes above bpp stay 0.
    std::uint32_t texel(int u, int v) const {
        std::uint32_t t = 0;
        std::memcpy(&t, mem.get() + std::ptrdiff_t(v - v0) * pitch + std::ptrdiff_t(u - u0) * bpp,
                    bpp);
        return t;
    }
};

// Calls the row functions directly, without the rasteriser, so positions, steps and key are chosen
// here and each pixel's expected texel follows from start + k × step.
TEST(TexSpan, RowsMatchTheScalarModel) {
    Rng rng(17);
    constexpr int kGuard = 16;
    for (const Build& build : Builds()) {
        const TexSpanRows& r = *build.rows;
        struct Row {
            const char* name;
            TexSpanRow fn;
            int bpp;
            bool keyed;
        } rows[] = {{"copy16", r.copy16, 2, false},
                    {"copy32", r.copy32, 4, false},
                    {"key16", r.key16, 2, true},
                    {"key32", r.key32, 4, true}};
        for (const Row& row : rows) {
            // Rows are called with whole multiples of their step. The count must also exceed 1,
            // since count - 1 divides the span below.
            for (int count = r.step; count <= 72; count += r.step) {
                for (int iter = 0; iter < 20; ++iter) {
                    const int cols = int(rng.in(2, 40)), nrows = int(rng.in(1, 30));
                    // The upper limit keeps the last column, u0 + cols - 1, at 32767 or less, so a
                    // 16.16 position still fits a signed 32-bit value; v0 is held the same way.
                    const int u0 = int(rng.in(-32768, 32767 - cols + 1));
                    const int v0 = int(rng.in(-32768, 32767 - nrows + 1));
                    const int pitch = cols * row.bpp + int(rng.in(0, 5));  // odd ones too
                    Box box(row.bpp, u0, v0, cols, nrows, pitch, iter % 2 == 0, rng);
                    // Spans between two texel positions anywhere in the box.
                    auto pick = [&rng](int lo, int n) {
                        // Covers all fractions of n texels: lo = 5 and n = 2 give 327680 to
                        // 458751, which shift down to texel 5 or 6.
                        return rng.in(std::int64_t(lo) * 65536, std::int64_t(lo + n) * 65536 - 1);
                    };
                    std::int64_t ua = pick(u0, cols), ub = pick(u0, cols);
                    std::int64_t va = pick(v0, nrows), vb = pick(v0, nrows);
                    if (iter % 4 < 2) {  // end on the box's last texel, or start on its first
                        ub = std::int64_t(u0 + cols) * 65536 - 1;
                        vb = std::int64_t(v0 + nrows) * 65536 - 1;
                        // Case 0 ends the span at the highest fraction of the last column and row,
                        // where an overlong read would leave the box. Case 1 swaps the ends, so
                        // the span starts there and walks backwards with steps of zero or less.
                        if (iter % 4 == 1) std::swap(ua, ub), std::swap(va, vb);
                    }
                    // Division truncates towards zero, so no pixel passes ub or vb: a distance of
                    // 100 over 8 pixels gives a step of 14 and ends at 98. The shortfall is at
                    // most count - 2, or 70 units, too little to leave the last texel when the
                    // span ends at its highest fraction.
                    const std::int64_t du = (ub - ua) / (count - 1), dv = (vb - va) / (count - 1);
                    // Four-byte keyed texels are compared with their top byte cleared, so a key
                    // whose top byte is not 0 matches nothing. Odd iterations force that case and
                    // expect all pixels to be drawn.
                    const std::uint32_t key =
                        box.texel(int(rng.in(u0, u0 + cols - 1)), int(rng.in(v0, v0 + nrows - 1))) |
                        (row.bpp == 4 && iter % 2 ? 0x5A000000u : 0u);
                    // Negative positions and steps are passed modulo 2^32: a step of -14 becomes
                    // 0xFFFFFFF2, and adding it wraps to the low 32 bits of the 64-bit sum used
                    // below. The entry u0 + cols - 1 is the greatest column the span can reach.
                    TexSpan span = {box.origin(),
                                    box.pitch,
                                    std::uint32_t(ua),
                                    std::uint32_t(va),
                                    std::uint32_t(du),
                                    std::uint32_t(dv),
                                    key,
                                    u0 + cols - 1,
                                    0,
                                    0,
                                    0};
                    if (iter % 3 == 2) {
                        // Prefetch hints far outside the box: held to it, and pixels unchanged.
                        const std::int32_t box_lo = v0 * pitch + u0 * row.bpp;
                        span.ahead = std::int32_t(rng.in(-(1 << 24) + 1, (1 << 24) - 1));
                        // Both limits are byte offsets from texel (0, 0), not from the allocation,
                        // and box_hi is inclusive. For a 3 by 2 box at u0 = v0 = 1 with 2 bytes
                        // and pitch 7, they are 9 and 9 + 13 - 1 = 21.
                        span.box_lo = box_lo;
                        span.box_hi = box_lo + std::int32_t(box.bytes) - 1;
                    }
                    std::vector<std::uint8_t> dst(std::size_t(count) * row.bpp + kGuard);
                    // Random contents show up both a skipped pixel that was written and a write
                    // into the guard bytes, as the whole buffer is compared.
                    for (auto& b : dst) b = std::uint8_t(rng.next());
                    std::vector<std::uint8_t> want = dst;
                    for (int k = 0; k < count; ++k) {
                        // The shift rounds down for negative positions too: -1 is in texel -1, not
                        // 0.
                        const int u = int((ua + k * du) >> 16), v = int((va + k * dv) >> 16);
                        std::uint32_t w;
                        if (texmodel::TransferTexel(row.bpp, row.keyed, box.texel(u, v), key, &w))
                            std::memcpy(&want[std::size_t(k) * row.bpp], &w, row.bpp);
                    }
                    row.fn(dst.data(), span, count);
                    ASSERT_EQ(dst, want)
                        << build.name << " " << row.name << " count " << count << " iter " << iter;
                }
            }
        }
    }
}

// A turned quad over a source large enough, at both depths, for the rasteriser to hand
// the rows prefetch hints, fenced on both sides: every build draws the model's pixels and
// reads nothing outside the source.
TEST(TexSpan, LargeTurnedSourcesDrawTheModelsPixels) {
    Rng rng(41);
    const int sw = 1000, sh = 560, w = 1100, h = 420;
    for (int bpp : {2, 4}) {
        for (bool keyed : {false, true}) {
            const int spitch = sw * bpp + 4, pitch = w * bpp;
            for (bool at_end : {false, true}) {
                FencedBytes src(std::size_t(spitch) * (sh - 1) + std::size_t(sw) * bpp, at_end);
                for (int i = 0; i < spitch * (sh - 1) + sw * bpp; ++i)
                    src.get()[i] = std::uint8_t(rng.next() % 3);
                // Built from bytes of 0 to 2 like the source, with a zero top byte at 4 bytes, so
                // the key can match texels.
                const std::uint32_t key = bpp == 4 ? 0x010200u : 0x0201u;
                // The halves of a parallelogram, sharing the diagonal from (10, -20) to (1040,
                // 460). Its corners pass the top, left and bottom of the clip. Both halves draw
                // the diagonal, so the model and the rasteriser must take them in the same order.
                const TexVertex tris[2][3] = {
                    {{10, -20, 0, 0}, {1040, 460, sw - 1, sh - 1}, {-40, 360, 0, sh - 1}},
                    {{10, -20, 0, 0}, {1090, 80, sw - 1, 0}, {1040, 460, sw - 1, sh - 1}}};
                const TexClip clip = {0, 0, w, h};
                std::vector<std::uint8_t> want(std::size_t(pitch) * h);
                for (auto& b : want) b = std::uint8_t(rng.next());
                const std::vector<std::uint8_t> start = want;
                for (const auto& tri : tris)
                    for (const auto& p : texmodel::Model(tri, clip).pixels) {
                        std::uint32_t t = 0, out;
                        std::memcpy(&t,
                                    src.get() + std::size_t(p.v) * spitch + std::size_t(p.u) * bpp,
                                    bpp);
                        if (texmodel::TransferTexel(bpp, keyed, t, key, &out))
                            std::memcpy(&want[std::size_t(p.y) * pitch + std::size_t(p.x) * bpp],
                                        &out, bpp);
                    }
                for (const auto& build : texmodel::SpanBuilds()) {
                    // Starting again from the same bytes keeps one build's pixels from hiding what
                    // the next fails to draw.
                    std::vector<std::uint8_t> dst = start;
                    for (const auto& tri : tris)
                        vellix2::TexTriangleWithRows(bpp, keyed, build.rows, tri, dst.data(), pitch,
                                                     clip, spitch, src.get(), key);
                    ASSERT_EQ(dst, want) << build.name << " bpp " << bpp << " keyed " << keyed;
                }
            }
        }
    }
}

TEST(TexSpan, DispatchPicksTheBestBuild) {
    const std::vector<Build> builds = Builds();
    // With no vector rows available the choice must be null, which stands for the rasteriser's own
    // pixel loop.
    EXPECT_EQ(vellix2::ChooseTexSpanRows(), builds.empty() ? nullptr : builds.back().rows);
    if (vellix2::ProcessorHas(vellix2::SimdTier::kAvx2)) {
        ASSERT_FALSE(builds.empty());
        EXPECT_EQ(builds.back().rows->step, 8);
    }
}

// Goes through the public per-depth routines, so the build is the one dispatch chooses. Widths
// that are not multiples of a row's step are covered here: at step 8, a width of 71 leaves 7
// pixels over.
TEST(TexSpan, SpansOfEveryWidthThroughTheRasteriser) {
    // Quads whose rows are w pixels wide (clipped to w columns, or with every vertex
    // inside), over a source of odd pitch; 8 guard bytes after each destination row.
    Rng rng(29);
    for (int bpp = 1; bpp <= 4; ++bpp) {
        for (bool keyed : {false, true}) {
            for (int w = 1; w <= 72; ++w) {
                const int h = 5, pitch = w * bpp + 8;
                const int sw = 9, sh = 7, spitch = sw * bpp + 3;
                std::vector<std::uint8_t> src(std::size_t(spitch) * sh);
                for (auto& b : src) b = std::uint8_t(rng.next() % 3);
                std::vector<std::uint8_t> dst(std::size_t(pitch) * h);
                for (auto& b : dst) b = std::uint8_t(rng.next());
                std::vector<std::uint8_t> want = dst;
                // The low byte comes from a random texel of the first row and the second from
                // texel 0, so the key stays within the source's byte values. Higher bytes are 0.
                const std::uint32_t key = src[std::size_t(rng.in(0, sw - 1)) * bpp] |
                                          (bpp > 1 ? std::uint32_t(src[1]) << 8 : 0u);
                const bool inside = w % 2 == 0;
                // The right edge is itself drawn. At w = 8 the vertices sit on column 7 and
                // nothing is clipped; at w = 7 they sit on column 7 and the clip must drop it, or
                // it would land in the guard bytes. The value is never 0, which would leave
                // triangles without width.
                const int right = inside ? w - 1 : w;
                const TexVertex tris[2][3] = {
                    {{0, 0, 0, 0}, {right, h - 1, sw - 1, sh - 1}, {0, h - 1, 0, sh - 1}},
                    {{0, 0, 0, 0}, {right, 0, sw - 1, 0}, {right, h - 1, sw - 1, sh - 1}}};
                const TexClip clip = {0, 0, w, h};
                for (const auto& tri : tris) {
                    texmodel::ModelResult m = texmodel::Model(tri, clip);
                    for (const auto& p : m.pixels) {
                        std::uint32_t t = 0, out;
                        std::memcpy(&t, &src[std::size_t(p.v) * spitch + std::size_t(p.u) * bpp],
                                    bpp);
                        if (texmodel::TransferTexel(bpp, keyed, t, key, &out))
                            std::memcpy(&want[std::size_t(p.y) * pitch + std::size_t(p.x) * bpp],
                                        &out, bpp);
                    }
                    if (keyed)
                        vellix2::TexTriangleTransFor(bpp)(tri, dst.data(), pitch, clip, spitch,
                                                          src.data(), key);
                    else
                        vellix2::TexTriangleFor(bpp)(tri, dst.data(), pitch, clip, spitch,
                                                     src.data());
                }
                // Compared after both triangles, guard bytes included, so a write past a row's end
                // fails even when the pixels agree.
                ASSERT_EQ(dst, want) << "bpp " << bpp << " keyed " << keyed << " width " << w;
            }
        }
    }
}

}  // namespace
