// The wrapper core and ClipRects with platform calls made to fail, and the references
// and locks they leave behind.
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <vellix2/surface_wrapper.h>

#include <cstring>
#include <string>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {

using vxtest::Fmt;

// Every test here is also a leak check: the surfaces and wrappers local to a test body are gone by
// the time TearDown runs, so the count of live objects must be back at its starting value.
class WrapperFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the shared object, which is never released, before the baseline is taken, so it
        // is not counted as a leak.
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

// Makes ClipRects callable from the tests and inherits the constructors, so clipping can be
// checked without drawing.
class ClipProbe : public CSurfaceWrapper {
public:
    using CSurfaceWrapper::ClipRects;
    using CSurfaceWrapper::CSurfaceWrapper;
};

TEST_F(WrapperFaults, ReferenceHeldForTheWrappersLifetime) {
    auto s = vxtest::CreateSurface(4, 4, Fmt::RGB32);
    const ULONG before = softplatform::RefCount(s.get());
    {
        // The inner scope ends the wrapper's life before the last counts, so the destructor is
        // tested after an explicit Release.
        CSurfaceWrapper w(s.get());
        EXPECT_EQ(softplatform::RefCount(s.get()), before + 1);
        EXPECT_EQ(w.GetSurface(), s.get());
        EXPECT_EQ(softplatform::RefCount(s.get()), before + 1);  // GetSurface adds none
        w.Release();
        EXPECT_EQ(softplatform::RefCount(s.get()), before);
        // A second Release must do nothing. If it dropped another reference, it would take the one
        // that s still owns.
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
    // Set after the surfaces and the snapshot are made and just before construction, so that the
    // wrapper's own read of the description uses up the one failure. Later reads, such as that of
    // src, work again.
    softplatform::FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
    ClipProbe w(s.get());
    EXPECT_EQ(w.GetWidth(), 0);
    EXPECT_EQ(w.GetHeight(), 0);
    EXPECT_EQ(w.GetRGBBitCount(), 0);
    EXPECT_EQ(w.GetRBitMask(), 0u);
    // Nothing is left to draw for the blits that need no format.
    RECT d, r;
    // The destination counts as 0 by 0, so clipping leaves nothing. That is a success with an
    // empty source rectangle, not an error, and the two blits below likewise return S_OK without
    // drawing.
    ASSERT_EQ(w.ClipRects(d, r, 0, 0, src.get(), nullptr, nullptr), S_OK);
    EXPECT_TRUE(IsRectEmpty(&r));
    RECT target = {0, 0, 4, 4};
    EXPECT_EQ(w.Blt(&target, src.get(), nullptr, DDBLT_WAIT, nullptr, nullptr, nullptr), S_OK);
    EXPECT_EQ(w.BltFast(0, 0, src.get(), nullptr, DDBLTFAST_WAIT, nullptr, nullptr), S_OK);
    EXPECT_EQ(vxtest::Snapshot(s.get()), pixels);
}

// Every operation that needs the pixel format refuses a wrapper whose description could
// not be read, before any platform call: it once filled with a format of 0 bits (the
// palettised path, which borrowed pixel (0, 0)).
TEST_F(WrapperFaults, UnreadableDescriptionRefusesEveryOperationNeedingTheFormat) {
    // One wrapper operation in a common form: other is a 4 by 4 source of the tested format and
    // plane a 4 by 4 P8 surface. An operation ignores what it does not need, and its lambda
    // captures nothing, so it converts to the plain function pointer.
    struct Op {
        const char* name;
        HRESULT (*run)(CSurfaceWrapper& w, IDirectDrawSurface2* other, IDirectDrawSurface2* plane);
    };
    const Op ops[] = {
        {"FillSurface whole",
         [](CSurfaceWrapper& w, IDirectDrawSurface2*, IDirectDrawSurface2*) {
             return w.FillSurface(0x00123456, nullptr);
         }},
        {"FillSurface rectangle",
         [](CSurfaceWrapper& w, IDirectDrawSurface2*, IDirectDrawSurface2*) {
             RECT r = {1, 1, 3, 3};
             return w.FillSurface(0x00123456, &r);
         }},
        {"MatchColor",
         [](CSurfaceWrapper& w, IDirectDrawSurface2*, IDirectDrawSurface2*) {
             // MatchColor returns a pixel value, not an HRESULT, so its failure value 0 is turned
             // into E_FAIL for the shared check.
             return w.MatchColor(0x00FFFFFF) == 0 ? E_FAIL : S_OK;
         }},
        {"MakeMask",
         [](CSurfaceWrapper& w, IDirectDrawSurface2*, IDirectDrawSurface2*) {
             // The pointer starts non-null and is never followed. If MakeMask left it set, the
             // lambda would report S_OK and the check for E_FAIL would fail.
             IDirectDrawSurface2* mask = reinterpret_cast<IDirectDrawSurface2*>(&w);
             const HRESULT hr = w.MakeMask(&mask, 1, 0, 255);
             return mask ? S_OK : hr;
         }},
        {"BltAlphaConst",
         [](CSurfaceWrapper& w, IDirectDrawSurface2* other, IDirectDrawSurface2*) {
             return w.BltAlphaConst(0, 0, other, nullptr, nullptr, 128, nullptr, nullptr);
         }},
        {"BltAlphaPlane",
         [](CSurfaceWrapper& w, IDirectDrawSurface2* other, IDirectDrawSurface2* plane) {
             return w.BltAlphaPlane(0, 0, other, nullptr, plane, nullptr, nullptr);
         }},
        {"BltAlphaColor",
         [](CSurfaceWrapper& w, IDirectDrawSurface2*, IDirectDrawSurface2* plane) {
             return w.BltAlphaColor(0, 0, 0x00FF00FF, plane, nullptr, nullptr, nullptr);
         }},
        {"BltAlphaPlaneRotate",
         [](CSurfaceWrapper& w, IDirectDrawSurface2* other, IDirectDrawSurface2* plane) {
             RECT r = {0, 0, 4, 4};
             POINT c = {2, 2};
             return w.BltAlphaPlaneRotate(&r, 0.3, &c, other, nullptr, plane, nullptr, nullptr);
         }},
        {"BltAlphaPlaneRotate2",
         [](CSurfaceWrapper& w, IDirectDrawSurface2* other, IDirectDrawSurface2* plane) {
             RECT r = {0, 0, 4, 4};
             POINT c = {2, 2};
             return w.BltAlphaPlaneRotate2(&r, 0.3, &c, other, plane, nullptr);
         }},
        {"ShadowBlt", [](CSurfaceWrapper& w, IDirectDrawSurface2*,
                         IDirectDrawSurface2*) { return w.ShadowBlt(nullptr, 50, nullptr); }},
        {"ShadowBltWithMask",
         [](CSurfaceWrapper& w, IDirectDrawSurface2* other, IDirectDrawSurface2*) {
             return w.ShadowBltWithMask(0, 0, 50, other, nullptr);
         }},
        {"BumpBlt",
         [](CSurfaceWrapper& w, IDirectDrawSurface2*, IDirectDrawSurface2* plane) {
             return w.BumpBlt(0, 0, plane, nullptr, 50, nullptr, nullptr);
         }},
    };
    // The formats cover both ways of matching a colour, through the palette and through the
    // tables; plane stays P8 for all three.
    for (Fmt fmt : {Fmt::P8, Fmt::RGB565, Fmt::RGB32}) {
        auto s = vxtest::CreateSurface(8, 8, fmt);
        auto other = vxtest::CreateSurface(4, 4, fmt);
        auto plane = vxtest::CreateSurface(4, 4, Fmt::P8);
        vxtest::FillRandom(s.get(), 5);
        vxtest::FillRandom(plane.get(), 6);
        // Each key is taken from a pixel of the surface itself, so at least one pixel matches it
        // whatever the random fill produced.
        vxtest::SetSourceColorKey(s.get(), vxtest::GetPixelValue(s.get(), 0, 0));
        vxtest::SetSourceColorKey(other.get(), vxtest::GetPixelValue(other.get(), 1, 1));
        const auto pixels = vxtest::Snapshot(s.get());
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(op.name) + " at " + vxtest::FormatName(fmt));
            // Starts each operation without leftovers from the one before. A new wrapper is then
            // built, whose constructor meets the failure set on the next line.
            softplatform::ResetHooks();
            softplatform::FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
            CSurfaceWrapper w(s.get());
            // Removes the constructor's own calls, so that the log holds just what the operation
            // did.
            softplatform::ClearCallLog();
            EXPECT_EQ(op.run(w, other.get(), plane.get()), E_FAIL);
            // Reference counting is allowed; a Lock, Blt or GetDC would mean that work began
            // before the refusal. The log is read before Snapshot, which locks the surface and
            // would add entries.
            for (const auto& call : softplatform::CallLog())
                EXPECT_TRUE(call.name == "AddRef" || call.name == "Release") << call.name;
            EXPECT_EQ(vxtest::Snapshot(s.get()), pixels);
            EXPECT_EQ(w.GetRGBBitCount(), 0);
        }
    }
}

