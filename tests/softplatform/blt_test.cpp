// Copies, nearest-sample stretches and source colour keys through Blt and BltFast,
// checked against a model over snapshots of the pixels.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/test_surfaces.h"

using namespace vxtest;

namespace {

// Predicts each blit on byte copies of the surfaces and compares the whole destination, so a write
// outside the target rectangle fails just as a wrong pixel does. A test fills its surfaces from
// fixed seeds, takes an Image of them, lets ModelBlt change the destination's Image, makes the
// real call and hands both to ExpectSame. The Image has to be taken before the call, since it is
// the starting state. The parameterised tests run once for each format in this table.
const Fmt kAllFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

// A snapshot with its geometry, for reading and writing pixels of the model.
struct Image {
    // Here bpp counts bytes, not bits. Rows follow each other without padding, so with w = 11 and
    // 3 bytes per pixel, (2, 1) is at byte (11 + 2) * 3 = 39. The size must be the surface's own,
    // because at() checks no bounds.
    int w, h, bpp;
    std::vector<std::uint8_t> bytes;
    Image(IDirectDrawSurface2* s, int width, int height, Fmt f)
        : w(width), h(height), bpp(BytesPerPixel(f)), bytes(Snapshot(s)) {}
    const std::uint8_t* at(int x, int y) const { return &bytes[(y * w + x) * bpp]; }
    std::uint8_t* at(int x, int y) { return &bytes[(y * w + x) * bpp]; }
    DWORD value(int x, int y) const {
        DWORD v = 0;
        // Lowest byte first, as pixels lie in memory: the bytes 56 34 12 give 0x123456, the form
        // in which colour keys are compared.
        for (int k = 0; k < bpp; ++k) v |= static_cast<DWORD>(at(x, y)[k]) << (8 * k);
        return v;
    }
};

// What a blit of `src_rect` of `src` to `dst_rect` gives, by nearest sample and key.
void ModelBlt(Image& dst, const RECT& d, const Image& src, const RECT& s, bool keyed, DWORD key) {
    // Both rectangles exclude their right and bottom edges and must lie inside their images. An
    // empty destination writes nothing, and the divisions below are then not reached.
    const int dw = d.right - d.left, dh = d.bottom - d.top;
    const int sw = s.right - s.left, sh = s.bottom - s.top;
    const Image from = src;  // read before writing: src may be dst
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // Integer division rounds down. Stretching 5 columns to 7 samples columns 0, 0, 1, 2,
            // 2, 3, 4; reducing 7 to 3 samples 0, 2, 4. As x stays below dw, the sample stays
            // inside the source.
            const int sx = s.left + x * sw / dw, sy = s.top + y * sh / dh;
            // The key is tested on the source pixel; on a match the destination keeps what it had.
            if (keyed && from.value(sx, sy) == key) continue;
            std::memcpy(dst.at(d.left + x, d.top + y), from.at(sx, sy), dst.bpp);
        }
}

void ExpectSame(const Image& want, IDirectDrawSurface2* s) {
    const std::vector<std::uint8_t> got = Snapshot(s);
    // Must be fatal, because the loop indexes both arrays by the size of one.
    ASSERT_EQ(want.bytes.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const size_t pixel = i / want.bpp;
        ASSERT_EQ(want.bytes[i], got[i]) << "at x " << pixel % want.w << " y " << pixel / want.w;
    }
}

class BltTest : public ::testing::TestWithParam<Fmt> {};

}  // namespace

