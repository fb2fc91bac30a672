// ShadowBlt with platform calls and the table allocation made to fail: what it returns,
// that nothing changed, that no lock or reference is left, and which calls it made.
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <vellix2/surface_wrapper.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "effects/shadow_blt.h"
#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

// The 16-bit darkening table (65,536 entries of two bytes) is the one nothrow array
// allocation of this size; a test can make it fail. Other allocations go through the
// ordinary operator new[], so sanitizers still pair them with delete[].
namespace {
bool g_fail_table = false;
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (g_fail_table && size == 65536 * 2) return nullptr;
    try {
        return ::operator new[](size);
    } catch (...) {
        return nullptr;
    }
}

namespace {

using vxtest::Fmt;

class ShadowFaults : public ::testing::Test {
protected:
    void SetUp() override {
        vxtest::TestDirectDraw();
        softplatform::ResetHooks();
        objects_before = softplatform::LiveObjectCount();
    }
    void TearDown() override {
        g_fail_table = false;
        softplatform::ResetHooks();
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(softplatform::LiveObjectCount(), objects_before);
    }
    int objects_before = 0;
};

struct Calls {
    std::vector<softplatform::CallRecord> locks, fills;
};

Calls Recorded(IDirectDrawSurface2* s) {
    Calls c;
    for (const auto& call : softplatform::CallLog()) {
        if (call.object != s) continue;
        if (call.name == "Lock") c.locks.push_back(call);
        if (call.name == "Blt") c.fills.push_back(call);
    }
    return c;
}

TEST_F(ShadowFaults, LockFailureChangesNothing) {
    struct Case {
        Fmt fmt;
        short strength;
    };
    for (Case c : {Case{Fmt::P8, 50}, Case{Fmt::RGB555, 50}, Case{Fmt::RGB565, 0},
                   Case{Fmt::RGB565, 50}, Case{Fmt::RGB24, 50}, Case{Fmt::RGB32, 99}}) {
        SCOPED_TRACE(testing::Message() << vxtest::FormatName(c.fmt) << " " << c.strength);
        auto s = vxtest::CreateSurface(9, 6, c.fmt);
        vxtest::FillRandom(s.get(), 4);
        const auto before = vxtest::Snapshot(s.get());
        const ULONG refs = softplatform::RefCount(s.get());
        {
            CSurfaceWrapper w(s.get());
            softplatform::FailCall("Lock", DDERR_SURFACELOST);
            EXPECT_EQ(w.ShadowBlt(nullptr, c.strength, nullptr), E_FAIL);  // not the lock's code
            EXPECT_FALSE(softplatform::IsLocked(s.get()));
        }
        EXPECT_EQ(softplatform::RefCount(s.get()), refs);
        EXPECT_EQ(vxtest::Snapshot(s.get()), before);
        softplatform::ResetHooks();
    }
}

// The clipped area is locked once with DDLOCK_WAIT and unlocked.
TEST_F(ShadowFaults, LocksTheClippedAreaOnly) {
    for (Fmt f : {Fmt::P8, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32}) {
        SCOPED_TRACE(vxtest::FormatName(f));
        auto s = vxtest::CreateSurface(20, 10, f);
        CSurfaceWrapper w(s.get());
        RECT area{-4, 3, 15, 30}, clip{2, 0, 12, 8};
        softplatform::ClearCallLog();
        ASSERT_EQ(w.ShadowBlt(&area, 60, &clip), S_OK);
        const Calls c = Recorded(s.get());
        ASSERT_EQ(c.locks.size(), 1u);
        EXPECT_TRUE(c.locks[0].has_rect);
        const RECT want{2, 3, 12, 8};
        EXPECT_TRUE(EqualRect(&c.locks[0].rect, &want));
        EXPECT_EQ(c.locks[0].flags, static_cast<DWORD>(DDLOCK_WAIT));
        EXPECT_TRUE(c.fills.empty());
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
    }
}

// Full strength (and 76 or more at 8 bits) fills the clipped area through the platform
// without locking; the fill's failure is not reported.
TEST_F(ShadowFaults, FillsThroughTheColourFillBlit) {
    struct Case {
        Fmt fmt;
        short strength;
        HRESULT fill_result;
    };
    for (Case c : {Case{Fmt::RGB565, 100, DD_OK}, Case{Fmt::RGB32, 300, DDERR_SURFACELOST},
                   Case{Fmt::P8, 76, DD_OK}, Case{Fmt::P8, 100, DDERR_GENERIC}}) {
        SCOPED_TRACE(testing::Message() << vxtest::FormatName(c.fmt) << " " << c.strength);
        auto s = vxtest::CreateSurface(20, 10, c.fmt);
        vxtest::FillRandom(s.get(), 8);
        const auto before = vxtest::Snapshot(s.get());
        CSurfaceWrapper w(s.get());
        RECT area{5, -2, 40, 4};
        softplatform::ClearCallLog();
        if (c.fill_result != DD_OK) softplatform::FailCall("Blt", c.fill_result);
        ASSERT_EQ(w.ShadowBlt(&area, c.strength, nullptr), S_OK);
        const Calls calls = Recorded(s.get());
        EXPECT_TRUE(calls.locks.empty());
        ASSERT_EQ(calls.fills.size(), 1u);
        const RECT want{5, 0, 20, 4};
        EXPECT_TRUE(EqualRect(&calls.fills[0].rect, &want));
        EXPECT_EQ(calls.fills[0].flags, static_cast<DWORD>(DDBLT_COLORFILL | DDBLT_WAIT));
        if (c.fill_result != DD_OK) {
            EXPECT_EQ(vxtest::Snapshot(s.get()), before);
        }
    }
}

// Cases that change nothing make no platform call on the surface at all.
TEST_F(ShadowFaults, NothingToDoTouchesNothing) {
    auto p8 = vxtest::CreateSurface(8, 8, Fmt::P8);
    auto unpacked = vxtest::CreateSurfaceWithMasks(8, 8, 16, 0xF000, 0x0F00, 0x00F0);
    auto twelve = vxtest::CreateSurfaceWithMasks(8, 8, 12, 0xF00, 0x0F0, 0x00F);
    struct Case {
        IDirectDrawSurface2* s;
        short strength;
        HRESULT result;
    };
    for (Case c : {Case{p8.get(), 25, S_OK}, Case{p8.get(), -5, S_OK},
                   Case{unpacked.get(), 50, E_FAIL}, Case{twelve.get(), 99, S_OK}}) {
        SCOPED_TRACE(c.strength);
        CSurfaceWrapper w(c.s);
        softplatform::ClearCallLog();
        EXPECT_EQ(w.ShadowBlt(nullptr, c.strength, nullptr), c.result);
        const Calls calls = Recorded(c.s);
        EXPECT_TRUE(calls.locks.empty());
        EXPECT_TRUE(calls.fills.empty());
    }
}

// The table cannot be allocated: the lock is released and E_OUTOFMEMORY reported.
TEST_F(ShadowFaults, TableAllocationFailure) {
    for (Fmt f : {Fmt::RGB565, Fmt::RGB555}) {
        SCOPED_TRACE(vxtest::FormatName(f));
        auto s = vxtest::CreateSurface(9, 6, f);
        vxtest::FillRandom(s.get(), 6);
        const auto before = vxtest::Snapshot(s.get());
        const RECT area{1, 1, 8, 5};
        g_fail_table = true;
        EXPECT_EQ(vellix2::ShadowKernel16(s.get(), &area, 40, false), E_OUTOFMEMORY);
        g_fail_table = false;
        EXPECT_FALSE(softplatform::IsLocked(s.get()));
        EXPECT_EQ(vxtest::Snapshot(s.get()), before);
        // And the same call with the table available darkens.
        EXPECT_EQ(vellix2::ShadowKernel16(s.get(), &area, 40, false), S_OK);
        EXPECT_NE(vxtest::Snapshot(s.get()), before);
    }
}

}  // namespace
