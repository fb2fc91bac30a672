// A destination that describes more memory than a 32-bit process can address: 65536
// rows 128 KiB apart (8 GiB). Its lock hands out a real 16 x 16 surface's memory with that
// description, as a driver with such a surface would. Row offsets near its bottom do not
// fit a 32-bit ptrdiff_t (65532 x 131072 wraps to -524288), so every frame that addresses
// rows of a whole-surface lock must refuse it with E_OUTOFMEMORY and nothing locked,
// instead of writing before the memory. A 64-bit process addresses such a surface
// correctly, so the cases exist on 32-bit targets only.
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <cstdint>

#include "support/test_surfaces.h"
#include "surface/surface_spy.h"

#if PTRDIFF_MAX <= INT32_MAX

namespace {

using vxtest::Fmt;
using vxtest::SurfacePtr;

constexpr DWORD kRows = 65536;
constexpr LONG kPitch = 1 << 17;

class HugeSurface : public vxtest::SurfaceSpy {
public:
    explicit HugeSurface(IDirectDrawSurface2* real) : SurfaceSpy(real) {}
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC d) override {
        const HRESULT hr = SurfaceSpy::GetSurfaceDesc(d);
        if (hr >= 0) Inflate(d);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Lock(LPRECT r, LPDDSURFACEDESC d, DWORD f, HANDLE e) override {
        const HRESULT hr = SurfaceSpy::Lock(r, d, f, e);
        if (hr >= 0) Inflate(d);
        return hr;
    }

private:
    static void Inflate(LPDDSURFACEDESC d) {
        d->dwHeight = kRows;
        d->lPitch = kPitch;
    }
};

class AddressSpace : public ::testing::Test {
protected:
    void SetUp() override { softplatform::ResetHooks(); }
    SurfacePtr real = vxtest::CreateSurface(16, 16, Fmt::RGB32);
    SurfacePtr src = vxtest::CreateSurface(4, 4, Fmt::RGB32);
    SurfacePtr plane = vxtest::CreateSurface(4, 4, Fmt::P8);
    HugeSurface huge{real.get()};
};

TEST_F(AddressSpace, FramesRefuseRowsBeyondAPointersReach) {
    const int y = static_cast<int>(kRows) - 4;
    CSurfaceWrapper w(&huge);
    ASSERT_EQ(static_cast<int>(kRows), w.GetHeight());
    EXPECT_EQ(E_OUTOFMEMORY, w.BltAlphaConst(0, y, src.get(), nullptr, nullptr, 128, nullptr,
                                             nullptr));
    EXPECT_FALSE(softplatform::IsLocked(real.get()));
    EXPECT_FALSE(softplatform::IsLocked(src.get()));
    EXPECT_EQ(E_OUTOFMEMORY,
              w.BltAlphaPlane(0, y, src.get(), nullptr, plane.get(), nullptr, nullptr));
    EXPECT_FALSE(softplatform::IsLocked(real.get()));
    EXPECT_FALSE(softplatform::IsLocked(src.get()));
    EXPECT_EQ(E_OUTOFMEMORY, w.BumpBlt(0, y, plane.get(), nullptr, 50, nullptr, nullptr));
    EXPECT_FALSE(softplatform::IsLocked(real.get()));
    EXPECT_FALSE(softplatform::IsLocked(plane.get()));
    EXPECT_EQ(0, softplatform::LockedSurfaceCount());
    // Nothing of the real surface changed.
    for (int j = 0; j < 16; ++j)
        for (int i = 0; i < 16; ++i) EXPECT_EQ(0u, vxtest::GetPixelValue(real.get(), i, j));
}

TEST_F(AddressSpace, TexturedBlitsRefuseSuchADestinationOrSource) {
    POINT quad[4] = {{0, 32000}, {4, 32000}, {4, 32004}, {0, 32004}};
    EXPECT_EQ(E_OUTOFMEMORY, BltTex(&huge, quad, nullptr, src.get(), nullptr));
    EXPECT_EQ(E_OUTOFMEMORY, BltTex(src.get(), quad, nullptr, &huge, nullptr));
    EXPECT_EQ(0, softplatform::LockedSurfaceCount());
}

}  // namespace

#endif
