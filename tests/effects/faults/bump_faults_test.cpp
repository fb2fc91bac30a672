// Failure paths of BumpBlt and ShadowBltWithMask with injected platform failures: the
// results passed on, nothing changed, nothing left locked, every reference returned.
#include <gtest/gtest.h>

#include <softplatform/hooks.h>

#include <cstring>
#include <vector>

#include <vellix2/surface_wrapper.h>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {

using vxtest::Fmt;
using vxtest::SurfacePtr;

// Fixture that clears the injected failures on both sides of each test, so one test's failure
// cannot reach the next, and checks at the end that no surface is still locked. The tests build
// their surfaces and wrapper first, arm a failure with FailCall, make the call, then compare the
// result code and a snapshot of the pixels.
class BumpFaults : public ::testing::Test {
protected:
    void SetUp() override { softplatform::ResetHooks(); }
    void TearDown() override {
        softplatform::ResetHooks();
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
    }
};

// Builds an 8-bit map with one value throughout. The lock and palette tests pass values well away
// from the neutral 128, so a draw that wrongly went ahead would have a shift to apply.
SurfacePtr Map(int w, int h, std::uint8_t value) {
    SurfacePtr map = vxtest::CreateSurface(w, h, Fmt::P8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) vxtest::SetPixelValue(map.get(), x, y, value);
    return map;
}

TEST_F(BumpFaults, LockFailuresPassTheirCodeOnAndChangeNothing) {
    // Differs from E_FAIL, so the check below tells a code passed on from a general failure.
    const HRESULT code = DDERR_SURFACELOST;
    for (Fmt fmt : {Fmt::P8, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32}) {
        for (int width : {1, 8}) {     // plain and vector kernels
            // With skip 1 the destination is already locked when the map's lock fails, so BumpBlt
            // has to unlock it on the way out.
            for (int skip : {0, 1}) {  // destination lock, then the map's
                SurfacePtr dst = vxtest::CreateSurface(width, 3, fmt);
                vxtest::FillRandom(dst.get(), 9);
                const auto before = vxtest::Snapshot(dst.get());
                SurfacePtr map = Map(width, 3, 230);
                IDirectDrawPalette* pal = nullptr;
                dst->GetPalette(&pal);
                // The baseline includes the reference GetPalette has just given the test. It is
                // released only after the second count, so the two counts match only if BumpBlt
                // returned what it took.
                const ULONG pal_refs = pal ? softplatform::RefCount(pal) : 0;
                CSurfaceWrapper wrapper(dst.get());
                softplatform::FailCall("Lock", code, 1, skip);
                EXPECT_EQ(wrapper.BumpBlt(0, 0, map.get(), nullptr, 70, nullptr, nullptr), code)
                    << vxtest::FormatName(fmt) << " width " << width << " skip " << skip;
                softplatform::ResetHooks();
                EXPECT_FALSE(softplatform::IsLocked(dst.get()));
                EXPECT_FALSE(softplatform::IsLocked(map.get()));
                EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
                if (pal) {
                    EXPECT_EQ(softplatform::RefCount(pal), pal_refs);  // held for the call only
                    pal->Release();
                }
            }
        }
    }
}

