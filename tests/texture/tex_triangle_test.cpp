// Textured triangle rasterisers on plain memory: the worked examples written out, and
// random triangles against a closed-form model of the 16.16 arithmetic (each edge value
// taken as its start plus rows × slope, each texel as the span start plus steps × step),
// with guard bytes around both images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "support/rng.h"
#include "tex_model.h"
#include "texture/kernels/tex_triangle.h"

namespace {

using vellix2::TexClip;
using vellix2::TexVertex;
using i64 = std::int64_t;
using texmodel::Model;
using texmodel::ModelResult;
using texmodel::Px;

constexpr std::uint8_t kGuard = 0xA5;
constexpr int kGuardBytes = 64;

// An image of `bpp`-byte pixels with guard bytes before and after; base() is pixel (0, 0)
// at `origin_x`, `origin_y` pixels into the memory, so negative coordinates may be valid.
struct Image {
    int bpp, pitch, rows;
    std::vector<std::uint8_t> mem;
    std::ptrdiff_t origin;
    Image(int bpp_, int width, int rows_, int pitch_ = 0, int origin_x = 0, int origin_y = 0)
        : bpp(bpp_), pitch(pitch_ ? pitch_ : width * bpp_), rows(rows_) {
        mem.assign(2 * kGuardBytes + static_cast<std::size_t>(pitch) * rows, 0);
        std::fill(mem.begin(), mem.begin() + kGuardBytes, kGuard);
        std::fill(mem.end() - kGuardBytes, mem.end(), kGuard);
        origin = kGuardBytes + static_cast<std::ptrdiff_t>(origin_y) * pitch + origin_x * bpp;
    }
    std::uint8_t* base() { return mem.data() + origin; }
    std::uint8_t* at(int x, int y) {
        return base() + static_cast<std::ptrdiff_t>(y) * pitch + x * bpp;
    }
    std::uint32_t get(int x, int y) {
        std::uint32_t v = 0;
        std::memcpy(&v, at(x, y), bpp);
        return v;
    }
    void set(int x, int y, std::uint32_t v) { std::memcpy(at(x, y), &v, bpp); }
    bool guards_intact() const {
        for (int i = 0; i < kGuardBytes; ++i)
            if (mem[i] != kGuard || mem[mem.size() - 1 - i] != kGuard) return false;
        return true;
    }
};

// The value a test source stores for texel (u, v): unique for small coordinates, never 0.
std::uint32_t TexelId(int u, int v) {
    return 0x10000u + (u & 0xFF) + ((v & 0xFF) << 8);
}

Image IdSource(int width, int height) {
    Image s(4, width, height);
    for (int v = 0; v < height; ++v)
        for (int u = 0; u < width; ++u) s.set(u, v, TexelId(u, v));
    return s;
}

// Runs the opaque 32-bit routine on a zeroed destination over an id source and lists what
// it drew (pixel and texel, read back from the id), row by row.
std::vector<Px> Drawn32(const TexVertex tri[3], const TexClip& clip, int dw = 100, int dh = 100) {
    Image src = IdSource(64, 64);
    Image dst(4, dw, dh);
    vellix2::TexTriangle32(tri, dst.base(), dst.pitch, clip, src.pitch, src.base());
    EXPECT_TRUE(dst.guards_intact());
    std::vector<Px> out;
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            std::uint32_t v = dst.get(x, y);
            if (v) out.push_back({x, y, int(v & 0xFF), int((v >> 8) & 0xFF)});
        }
    return out;
}

const TexClip kClip100 = {0, 0, 100, 100};

TEST(TexTriangle, RightTriangleCoversFifteenPixelsWithMatchingTexels) {
    TexVertex tri[3] = {{0, 0, 0, 0}, {4, 0, 4, 0}, {0, 4, 0, 4}};
    std::vector<Px> want;
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 4 - y; ++x) want.push_back({x, y, x, y});
    EXPECT_EQ(Drawn32(tri, kClip100), want);
}

