// Textured and rotated blits under injected platform failures: which calls are made, in
// which order and with which flags, every failure's result, and no surface left locked.
#include <gtest/gtest.h>

#include <softplatform/hooks.h>
#include <vellix2/textured_blit.h>

#include <functional>
#include <string>
#include <vector>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {

using vxtest::Fmt;
using vxtest::SurfacePtr;

// Runs each blit against a platform that logs its calls and can be told to fail a chosen one, then
// checks the log, the result and the pixels. The fixture supplies a source and a destination and
// clears the hooks around each test; SurfaceCalls reduces the log to the entries that matter here.
// Every test clears the log or hooks before the blit it measures, because the assertions count
// entries exactly. A final check for locked surfaces applies to all of them.
struct Call {
    std::string name;
    const void* object;
    DWORD flags;
    bool has_rect;
};

// The Lock, Unlock and GetColorKey calls logged since the last reset.
std::vector<Call> SurfaceCalls() {
    // The entries are copied, so clearing the log later leaves the returned list intact.
    std::vector<Call> out;
    for (const auto& r : softplatform::CallLog())
        if (r.name == "Lock" || r.name == "Unlock" || r.name == "GetColorKey")
            out.push_back({r.name, r.object, r.flags, r.has_rect});
    return out;
}

class TexturedBlitFaults : public ::testing::Test {
protected:
    void SetUp() override {
        src = vxtest::CreateSurface(8, 8, Fmt::RGB565);
        dst = vxtest::CreateSurface(16, 16, Fmt::RGB565);
        vxtest::FillRandom(src.get(), 1);
        vxtest::FillRandom(dst.get(), 2);
        // Done last, so that creating and filling the surfaces leaves nothing in the log.
        softplatform::ResetHooks();
    }
    void TearDown() override {
        // Drops any failure still armed before the next test. The surfaces are fixture members and
        // still exist here, so a lock left behind can be counted.
        softplatform::ResetHooks();
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
    }
    SurfacePtr src, dst;
    // Corners run clockwise on screen from the top left, slightly skewed and wholly inside the 16
    // by 16 destination.
    POINT quad[4] = {{1, 1}, {12, 2}, {11, 13}, {0, 12}};

    // The four textured blits on (dst, src), with the destination and source given.
    std::vector<
        std::pair<const char*, std::function<HRESULT(IDirectDrawSurface2*, IDirectDrawSurface2*)>>>
    Blits() {
        // The lambdas keep this pointer into the fixture, so they may be called only while the
        // fixture lives.
        POINT* q = quad;
        return {
            {"BltTex", [q](auto* d, auto* s) { return BltTex(d, q, nullptr, s, nullptr); }},
            {"BltTexTrans",
             [q](auto* d, auto* s) { return BltTexTrans(d, q, nullptr, s, nullptr, 5); }},
            {"BltTexTri",
             [q](auto* d, auto* s) { return BltTexTri(d, q, nullptr, s, nullptr, true); }},
            {"BltTexTriTrans",
             [q](auto* d, auto* s) { return BltTexTriTrans(d, q, nullptr, s, nullptr, false, 5); }},
        };
    }
};

TEST_F(TexturedBlitFaults, SourceLockedReadOnlyFirstAndUnlockedFirst) {
    for (auto& [name, blit] : Blits()) {
        // Cleared for each blit, so the four entries expected below belong to one call alone.
        softplatform::ClearCallLog();
        ASSERT_EQ(blit(dst.get(), src.get()), S_OK) << name;
        std::vector<Call> calls = SurfaceCalls();
        // Must stop the test on a mismatch, since the lines below index the list.
        ASSERT_EQ(calls.size(), 4u) << name;
        EXPECT_EQ(calls[0].name, "Lock");
        EXPECT_EQ(calls[0].object, src.get());
        // Compared for equality, so an additional flag fails the test just as a missing one does.
        EXPECT_EQ(calls[0].flags, DWORD(DDLOCK_WAIT | DDLOCK_READONLY));
        EXPECT_FALSE(calls[0].has_rect);
        EXPECT_EQ(calls[1].name, "Lock");
        EXPECT_EQ(calls[1].object, dst.get());
        EXPECT_EQ(calls[1].flags, DWORD(DDLOCK_WAIT));
        EXPECT_FALSE(calls[1].has_rect);
        EXPECT_EQ(calls[2].name, "Unlock");
        EXPECT_EQ(calls[2].object, src.get());
        EXPECT_EQ(calls[3].name, "Unlock");
        EXPECT_EQ(calls[3].object, dst.get());
    }
}

// Passes one surface as both arguments. A second lock of the same whole surface would be refused
// as busy, so the log must show one pair, two entries instead of four.
TEST_F(TexturedBlitFaults, DestinationEqualToSourceIsLockedOnce) {
    for (auto& [name, blit] : Blits()) {
        softplatform::ClearCallLog();
        ASSERT_EQ(blit(dst.get(), dst.get()), S_OK) << name;
        std::vector<Call> calls = SurfaceCalls();
        ASSERT_EQ(calls.size(), 2u) << name;
        EXPECT_EQ(calls[0].name, "Lock");
        EXPECT_EQ(calls[0].flags, DWORD(DDLOCK_WAIT | DDLOCK_READONLY));
        EXPECT_EQ(calls[1].name, "Unlock");
        EXPECT_EQ(calls[1].object, dst.get());
    }
}

