// The rotated alpha-plane blits under injected failures: every interface they obtain is
// released on every path, nothing stays locked, and the results are as documented.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>
#include <softplatform/hooks.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

using softplatform::CallLog;
using softplatform::FailCall;
using vxtest::CreateSurface;
using vxtest::Fmt;

namespace {

class AlphaRotateFaults : public testing::Test {
protected:
    void SetUp() override {
        vxtest::TestDirectDraw();
        dest = CreateSurface(16, 16, Fmt::P8);
        src = CreateSurface(8, 8, Fmt::P8);
        alpha = CreateSurface(4, 4, Fmt::P8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) vxtest::SetPixelValue(src.get(), x, y, 200);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) vxtest::SetPixelValue(alpha.get(), x, y, 255);
        before = vxtest::Snapshot(dest.get());
        src_refs = softplatform::RefCount(src.get());
        alpha_refs = softplatform::RefCount(alpha.get());
        live = softplatform::LiveObjectCount();
        softplatform::ResetHooks();
    }
    void TearDown() override {
        softplatform::ResetHooks();
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(softplatform::RefCount(src.get()), src_refs);
        EXPECT_EQ(softplatform::RefCount(alpha.get()), alpha_refs);
        EXPECT_EQ(softplatform::LiveObjectCount(), live);
    }
    // Both blits with the same request; the part-taking one with its parts given.
    HRESULT Rotate2(CSurfaceWrapper& w) {
        return w.BltAlphaPlaneRotate2(&rect, 0.0, &centre, src.get(), alpha.get(), nullptr);
    }
    HRESULT Rotate(CSurfaceWrapper& w) {
        RECT part = {0, 0, 8, 8}, alpha_part = {0, 0, 4, 4};
        return w.BltAlphaPlaneRotate(&rect, 0.0, &centre, src.get(), &part, alpha.get(),
                                     &alpha_part, nullptr);
    }

    RECT rect = {2, 2, 6, 6};
    POINT centre = {0, 0};
    vxtest::SurfacePtr dest, src, alpha;
    std::vector<std::uint8_t> before;
    ULONG src_refs = 0, alpha_refs = 0;
    int live = 0;
};

struct Fault {
    const char* name;
    const char* call;
    HRESULT code;
    int skip;
};

// Without a temporary plane: E_FAIL, nothing drawn. QueryInterface is asked first for
// IDirectDraw2, then for the new surface's IDirectDrawSurface2.
TEST_F(AlphaRotateFaults, NoTemporaryPlaneGivesEFail) {
    const Fault faults[] = {
        {"no DirectDraw object", "GetDDInterface", DDERR_INVALIDOBJECT, 0},
        {"no IDirectDraw2", "QueryInterface", E_NOINTERFACE, 0},
        {"no plane description", "GetSurfaceDesc", DDERR_SURFACELOST, 0},
        {"no surface", "CreateSurface", DDERR_OUTOFMEMORY, 0},
        {"no IDirectDrawSurface2", "QueryInterface", E_NOINTERFACE, 1},
    };
    CSurfaceWrapper w(dest.get());
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        for (int which = 0; which < 2; ++which) {
            softplatform::ResetHooks();
            // Skip the GetSurfaceDesc calls that come before the plane's own: the source's
            // temporary wrapper's, and, in the part-taking blit, the alpha plane's check.
            int skip = f.skip;
            if (std::string(f.call) == "GetSurfaceDesc") skip += which == 0 ? 1 : 2;
            FailCall(f.call, f.code, 1, skip);
            EXPECT_EQ(which == 0 ? Rotate2(w) : Rotate(w), E_FAIL) << which;
            EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
            EXPECT_EQ(softplatform::LiveObjectCount(), live);
        }
    }
}

