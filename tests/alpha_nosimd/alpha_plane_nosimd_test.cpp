// BltAlphaPlane after DisableMMX (which lasts for the process, hence this program of its
// own): every width takes the plain kernels.
#include <gtest/gtest.h>

#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <vector>

#include "alpha/alpha_plane_model.h"
#include "support/test_surfaces.h"

namespace {

using aptest::Model;
using vxtest::Fmt;

// 24- and 32-bit: source 255 over 0 at alpha 255 gives the plain 254 at every width
// (the vector path would give 253 above 3 pixels).
TEST(BltAlphaPlaneGateClosed, WideBlitsTakeThePlainPath) {
    // Each test closes the gate itself, so either one can run alone or in any order.
    CSurfaceWrapper::DisableMMX();
    ASSERT_FALSE(CSurfaceWrapper::UseMMX());
    for (Fmt f : {Fmt::RGB24, Fmt::RGB32}) {
        // Width 3 is at or below the vector threshold, 4 is the first above it, and 33 is a long
        // odd row. With the gate closed all three must agree.
        for (int width : {3, 4, 33}) {
            auto dest = vxtest::CreateSurface(40, 2, f);
            auto src = vxtest::CreateSurface(width, 2, f);
            auto alpha = vxtest::CreateSurface(width, 2, Fmt::P8);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < width; ++x) {
                    vxtest::SetPixelValue(src.get(), x, y, 0xFFFFFF);
                    vxtest::SetPixelValue(alpha.get(), x, y, 255);
                }
            CSurfaceWrapper wrapper(dest.get());
            ASSERT_EQ(
                wrapper.BltAlphaPlane(0, 0, src.get(), nullptr, alpha.get(), nullptr, nullptr),
                S_OK);
            // The destination is not filled, so the expected value relies on a new surface reading
            // 0. Row 1 is the one read, which also covers the step from one row to the next; 254
            // in each channel is 0xFEFEFE.
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(vxtest::GetPixelValue(dest.get(), x, 1), 254u * 0x010101)
                    << vxtest::FormatName(f) << " width " << width;
        }
    }
}

// Random images on every depth equal the plain model.
TEST(BltAlphaPlaneGateClosed, EveryDepthEqualsThePlainModel) {
    CSurfaceWrapper::DisableMMX();
    // Pairs each surface format with the arithmetic that ExpectedBlit applies; the 24- and 32-bit
    // rows name the plain models because the gate is closed.
    const struct {
        Fmt f;
        Model m;
    } cases[] = {{Fmt::P8, Model::k555},
                 {Fmt::RGB555, Model::k555},
                 {Fmt::RGB565, Model::k565},
                 {Fmt::RGB24, Model::k24Plain},
                 {Fmt::RGB32, Model::k32Plain}};
    for (const auto& c : cases) {
        auto dest = vxtest::CreateSurface(30, 20, c.f);
        auto src = vxtest::CreateSurface(23, 13, c.f);
        auto alpha = vxtest::CreateSurface(23, 13, Fmt::P8);
        vxtest::FillRandom(dest.get(), 1);
        vxtest::FillRandom(src.get(), 2);
        vxtest::FillRandom(alpha.get(), 3);
        // Taken before the blit, since the model blends over the old destination pixels.
        const std::vector<std::uint8_t> before = vxtest::Snapshot(dest.get());
        CSurfaceWrapper wrapper(dest.get());
        // Clipped on two sides: x = -2 drops two source columns, leaving 23 - 2 = 21, and y = 9
        // leaves 20 - 9 = 11 of the 13 rows.
        ASSERT_EQ(wrapper.BltAlphaPlane(-2, 9, src.get(), nullptr, alpha.get(), nullptr, nullptr),
                  S_OK);
        // Destination (0, 9, 21, 20) from source (2, 0, 23, 11).
        const aptest::Placement p = {0, 9, 2, 0, 21, 11};
        // Whole images are compared, so a write outside the placed rectangle fails too.
        EXPECT_EQ(vxtest::Snapshot(dest.get()),
                  aptest::ExpectedBlit(vxtest::BytesPerPixel(c.f), c.m, before, 30,
                                       vxtest::Snapshot(src.get()), 23,
                                       vxtest::Snapshot(alpha.get()), 23, p))
            << vxtest::FormatName(c.f);
    }
}

}  // namespace