TEST(TexTriangle, GeneralTriangleSpansAndTexels) {
    TexVertex tri[3] = {{2, 0, 0, 0}, {6, 3, 4, 0}, {0, 6, 0, 4}};
    const int spans[7][2] = {{2, 2}, {2, 3}, {1, 5}, {1, 6}, {1, 4}, {0, 2}, {0, 0}};
    std::vector<Px> got = Drawn32(tri, kClip100);
    std::map<int, std::vector<Px>> by_row;
    for (const Px& p : got) by_row[p.y].push_back(p);
    ASSERT_EQ(by_row.size(), 7u);
    for (int y = 0; y < 7; ++y) {
        const auto& row = by_row[y];
        ASSERT_EQ(int(row.size()), spans[y][1] - spans[y][0] + 1) << "row " << y;
        EXPECT_EQ(row.front().x, spans[y][0]) << "row " << y;
        EXPECT_EQ(row.back().x, spans[y][1]) << "row " << y;
    }
    auto texels = [&](int y) {
        std::vector<std::pair<int, int>> t;
        for (const Px& p : by_row[y]) t.push_back({p.u, p.v});
        return t;
    };
    using T = std::vector<std::pair<int, int>>;
    EXPECT_EQ(texels(1), (T{{0, 1}, {1, 0}}));
    EXPECT_EQ(texels(3), (T{{0, 2}, {1, 2}, {2, 1}, {2, 1}, {3, 0}, {4, 0}}));
    EXPECT_EQ(texels(6), (T{{0, 4}}));
    EXPECT_EQ(texels(0), (T{{0, 0}}));
}

TEST(TexTriangle, ClippedAtTopAndLeftStartsAtTheClip) {
    TexVertex tri[3] = {{-2, -2, 0, 0}, {6, -2, 8, 0}, {-2, 6, 0, 8}};
    // Row r (0..4) covers x = 0..4-r with texel (x+2, r+2); rows 5 and 6 draw nothing.
    std::vector<Px> want;
    for (int y = 0; y <= 4; ++y)
        for (int x = 0; x <= 4 - y; ++x) want.push_back({x, y, x + 2, y + 2});
    EXPECT_EQ(Drawn32(tri, kClip100), want);
}

TEST(TexTriangle, SlantedDegenerateTriangleDrawsItsDiagonal) {
    TexVertex tri[3] = {{0, 0, 0, 0}, {5, 5, 5, 5}, {10, 10, 10, 10}};
    std::vector<Px> want;
    for (int k = 0; k <= 10; ++k) want.push_back({k, k, k, k});
    EXPECT_EQ(Drawn32(tri, kClip100), want);
}

