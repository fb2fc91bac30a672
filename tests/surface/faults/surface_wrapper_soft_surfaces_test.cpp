// The wrapper over a surface only the software platform makes: 15 bits per pixel
// (DirectDraw's IDirectDraw2 refuses that format).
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

}  // namespace
