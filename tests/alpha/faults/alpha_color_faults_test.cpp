// BltAlphaColor under injected failures: lock failures, an allocation that fails, the
// locks it takes and releases, and the references it leaves.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>
#include <softplatform/hooks.h>

#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {
// Armed by a test: the next nothrow array allocation fails.
std::atomic<bool> g_fail_next_nothrow_array{false};
}  // namespace

// Replaces the nothrow array form of new for the whole test program. The exchange reads and clears
// the flag in one step, so one armed failure hits one allocation and later ones go through.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_fail_next_nothrow_array.exchange(false)) return nullptr;
    try {
        // Going through the throwing form keeps the memory matched with the ordinary delete[]; the
        // catch turns its exception into the null that nothrow callers expect.
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

using softplatform::CallLog;
using softplatform::FailCall;
using vxtest::CreateSurface;
using vxtest::Fmt;

namespace {

// SetUp records the starting state and TearDown compares against it, so each test also checks that
// no lock, reference or object is left behind, on failing paths too.
class AlphaColorFaults : public testing::Test {
protected:
    void SetUp() override {
        vxtest::TestDirectDraw();
        dest = CreateSurface(16, 8, Fmt::RGB32);
        alpha = CreateSurface(8, 8, Fmt::P8);
        vxtest::FillRandom(dest.get(), 1);
        vxtest::FillRandom(alpha.get(), 2);
        before = vxtest::Snapshot(dest.get());
        alpha_refs = softplatform::RefCount(alpha.get());
        live = softplatform::LiveObjectCount();
        // Comes last so that calls made while preparing the surfaces are not in the log the tests
        // count.
        softplatform::ResetHooks();
    }
    void TearDown() override {
        // Drops failures still pending before the checks. The fixture's surfaces are still alive
        // here and belong to the live count, while surfaces local to a test body are already gone.
        softplatform::ResetHooks();
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(softplatform::RefCount(alpha.get()), alpha_refs);
        EXPECT_EQ(softplatform::LiveObjectCount(), live);
    }
    // Counts calls since the log was last cleared, refused ones included.
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : CallLog())
            if (c.name == name) ++n;
        return n;
    }

    vxtest::SurfacePtr dest, alpha;
    std::vector<std::uint8_t> before;
    ULONG alpha_refs = 0;
    int live = 0;
};

// The 8 x 8 plane placed at (10, 2) would reach (18, 10); the 16 x 8 destination cuts that to (16,
// 8), which is the rectangle locked.
TEST_F(AlphaColorFaults, LocksTheClippedDestinationAndTheWholePlane) {
    CSurfaceWrapper w(dest.get());
    softplatform::ClearCallLog();
    ASSERT_EQ(w.BltAlphaColor(10, 2, 0xFFFFFF, alpha.get(), nullptr, nullptr, nullptr), S_OK);
    std::vector<const softplatform::CallRecord*> locks;
    for (const auto& c : CallLog())
        if (c.name == "Lock" || c.name == "Unlock") locks.push_back(&c);
    // Must be an ASSERT, since the checks below index four entries.
    ASSERT_EQ(locks.size(), 4u);
    EXPECT_EQ(locks[0]->name, "Lock");
    EXPECT_EQ(locks[0]->object, dest.get());
    EXPECT_TRUE(locks[0]->has_rect);
    EXPECT_EQ(locks[0]->rect.left, 10);
    EXPECT_EQ(locks[0]->rect.top, 2);
    EXPECT_EQ(locks[0]->rect.right, 16);
    EXPECT_EQ(locks[0]->rect.bottom, 8);
    EXPECT_EQ(locks[0]->flags, static_cast<DWORD>(DDLOCK_WAIT));
    EXPECT_EQ(locks[1]->name, "Lock");
    EXPECT_EQ(locks[1]->object, alpha.get());
    EXPECT_FALSE(locks[1]->has_rect);
    EXPECT_EQ(locks[1]->flags, static_cast<DWORD>(DDLOCK_WAIT));
    EXPECT_EQ(locks[2]->name, "Unlock");
    EXPECT_EQ(locks[2]->object, dest.get());
    EXPECT_EQ(locks[3]->name, "Unlock");
    EXPECT_EQ(locks[3]->object, alpha.get());
}

TEST_F(AlphaColorFaults, DestinationLockFailureGivesEFail) {
    CSurfaceWrapper w(dest.get());
    // Even DDERR_WASSTILLDRAWING ends the blit at its first Lock: no retry, and the plane is not
    // tried.
    for (HRESULT code : {DDERR_SURFACELOST, DDERR_WASSTILLDRAWING, E_OUTOFMEMORY}) {
        softplatform::ResetHooks();
        FailCall("Lock", code);
        EXPECT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), nullptr, nullptr, nullptr), E_FAIL);
        EXPECT_EQ(Count("Lock"), 1);
        EXPECT_EQ(Count("Unlock"), 0);
    }
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
}

TEST_F(AlphaColorFaults, AlphaLockFailureUnlocksTheDestination) {
    CSurfaceWrapper w(dest.get());
    // One failure after one call let through: the destination locks, then the plane is refused.
    FailCall("Lock", DDERR_SURFACEBUSY, 1, 1);
    EXPECT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), nullptr, nullptr, nullptr), E_FAIL);
    EXPECT_EQ(Count("Unlock"), 1);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
}

TEST_F(AlphaColorFaults, RowThatCannotBeAllocatedLocksNothing) {
    CSurfaceWrapper w(dest.get());
    g_fail_next_nothrow_array = true;
    EXPECT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), nullptr, nullptr, nullptr),
              E_OUTOFMEMORY);
    // Disarms the flag in case the blit never used it, so that it cannot fail an allocation in a
    // later test.
    g_fail_next_nothrow_array = false;
    // The row is allocated before either surface is locked, so this failure has nothing to unlock.
    EXPECT_EQ(Count("Lock"), 0);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
}

TEST_F(AlphaColorFaults, ClipFailureReturnsItsResult) {
    CSurfaceWrapper w(dest.get());
    FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
    // A marker value: finding it afterwards shows the failed clip did not write the rectangle.
    RECT out = {-7, -7, -7, -7};
    EXPECT_EQ(w.BltAlphaColor(0, 0, 0xFFFFFF, alpha.get(), nullptr, nullptr, &out), E_FAIL);
    EXPECT_EQ(out.left, -7);
    EXPECT_EQ(Count("Lock"), 0);
}

// A palettised destination matches its colour through GDI and a lock of its own, all
// finished before the blit's locks.
TEST_F(AlphaColorFaults, PalettisedMatchRetriesThenBlends) {
    auto p8 = CreateSurface(4, 4, Fmt::P8);
    CSurfaceWrapper w(p8.get());
    auto plane = CreateSurface(4, 4, Fmt::P8);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) vxtest::SetPixelValue(plane.get(), x, y, 255);
    softplatform::ClearCallLog();
    // Unlike the blit's own locks, the colour match tries again when the surface is busy, so three
    // refusals still end in S_OK.
    FailCall("Lock", DDERR_WASSTILLDRAWING, 3);
    ASSERT_EQ(w.BltAlphaColor(0, 0, RGB(50, 205, 94), plane.get(), nullptr, nullptr, nullptr),
              S_OK);
    // Three refusals, the match's two (the pixel saved, the index read), the
    // destination, the plane.
    EXPECT_EQ(Count("Lock"), 7);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(vxtest::GetPixelValue(p8.get(), x, y), 50u);
    // The device context used for matching must be released despite the refused locks.
    EXPECT_EQ(softplatform::OpenDCCount(), 0);
}

}  // namespace