TEST(TexTriangle, RejectedTrianglesDrawNothing) {
    struct Case {
        const char* name;
        TexVertex tri[3];
        TexClip clip;
    } cases[] = {
        {"equal x", {{3, 0, 0, 0}, {3, 5, 1, 1}, {3, 9, 2, 2}}, kClip100},
        {"equal y", {{0, 4, 0, 0}, {5, 4, 1, 1}, {9, 4, 2, 2}}, kClip100},
        {"empty clip width", {{0, 0, 0, 0}, {8, 0, 8, 0}, {0, 8, 0, 8}}, {4, 0, 4, 100}},
        {"empty clip height", {{0, 0, 0, 0}, {8, 0, 8, 0}, {0, 8, 0, 8}}, {0, 4, 100, 4}},
        {"inverted clip", {{0, 0, 0, 0}, {8, 0, 8, 0}, {0, 8, 0, 8}}, {6, 6, 2, 2}},
        {"at or right of clip", {{10, 0, 0, 0}, {14, 0, 4, 0}, {10, 4, 0, 4}}, {0, 0, 10, 100}},
        {"at or below clip", {{0, 10, 0, 0}, {4, 10, 4, 0}, {0, 14, 0, 4}}, {0, 0, 100, 10}},
        {"above clip", {{0, 0, 0, 0}, {4, 0, 4, 0}, {0, 4, 0, 4}}, {0, 5, 100, 100}},
        {"left of clip", {{0, 0, 0, 0}, {4, 0, 4, 0}, {0, 4, 0, 4}}, {5, 0, 100, 100}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Drawn32(c.tri, c.clip).empty()) << c.name;
}

// Random triangles, winding, clips and sizes: every routine against the model.
using vxsurf::Rng;

enum class Kind { Opaque, Keyed };

void RunKernel(const vellix2::TexSpanRows* rows, int bpp, Kind kind, const TexVertex tri[3],
               Image& dst, const TexClip& clip, Image& src, std::uint32_t key) {
    vellix2::TexTriangleWithRows(bpp, kind == Kind::Keyed, rows, tri, dst.base(), dst.pitch, clip,
                                 src.pitch, src.base(), key);
}

// Applies the model's pixels in drawing order to `expect` (reading texels from `srcimg`,
// which may be `expect` itself), with destination rows placed by the routine's row step.
void ApplyModel(const ModelResult& m, int bpp, Kind kind, std::uint32_t key, Image& expect,
                Image& srcimg) {
    std::ptrdiff_t step = (bpp == 2 || bpp == 4) ? expect.pitch / bpp * bpp : expect.pitch;
    for (const Px& p : m.pixels) {
        std::uint32_t t = srcimg.get(p.u, p.v), w;
        if (!texmodel::TransferTexel(bpp, kind == Kind::Keyed, t, key, &w)) continue;
        std::uint8_t* d = expect.base() + std::ptrdiff_t(m.first_row) * expect.pitch +
                          (p.y - m.first_row) * step + std::ptrdiff_t(p.x) * bpp;
        std::memcpy(d, &w, bpp);
    }
}

TEST(TexTriangle, RandomTrianglesMatchTheModelInEveryRoutineAndBuild) {
    Rng rng(11);
    for (int bpp = 1; bpp <= 4; ++bpp) {
        for (Kind kind : {Kind::Opaque, Kind::Keyed}) {
            for (int iter = 0; iter < 400; ++iter) {
                const int dw = 48, dh = 40;
                // Odd pitches too: the 16- and 32-bit routines round their row step.
                int pitch = dw * bpp + rng.In(0, 5);
                Image dst(bpp, dw, dh, pitch), expect(bpp, dw, dh, pitch);
                for (std::size_t i = kGuardBytes; i + kGuardBytes < dst.mem.size(); ++i)
                    dst.mem[i] = expect.mem[i] = std::uint8_t(rng.Next());
                const int sw = 24, sh = 20;
                Image src(bpp, sw, sh, sw * bpp + rng.In(0, 3));
                for (std::size_t i = kGuardBytes; i + kGuardBytes < src.mem.size(); ++i)
                    src.mem[i] = std::uint8_t(rng.Next() % 4);  // small values: keys match often
                TexVertex tri[3];
                for (auto& v : tri) {
                    v = {rng.In(-30, 80), rng.In(-30, 70), rng.In(0, sw - 1), rng.In(0, sh - 1)};
                }
                if (iter % 5 == 0) tri[1].y = tri[0].y;  // flat cases
                if (iter % 7 == 0) tri[2].y = tri[1].y;
                int cl = rng.In(0, 20), ct = rng.In(0, 20);
                if (iter % 4 == 2) {  // clip top on the middle vertex's row
                    int ys[3] = {tri[0].y, tri[1].y, tri[2].y};
                    std::sort(ys, ys + 3);
                    ct = std::clamp(ys[1], 0, dh);
                }
                TexClip clip = {cl, ct, rng.In(cl, dw), rng.In(ct, dh)};
                if (iter % 3 == 0) clip = {0, 0, dw, dh};
                std::uint32_t key = src.get(rng.In(0, sw - 1), rng.In(0, sh - 1));
                if (bpp == 4 && iter % 2) key &= 0xFFFFFF;
                ModelResult m = Model(tri, clip);
                ApplyModel(m, bpp, kind, key, expect, src);
                for (const auto& build : texmodel::SpanBuilds()) {
                    Image out = dst;
                    RunKernel(build.rows, bpp, kind, tri, out, clip, src, key);
                    ASSERT_EQ(out.mem, expect.mem) << build.name << " bpp " << bpp << " keyed "
                                                   << (kind == Kind::Keyed) << " iter " << iter;
                }
            }
        }
    }
}

TEST(TexTriangle, FastPathEqualsClippedPath) {
    // The same triangle drawn with a clip that holds every vertex (fast path) and with
    // one that is one column wider on the left than a vertex (clipping path) but cuts
    // nothing the triangle covers.
    Rng rng(5);
    for (int iter = 0; iter < 200; ++iter) {
        TexVertex tri[3];
        for (auto& v : tri) v = {rng.In(1, 60), rng.In(0, 60), rng.In(0, 63), rng.In(0, 63)};
        TexClip fast = {0, 0, 64, 64};
        TexClip slow = {0, 0, 64, 64};
        tri[0].x = 70;  // outside slow's columns, inside fast's below
        fast.right = 71;
        slow.right = 64;
        std::vector<Px> a = Drawn32(tri, fast, 72, 64);
        std::vector<Px> b = Drawn32(tri, slow, 72, 64);
        std::vector<Px> a_cut;
        for (const Px& p : a)
            if (p.x < 64) a_cut.push_back(p);
        ASSERT_EQ(a_cut, b) << iter;
    }
}

TEST(TexTriangle, KeyedRoutinesSkipOnlyMatchingTexels) {
    // 32 bits: the texel's top byte is ignored by the comparison and cleared on write.
    Image src(4, 2, 1);
    src.set(0, 0, 0xAA123456u);
    src.set(1, 0, 0x55654321u);
    TexVertex tri[3] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 0}};  // (0,0)<-(0,0) (1,0)<-(1,0)
    const TexClip clip = {0, 0, 4, 4};
    struct Case {
        std::uint32_t key, want0, want1;
    } cases[] = {
        {0x00123456u, 0xEEEEEEEEu, 0x00654321u},
        {0x00654321u, 0x00123456u, 0xEEEEEEEEu},
        {0xAA123456u, 0x00123456u, 0x00654321u},  // a key with top bits matches nothing
    };
    for (const Case& c : cases) {
        Image dst(4, 4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) dst.set(x, y, 0xEEEEEEEEu);
        vellix2::TexTriangleTrans32(tri, dst.base(), dst.pitch, clip, src.pitch, src.base(), c.key);
        EXPECT_EQ(dst.get(0, 0), c.want0) << std::hex << c.key;
        EXPECT_EQ(dst.get(1, 0), c.want1) << std::hex << c.key;
        EXPECT_EQ(dst.get(0, 1), c.want0) << std::hex << c.key;
    }
    // 24 bits: compared as a little-endian number with the whole key.
    Image src24(3, 2, 1);
    src24.set(0, 0, 0x123456);
    src24.set(1, 0, 0x654321);
    for (std::uint32_t key : {0x123456u, 0x01123456u}) {
        Image dst(3, 4, 4);
        vellix2::TexTriangleTrans24(tri, dst.base(), dst.pitch, clip, src24.pitch, src24.base(),
                                    key);
        EXPECT_EQ(dst.get(0, 0), key == 0x123456u ? 0u : 0x123456u);
        EXPECT_EQ(dst.get(1, 0), 0x654321u);
    }
    // 8 and 16 bits compare the key's low bits only.
    Image src8(1, 2, 1), src16(2, 2, 1);
    src8.set(0, 0, 0x34);
    src8.set(1, 0, 0x35);
    src16.set(0, 0, 0x1234);
    src16.set(1, 0, 0x1235);
    Image d8(1, 4, 4), d16(2, 4, 4);
    vellix2::TexTriangleTrans8(tri, d8.base(), d8.pitch, clip, src8.pitch, src8.base(),
                               0xFFFF1234u);
    vellix2::TexTriangleTrans16(tri, d16.base(), d16.pitch, clip, src16.pitch, src16.base(),
                                0xFFFF1234u);
    EXPECT_EQ(d8.get(0, 0), 0u);
    EXPECT_EQ(d8.get(1, 0), 0x35u);
    EXPECT_EQ(d16.get(0, 0), 0u);
    EXPECT_EQ(d16.get(1, 0), 0x1235u);
}

