// AALine's platform calls, seen through the software platform's hooks.
#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>

#include <gtest/gtest.h>
#include <softplatform/hooks.h>

#include <string>

#include "support/test_surfaces.h"

namespace {
// These tests read the platform's call log, which is off until asked for.
const bool kRecordingCalls = (softplatform::RecordCalls(true), true);
}  // namespace

namespace {

using vxtest::Fmt;

int CountCalls(const char* name) {
    int n = 0;
    for (const softplatform::CallRecord& r : softplatform::CallLog()) n += r.name == name;
    return n;
}

class AALineFaults : public ::testing::Test {
protected:
    void SetUp() override {
        softplatform::ResetHooks();
        surface_ = vxtest::CreateSurface(32, 32, Fmt::RGB32);
        vxtest::FillRandom(surface_.get(), 9);
    }
    void TearDown() override { softplatform::ResetHooks(); }
    vxtest::SurfacePtr surface_;
};

TEST_F(AALineFaults, APixelOnTheLineIsWrittenWithoutReading) {
    CSurfaceDC dc(surface_.get(), nullptr);
    softplatform::ClearCallLog();
    // Ten steps on pixel centres: each writes its pixel unread and rewrites the neighbour.
    AALine(dc, 2, 5, 12, 5, RGB(1, 2, 3));
    EXPECT_EQ(CountCalls("GetPixel"), 10);
    EXPECT_EQ(CountCalls("SetPixelV"), 20);
    softplatform::ClearCallLog();
    // Off the centres every step reads and writes two pixels.
    AALine(dc, 2, 5.3, 12, 7.9, RGB(1, 2, 3));
    EXPECT_EQ(CountCalls("GetPixel"), 20);
    EXPECT_EQ(CountCalls("SetPixelV"), 20);
}

TEST_F(AALineFaults, OnlyStepsOnTheDeviceCallGdi) {
    CSurfaceDC dc(surface_.get(), nullptr);
    softplatform::ClearCallLog();
    // 1000 steps, of which the 32 columns of the surface are walked.
    AALine(dc, -500, 10.5, 500, 20.5, RGB(1, 2, 3));
    EXPECT_EQ(CountCalls("GetPixel") + CountCalls("SetPixelV"), 4 * 32);
    softplatform::ClearCallLog();
    AALine(dc, 3, -1e6, 3.2, -2e6, RGB(1, 2, 3));  // a million rows, none on the device
    EXPECT_EQ(CountCalls("GetPixel") + CountCalls("SetPixelV"), 0);
}

TEST_F(AALineFaults, UnreadablePixelIsLeftAlone) {
    const std::vector<std::uint8_t> before = vxtest::Snapshot(surface_.get());
    {
        CSurfaceDC dc(surface_.get(), nullptr);
        softplatform::FailCall("GetPixel", E_FAIL, 1);
        AALine(dc, 4, 6.5, 5, 6.5, RGB(0, 0, 0));  // one step, two blended pixels
    }
    const std::vector<std::uint8_t> after = vxtest::Snapshot(surface_.get());
    // The first pixel (row 7, the nearest) could not be read and stays; row 6 is blended.
    const size_t row7 = (7 * 32 + 4) * 4, row6 = (6 * 32 + 4) * 4;
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(after[row7 + b], before[row7 + b]);
        EXPECT_EQ(after[row6 + b], before[row6 + b] / 2);
    }
}

TEST_F(AALineFaults, NoClipBoxNoDrawing) {
    const std::vector<std::uint8_t> before = vxtest::Snapshot(surface_.get());
    {
        CSurfaceDC dc(surface_.get(), nullptr);
        softplatform::FailCall("GetClipBox", 0, 1);
        AALine(dc, 0, 0, 30, 20, RGB(0, 0, 0));
        // A context without a surface has an empty clip region.
        const HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
        softplatform::ClearCallLog();
        AALine(display, 0, 0, 30, 20, RGB(0, 0, 0));
        EXPECT_EQ(CountCalls("SetPixelV"), 0);
        DeleteDC(display);
        AALine(nullptr, 0, 0, 30, 20, RGB(0, 0, 0));
    }
    EXPECT_EQ(vxtest::Snapshot(surface_.get()), before);
}

}  // namespace
