// The software platform's test hooks: injected failures, inspection and the call log.
#include <gtest/gtest.h>

#include <softplatform/hooks.h>

#include <cstring>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

using namespace vxtest;
namespace sp = softplatform;

namespace {

// Hook state outlives a test, so it is reset on both sides of the test body. A failure armed in
// one test and not used up would otherwise hit a call in the next.
class Hooks : public ::testing::Test {
protected:
    void SetUp() override {
        // Called for its side effect: the shared DirectDraw object exists before a test arms
        // failures or takes its baseline counts.
        TestDirectDraw();
        sp::ResetHooks();
    }
    void TearDown() override {
        sp::ResetHooks();
        // The body's SurfacePtr locals are already destroyed here, so a count above zero means a
        // lock or device context outlived the surface that owned it.
        EXPECT_EQ(0, sp::LockedSurfaceCount());
        EXPECT_EQ(0, sp::OpenDCCount());
    }
    static DDSURFACEDESC Desc() {
        // The size has to be filled in after the clearing, because GetSurfaceDesc and Lock refuse
        // a description with a wrong dwSize.
        DDSURFACEDESC d;
        std::memset(&d, 0, sizeof(d));
        d.dwSize = sizeof(d);
        return d;
    }
};

}  // namespace

TEST_F(Hooks, FailsTimesThenSucceeds) {
    SurfacePtr s = CreateSurface(4, 4, Fmt::RGB32);
    // The third argument is how many calls fail: Lock calls one and two return the error and the
    // third goes through.
    sp::FailCall("Lock", DDERR_WASSTILLDRAWING, 2);
    DDSURFACEDESC d = Desc();
    EXPECT_EQ(DDERR_WASSTILLDRAWING, s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr));
    // An injected failure must not take the lock. If it did, the later Lock would meet a busy
    // surface instead of succeeding.
    EXPECT_FALSE(sp::IsLocked(s.get()));
    EXPECT_EQ(DDERR_WASSTILLDRAWING, s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr));
    EXPECT_EQ(DD_OK, s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr));
    EXPECT_TRUE(sp::IsLocked(s.get()));
    EXPECT_EQ(1, sp::LockedSurfaceCount());
    EXPECT_EQ(DD_OK, s->Unlock(nullptr));
    EXPECT_FALSE(sp::IsLocked(s.get()));
}

TEST_F(Hooks, SkipLetsCallsThroughFirst) {
    SurfacePtr s = CreateSurface(4, 4, Fmt::RGB565);
    // One failure after two calls let through: calls one and two succeed, the third fails and the
    // fourth succeeds again.
    sp::FailCall("GetSurfaceDesc", E_FAIL, 1, 2);
    DDSURFACEDESC d = Desc();
    EXPECT_EQ(DD_OK, s->GetSurfaceDesc(&d));
    EXPECT_EQ(DD_OK, s->GetSurfaceDesc(&d));
    EXPECT_EQ(E_FAIL, s->GetSurfaceDesc(&d));
    EXPECT_EQ(DD_OK, s->GetSurfaceDesc(&d));

    // ResetHooks drops failures not yet used.
    sp::FailCall("GetSurfaceDesc", E_FAIL, 5);
    sp::ResetHooks();
    EXPECT_EQ(DD_OK, s->GetSurfaceDesc(&d));
}

TEST_F(Hooks, FailingCallsClearTheirOutPointers) {
    SurfacePtr s = CreateSurface(4, 4, Fmt::P8);
    sp::FailCall("QueryInterface", E_NOINTERFACE);
    // Starts non-null so that the null check below proves the failing call wrote to it. It is a
    // borrowed copy of the pointer without a reference, so overwriting it leaks nothing.
    IDirectDrawSurface2* s2 = s.get();
    EXPECT_EQ(E_NOINTERFACE,
              s->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2)));
    EXPECT_EQ(nullptr, s2);

    sp::FailCall("GetDDInterface", E_FAIL);
    void* dd = s.get();
    EXPECT_EQ(E_FAIL, s->GetDDInterface(&dd));
    EXPECT_EQ(nullptr, dd);

    sp::FailCall("GetPalette", DDERR_GENERIC);
    // The value 1 is a marker for "not written". It is compared and not dereferenced.
    IDirectDrawPalette* pal = reinterpret_cast<IDirectDrawPalette*>(1);
    EXPECT_EQ(DDERR_GENERIC, s->GetPalette(&pal));
    EXPECT_EQ(nullptr, pal);

    // Counted after s exists and before the failing call, so the later comparison shows that the
    // failed CreateSurface left no half-made object behind.
    const int live = sp::LiveObjectCount();
    sp::FailCall("CreateSurface", DDERR_OUTOFMEMORY);
    DDSURFACEDESC d = Desc();
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = d.dwHeight = 2;
    IDirectDrawSurface* made = reinterpret_cast<IDirectDrawSurface*>(1);
    EXPECT_EQ(DDERR_OUTOFMEMORY, TestDirectDraw()->CreateSurface(&d, &made, nullptr));
    EXPECT_EQ(nullptr, made);
    EXPECT_EQ(live, sp::LiveObjectCount());
}