TEST_F(WrapperFaults, LockAndUnlockPassPlatformCodesThrough) {
    auto s = vxtest::CreateSurface(8, 8, Fmt::RGB565);
    CSurfaceWrapper w(s.get());
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    // The caller passes DDLOCK_WAIT, yet one refusal must come straight back: the wrapper's Lock
    // has no retry loop, unlike the locks inside MakeMask.
    for (HRESULT code : {DDERR_WASSTILLDRAWING, DDERR_SURFACELOST, DDERR_SURFACEBUSY}) {
        softplatform::FailCall("Lock", code);
        EXPECT_EQ(w.Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), code);
        EXPECT_FALSE(softplatform::IsLocked(s.get()));
    }
    // Flags pass unchanged: no retry and nothing added.
    softplatform::ClearCallLog();
    ASSERT_EQ(w.Lock(nullptr, &desc, DDLOCK_READONLY, nullptr), DD_OK);
    // The refused Unlock leaves the lock in place, so the second call has something to release and
    // returns DD_OK. Without it TearDown would find the surface locked.
    softplatform::FailCall("Unlock", DDERR_NOTLOCKED);
    EXPECT_EQ(w.Unlock(desc.lpSurface), DDERR_NOTLOCKED);
    EXPECT_EQ(w.Unlock(desc.lpSurface), DD_OK);
    int locks = 0;
    for (const auto& call : softplatform::CallLog())
        if (call.name == "Lock") {
            ++locks;
            EXPECT_EQ(call.flags, static_cast<DWORD>(DDLOCK_READONLY));
        }
    // The refusals above were cleared from the log, so exactly the one granted lock remains.
    EXPECT_EQ(locks, 1);
}

