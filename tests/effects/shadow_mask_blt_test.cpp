// ShadowBltWithMask through the DirectDraw interface: the shape of the mask's non-key
// pixels, placement and clipping, the key's low value, and every refusal.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <vellix2/surface_wrapper.h>

#include "support/test_surfaces.h"

namespace {

using vxtest::Fmt;
using vxtest::SurfacePtr;

// Places small mask surfaces on small destinations through CSurfaceWrapper and compares the
// resulting pixels with values and rectangles written out by hand. Where shading is expected, the
// mask gets its source colour key before the call, since mask pixels equal to the key's low value
// leave the destination as it was. The refusal test instead compares snapshots taken before and
// after, and checks that no surface stays locked. SetKey takes both ends of the key so that a test
// can make them differ; its assertion returns only from the helper, so the calling test carries on
// after a failure.
void SetKey(IDirectDrawSurface2* s, DWORD low, DWORD high) {
    DDCOLORKEY ck = {low, high};
    ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, &ck), S_OK);
}

// The snapshot is indexed as tightly packed rows, with no pitch: for width 6 and 3 bytes per
// pixel, (3, 1) lies at byte 27. Starting v at 0 leaves the bytes above a 2- or 3-byte pixel clear
// after the copy.
std::uint32_t Pixel(const std::vector<std::uint8_t>& snap, int w, int bpp, int x, int y) {
    std::uint32_t v = 0;
    std::memcpy(&v, &snap[static_cast<std::size_t>((y * w + x) * bpp)],
                static_cast<std::size_t>(bpp));
    return v;
}

// Both colours are raw pixel values in the surface's own format. In the 5-6-5 case at 50 %, fields
// 31, 63 and 1 become 15, 31 and 0, since halves are truncated.
struct Example {
    Fmt fmt;
    int strength;
    DWORD before, shaded;
};

TEST(ShadowBltWithMask, DarkensUnderNonKeyPixelsOnly) {
    const Example cases[] = {
        {Fmt::RGB565, 50, (31u << 11) | (63u << 5) | 1u, (15u << 11) | (31u << 5)},
        {Fmt::RGB555, 100, 0x8000 | 0x7FFF, 0x8000},  // top bit kept
        {Fmt::RGB32, 50, 0xAA804020, 0xAA402010},     // fourth byte kept
        {Fmt::RGB24, 0, 0x123456, 0x123456},          // strength 0: unchanged
        {Fmt::RGB32, -30, 0x11FF8001, 0x11FF8001},    // below 0 acts as 0
        {Fmt::RGB32, 400, 0x11FF8001, 0x11000000},    // above 100 acts as 100
    };
    for (const Example& c : cases) {
        const int bpp = vxtest::BytesPerPixel(c.fmt);
        SurfacePtr dst = vxtest::CreateSurface(6, 4, c.fmt);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) vxtest::SetPixelValue(dst.get(), x, y, c.before);
        // A 3 × 2 mask whose left column is the key (low value 0; the high value differs
        // and plays no part).
        SurfacePtr mask = vxtest::CreateSurface(3, 2, c.fmt);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) vxtest::SetPixelValue(mask.get(), x, y, x ? 0x0101 : 0);
        // The high value equals the non-key pixels on purpose: if the key were treated as a range,
        // those pixels would fall inside it and nothing would be shaded.
        SetKey(mask.get(), 0, 0x0101);
        CSurfaceWrapper wrapper(dst.get());
        ASSERT_EQ(
            wrapper.ShadowBltWithMask(2, 1, static_cast<short>(c.strength), mask.get(), nullptr),
            S_OK);
        const std::vector<std::uint8_t> snap = vxtest::Snapshot(dst.get());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // At (2, 1) the mask covers x 2 to 4 and y 1 to 2. Its left column is the key,
                // which leaves x 3 and 4 to be shaded.
                const bool shaded = y >= 1 && y < 3 && x >= 3 && x < 5;
                EXPECT_EQ(Pixel(snap, 6, bpp, x, y), shaded ? c.shaded : c.before)
                    << vxtest::FormatName(c.fmt) << " strength " << c.strength << " at " << x << ","
                    << y;
            }
        EXPECT_FALSE(vxtest::IsLocked(dst.get()));
        EXPECT_FALSE(vxtest::IsLocked(mask.get()));
    }
}

TEST(ShadowBltWithMask, KeyComparesColourBitsOnly) {
    SurfacePtr dst = vxtest::CreateSurface(3, 1, Fmt::RGB555);
    for (int x = 0; x < 3; ++x) vxtest::SetPixelValue(dst.get(), x, 0, 0x7FFF);
    SurfacePtr mask = vxtest::CreateSurface(3, 1, Fmt::RGB555);
    // The colour masks of 5-5-5 cover 0x7FFF, so 0x8005 compares as 0x0005 and counts as the key.
    // Strength 100 makes a shaded pixel plainly 0.
    vxtest::SetPixelValue(mask.get(), 0, 0, 0x8005);  // the key but for the spare bit
    vxtest::SetPixelValue(mask.get(), 1, 0, 0x0005);  // the key
    vxtest::SetPixelValue(mask.get(), 2, 0, 0x0006);
    SetKey(mask.get(), 0x0005, 0x0005);
    CSurfaceWrapper wrapper(dst.get());
    ASSERT_EQ(wrapper.ShadowBltWithMask(0, 0, 100, mask.get(), nullptr), S_OK);
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 0, 0), 0x7FFFu);
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 1, 0), 0x7FFFu);
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 2, 0), 0u);

    // A key with a bit outside the colour masks never matches: all three are shaded.
    for (int x = 0; x < 3; ++x) vxtest::SetPixelValue(dst.get(), x, 0, 0x7FFF);
    // Mask pixels lose the spare bit before the comparison but the key keeps it, so even pixel 0,
    // whose stored value is exactly 0x8005, compares as 0x0005 and differs.
    SetKey(mask.get(), 0x8005, 0x8005);
    ASSERT_EQ(wrapper.ShadowBltWithMask(0, 0, 100, mask.get(), nullptr), S_OK);
    for (int x = 0; x < 3; ++x) EXPECT_EQ(vxtest::GetPixelValue(dst.get(), x, 0), 0u);
}