TEST(TexTriangle, SameMemoryReadsTexelsAlreadyDrawn) {
    // Source and destination one image: each row copies the row above it one column to
    // the left, so drawing proceeds through texels it has just written.
    for (int bpp = 1; bpp <= 4; ++bpp) {
        Image img(bpp, 16, 16), expect(bpp, 16, 16);
        Rng rng(bpp);
        for (std::size_t i = kGuardBytes; i + kGuardBytes < img.mem.size(); ++i)
            img.mem[i] = expect.mem[i] = std::uint8_t(rng.Next());
        TexVertex tri[3] = {{1, 1, 0, 0}, {12, 1, 11, 0}, {1, 12, 0, 11}};
        const TexClip clip = {0, 0, 16, 16};
        ModelResult m = Model(tri, clip);
        ASSERT_FALSE(m.pixels.empty());
        ApplyModel(m, bpp, Kind::Opaque, 0, expect, expect);
        vellix2::TexTriangleFor(bpp)(tri, img.base(), img.pitch, clip, img.pitch, img.base());
        EXPECT_EQ(img.mem, expect.mem) << bpp;
    }
}

TEST(TexTriangle, FullCoordinateRangeStaysInsideClipAndTexelRange) {
    // Vertices and texels anywhere in -32768..32767, so edge and span differences reach
    // 65535: the 8-bit routines write only inside the clip and read only texels between
    // the vertices' u and v, and draw exactly the model's pixels. Memory spans the whole
    // 16-bit column range with a few rows, pixel (0, 0) in its middle.
    Rng rng(3);
    const int width = 65536, rows = 9;
    Image src(1, width, rows, width, 32768, 4);
    for (std::size_t i = kGuardBytes; i + kGuardBytes < src.mem.size(); ++i)
        src.mem[i] = std::uint8_t(rng.Next());
    for (int iter = 0; iter < 300; ++iter) {
        Image dst(1, width, rows, width, 32768, 4), expect(1, width, rows, width, 32768, 4);
        TexVertex tri[3];
        for (auto& v : tri) {
            v.x = rng.In(-32768, 32767);
            v.y = iter % 2 ? rng.In(-32768, 32767) : rng.In(-6, 6);
            v.u = rng.In(-32768, 32767);
            v.v = rng.In(-4, 4);
        }
        if (iter % 4 == 0) tri[rng.In(0, 2)].x = -32768;
        if (iter % 4 == 1) tri[rng.In(0, 2)].u = 32767;
        int cl = rng.In(-32768, 32000);
        TexClip clip = {cl, rng.In(-4, 0), rng.In(cl, 32767), rng.In(0, 4)};
        Kind kind = iter % 3 ? Kind::Opaque : Kind::Keyed;
        ModelResult m = Model(tri, clip);
        ApplyModel(m, 1, kind, 0x11, expect, src);
        RunKernel(nullptr, 1, kind, tri, dst, clip, src, 0x11);
        ASSERT_TRUE(dst.guards_intact());
        ASSERT_TRUE(dst.mem == expect.mem) << iter;
        for (const Px& p : m.pixels) {
            ASSERT_TRUE(p.x >= clip.left && p.x < clip.right && p.y >= clip.top &&
                        p.y < clip.bottom);
            ASSERT_GE(p.u, std::min({tri[0].u, tri[1].u, tri[2].u}));
            ASSERT_LE(p.u, std::max({tri[0].u, tri[1].u, tri[2].u}));
            ASSERT_GE(p.v, std::min({tri[0].v, tri[1].v, tri[2].v}));
            ASSERT_LE(p.v, std::max({tri[0].v, tri[1].v, tri[2].v}));
        }
    }
}

