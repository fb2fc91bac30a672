// BltAlphaPlane with injected platform failures: lock order, rectangles and flags, each
// failing lock's code passed through with every earlier lock released, and the formats
// and sizes the software platform can describe that must be refused.
#include <gtest/gtest.h>

#include <softplatform/hooks.h>
#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {

using Bytes = std::vector<std::uint8_t>;
using vxtest::Fmt;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class BltAlphaPlaneFaults : public ::testing::Test {
protected:
    void SetUp() override {
        softplatform::ResetHooks();
        vxtest::FillRandom(dest.get(), 1);
        vxtest::FillRandom(src.get(), 2);
        vxtest::FillRandom(alpha.get(), 3);
    }
    void TearDown() override { softplatform::ResetHooks(); }

    // A 17 × 11 source at (-4, -3): clipped source (4, 3, 17, 11), 13 pixels wide.
    HRESULT Blit(IDirectDrawSurface2* alpha_plane, RECT* out = nullptr) {
        CSurfaceWrapper wrapper(dest.get());
        softplatform::ClearCallLog();
        return wrapper.BltAlphaPlane(-4, -3, src.get(), nullptr, alpha_plane, nullptr, out);
    }
    std::vector<softplatform::CallRecord> LocksAndUnlocks() const {
        std::vector<softplatform::CallRecord> out;
        for (const auto& r : softplatform::CallLog())
            if (r.name == "Lock" || r.name == "Unlock") out.push_back(r);
        return out;
    }

    vxtest::SurfacePtr dest = vxtest::CreateSurface(40, 30, Fmt::RGB32);
    vxtest::SurfacePtr src = vxtest::CreateSurface(17, 11, Fmt::RGB32);
    vxtest::SurfacePtr alpha = vxtest::CreateSurface(17, 11, Fmt::P8);
};

// Source on the clipped rectangle read-only, the whole destination for writing, the
// alpha plane on the clipped rectangle read-only; unlocked in reverse order. Both paths.
TEST_F(BltAlphaPlaneFaults, LockOrderRectanglesAndFlags) {
    for (bool narrow : {false, true}) {
        CSurfaceWrapper wrapper(dest.get());
        softplatform::ClearCallLog();
        RECT requested = {0, 0, narrow ? 3 : 17, 11};
        ASSERT_EQ(
            wrapper.BltAlphaPlane(-1, 0, src.get(), &requested, alpha.get(), nullptr, nullptr),
            S_OK);
        const RECT s = {1, 0, narrow ? 3 : 17, 11};
        const auto calls = LocksAndUnlocks();
        ASSERT_EQ(calls.size(), 6u);
        const IDirectDrawSurface2* order[] = {src.get(),   dest.get(), alpha.get(),
                                              alpha.get(), dest.get(), src.get()};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(calls[i].object, order[i]) << i;
            EXPECT_EQ(calls[i].name, i < 3 ? "Lock" : "Unlock") << i;
        }
        EXPECT_TRUE(calls[0].has_rect && SameRect(calls[0].rect, s));
        EXPECT_EQ(calls[0].flags, static_cast<DWORD>(DDLOCK_WAIT | DDLOCK_READONLY));
        EXPECT_FALSE(calls[1].has_rect);
        EXPECT_EQ(calls[1].flags, static_cast<DWORD>(DDLOCK_WAIT));
        EXPECT_TRUE(calls[2].has_rect && SameRect(calls[2].rect, s));
        EXPECT_EQ(calls[2].flags, static_cast<DWORD>(DDLOCK_WAIT | DDLOCK_READONLY));
    }
}

// Each lock failing in turn: its code comes back, what was locked before is unlocked,
// nothing is drawn; the out rectangle was written before the locks.
TEST_F(BltAlphaPlaneFaults, EachLockFailure) {
    const Bytes before = vxtest::Snapshot(dest.get());
    for (int skip = 0; skip < 3; ++skip) {
        softplatform::ResetHooks();
        softplatform::FailCall("Lock", DDERR_SURFACELOST, 1, skip);
        RECT out = {-9, -9, -9, -9};
        EXPECT_EQ(Blit(alpha.get(), &out), DDERR_SURFACELOST) << "lock " << skip;
        const RECT expected_out = {0, 0, 13, 8};
        EXPECT_TRUE(SameRect(out, expected_out));
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0) << "lock " << skip;
        const auto calls = LocksAndUnlocks();
        EXPECT_EQ(calls.size(), static_cast<std::size_t>(2 * skip + 1)) << "lock " << skip;
        softplatform::ResetHooks();
        EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    }
}