TEST_F(BumpFaults, LocksAndUnlocksInTheFrameOrder) {
    SurfacePtr dst = vxtest::CreateSurface(10, 6, Fmt::RGB32);
    SurfacePtr map = Map(5, 4, 200);
    CSurfaceWrapper wrapper(dst.get());
    // Drops the calls made while the surfaces and map were being filled, leaving only those of
    // BumpBlt.
    softplatform::ClearCallLog();
    // The 4 by 2 area lands on (2, 2) to (6, 4), inside the 10 by 6 destination, so nothing is
    // clipped and the map's lock rectangle should equal this one.
    RECT src = {1, 1, 5, 3};
    ASSERT_EQ(wrapper.BumpBlt(2, 2, map.get(), &src, 50, nullptr, nullptr), S_OK);
    std::vector<softplatform::CallRecord> calls;
    for (const auto& c : softplatform::CallLog())
        if (c.name == "Lock" || c.name == "Unlock") calls.push_back(c);
    // An assertion, because the lines below index four records.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "Lock");
    EXPECT_EQ(calls[0].object, static_cast<const void*>(dst.get()));
    EXPECT_FALSE(calls[0].has_rect);  // the whole destination
    EXPECT_EQ(calls[0].flags, static_cast<DWORD>(DDLOCK_WAIT));
    EXPECT_EQ(calls[1].object, static_cast<const void*>(map.get()));
    EXPECT_TRUE(calls[1].has_rect);
    EXPECT_EQ(calls[1].rect.left, 1);
    EXPECT_EQ(calls[1].rect.right, 5);
    EXPECT_EQ(calls[1].flags, static_cast<DWORD>(DDLOCK_WAIT | DDLOCK_READONLY));
    // Unlocking runs in reverse: the map, locked second, is released first.
    EXPECT_EQ(calls[2].name, "Unlock");
    EXPECT_EQ(calls[2].object, static_cast<const void*>(map.get()));
    EXPECT_EQ(calls[3].object, static_cast<const void*>(dst.get()));
}

TEST_F(BumpFaults, UnreadableMapDescriptionFails) {
    SurfacePtr dst = vxtest::CreateSurface(4, 4, Fmt::RGB24);
    SurfacePtr map = Map(4, 4, 0);
    CSurfaceWrapper wrapper(dst.get());
    // Sevens stand as a marker: on failure the output rectangle must be left unwritten.
    RECT out = {7, 7, 7, 7};
    // Armed after the wrapper is built, so a description read during construction cannot use up
    // the failure.
    softplatform::FailCall("GetSurfaceDesc", DDERR_GENERIC);
    EXPECT_EQ(wrapper.BumpBlt(0, 0, map.get(), nullptr, 50, nullptr, &out), E_FAIL);
    EXPECT_EQ(out.left, 7);
}

TEST_F(BumpFaults, PaletteSources) {
    // GetPalette failing: the display's palette is used, as for a surface without one.
    SurfacePtr dst = vxtest::CreateSurface(4, 1, Fmt::P8);
    SurfacePtr bare = vxtest::CreateSurface(4, 1, Fmt::P8);
    ASSERT_EQ(bare->SetPalette(nullptr), S_OK);
    for (int x = 0; x < 4; ++x) {
        // Both surfaces get the indices 0, 40, 80 and 120, so after the two draws any difference
        // could only come from the palette used.
        vxtest::SetPixelValue(dst.get(), x, 0, static_cast<DWORD>(40 * x));
        vxtest::SetPixelValue(bare.get(), x, 0, static_cast<DWORD>(40 * x));
    }
    SurfacePtr map = Map(4, 1, 250);
    CSurfaceWrapper a(dst.get()), b(bare.get());
    softplatform::FailCall("GetPalette", DDERR_GENERIC);
    ASSERT_EQ(a.BumpBlt(0, 0, map.get(), nullptr, 80, nullptr, nullptr), S_OK);
    ASSERT_EQ(b.BumpBlt(0, 0, map.get(), nullptr, 80, nullptr, nullptr), S_OK);
    EXPECT_EQ(vxtest::Snapshot(dst.get()), vxtest::Snapshot(bare.get()));

    // No palette to read at all: nothing is drawn, nothing is left open or locked.
    struct Case {
        // The surface decides which path is taken: bare has no palette and goes to the display's,
        // through a device context, while dst reads the entries of its own.
        IDirectDrawSurface2* surface;
        const char* call;
    } cases[] = {{bare.get(), "CreateDCA"},
                 {bare.get(), "GetSystemPaletteEntries"},
                 {dst.get(), "GetEntries"}};
    for (const Case& c : cases) {
        // Taken afresh for each case, since the draws above have already changed both surfaces.
        const auto before = vxtest::Snapshot(c.surface);
        CSurfaceWrapper w(c.surface);
        softplatform::FailCall(c.call, E_FAIL);
        EXPECT_EQ(w.BumpBlt(0, 0, map.get(), nullptr, 80, nullptr, nullptr), E_FAIL) << c.call;
        softplatform::ResetHooks();
        EXPECT_EQ(vxtest::Snapshot(c.surface), before) << c.call;
        // Matters most for GetSystemPaletteEntries, which fails once the device context is open;
        // it must still be closed.
        EXPECT_EQ(softplatform::OpenDCCount(), 0);
        EXPECT_FALSE(softplatform::IsLocked(c.surface));
    }
}