TEST_F(WrapperFaults, GetDirectDrawReleasesWhatItObtained) {
    auto s = vxtest::CreateSurface(4, 4, Fmt::RGB32);
    CSurfaceWrapper w(s.get());
    IDirectDraw2* owner = vxtest::TestDirectDraw();
    // The count of the shared object is the measure: a reference kept by any path of GetDirectDraw
    // would raise it for good.
    const ULONG before = softplatform::RefCount(owner);

    // Starts non-null, so that the null check below proves the out pointer was cleared.
    IDirectDraw2* dd = owner;
    softplatform::FailCall("GetDDInterface", DDERR_GENERIC);
    // A failing GetDDInterface is reported as E_FAIL whatever its code, here DDERR_GENERIC, while
    // the code of a failing QueryInterface is returned as it is.
    EXPECT_EQ(w.GetDirectDraw(&dd), E_FAIL);
    EXPECT_EQ(dd, nullptr);

    softplatform::FailCall("QueryInterface", E_NOINTERFACE);
    EXPECT_EQ(w.GetDirectDraw(&dd), E_NOINTERFACE);
    EXPECT_EQ(dd, nullptr);
    // GetDDInterface had succeeded by then, so the interface it gave must have been released when
    // the query failed.
    EXPECT_EQ(softplatform::RefCount(owner), before);

    ASSERT_EQ(w.GetDirectDraw(&dd), S_OK);
    EXPECT_EQ(softplatform::RefCount(owner), before + 1);  // the caller's reference only
    dd->Release();
    EXPECT_EQ(softplatform::RefCount(owner), before);
}

TEST_F(WrapperFaults, ClipRectsWithUnreadableSource) {
    auto dest = vxtest::CreateSurface(64, 64, Fmt::RGB32);
    auto src = vxtest::CreateSurface(8, 8, Fmt::RGB32);
    ClipProbe w(dest.get());
    // Eight different values, so that a write to any one side of either rectangle shows in the
    // comparison after the failure.
    RECT d{1, 2, 3, 4}, s{5, 6, 7, 8};
    softplatform::FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
    // An unreadable source is an error, unlike an unreadable destination, which clips to nothing
    // and succeeds.
    EXPECT_EQ(w.ClipRects(d, s, 0, 0, src.get(), nullptr, nullptr), E_FAIL);
    const RECT d0{1, 2, 3, 4}, s0{5, 6, 7, 8};
    EXPECT_TRUE(EqualRect(&d, &d0));
    EXPECT_TRUE(EqualRect(&s, &s0));
    // One description read per call.
    softplatform::ClearCallLog();
    ASSERT_EQ(w.ClipRects(d, s, 0, 0, src.get(), nullptr, nullptr), S_OK);
    int reads = 0;
    // The comparison adds 1 for each matching entry. A single read is enough because the wrapper
    // took its own size when it was built, which leaves only the source to be asked.
    for (const auto& call : softplatform::CallLog()) reads += call.name == "GetSurfaceDesc";
    EXPECT_EQ(reads, 1);
}

}  // namespace