TEST_F(Hooks, GdiCallsFailTheirOwnWay) {
    SurfacePtr s = CreateSurface(4, 4, Fmt::RGB32);
    HDC hdc = nullptr;
    ASSERT_EQ(DD_OK, s->GetDC(&hdc));
    EXPECT_EQ(1, sp::OpenDCCount());
    // An open device context holds the surface locked, so GetDC shows up in both the context count
    // and the lock state.
    EXPECT_TRUE(sp::IsLocked(s.get()));

    // With no count given one call fails. The second GetPixel reaches the surface and reads 0, the
    // black of a new surface.
    sp::FailCall("GetPixel", E_FAIL);
    EXPECT_EQ(CLR_INVALID, GetPixel(hdc, 0, 0));
    EXPECT_EQ(0u, GetPixel(hdc, 0, 0));
    sp::FailCall("SetPixelV", E_FAIL);
    EXPECT_FALSE(SetPixelV(hdc, 0, 0, RGB(1, 2, 3)));
    // Still 0: the failed SetPixelV must not have drawn its colour before reporting FALSE.
    EXPECT_EQ(0u, GetPixel(hdc, 0, 0));
    sp::FailCall("SetPixel", E_FAIL);
    // SetPixel returns the colour it set, so its failure value is CLR_INVALID, where SetPixelV
    // returns a plain FALSE.
    EXPECT_EQ(CLR_INVALID, SetPixel(hdc, 0, 0, RGB(1, 2, 3)));
    sp::FailCall("IntersectClipRect", E_FAIL);
    // IntersectClipRect returns a region type, and ERROR is the value that stands for failure.
    EXPECT_EQ(ERROR, IntersectClipRect(hdc, 0, 0, 1, 1));
    sp::FailCall("GdiFlush", E_FAIL);
    EXPECT_FALSE(GdiFlush());
    EXPECT_TRUE(GdiFlush());
    BITMAPINFO info;
    std::memset(&info, 0, sizeof(info));
    // One 24-bit pixel, uncompressed. DIB rows are padded to a multiple of 4 bytes, so its 3
    // colour bytes take up 4, the size of the array below.
    info.bmiHeader = {40, 1, 1, 1, 24, BI_RGB, 4, 0, 0, 0, 0};
    const std::uint8_t bits[4] = {1, 2, 3, 0};
    sp::FailCall("SetDIBitsToDevice", E_FAIL);
    // The return value is the number of scan lines set: 0 for the injected failure, then 1 for the
    // same call let through.
    EXPECT_EQ(0, SetDIBitsToDevice(hdc, 0, 0, 1, 1, 0, 0, 0, 1, bits, &info, DIB_RGB_COLORS));
    EXPECT_EQ(1, SetDIBitsToDevice(hdc, 0, 0, 1, 1, 0, 0, 0, 1, bits, &info, DIB_RGB_COLORS));
    // A 24-bit DIB stores blue, green, red, so the bytes 1, 2, 3 come back as red 3, green 2, blue
    // 1.
    EXPECT_EQ(RGB(3, 2, 1), GetPixel(hdc, 0, 0));
    ASSERT_EQ(DD_OK, s->ReleaseDC(hdc));

    sp::FailCall("CreateDCA", E_FAIL);
    EXPECT_EQ(nullptr, CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, display);
    PALETTEENTRY e[256];
    sp::FailCall("GetSystemPaletteEntries", E_FAIL);
    EXPECT_EQ(0u, GetSystemPaletteEntries(display, 0, 256, e));
    EXPECT_EQ(256u, GetSystemPaletteEntries(display, 0, 256, e));
    sp::FailCall("DeleteDC", E_FAIL);
    // The failed DeleteDC leaves the context alive, so the second call has something to delete and
    // the handle does not leak.
    EXPECT_FALSE(DeleteDC(display));
    EXPECT_TRUE(DeleteDC(display));
}