TEST_F(BumpFaults, MapWithPixelsNarrowerThanAByteIsRefused) {
    SurfacePtr map;
    try {
        // Four bits per pixel, with no colour masks. Creation may throw where such surfaces are
        // not supported, and the test is then skipped.
        map = vxtest::CreateSurfaceWithMasks(8, 2, 4, 0, 0, 0);
    } catch (const std::exception&) {
        GTEST_SKIP() << "no 4-bit surfaces on this platform";
    }
    SurfacePtr dst = vxtest::CreateSurface(8, 2, Fmt::RGB32);
    vxtest::FillRandom(dst.get(), 5);
    const auto before = vxtest::Snapshot(dst.get());
    CSurfaceWrapper wrapper(dst.get());
    EXPECT_EQ(wrapper.BumpBlt(0, 0, map.get(), nullptr, 50, nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
}

TEST_F(BumpFaults, ShadowMaskFailures) {
    struct Case {
        const char* call;
        // Number of matching calls let through before the failure. The mask is locked before the
        // destination here, the opposite of BumpBlt.
        int skip;
    } cases[] = {
        {"GetColorKey", 0},
        {"Lock", 0},  // the mask
        {"Lock", 1},  // the destination
    };
    for (const Case& c : cases) {
        SurfacePtr dst = vxtest::CreateSurface(5, 5, Fmt::RGB565);
        vxtest::FillRandom(dst.get(), 3);
        const auto before = vxtest::Snapshot(dst.get());
        SurfacePtr mask = vxtest::CreateSurface(3, 3, Fmt::RGB565);
        vxtest::FillRandom(mask.get(), 4);
        // Gives the mask a real key, so a failing GetColorKey is due to the injection and not to a
        // missing key.
        vxtest::SetSourceColorKey(mask.get(), 0);
        CSurfaceWrapper wrapper(dst.get());
        softplatform::FailCall(c.call, DDERR_SURFACELOST, 1, c.skip);
        // The injected code is not passed on: unlike BumpBlt's lock failures, each of these comes
        // back as E_FAIL.
        EXPECT_EQ(wrapper.ShadowBltWithMask(1, 1, 50, mask.get(), nullptr), E_FAIL) << c.call;
        softplatform::ResetHooks();
        EXPECT_FALSE(softplatform::IsLocked(dst.get())) << c.call << c.skip;
        // In the third case the mask is already locked when the destination's lock fails, so it
        // must be released too.
        EXPECT_FALSE(softplatform::IsLocked(mask.get())) << c.call << c.skip;
        EXPECT_EQ(vxtest::Snapshot(dst.get()), before);
        // A failed destination lock leaves the cached description whole.
        EXPECT_EQ(wrapper.GetWidth(), 5);
        // 0xF800 is the red mask of a 565 surface, the top five bits.
        EXPECT_EQ(wrapper.GetRBitMask(), 0xF800u);
        // And the wrapper still works afterwards.
        EXPECT_EQ(wrapper.ShadowBltWithMask(1, 1, 50, mask.get(), nullptr), S_OK);
    }
}

}  // namespace
