// The wrapper core and ClipRects with platform calls made to fail, and the references
// and locks they leave behind.
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <vellix2/surface_wrapper.h>

#include <cstring>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {

using vxtest::Fmt;

// Demands that each test end with the object count it began with. Surfaces and wrappers local to a
// test are destroyed before TearDown runs, so a difference means a leaked or over-released
// reference. The shared DirectDraw object outlives the tests and is therefore created ahead of the
// count.
class WrapperFaults : public ::testing::Test {
protected:
    void SetUp() override {
        vxtest::TestDirectDraw();
        softplatform::ResetHooks();
        objects_before = softplatform::LiveObjectCount();
    }
    void TearDown() override {
        softplatform::ResetHooks();
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(softplatform::LiveObjectCount(), objects_before);
    }
    int objects_before = 0;
};

class ClipProbe : public CSurfaceWrapper {
public:
    using CSurfaceWrapper::ClipRects;
    using CSurfaceWrapper::CSurfaceWrapper;
};

TEST_F(WrapperFaults, ReferenceHeldForTheWrappersLifetime) {
    auto s = vxtest::CreateSurface(4, 4, Fmt::RGB32);
    const ULONG before = softplatform::RefCount(s.get());
    {
        CSurfaceWrapper w(s.get());
        EXPECT_EQ(softplatform::RefCount(s.get()), before + 1);
        EXPECT_EQ(w.GetSurface(), s.get());
        EXPECT_EQ(softplatform::RefCount(s.get()), before + 1);  // GetSurface adds none
        w.Release();
        EXPECT_EQ(softplatform::RefCount(s.get()), before);
        // A second Release must do nothing. Dropping another reference here would take away the
        // one that s owns.
        w.Release();
        EXPECT_EQ(softplatform::RefCount(s.get()), before);
    }
    EXPECT_EQ(softplatform::RefCount(s.get()), before);  // the destructor drops nothing more
    { CSurfaceWrapper w(s.get()); }
    EXPECT_EQ(softplatform::RefCount(s.get()), before);
}

TEST_F(WrapperFaults, UnreadableDescriptionReadsAsZero) {
    auto s = vxtest::CreateSurface(8, 8, Fmt::RGB32);
    auto src = vxtest::CreateSurface(4, 4, Fmt::RGB32);
    vxtest::FillRandom(s.get(), 3);
    const auto pixels = vxtest::Snapshot(s.get());
    // Armed before construction, because the constructor is what reads the description. It reports
    // no error: a failed read shows up as a size, bit count and masks of 0.
    softplatform::FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
    ClipProbe w(s.get());
    EXPECT_EQ(w.GetWidth(), 0);
    EXPECT_EQ(w.GetHeight(), 0);
    EXPECT_EQ(w.GetRGBBitCount(), 0);
    EXPECT_EQ(w.GetRBitMask(), 0u);
    // Nothing is left to draw, and no kernel matches.
    RECT d, r;
    ASSERT_EQ(w.ClipRects(d, r, 0, 0, src.get(), nullptr, nullptr), S_OK);
    EXPECT_TRUE(IsRectEmpty(&r));
    // Succeeds even though there is nothing to draw; the snapshot comparison confirms that no
    // pixel changed.
    EXPECT_EQ(w.ShadowBlt(nullptr, 50, nullptr), S_OK);
    EXPECT_EQ(vxtest::Snapshot(s.get()), pixels);
}