TEST_P(BltTest, CopyAndStretch) {
    const Fmt f = GetParam();
    struct Case {
        bool whole_src, whole_dst;
        RECT src, dst;
    };
    const Case cases[] = {
        {true, true, {0, 0, 0, 0}, {0, 0, 0, 0}},    // 7x5 onto 11x9: stretch of everything
        {false, false, {1, 1, 4, 3}, {2, 3, 5, 5}},  // same size, inner rectangles
        {false, false, {0, 0, 5, 3}, {1, 1, 8, 5}},  // enlarged 5x3 -> 7x4
        {false, false, {0, 0, 7, 5}, {3, 2, 6, 4}},  // reduced 7x5 -> 3x2
        {true, false, {0, 0, 0, 0}, {4, 4, 11, 9}},  // whole source, same size
        {false, true, {6, 4, 7, 5}, {0, 0, 0, 0}},   // one pixel onto everything
    };
    for (const Case& c : cases) {
        SurfacePtr src = CreateSurface(7, 5, f), dst = CreateSurface(11, 9, f);
        FillRandom(src.get(), 1);
        FillRandom(dst.get(), 2);
        Image want(dst.get(), 11, 9, f);
        const Image from(src.get(), 7, 5, f);
        // The model needs real rectangles where the call gets null for the whole surface.
        const RECT s = c.whole_src ? RECT{0, 0, 7, 5} : c.src;
        const RECT d = c.whole_dst ? RECT{0, 0, 11, 9} : c.dst;
        ModelBlt(want, d, from, s, false, 0);
        // Blt takes pointers to non-const rectangles, so the constant table entries are copied
        // first.
        RECT sr = c.src, dr = c.dst;
        ASSERT_EQ(DD_OK, dst->Blt(c.whole_dst ? nullptr : &dr, src.get(),
                                  c.whole_src ? nullptr : &sr, DDBLT_WAIT, nullptr));
        ExpectSame(want, dst.get());
        EXPECT_FALSE(IsLocked(src.get()));
        EXPECT_FALSE(IsLocked(dst.get()));
    }
}

TEST_P(BltTest, SourceColourKey) {
    const Fmt f = GetParam();
    SurfacePtr src = CreateSurface(6, 4, f), dst = CreateSurface(6, 4, f);
    FillRandom(src.get(), 3);
    FillRandom(dst.get(), 4);
    // Whether bits that carry no colour (bit 15 of 5-5-5, the fourth byte of 32-bit)
    // take part in the match is not promised: the source has none set.
    const DWORD colour_bits = f == Fmt::RGB555 ? 0x7FFF : f == Fmt::RGB32 ? 0xFFFFFF : 0xFFFFFFFF;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            SetPixelValue(src.get(), x, y, GetPixelValue(src.get(), x, y) & colour_bits);
    // Plant the key in a few places.
    const DWORD key = GetPixelValue(src.get(), 0, 0);
    // With (0, 0), where the key came from, at least three pixels are now transparent, among them
    // the last one of the surface.
    SetPixelValue(src.get(), 3, 1, key);
    SetPixelValue(src.get(), 5, 3, key);
    SetSourceColorKey(src.get(), key);
    Image want(dst.get(), 6, 4, f);
    ModelBlt(want, RECT{0, 0, 6, 4}, Image(src.get(), 6, 4, f), RECT{0, 0, 6, 4}, true, key);
    ASSERT_EQ(DD_OK, dst->Blt(nullptr, src.get(), nullptr, DDBLT_KEYSRC | DDBLT_WAIT, nullptr));
    ExpectSame(want, dst.get());

    // The same through a key given with the call, the source's own key removed.
    src->SetColorKey(DDCKEY_SRCBLT, nullptr);
    // The same seed as before restores the destination's starting pixels, so the earlier
    // prediction still holds.
    FillRandom(dst.get(), 4);
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    // The key is a range; equal ends make it match a single value.
    fx.ddckSrcColorkey.dwColorSpaceLowValue = fx.ddckSrcColorkey.dwColorSpaceHighValue = key;
    ASSERT_EQ(DD_OK, dst->Blt(nullptr, src.get(), nullptr, DDBLT_KEYSRCOVERRIDE, &fx));
    ExpectSame(want, dst.get());
    // BltFast has no argument for a key and uses the one set on the source, so it has to be put
    // back.
    SetSourceColorKey(src.get(), key);

    // BltFast with the source key, at an offset.
    FillRandom(dst.get(), 5);
    Image want2(dst.get(), 6, 4, f);
    // A 4x3 piece placed at (1, 1). The key planted at (3, 1) falls on (2, 2), which must keep its
    // old value; the one at (5, 3) is below the piece.
    RECT sr = {2, 0, 6, 3};
    ModelBlt(want2, RECT{1, 1, 5, 4}, Image(src.get(), 6, 4, f), sr, true, key);
    ASSERT_EQ(DD_OK, dst->BltFast(1, 1, src.get(), &sr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT));
    ExpectSame(want2, dst.get());
}

