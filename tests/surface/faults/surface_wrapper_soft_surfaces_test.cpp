// The wrapper over surfaces only the software platform makes: 15 bits per pixel
// (DirectDraw's IDirectDraw2 refuses that format), and RGB formats of fewer than 8 bits.
#include <gtest/gtest.h>
#include <vellix2/surface_wrapper.h>

#include "support/test_surfaces.h"

namespace {

TEST(SurfaceWrapper, FifteenBitsArePixelsOfTwoBytes) {
    auto s = vxtest::CreateSurfaceWithMasks(4, 4, 15, 0x7C00, 0x03E0, 0x001F);
    CSurfaceWrapper w(s.get());
    EXPECT_EQ(w.GetRGBBitCount(), 15);
    EXPECT_EQ(w.GetBytesPrPixel(), 2);
}

// Fewer than 8 bits are matched through GDI like a palette; the borrowed pixel keeps its
// stored value, bits outside the colour masks too (a colour put back loses them).
TEST(SurfaceWrapper, LowBitCountsKeepTheBorrowedPixelsValue) {
    struct Case {
        DWORD bits, r, g, b, pixel;
    };
    const Case cases[] = {
        {4, 0x8, 0x4, 0x2, 0xB}, {6, 0x20, 0x10, 0x08, 0x2D}, {2, 0x2, 0x1, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        auto s = vxtest::CreateSurfaceWithMasks(4, 2, c.bits, c.r, c.g, c.b);
        vxtest::SetPixelValue(s.get(), 0, 0, c.pixel);
        CSurfaceWrapper w(s.get());
        for (COLORREF colour : {RGB(255, 0, 0), RGB(0, 0, 0), RGB(90, 200, 17)}) {
            EXPECT_LT(w.MatchColor(colour), 1u << c.bits);
            EXPECT_EQ(vxtest::GetPixelValue(s.get(), 0, 0), c.pixel);
        }
    }
}

}  // namespace