TEST(ShadowBltWithMask, ClipsToSurfaceAndClipRectangle) {
    struct Case {
        int x, y;
        bool has_clip;
        // Right and bottom edges are exclusive. The 4 × 3 mask at (-2, -1) spans x -2 to 1 and y
        // -1 to 1, of which columns 0 and 1 and rows 0 and 1 land on the surface.
        RECT clip, shaded;  // shaded: the destination pixels that change
    } cases[] = {
        {-2, -1, false, {}, {0, 0, 2, 2}},
        {5, 3, false, {}, {5, 3, 6, 4}},
        {1, 1, true, {2, 0, 4, 2}, {2, 1, 4, 2}},
        {7, 0, false, {}, {0, 0, 0, 0}},  // wholly outside
    };
    for (const Case& c : cases) {
        SurfacePtr dst = vxtest::CreateSurface(6, 4, Fmt::RGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) vxtest::SetPixelValue(dst.get(), x, y, 0x00808080);
        SurfacePtr mask = vxtest::CreateSurface(4, 3, Fmt::RGB32);
        // Every mask pixel differs from the key of 0, so the shaded shape is exactly the clipped
        // rectangle.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) vxtest::SetPixelValue(mask.get(), x, y, 0x00FFFFFF);
        vxtest::SetSourceColorKey(mask.get(), 0);
        CSurfaceWrapper wrapper(dst.get());
        RECT clip = c.clip;
        // A placement wholly outside the surface still returns S_OK; it is an empty job, not an
        // error.
        ASSERT_EQ(wrapper.ShadowBltWithMask(c.x, c.y, 50, mask.get(), c.has_clip ? &clip : nullptr),
                  S_OK);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const bool in = x >= c.shaded.left && x < c.shaded.right && y >= c.shaded.top &&
                                y < c.shaded.bottom;
                EXPECT_EQ(vxtest::GetPixelValue(dst.get(), x, y), in ? 0x00404040u : 0x00808080u)
                    << c.x << "," << c.y << " at " << x << "," << y;
            }
    }
}

TEST(ShadowBltWithMask, Refusals) {
    // All surfaces here are 4 × 4 and placed at the origin, so no refusal can be put down to
    // clipping or an empty area.
    SurfacePtr mask16 = vxtest::CreateSurface(4, 4, Fmt::RGB565);
    vxtest::SetSourceColorKey(mask16.get(), 0);
    SurfacePtr unkeyed = vxtest::CreateSurface(4, 4, Fmt::RGB565);
    SurfacePtr dst8 = vxtest::CreateSurface(4, 4, Fmt::P8);
    SurfacePtr dst32 = vxtest::CreateSurface(4, 4, Fmt::RGB32);
    SurfacePtr dst16 = vxtest::CreateSurface(4, 4, Fmt::RGB565);
    vxtest::FillRandom(dst32.get(), 1);
    vxtest::FillRandom(dst16.get(), 2);
    const auto before32 = vxtest::Snapshot(dst32.get());
    const auto before16 = vxtest::Snapshot(dst16.get());

    CSurfaceWrapper w8(dst8.get()), w32(dst32.get()), w16(dst16.get());
    EXPECT_EQ(w8.ShadowBltWithMask(0, 0, 50, mask16.get(), nullptr), E_FAIL);         // palettised
    EXPECT_EQ(w16.ShadowBltWithMask(0, 0, 50, unkeyed.get(), nullptr), E_FAIL);       // no key
    EXPECT_EQ(w16.ShadowBltWithMask(0, 0, 50, nullptr, nullptr), E_FAIL);             // no mask
    EXPECT_EQ(w32.ShadowBltWithMask(0, 0, 50, mask16.get(), nullptr), E_INVALIDARG);  // sizes
    EXPECT_EQ(vxtest::Snapshot(dst32.get()), before32);
    EXPECT_EQ(vxtest::Snapshot(dst16.get()), before16);
    for (IDirectDrawSurface2* s :
         {mask16.get(), unkeyed.get(), dst8.get(), dst32.get(), dst16.get()})
        EXPECT_FALSE(vxtest::IsLocked(s));
    // Read after the refused call, to show that the wrapper remains usable.
    EXPECT_EQ(w32.GetWidth(), 4);  // the cached description is intact

    SurfacePtr no_green;
    try {
        no_green = vxtest::CreateSurfaceWithMasks(4, 4, 16, 0xF800, 0, 0x001F);
    } catch (const std::exception&) {
        return;  // the platform refuses such a format
    }
    CSurfaceWrapper wg(no_green.get());
    // The mask is keyed and has 2 bytes per pixel like the destination, which leaves the
    // destination's empty green mask as the ground for refusal.
    EXPECT_EQ(wg.ShadowBltWithMask(0, 0, 50, mask16.get(), nullptr), E_FAIL);
    EXPECT_FALSE(vxtest::IsLocked(no_green.get()));
}

}  // namespace
