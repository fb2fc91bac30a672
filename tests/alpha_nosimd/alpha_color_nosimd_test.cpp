// BltAlphaColor after DisableMMX (which lasts for the process, hence this program of its
// own): every width takes the plain kernels.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>

#include "support/test_surfaces.h"

namespace {

using vxtest::Fmt;

// 24- and 32-bit: white over black at alpha 255 gives the plain 254 at every width (the
// vector path would give 253 from 3 pixels on); an odd alpha of 129 over 0 toward 255
// gives 128 (the vector path: 127).
TEST(BltAlphaColorGateClosed, WideBlitsTakeThePlainPath) {
    CSurfaceWrapper::DisableMMX();
    ASSERT_FALSE(CSurfaceWrapper::UseMMX());
    for (Fmt f : {Fmt::RGB24, Fmt::RGB32}) {
        for (int width : {3, 4, 33}) {
            auto dest = vxtest::CreateSurface(40, 2, f);
            auto alpha = vxtest::CreateSurface(width, 2, Fmt::P8);
            for (int x = 0; x < width; ++x) {
                vxtest::SetPixelValue(alpha.get(), x, 0, 255);
                vxtest::SetPixelValue(alpha.get(), x, 1, 129);
            }
            CSurfaceWrapper w(dest.get());
            ASSERT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), nullptr, nullptr, nullptr),
                      S_OK);
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(vxtest::GetPixelValue(dest.get(), x, 0), 254u * 0x010101)
                    << vxtest::FormatName(f) << " width " << width;
                ASSERT_EQ(vxtest::GetPixelValue(dest.get(), x, 1), 128u * 0x010101)
                    << vxtest::FormatName(f) << " width " << width;
            }
        }
    }
}

}  // namespace
