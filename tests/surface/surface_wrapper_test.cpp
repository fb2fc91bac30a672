// CSurfaceWrapper core: the cached description, accessors, lock pass-through, release,
// the DirectDraw object behind a surface, and a wrapper built on no surface.
#include <gtest/gtest.h>
#include <vellix2/surface_wrapper.h>

#include <cstring>

#include "support/test_surfaces.h"

namespace {

using vxtest::Fmt;

// Wraps small surfaces and compares what the wrapper reports with what the surface or the test
// helpers say. The tests follow the wrapper's life: values read at construction, locking while it
// holds a surface, and the refusals once the surface is released or was never given. The surface
// stays held by the test throughout, so it can be inspected after the wrapper has let go.
TEST(SurfaceWrapper, AccessorsReadTheDescriptionOfEachFormat) {
    struct Case {
        Fmt fmt;
        int bits, bytes;
    };
    // Bytes are the stored bits divided by 8. RGB555 uses 15 colour bits but is stored, and
    // reported, as 16, giving 2 bytes.
    for (Case c : {Case{Fmt::P8, 8, 1}, Case{Fmt::RGB555, 16, 2}, Case{Fmt::RGB565, 16, 2},
                   Case{Fmt::RGB24, 24, 3}, Case{Fmt::RGB32, 32, 4}}) {
        SCOPED_TRACE(vxtest::FormatName(c.fmt));
        // Width and height differ so that swapping them would fail the test.
        auto s = vxtest::CreateSurface(17, 9, c.fmt);
        CSurfaceWrapper w(s.get());
        DWORD r, g, b;
        vxtest::Masks(c.fmt, &r, &g, &b);
        EXPECT_EQ(w.GetSurface(), s.get());
        EXPECT_EQ(w.GetWidth(), 17);
        EXPECT_EQ(w.GetHeight(), 9);
        EXPECT_EQ(w.GetRGBBitCount(), c.bits);
        EXPECT_EQ(w.GetBytesPrPixel(), c.bytes);
        EXPECT_EQ(w.GetRBitMask(), r);
        EXPECT_EQ(w.GetGBitMask(), g);
        EXPECT_EQ(w.GetBBitMask(), b);
    }
}

TEST(SurfaceWrapper, LockAndUnlockPassThrough) {
    auto s = vxtest::CreateSurface(8, 4, Fmt::RGB32);
    CSurfaceWrapper w(s.get());
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    // DirectDraw requires the structure's size to be filled in before it accepts the description.
    desc.dwSize = sizeof(desc);
    RECT r;
    // Right and bottom are exclusive, so this covers 3 by 2 pixels starting at (2, 1), the pixel
    // read back at the end.
    SetRect(&r, 2, 1, 5, 3);
    // Asserted rather than expected, because the test goes on to write through the returned
    // pointer.
    ASSERT_EQ(w.Lock(&r, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    ASSERT_NE(desc.lpSurface, nullptr);
    std::uint32_t v = 0x00123456;
    std::memcpy(desc.lpSurface, &v, 4);  // the rectangle's top-left pixel
    EXPECT_TRUE(vxtest::IsLocked(s.get()));
    EXPECT_EQ(w.Unlock(desc.lpSurface), DD_OK);
    EXPECT_FALSE(vxtest::IsLocked(s.get()));
    EXPECT_EQ(vxtest::GetPixelValue(s.get(), 2, 1), 0x00123456u);
}

TEST(SurfaceWrapper, AfterReleaseOnlyTheCacheRemains) {
    auto s = vxtest::CreateSurface(6, 5, Fmt::RGB565);
    CSurfaceWrapper w(s.get());
    w.Release();
    w.Release();  // a second call does nothing
    EXPECT_EQ(w.GetSurface(), nullptr);
    EXPECT_EQ(w.GetWidth(), 6);
    EXPECT_EQ(w.GetHeight(), 5);
    EXPECT_EQ(w.GetRGBBitCount(), 16);
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    EXPECT_EQ(w.Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), E_FAIL);
    EXPECT_EQ(w.Unlock(nullptr), E_FAIL);
    // Still valid to ask: the test's own reference keeps the surface alive after the wrapper's
    // release.
    EXPECT_FALSE(vxtest::IsLocked(s.get()));
    // Starts as a non-null value so that the null check below proves the failing call cleared it.
    IDirectDraw2* dd = reinterpret_cast<IDirectDraw2*>(&desc);  // must be overwritten
    EXPECT_EQ(w.GetDirectDraw(&dd), E_FAIL);
    EXPECT_EQ(dd, nullptr);
}

TEST(SurfaceWrapper, GetDirectDrawFindsTheOwner) {
    auto s = vxtest::CreateSurface(4, 4, Fmt::RGB32);
    CSurfaceWrapper w(s.get());
    IDirectDraw2* dd = nullptr;
    ASSERT_EQ(w.GetDirectDraw(&dd), S_OK);
    ASSERT_NE(dd, nullptr);
    EXPECT_EQ(dd, vxtest::TestDirectDraw());
    // The pointer comes with a reference that the caller must give back.
    dd->Release();
    EXPECT_EQ(w.GetDirectDraw(nullptr), E_INVALIDARG);
}

// A wrapper built on no surface calls nothing and refuses every operation.
TEST(SurfaceWrapper, NullSurfaceRefusesEverything) {
    CSurfaceWrapper w(nullptr);
    EXPECT_EQ(w.GetSurface(), nullptr);
    EXPECT_EQ(w.GetWidth(), 0);
    EXPECT_EQ(w.GetHeight(), 0);
    EXPECT_EQ(w.GetRGBBitCount(), 0);
    EXPECT_EQ(w.GetBytesPrPixel(), 0);
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    EXPECT_EQ(w.Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), E_FAIL);
    EXPECT_EQ(w.Unlock(nullptr), E_FAIL);
    IDirectDraw2* dd = nullptr;
    EXPECT_EQ(w.GetDirectDraw(&dd), E_FAIL);
    EXPECT_EQ(dd, nullptr);
    // Two different second arguments give the same E_FAIL, so the missing surface decides the
    // result for both.
    EXPECT_EQ(w.ShadowBlt(nullptr, 50, nullptr), E_FAIL);
    EXPECT_EQ(w.ShadowBlt(nullptr, -1, nullptr), E_FAIL);
    w.Release();
}

}  // namespace