TEST_F(Hooks, ReferenceCountsAndLiveObjects) {
    const int live = sp::LiveObjectCount();
    IDirectDraw2* dd = TestDirectDraw();
    // Compared as differences from this baseline, since the shared object may already hold
    // references from elsewhere.
    const ULONG dd_refs = sp::RefCount(dd);
    {
        SurfacePtr s = CreateSurface(4, 4, Fmt::P8);  // surface and its palette
        EXPECT_EQ(live + 2, sp::LiveObjectCount());
        EXPECT_EQ(1u, sp::RefCount(s.get()));
        EXPECT_EQ(dd_refs + 1, sp::RefCount(dd));  // the surface keeps its owner alive

        s->AddRef();
        EXPECT_EQ(2u, sp::RefCount(s.get()));
        s->Release();

        void* owner = nullptr;
        ASSERT_EQ(DD_OK, s->GetDDInterface(&owner));
        // One reference from the surface and one handed out by GetDDInterface, hence two above the
        // baseline. The caller has to release the second.
        EXPECT_EQ(dd_refs + 2, sp::RefCount(dd));
        static_cast<IUnknown*>(owner)->Release();

        IDirectDrawPalette* pal = nullptr;
        ASSERT_EQ(DD_OK, s->GetPalette(&pal));
        EXPECT_EQ(2u, sp::RefCount(pal));  // the surface's and ours
        pal->Release();

        // The first-generation view is the same object with the same count.
        IDirectDrawSurface* s1 = nullptr;
        ASSERT_EQ(S_OK, s->QueryInterface(IID_IDirectDrawSurface, reinterpret_cast<void**>(&s1)));
        EXPECT_EQ(2u, sp::RefCount(s1));
        s1->Release();
    }
    // The block's end released the surface, which took its palette with it and gave back its
    // reference on the DirectDraw object.
    EXPECT_EQ(live, sp::LiveObjectCount());
    EXPECT_EQ(dd_refs, sp::RefCount(dd));
}

TEST_F(Hooks, ReleasingHeldSurfacesEndsTheirLocks) {
    SurfacePtr locked = CreateSurface(4, 4, Fmt::RGB24);
    SurfacePtr with_dc = CreateSurface(4, 4, Fmt::RGB24);
    DDSURFACEDESC d = Desc();
    ASSERT_EQ(DD_OK, locked->Lock(nullptr, &d, DDLOCK_WAIT, nullptr));
    HDC hdc = nullptr;
    ASSERT_EQ(DD_OK, with_dc->GetDC(&hdc));
    // Both surfaces count as locked, one through Lock and one through GetDC, but just one context
    // is open.
    EXPECT_EQ(2, sp::LockedSurfaceCount());
    EXPECT_EQ(1, sp::OpenDCCount());
    // Dropped without Unlock or ReleaseDC: the last Release has to end the lock and close the
    // context itself.
    locked.reset();
    with_dc.reset();
    EXPECT_EQ(0, sp::LockedSurfaceCount());
    EXPECT_EQ(0, sp::OpenDCCount());
    EXPECT_EQ(CLR_INVALID, GetPixel(hdc, 0, 0));  // a stale handle is refused, not followed
}