TEST_F(AlphaRotateFaults, MakesThePlaneFromTheAlphaPlanesDescriptionAtTheSourcesSize) {
    CSurfaceWrapper w(dest.get());
    softplatform::ClearCallLog();
    ASSERT_EQ(Rotate2(w), S_OK);
    int creates = 0;
    const void* plane = nullptr;
    for (const auto& c : CallLog()) {
        if (c.name == "CreateSurface") {
            ++creates;
            EXPECT_EQ(c.flags,
                      static_cast<DWORD>(DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT));
        }
        if (c.name == "Blt" && c.object != dest.get()) {
            plane = c.object;
            EXPECT_EQ(c.flags, static_cast<DWORD>(DDBLT_COLORFILL | DDBLT_WAIT));
            EXPECT_FALSE(c.has_rect);
        }
    }
    EXPECT_EQ(creates, 1);
    ASSERT_NE(plane, nullptr);
    // The plane is the alpha plane given to the blend: locked on the source's rectangle.
    bool locked_as_alpha = false;
    for (const auto& c : CallLog())
        if (c.name == "Lock" && c.object == plane && c.has_rect && c.rect.right == 8 &&
            c.rect.bottom == 8 && c.flags == (DDLOCK_WAIT | DDLOCK_READONLY))
            locked_as_alpha = true;
    EXPECT_TRUE(locked_as_alpha);
    EXPECT_EQ(vxtest::GetPixelValue(dest.get(), 3, 3), 200u);
}

// A textured blit that fails leaves the plane at 0: the call goes on and draws nothing.
TEST_F(AlphaRotateFaults, FailedTexturedBlitLetsNothingThrough) {
    CSurfaceWrapper w(dest.get());
    FailCall("Lock", DDERR_SURFACELOST, 1);  // the textured blit's first lock
    EXPECT_EQ(Rotate2(w), S_OK);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    softplatform::ResetHooks();
    FailCall("Lock", DDERR_SURFACELOST, 1);
    EXPECT_EQ(Rotate(w), S_OK);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
}

// The blend's failures are the result. The textured blit takes the first two locks; the
// blend then locks the source, the destination and the plane.
TEST_F(AlphaRotateFaults, BlendFailureIsTheResult) {
    CSurfaceWrapper w(dest.get());
    FailCall("Lock", DDERR_SURFACEBUSY, 1, 2);  // the blend's source lock
    EXPECT_EQ(Rotate2(w), DDERR_SURFACEBUSY);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    softplatform::ResetHooks();
    FailCall("Lock", DDERR_SURFACEBUSY, 1, 4);  // the blend's alpha-plane lock
    EXPECT_EQ(Rotate(w), DDERR_SURFACEBUSY);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
}

// An alpha plane over memory the caller owns: the temporary plane gets memory of its own
// and the caller's bytes are left alone.
TEST_F(AlphaRotateFaults, PlaneOverCallerMemoryIsNotReused) {
    std::vector<std::uint8_t> bytes(16 * 4, 255);
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags =
        DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_LPSURFACE | DDSD_PITCH;
    desc.dwWidth = 4;
    desc.dwHeight = 4;
    desc.lPitch = 16;
    desc.lpSurface = bytes.data();
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    desc.ddpfPixelFormat.dwRGBBitCount = 8;
    IDirectDrawSurface* s1 = nullptr;
    ASSERT_EQ(vxtest::TestDirectDraw()->CreateSurface(&desc, &s1, nullptr), DD_OK);
    IDirectDrawSurface2* plane = nullptr;
    s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&plane));
    s1->Release();
    ASSERT_NE(plane, nullptr);
    {
        CSurfaceWrapper w(dest.get());
        ASSERT_EQ(w.BltAlphaPlaneRotate2(&rect, 0.3, &centre, src.get(), plane, nullptr), S_OK);
    }
    for (std::uint8_t b : bytes) EXPECT_EQ(b, 255);
    EXPECT_NE(vxtest::Snapshot(dest.get()), before);
    plane->Release();
}

}  // namespace