// The source's description cannot be read: clipping fails with E_FAIL before any lock,
// and the out rectangle is left alone.
TEST_F(BltAlphaPlaneFaults, ClippingFailure) {
    CSurfaceWrapper wrapper(dest.get());
    softplatform::FailCall("GetSurfaceDesc", DDERR_GENERIC);
    RECT out = {-9, -9, -9, -9};
    EXPECT_EQ(wrapper.BltAlphaPlane(0, 0, src.get(), nullptr, alpha.get(), nullptr, &out), E_FAIL);
    EXPECT_EQ(out.left, -9);
    EXPECT_EQ(out.bottom, -9);
    EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
}

// An alpha plane smaller than the clipped source rectangle: its lock refuses the
// rectangle, that code comes back, the source and destination are unlocked again.
TEST_F(BltAlphaPlaneFaults, AlphaPlaneSmallerThanSourceRectangle) {
    const Bytes before = vxtest::Snapshot(dest.get());
    for (const auto& size : {std::pair<int, int>{16, 11}, {17, 10}, {1, 1}}) {
        auto small = vxtest::CreateSurface(size.first, size.second, Fmt::P8);
        EXPECT_EQ(Blit(small.get()), DDERR_INVALIDPARAMS);
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    }
}

// Source and destination the same surface: the second lock finds it busy; that code
// comes back and the first lock is released.
TEST_F(BltAlphaPlaneFaults, SourceIsDestination) {
    CSurfaceWrapper wrapper(dest.get());
    EXPECT_EQ(wrapper.BltAlphaPlane(5, 5, dest.get(), nullptr, alpha.get(), nullptr, nullptr),
              DDERR_SURFACEBUSY);
    EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
}

// A released wrapper has no surface to lock: E_FAIL, the source unlocked again.
TEST_F(BltAlphaPlaneFaults, ReleasedWrapper) {
    CSurfaceWrapper wrapper(dest.get());
    wrapper.Release();
    EXPECT_EQ(wrapper.BltAlphaPlane(0, 0, src.get(), nullptr, alpha.get(), nullptr, nullptr),
              E_FAIL);
    EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
}

// Formats the platform can describe but the blit cannot use safely or at all.
TEST_F(BltAlphaPlaneFaults, UnusableFormats) {
    const Bytes before = vxtest::Snapshot(dest.get());
    // An alpha plane of fewer than 8 bits per pixel cannot be read a byte per pixel.
    auto alpha4 = vxtest::CreateSurfaceWithMasks(17, 11, 4, 0, 0, 0xF);
    EXPECT_EQ(Blit(alpha4.get()), E_INVALIDARG);
    EXPECT_EQ(vxtest::Snapshot(dest.get()), before);
    EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);

    // Bit counts other than 8, 16, 24 and 32 have no kernel: nothing is drawn.
    for (int x : {0, 10}) {
        auto dest15 = vxtest::CreateSurfaceWithMasks(13, 9, 15, 0x7C00, 0x03E0, 0x001F);
        auto src15 = vxtest::CreateSurfaceWithMasks(13, 9, 15, 0x7C00, 0x03E0, 0x001F);
        vxtest::FillRandom(dest15.get(), 4);
        vxtest::FillRandom(src15.get(), 5);
        const Bytes before15 = vxtest::Snapshot(dest15.get());
        CSurfaceWrapper wrapper(dest15.get());
        EXPECT_EQ(wrapper.BltAlphaPlane(x, 0, src15.get(), nullptr, alpha.get(), nullptr, nullptr),
                  S_OK);
        EXPECT_EQ(vxtest::Snapshot(dest15.get()), before15);
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
    }
}

}  // namespace