TEST_F(TexturedBlitFaults, LockFailuresAreReturnedWithNothingDrawnOrLocked) {
    for (auto& [name, blit] : Blits()) {
        for (int skip : {0, 1}) {  // the source's lock, then the destination's
            // Each position gets its own code, which shows that the blit returns the platform's
            // result and not a fixed one.
            const HRESULT code = skip ? DDERR_SURFACELOST : DDERR_SURFACEBUSY;
            // Taken before the failure is armed and compared after the reset, so the injected
            // failure can strike only the blit.
            auto before = vxtest::Snapshot(dst.get());
            softplatform::ResetHooks();
            // The last argument lets that many locks through first. With 0 the log holds the
            // failed lock alone, as failed calls are logged too; with 1 it holds two locks and the
            // source's unlock, three entries.
            softplatform::FailCall("Lock", code, 1, skip);
            EXPECT_EQ(blit(dst.get(), src.get()), code) << name << " skip " << skip;
            std::vector<Call> calls = SurfaceCalls();
            // The source lock fails: nothing else is called. The destination lock fails:
            // the source is unlocked.
            ASSERT_EQ(calls.size(), skip ? 3u : 1u) << name;
            if (skip) {
                EXPECT_EQ(calls[2].name, "Unlock");
                EXPECT_EQ(calls[2].object, src.get());
            }
            EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
            softplatform::ResetHooks();
            EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
        }
    }
}

TEST_F(TexturedBlitFaults, RefusedRequestsUnlockBothSurfaces) {
    // Left equals right, so the rectangle is 0 wide although it is 4 high.
    RECT bad = {2, 2, 2, 6};
    SurfacePtr dst32 = vxtest::CreateSurface(16, 16, Fmt::RGB32);
    softplatform::ResetHooks();
    // One case has an empty source rectangle, the other a 32-bit destination for a 16-bit source.
    // Both are refused after locking, hence two locks and two unlocks in the log.
    const std::pair<IDirectDrawSurface2*, RECT*> cases[] = {{dst.get(), &bad},
                                                            {dst32.get(), nullptr}};
    for (auto [d, sr] : cases) {
        softplatform::ClearCallLog();
        EXPECT_EQ(BltTex(d, quad, nullptr, src.get(), sr), E_INVALIDARG);
        std::vector<Call> calls = SurfaceCalls();
        ASSERT_EQ(calls.size(), 4u);
        EXPECT_EQ(calls[2].name, "Unlock");
        EXPECT_EQ(calls[3].name, "Unlock");
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
    }
}

TEST_F(TexturedBlitFaults, RotateQueriesTheSourceKeyAndPassesLockFailuresOn) {
    RECT rect = {2, 2, 10, 10};
    POINT centre = {6, 6};
    vxtest::SetSourceColorKey(src.get(), 0x1234);
    softplatform::ResetHooks();
    ASSERT_EQ(BltRotate(dst.get(), &rect, 0.4, &centre, src.get(), nullptr, nullptr), S_OK);
    std::vector<Call> calls = SurfaceCalls();
    // One key query plus a lock and an unlock for each of the two surfaces.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].name, "GetColorKey");
    EXPECT_EQ(calls[0].object, src.get());
    EXPECT_EQ(calls[0].flags, DWORD(DDCKEY_SRCBLT));

    // Lets one lock succeed and fails the next, so the blit has a surface to unlock before it
    // returns the error.
    softplatform::FailCall("Lock", DDERR_SURFACEBUSY, 1, 1);
    EXPECT_EQ(BltRotate(dst.get(), &rect, 0.4, &centre, src.get(), nullptr, nullptr),
              DDERR_SURFACEBUSY);
    EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
}

TEST_F(TexturedBlitFaults, FailedKeyQuerySelectsTheOpaquePath) {
    // Every texel equals the key: keyed, nothing would be drawn; opaque, all is.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) vxtest::SetPixelValue(src.get(), x, y, 0x1234);
    vxtest::SetSourceColorKey(src.get(), 0x1234);
    RECT rect = {0, 0, 8, 8};
    // The middle of the 8 by 8 rectangle. With an angle of 0 and a source of the same size, the
    // blit is a plain unturned copy.
    POINT centre = {4, 4};
    auto before = vxtest::Snapshot(dst.get());
    softplatform::ResetHooks();
    ASSERT_EQ(BltRotate(dst.get(), &rect, 0.0, &centre, src.get(), nullptr, nullptr), S_OK);
    // The key query works here, so every texel is skipped. This shows that the later change comes
    // from the failed query.
    EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
    softplatform::FailCall("GetColorKey", DDERR_GENERIC);
    ASSERT_EQ(BltRotate(dst.get(), &rect, 0.0, &centre, src.get(), nullptr, nullptr), S_OK);
    // Pixel (3, 3) lies inside the rectangle and now holds the key value itself, which only an
    // opaque blit would write.
    EXPECT_EQ(vxtest::GetPixelValue(dst.get(), 3, 3), 0x1234u);
}

}  // namespace