TEST_F(WrapperFaults, LockAndUnlockPassPlatformCodesThrough) {
    auto s = vxtest::CreateSurface(8, 8, Fmt::RGB565);
    CSurfaceWrapper w(s.get());
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    // Each code is armed for one call, so a wrapper that retried would return success. Getting the
    // code back shows that even DDERR_WASSTILLDRAWING is left to the caller.
    for (HRESULT code : {DDERR_WASSTILLDRAWING, DDERR_SURFACELOST, DDERR_SURFACEBUSY}) {
        softplatform::FailCall("Lock", code);
        EXPECT_EQ(w.Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), code);
        EXPECT_FALSE(softplatform::IsLocked(s.get()));
    }
    // Flags pass unchanged: no retry and nothing added.
    softplatform::ClearCallLog();
    ASSERT_EQ(w.Lock(nullptr, &desc, DDLOCK_READONLY, nullptr), DD_OK);
    // The failed Unlock leaves the surface locked, which is why the second call succeeds and is
    // needed to release it.
    softplatform::FailCall("Unlock", DDERR_NOTLOCKED);
    EXPECT_EQ(w.Unlock(desc.lpSurface), DDERR_NOTLOCKED);
    EXPECT_EQ(w.Unlock(desc.lpSurface), DD_OK);
    int locks = 0;
    for (const auto& call : softplatform::CallLog())
        if (call.name == "Lock") {
            ++locks;
            EXPECT_EQ(call.flags, static_cast<DWORD>(DDLOCK_READONLY));
        }
    EXPECT_EQ(locks, 1);
}

TEST_F(WrapperFaults, GetDirectDrawReleasesWhatItObtained) {
    auto s = vxtest::CreateSurface(4, 4, Fmt::RGB32);
    CSurfaceWrapper w(s.get());
    IDirectDraw2* owner = vxtest::TestDirectDraw();
    const ULONG before = softplatform::RefCount(owner);

    // Starts out non-null so that the null checks prove the output is cleared on failure.
    IDirectDraw2* dd = owner;
    softplatform::FailCall("GetDDInterface", DDERR_GENERIC);
    EXPECT_EQ(w.GetDirectDraw(&dd), E_FAIL);
    EXPECT_EQ(dd, nullptr);

    // Here GetDDInterface has already handed over a reference, so the unchanged count shows it is
    // given back when the second step fails. This step's own code is returned, while a
    // GetDDInterface failure becomes E_FAIL.
    softplatform::FailCall("QueryInterface", E_NOINTERFACE);
    EXPECT_EQ(w.GetDirectDraw(&dd), E_NOINTERFACE);
    EXPECT_EQ(dd, nullptr);
    EXPECT_EQ(softplatform::RefCount(owner), before);

    // On success the caller owns one reference and must release it.
    ASSERT_EQ(w.GetDirectDraw(&dd), S_OK);
    EXPECT_EQ(softplatform::RefCount(owner), before + 1);  // the caller's reference only
    dd->Release();
    EXPECT_EQ(softplatform::RefCount(owner), before);
}

TEST_F(WrapperFaults, ClipRectsWithUnreadableSource) {
    auto dest = vxtest::CreateSurface(64, 64, Fmt::RGB32);
    auto src = vxtest::CreateSurface(8, 8, Fmt::RGB32);
    ClipProbe w(dest.get());
    RECT d{1, 2, 3, 4}, s{5, 6, 7, 8};
    // Armed after the wrapper is built, or its constructor would use up the failure and the source
    // would be read normally.
    softplatform::FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
    EXPECT_EQ(w.ClipRects(d, s, 0, 0, src.get(), nullptr, nullptr), E_FAIL);
    const RECT d0{1, 2, 3, 4}, s0{5, 6, 7, 8};
    EXPECT_TRUE(EqualRect(&d, &d0));
    EXPECT_TRUE(EqualRect(&s, &s0));
    // One description read per call.
    softplatform::ClearCallLog();
    ASSERT_EQ(w.ClipRects(d, s, 0, 0, src.get(), nullptr, nullptr), S_OK);
    int reads = 0;
    // Adds 1 for each matching entry, as the comparison yields 0 or 1.
    for (const auto& call : softplatform::CallLog()) reads += call.name == "GetSurfaceDesc";
    EXPECT_EQ(reads, 1);
}

}  // namespace