TEST(TexTriangle, FullRowRangeInEveryBuild) {
    // Rows and texel rows anywhere in -32768..32767 over narrow images (the vector builds
    // need a source pitch within 16 bits): exactly the model's pixels, guards intact.
    Rng rng(8);
    const int width = 9, rows = 65536;
    for (int bpp : {2, 4}) {
        Image src(bpp, width, rows, width * bpp + 1, 4, 32768);
        for (std::size_t i = kGuardBytes; i + kGuardBytes < src.mem.size(); ++i)
            src.mem[i] = std::uint8_t(rng.Next() % 3);
        for (int iter = 0; iter < 24; ++iter) {
            TexVertex tri[3];
            for (auto& v : tri)
                v = {rng.In(-4, 4), rng.In(-32768, 32767), rng.In(-4, 4), rng.In(-32768, 32767)};
            if (iter % 3 == 0) tri[0].y = -32768, tri[1].v = 32767;
            // A flat edge 9 pixels wide inside the clipped rows: spans long enough for
            // every build's step.
            tri[0].x = -4, tri[1].x = 4, tri[1].y = tri[0].y;
            const int ct = std::max(-32768, tri[0].y - rng.In(0, 40));
            TexClip clip = {rng.In(-4, -3), ct, rng.In(4, 5), rng.In(ct, ct + 2000)};
            const Kind kind = iter % 2 ? Kind::Keyed : Kind::Opaque;
            const std::uint32_t key = src.get(0, 0);
            Image expect(bpp, width, rows, width * bpp, 4, 32768);
            ModelResult m = Model(tri, clip);
            ApplyModel(m, bpp, kind, key, expect, src);
            for (const auto& build : texmodel::SpanBuilds()) {
                Image out(bpp, width, rows, width * bpp, 4, 32768);
                RunKernel(build.rows, bpp, kind, tri, out, clip, src, key);
                ASSERT_TRUE(out.guards_intact());
                ASSERT_TRUE(out.mem == expect.mem) << build.name << " bpp " << bpp << " " << iter;
            }
        }
    }
}

}  // namespace