TEST_F(Hooks, CallLogRecordsEachCall) {
    SurfacePtr s = CreateSurface(8, 8, Fmt::RGB32);
    SurfacePtr src = CreateSurface(4, 4, Fmt::RGB32);
    // Creating the two surfaces may have logged calls. Clearing here makes the Lock below entry 0.
    sp::ClearCallLog();

    RECT lock_rect = {1, 2, 3, 4};
    DDSURFACEDESC d = Desc();
    ASSERT_EQ(DD_OK, s->Lock(&lock_rect, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
    s->Unlock(d.lpSurface);
    sp::FailCall("Blt", DDERR_SURFACEBUSY);
    RECT dest = {0, 0, 4, 4};
    // A call that fails by injection is logged too, with the injected result, so this becomes
    // entry 2.
    EXPECT_EQ(DDERR_SURFACEBUSY, s->Blt(&dest, src.get(), nullptr, DDBLT_WAIT, nullptr));
    RECT from = {1, 1, 3, 3};
    ASSERT_EQ(DD_OK, s->BltFast(5, 5, src.get(), &from, DDBLTFAST_WAIT));

    const auto& log = sp::CallLog();
    ASSERT_EQ(4u, log.size());
    EXPECT_EQ("Lock", log[0].name);
    EXPECT_EQ(static_cast<const void*>(s.get()), log[0].object);
    EXPECT_TRUE(log[0].has_rect);
    EXPECT_EQ(2, log[0].rect.top);
    EXPECT_EQ(3, log[0].rect.right);
    EXPECT_EQ(static_cast<DWORD>(DDLOCK_WAIT | DDLOCK_READONLY), log[0].flags);
    EXPECT_EQ(DD_OK, log[0].result);
    EXPECT_EQ("Unlock", log[1].name);
    // Unlock was given an address and no rectangle, so its entry must say that it has none.
    EXPECT_FALSE(log[1].has_rect);
    EXPECT_EQ("Blt", log[2].name);
    EXPECT_EQ(DDERR_SURFACEBUSY, log[2].result);
    EXPECT_EQ(4, log[2].rect.right);
    EXPECT_EQ("BltFast", log[3].name);
    // BltFast logs its source rectangle: left is 1 from `from`, not the destination x of 5.
    EXPECT_EQ(1, log[3].rect.left);
    EXPECT_EQ(static_cast<DWORD>(DDBLTFAST_WAIT), log[3].flags);

    sp::ClearCallLog();
    EXPECT_TRUE(sp::CallLog().empty());
}

// Without recording the log stays empty, and calls made then leave nothing behind.
TEST_F(Hooks, CallLogOnlyWhileRecording) {
    SurfacePtr s = CreateSurface(8, 8, Fmt::RGB32);
    sp::RecordCalls(false);
    // Cleared after recording stops, so entries from creating the surface cannot be mistaken for
    // calls made while it was off.
    sp::ClearCallLog();
    DDSURFACEDESC d = Desc();
    ASSERT_EQ(DD_OK, s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr));
    s->Unlock(d.lpSurface);
    EXPECT_TRUE(sp::CallLog().empty());
    // Recording is a process-wide switch that the other log test depends on, so it has to be on
    // again when this test ends.
    sp::RecordCalls(true);
    ASSERT_EQ(DD_OK, s->GetSurfaceDesc(&d));
    ASSERT_EQ(1u, sp::CallLog().size());
    EXPECT_EQ("GetSurfaceDesc", sp::CallLog()[0].name);
}

// The armed call fails once whatever its name; AddRef and Release are not counted, GDI
// calls fail their own way, and ResetHooks disarms.
TEST_F(Hooks, NthCallFailsOnce) {
    SurfacePtr s = CreateSurface(8, 8, Fmt::RGB32);
    DDSURFACEDESC d = Desc();
    sp::FailNthCall(3, DDERR_GENERIC);
    // Arming restarts the count, so the calls that created the surface are not part of it.
    EXPECT_EQ(0, sp::CountedCalls());
    ASSERT_EQ(DD_OK, s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr));
    s->AddRef();
    s->Release();
    ASSERT_EQ(DD_OK, s->Unlock(d.lpSurface));
    EXPECT_EQ(DDERR_GENERIC, s->GetSurfaceDesc(&d));
    EXPECT_EQ(DD_OK, s->GetSurfaceDesc(&d));
    // Lock is 1, Unlock 2, the failing GetSurfaceDesc 3 and its repeat 4. The failed call is
    // counted like the others.
    EXPECT_EQ(4, sp::CountedCalls());

    HDC hdc = nullptr;
    // Counting starts over: GetDC is 1 and the first SetPixelV is 2, which fails with FALSE rather
    // than an HRESULT.
    sp::FailNthCall(2, DDERR_GENERIC);
    ASSERT_EQ(DD_OK, s->GetDC(&hdc));
    EXPECT_FALSE(SetPixelV(hdc, 1, 1, RGB(1, 2, 3)));
    EXPECT_TRUE(SetPixelV(hdc, 1, 1, RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), GetPixel(hdc, 1, 1));
    ASSERT_EQ(DD_OK, s->ReleaseDC(hdc));
    // GetDC, two SetPixelV, GetPixel and ReleaseDC make five.
    EXPECT_EQ(5, sp::CountedCalls());

    sp::ResetHooks();
    EXPECT_EQ(0, sp::CountedCalls());
    // Armed for the very next call, so GetSurfaceDesc would fail if the reset left it in place.
    sp::FailNthCall(1, DDERR_GENERIC);
    sp::ResetHooks();
    EXPECT_EQ(DD_OK, s->GetSurfaceDesc(&d));
}

// Handles that were never contexts are refused without being followed.
TEST_F(Hooks, ForeignDeviceContextRefused) {
    SurfacePtr s = CreateSurface(8, 8, Fmt::RGB32);
    HDC hdc = nullptr;
    ASSERT_EQ(DD_OK, s->GetDC(&hdc));
    char bytes[64] = {};
    EXPECT_EQ(CLR_INVALID, GetPixel(reinterpret_cast<HDC>(bytes), 0, 0));
    // One byte past a real handle: a match has to be exact, not merely close to an open context.
    EXPECT_EQ(CLR_INVALID, GetPixel(reinterpret_cast<HDC>(reinterpret_cast<char*>(hdc) + 1), 0, 0));
    EXPECT_FALSE(SetPixelV(nullptr, 0, 0, 0));
    // The refusals above must leave the real context usable.
    EXPECT_NE(CLR_INVALID, GetPixel(hdc, 0, 0));
    ASSERT_EQ(DD_OK, s->ReleaseDC(hdc));
}
