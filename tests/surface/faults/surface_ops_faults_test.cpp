// Injected platform failures in MatchColor, FillSurface, Blt, BltFast and MakeMask:
// results, retries, the calls made, and nothing left locked, open or referenced.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>
#include <softplatform/hooks.h>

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
using vxtest::GetPixelValue;
using vxtest::SetPixelValue;

namespace {

// The log helpers below see calls on every surface, so a test reads its counts before it uses
// GetPixelValue, which takes locks of its own. ResetHooks drops failures still pending and empties
// the call log, while recording stays on, so a loop can call it to start each case from zero.
class SurfaceOpsFaults : public testing::Test {
protected:
    void SetUp() override {
        // The process-wide DirectDraw object is never released, so it has to exist before m_live
        // is read; otherwise the first test to create it would see it as a leak.
        vxtest::TestDirectDraw();
        softplatform::ResetHooks();
        m_live = softplatform::LiveObjectCount();
    }
    void TearDown() override {
        softplatform::ResetHooks();
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(softplatform::OpenDCCount(), 0);
    }
    // Objects alive now, beyond those at the start of the test.
    int NewObjects() const { return softplatform::LiveObjectCount() - m_live; }

    int m_live = 0;
};

// Counts calls on any object since the log was last emptied. Refused calls are logged too, so a
// lock that fails twice and then succeeds counts as 3.
int Count(const std::string& name) {
    int n = 0;
    for (const auto& c : CallLog())
        if (c.name == name) ++n;
    return n;
}

// Picks the named calls out of the log in the order they were made, so that unrelated calls such
// as AddRef do not upset a comparison of sequences. A name given twice in keep would be listed
// twice per call.
std::vector<std::string> Names(std::initializer_list<const char*> keep) {
    std::vector<std::string> out;
    for (const auto& c : CallLog())
        for (const char* k : keep)
            if (c.name == k) out.push_back(c.name);
    return out;
}

TEST_F(SurfaceOpsFaults, TableMatchMakesNoPlatformCall) {
    auto s = CreateSurface(4, 4, Fmt::RGB565);
    CSurfaceWrapper w(s.get());
    // Emptied after the wrapper is built, because construction itself calls the surface.
    softplatform::ClearCallLog();
    // A COLORREF has red in its low byte: 0xFF keeps its top five bits, 0x1F, which shifted up by
    // 11 give 0xF800.
    EXPECT_EQ(w.MatchColor(0x000000FF), 0xF800u);
    EXPECT_TRUE(CallLog().empty());
}

TEST_F(SurfaceOpsFaults, PalettisedMatchCallsInOrder) {
    auto s = CreateSurface(4, 4, Fmt::P8);
    CSurfaceWrapper w(s.get());
    softplatform::ClearCallLog();
    // The test palette's entry 7 is (7, 255 - 7, 7 * 7) = (7, 248, 49), an exact match, so the
    // index is known.
    EXPECT_EQ(w.MatchColor(RGB(7, 248, 49)), 7u);
    // The pixel's value saved under a lock, the colour written through GDI, the index
    // read and the value put back under one more lock; no colour is read or set
    // through GDI.
    const std::vector<std::string> want = {"Lock",      "Unlock", "GetDC", "SetDIBitsToDevice",
                                           "ReleaseDC", "Lock",   "Unlock"};
    EXPECT_EQ(Names({"GetDC", "GetPixel", "SetDIBitsToDevice", "ReleaseDC", "Lock", "Unlock",
                     "SetPixel", "SetPixelV"}),
              want);
    for (const auto& c : CallLog())
        if (c.name == "Lock") {
            // Both locks must cover the whole surface and carry no flag besides the wait.
            EXPECT_FALSE(c.has_rect);
            EXPECT_EQ(c.flags, static_cast<DWORD>(DDLOCK_WAIT));
        }
}

TEST_F(SurfaceOpsFaults, PalettisedMatchRetriesWhileStillDrawing) {
    auto s = CreateSurface(4, 4, Fmt::P8);
    CSurfaceWrapper w(s.get());
    // Refusals of either lock are tried again.
    for (int skip : {0, 1}) {
        softplatform::ResetHooks();
        // Lets skip calls through, then refuses the next 25. With skip 0 the lock that saves the
        // pixel is refused, with skip 1 the one that reads the index.
        FailCall("Lock", DDERR_WASSTILLDRAWING, 25, skip);
        EXPECT_EQ(w.MatchColor(RGB(7, 248, 49)), 7u);
        // 25 refusals plus the two locks that succeed. This is read before GetPixelValue below,
        // which would add another.
        EXPECT_EQ(Count("Lock"), 27);
        EXPECT_EQ(GetPixelValue(s.get(), 0, 0), 0u);
    }
    // A busy surface is not.
    softplatform::ResetHooks();
    // Only one refusal is set, so a retry would succeed and return 7. The result 0 after a single
    // Lock shows that none was made.
    FailCall("Lock", DDERR_SURFACEBUSY, 1);
    EXPECT_EQ(w.MatchColor(RGB(7, 248, 49)), 0u);
    EXPECT_EQ(Count("Lock"), 1);
}

TEST_F(SurfaceOpsFaults, PalettisedMatchFailures) {
    auto s = CreateSurface(4, 4, Fmt::P8);
    // 42 differs both from 0, the failure result, and from 9, the index of the colour matched
    // below, so the result tells which path was taken.
    SetPixelValue(s.get(), 0, 0, 42);
    CSurfaceWrapper w(s.get());
    struct Fault {
        const char* what;
        const char* call;
        HRESULT code;
        int skip;
        DWORD result;  // of MatchColor
        int locks;     // Lock calls made
    };
    // The lock counts follow from the sequence save, read back, restore. A refused save ends it at
    // 1. A refused read-back needs a further lock to restore, which makes 3. When only the GDI
    // part fails, both locks succeed, which makes 2, and the index read is the untouched 42.
    const Fault faults[] = {
        // The first lock fails: nothing borrowed, no device context taken.
        {"no lock to save the pixel", "Lock", DDERR_SURFACELOST, 0, 0, 1},
        // The read-back fails: 0, and one more lock puts the pixel back.
        {"no lock to read the index", "Lock", DDERR_SURFACELOST, 1, 0, 3},
        // No device context: nothing written, the read-back gives pixel (0, 0) as it is.
        {"no device context", "GetDC", DDERR_DCALREADYCREATED, 0, 42, 2},
        {"no write", "SetDIBitsToDevice", E_FAIL, 0, 42, 2},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        softplatform::ResetHooks();
        FailCall(f.call, f.code, 1, f.skip);
        EXPECT_EQ(w.MatchColor(RGB(9, 246, 63)), f.result);
        EXPECT_EQ(Count("Lock"), f.locks);
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(GetPixelValue(s.get(), 0, 0), 42u);
        // The size and bit count the wrapper holds must survive a failed match.
        EXPECT_EQ(w.GetWidth(), 4);
        EXPECT_EQ(w.GetRGBBitCount(), 8);
        // Only a failure of the first lock comes before GetDC; with skip 1 the device context has
        // already been used.
        if (f.skip == 0 && std::string(f.call) == "Lock") {
            EXPECT_EQ(Count("GetDC"), 0);
        }
    }
}

TEST_F(SurfaceOpsFaults, FillSurfacePassesThePlatformResult) {
    auto s = CreateSurface(4, 4, Fmt::RGB32);
    CSurfaceWrapper w(s.get());
    softplatform::ClearCallLog();
    // Without a count FailCall refuses one call, so a retry inside FillSurface would show up as a
    // second Blt and a result of DD_OK.
    FailCall("Blt", DDERR_WASSTILLDRAWING);
    EXPECT_EQ(w.FillSurface(0x00FFFFFF, nullptr), DDERR_WASSTILLDRAWING);
    // The colour of a 32-bit surface is matched without a platform call, so the fill is the only
    // entry.
    ASSERT_EQ(CallLog().size(), 1u);
    EXPECT_EQ(CallLog()[0].name, "Blt");
    EXPECT_EQ(CallLog()[0].flags, static_cast<DWORD>(DDBLT_COLORFILL));
    EXPECT_EQ(GetPixelValue(s.get(), 1, 1), 0u);
}

TEST_F(SurfaceOpsFaults, BltAndBltFastFailures) {
    auto dest = CreateSurface(64, 64, Fmt::RGB32);
    auto src = CreateSurface(16, 16, Fmt::RGB32);
    CSurfaceWrapper w(dest.get());
    // The -7 values mark the out rectangle: a write to it on a failing path would replace them.
    RECT target = {0, 0, 32, 32}, out = {-7, -7, -7, -7};
    // The source's size cannot be read: E_FAIL, nothing drawn, out rectangle untouched.
    FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
    EXPECT_EQ(w.Blt(&target, src.get(), nullptr, 0, nullptr, nullptr, &out), E_FAIL);
    EXPECT_EQ(out.left, -7);
    FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
    EXPECT_EQ(w.BltFast(0, 0, src.get(), nullptr, 0, nullptr, &out), E_FAIL);
    EXPECT_EQ(out.left, -7);
    EXPECT_EQ(Count("Blt") + Count("BltFast"), 0);
    // With a source rectangle Blt needs no description.
    RECT part = {0, 0, 16, 16};
    // This failure stays pending, since the blit below never asks for the description. ResetHooks
    // then drops it, or it would hit the next blit, which passes no source rectangle and has to
    // read the size.
    FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
    EXPECT_EQ(w.Blt(&target, src.get(), &part, DDBLT_WAIT, nullptr, nullptr, nullptr), DD_OK);
    softplatform::ResetHooks();
    // Platform failures pass through.
    FailCall("Blt", DDERR_SURFACEBUSY);
    EXPECT_EQ(w.Blt(&target, src.get(), nullptr, 0, nullptr, nullptr, nullptr), DDERR_SURFACEBUSY);
    FailCall("BltFast", DDERR_WASSTILLDRAWING);
    EXPECT_EQ(w.BltFast(0, 0, src.get(), nullptr, 0, nullptr, nullptr), DDERR_WASSTILLDRAWING);
}

TEST_F(SurfaceOpsFaults, MakeMaskHandsOutOneReferenceAndCallsAsDescribed) {
    auto s = CreateSurface(6, 4, Fmt::RGB565);
    vxtest::SetSourceColorKey(s.get(), 0xF81F);
    CSurfaceWrapper w(s.get());
    const int before = NewObjects();
    softplatform::ClearCallLog();
    IDirectDrawSurface2* mask = nullptr;
    ASSERT_EQ(w.MakeMask(&mask, 2, 0, 255), S_OK);
    ASSERT_NE(mask, nullptr);
    // One reference means that the interfaces used on the way to the mask were released, and the
    // caller's single Release destroys it.
    EXPECT_EQ(softplatform::RefCount(mask), 1u);
    EXPECT_EQ(NewObjects(), before + 1);
    int creates = 0, fills = 0;
    for (const auto& c : CallLog()) {
        if (c.name == "CreateSurface") {
            ++creates;
            EXPECT_EQ(c.flags, 0x1007u);
        }
        // Only blits onto the mask count as fills, so the log entry's object is compared as well
        // as its name.
        if (c.name == "Blt" && c.object == mask) {
            ++fills;
            EXPECT_EQ(c.flags, 0x1000400u);
            EXPECT_FALSE(c.has_rect);  // keyed: only the border fill
        }
        if (c.name == "GetColorKey") {
            EXPECT_EQ(c.flags, 8u);
        }
    }
    EXPECT_EQ(creates, 1);
    EXPECT_EQ(fills, 1);
    mask->Release();
    EXPECT_EQ(NewObjects(), before);
}

TEST_F(SurfaceOpsFaults, MakeMaskRetriesABusySurface) {
    auto s = CreateSurface(3, 2, Fmt::RGB32);
    SetPixelValue(s.get(), 1, 0, 0x00FF00FF);
    vxtest::SetSourceColorKey(s.get(), 0x00FF00FF);
    CSurfaceWrapper w(s.get());
    // Both codes are retried here, unlike in MatchColor, which gives up at once on
    // DDERR_SURFACEBUSY.
    for (HRESULT busy : {DDERR_SURFACEBUSY, DDERR_WASSTILLDRAWING}) {
        softplatform::ResetHooks();
        FailCall("Lock", busy, 2);
        IDirectDrawSurface2* mask = nullptr;
        ASSERT_EQ(w.MakeMask(&mask, 0, 1, 2), S_OK);
        EXPECT_EQ(Count("Lock"), 4);  // two refusals, the surface, the mask
        // Pixel (1, 0) holds the key and becomes the second value, 1; pixel (0, 0) is still 0, not
        // the key, and becomes the third, 2.
        EXPECT_EQ(GetPixelValue(mask, 0, 0), 2u);
        EXPECT_EQ(GetPixelValue(mask, 1, 0), 1u);
        mask->Release();
    }
}

// One refused call on the way to a mask. skip selects which call of that name fails, and keyed
// gives the surface a source colour key, as both Lock rows need.
struct MaskFault {
    const char* name;
    const char* call;
    HRESULT code;
    int skip;
    bool keyed;
};

TEST_F(SurfaceOpsFaults, MakeMaskFailuresReleaseEverything) {
    // The rows follow the order in which MakeMask gets its objects. The first QueryInterface is
    // for IDirectDraw2 and the second for the new surface, hence skip 0 and 1; the locks likewise
    // take the surface first and then the mask. One busy answer for the mask is enough to fail, so
    // that lock is not retried.
    const MaskFault faults[] = {
        {"no DirectDraw object", "GetDDInterface", DDERR_INVALIDOBJECT, 0, false},
        {"no IDirectDraw2", "QueryInterface", E_NOINTERFACE, 0, false},
        {"no surface", "CreateSurface", DDERR_OUTOFMEMORY, 0, false},
        {"no IDirectDrawSurface2", "QueryInterface", E_NOINTERFACE, 1, false},
        {"surface cannot be locked", "Lock", DDERR_SURFACELOST, 0, true},
        {"mask cannot be locked", "Lock", DDERR_SURFACEBUSY, 1, true},
    };
    for (const MaskFault& f : faults) {
        SCOPED_TRACE(f.name);
        auto s = CreateSurface(5, 5, Fmt::RGB24);
        if (f.keyed) vxtest::SetSourceColorKey(s.get(), 0x123456);
        // Read before the wrapper exists, so its reference appears as the one extra at the end.
        const ULONG refs = softplatform::RefCount(s.get());
        CSurfaceWrapper w(s.get());
        const int before = NewObjects();
        softplatform::ResetHooks();
        FailCall(f.call, f.code, 1, f.skip);
        // Starts as a non-null pointer that is never followed, so a null afterwards proves that
        // MakeMask cleared it on failure.
        IDirectDrawSurface2* mask = reinterpret_cast<IDirectDrawSurface2*>(&w);
        EXPECT_EQ(w.MakeMask(&mask, 1, 0, 255), E_FAIL);
        EXPECT_EQ(mask, nullptr);
        EXPECT_EQ(NewObjects(), before);
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(softplatform::RefCount(s.get()), refs + 1);  // the wrapper's own
        // Drops a failure the call did not use up, which could otherwise hit the surface created
        // for the next row.
        softplatform::ResetHooks();
    }
}

}  // namespace