TEST_P(BltTest, BltFastPlacesAndRefuses) {
    const Fmt f = GetParam();
    SurfacePtr src = CreateSurface(5, 4, f), dst = CreateSurface(8, 6, f);
    FillRandom(src.get(), 6);
    FillRandom(dst.get(), 7);
    Image want(dst.get(), 8, 6, f);
    // 5x4 pixels at (3, 2) end exactly at the corner (8, 6), the furthest position that still
    // fits.
    ModelBlt(want, RECT{3, 2, 8, 6}, Image(src.get(), 5, 4, f), RECT{0, 0, 5, 4}, false, 0);
    ASSERT_EQ(DD_OK, dst->BltFast(3, 2, src.get(), nullptr, DDBLTFAST_NOCOLORKEY));
    ExpectSame(want, dst.get());

    // Source rectangle outside the source, or a result outside the destination.
    RECT outside_src = {2, 2, 6, 4};
    EXPECT_EQ(DDERR_INVALIDRECT, dst->BltFast(0, 0, src.get(), &outside_src, 0));
    EXPECT_EQ(DDERR_INVALIDRECT, dst->BltFast(4, 0, src.get(), nullptr, 0));
    EXPECT_EQ(DDERR_INVALIDRECT, dst->BltFast(0, 3, src.get(), nullptr, 0));
    ExpectSame(want, dst.get());
}

TEST_P(BltTest, OverlappingCopyWithinOneSurface) {
    const Fmt f = GetParam();
    struct Case {
        RECT src;
        int x, y;
    };
    // The moves go down and right, up and left, right and down, down and left, and onto the same
    // place. No single copying order suits them all: a top-down copy that moves rows down would
    // overwrite rows it has still to read.
    const Case cases[] = {{{0, 0, 6, 5}, 1, 1},
                          {{2, 2, 9, 7}, 0, 0},
                          {{0, 1, 8, 3}, 1, 1},
                          {{1, 0, 5, 6}, 0, 1},
                          {{3, 3, 5, 5}, 3, 3}};
    for (const Case& c : cases) {
        SurfacePtr s = CreateSurface(9, 7, f);
        FillRandom(s.get(), 8);
        Image want(s.get(), 9, 7, f);
        const LONG w = c.src.right - c.src.left, h = c.src.bottom - c.src.top;
        // Passing one Image as source and destination works because ModelBlt reads from its own
        // copy.
        ModelBlt(want, RECT{c.x, c.y, c.x + w, c.y + h}, want, c.src, false, 0);
        RECT sr = c.src;
        ASSERT_EQ(DD_OK, s->BltFast(c.x, c.y, s.get(), &sr, DDBLTFAST_WAIT));
        ExpectSame(want, s.get());

        // The same move through Blt.
        FillRandom(s.get(), 9);
        // A fresh filling, so that the result of the BltFast above cannot pass for that of Blt.
        Image want2(s.get(), 9, 7, f);
        RECT dr = {c.x, c.y, c.x + w, c.y + h};
        ModelBlt(want2, dr, want2, c.src, false, 0);
        ASSERT_EQ(DD_OK, s->Blt(&dr, s.get(), &sr, DDBLT_WAIT, nullptr));
        ExpectSame(want2, s.get());
    }
}

TEST(Blt, RefusesBadRectanglesAndBusySurfaces) {
    SurfacePtr src = CreateSurface(4, 4, Fmt::RGB32), dst = CreateSurface(4, 4, Fmt::RGB32);
    FillRandom(src.get(), 10);
    const std::vector<std::uint8_t> before = Snapshot(dst.get());
    RECT outside = {1, 1, 5, 3};
    EXPECT_EQ(DDERR_INVALIDRECT, dst->Blt(nullptr, src.get(), &outside, DDBLT_WAIT, nullptr));
    EXPECT_EQ(DDERR_INVALIDRECT, dst->Blt(&outside, src.get(), nullptr, DDBLT_WAIT, nullptr));

    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(DD_OK, src->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    // Neither call asks to wait, so each must report the busy source at once.
    EXPECT_EQ(DDERR_SURFACEBUSY, dst->Blt(nullptr, src.get(), nullptr, 0, nullptr));
    EXPECT_EQ(DDERR_SURFACEBUSY, dst->BltFast(0, 0, src.get(), nullptr, 0));
    src->Unlock(nullptr);
    EXPECT_EQ(before, Snapshot(dst.get()));
}

// Four parameterised tests over five formats give twenty runs; the refusal test above runs once,
// on 32-bit surfaces.
INSTANTIATE_TEST_SUITE_P(AllFormats, BltTest, ::testing::ValuesIn(kAllFormats),
                         [](const ::testing::TestParamInfo<Fmt>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ from one another.
                             return std::string("Fmt") + FormatName(info.param);
                         });
