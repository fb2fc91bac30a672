// CSurfaceDC's call order and failure paths, seen through the software platform's hooks.
#include <vellix2/surface_dc.h>

#include <gtest/gtest.h>
#include <softplatform/hooks.h>

#include <string>
#include <vector>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {

using vxtest::Fmt;

std::vector<std::string> Calls(std::initializer_list<const char*> of_interest) {
    std::vector<std::string> names;
    for (const softplatform::CallRecord& r : softplatform::CallLog()) {
        for (const char* n : of_interest)
            if (r.name == n) names.push_back(r.name);
    }
    return names;
}

class CSurfaceDCFaults : public ::testing::Test {
protected:
    void SetUp() override { softplatform::ResetHooks(); }
    void TearDown() override { softplatform::ResetHooks(); }
};

TEST_F(CSurfaceDCFaults, FlushesBeforeTakingAndAfterGivingBack) {
    vxtest::SurfacePtr s = vxtest::CreateSurface(16, 16, Fmt::RGB32);
    RECT clip = {2, 2, 8, 8};
    softplatform::ClearCallLog();
    {
        CSurfaceDC dc(s.get(), &clip);
        EXPECT_EQ(softplatform::OpenDCCount(), 1);
        dc.Destroy();
        EXPECT_EQ(softplatform::OpenDCCount(), 0);
        dc.Create();
    }
    EXPECT_EQ(softplatform::OpenDCCount(), 0);
    const std::vector<std::string> expected = {
        "GdiFlush", "GetDC", "IntersectClipRect", "ReleaseDC", "GdiFlush",
        "GdiFlush", "GetDC", "IntersectClipRect", "ReleaseDC", "GdiFlush"};
    EXPECT_EQ(Calls({"GdiFlush", "GetDC", "IntersectClipRect", "ReleaseDC"}), expected);
    // The clip rectangle reaches the platform as given.
    for (const softplatform::CallRecord& r : softplatform::CallLog()) {
        if (r.name != "IntersectClipRect") continue;
        ASSERT_TRUE(r.has_rect);
        EXPECT_TRUE(EqualRect(&r.rect, &clip));
    }
}

TEST_F(CSurfaceDCFaults, NoClipCallWithoutARectangleOrWithAnEmptyOne) {
    vxtest::SurfacePtr s = vxtest::CreateSurface(16, 16, Fmt::RGB32);
    RECT empty = {5, 5, 5, 9};
    softplatform::ClearCallLog();
    { CSurfaceDC dc(s.get(), nullptr); }
    { CSurfaceDC dc(s.get(), &empty); }
    EXPECT_TRUE(Calls({"IntersectClipRect"}).empty());
    EXPECT_EQ(Calls({"GetDC"}).size(), 2u);
}

TEST_F(CSurfaceDCFaults, NullSurfaceCallsNothing) {
    softplatform::ClearCallLog();
    {
        CSurfaceDC dc(nullptr, nullptr);
        dc.Create();
        dc.Destroy();
    }
    EXPECT_TRUE(Calls({"GdiFlush", "GetDC", "ReleaseDC", "IntersectClipRect"}).empty());
}

TEST_F(CSurfaceDCFaults, RefusedGetDCLeavesNoContext) {
    vxtest::SurfacePtr s = vxtest::CreateSurface(16, 16, Fmt::RGB32);
    RECT clip = {0, 0, 4, 4};
    softplatform::FailCall("GetDC", DDERR_SURFACEBUSY);
    CSurfaceDC dc(s.get(), &clip);
    EXPECT_EQ(static_cast<HDC>(dc), nullptr);
    softplatform::ClearCallLog();
    dc.Destroy();  // nothing held: no ReleaseDC, no flush
    EXPECT_TRUE(Calls({"ReleaseDC", "GdiFlush"}).empty());
    dc.Create();  // the platform grants it now
    EXPECT_NE(static_cast<HDC>(dc), nullptr);
    EXPECT_EQ(softplatform::OpenDCCount(), 1);
    dc.Destroy();
    EXPECT_EQ(softplatform::OpenDCCount(), 0);
}

}  // namespace

// A clip that the platform refuses to apply would let drawing reach the whole surface:
// the context is given back instead, and nothing can be drawn through it.
TEST_F(CSurfaceDCFaults, RefusedClipGivesTheContextBack) {
    vxtest::SurfacePtr s = vxtest::CreateSurface(16, 16, Fmt::RGB32);
    RECT clip = {8, 8, 12, 12};
    softplatform::FailCall("IntersectClipRect", E_FAIL);
    {
        CSurfaceDC dc(s.get(), &clip);
        EXPECT_EQ(static_cast<HDC>(dc), nullptr);
        EXPECT_EQ(softplatform::OpenDCCount(), 0);
        EXPECT_FALSE(SetPixelV(dc, 0, 0, RGB(255, 255, 255)));
        dc.Create();  // granted and clipped now
        ASSERT_NE(static_cast<HDC>(dc), nullptr);
        EXPECT_FALSE(SetPixelV(dc, 0, 0, RGB(255, 255, 255)));
        EXPECT_TRUE(SetPixelV(dc, 9, 9, RGB(255, 255, 255)));
    }
    EXPECT_EQ(softplatform::OpenDCCount(), 0);
    EXPECT_EQ(vxtest::GetPixelValue(s.get(), 0, 0), 0u);
    EXPECT_EQ(vxtest::GetPixelValue(s.get(), 9, 9), 0x00FFFFFFu);
}
