// The lock retries of MakeMask and MatchColor end: a lock or device context the host
// holds itself, or a surface that keeps reporting that it is still drawing, makes them
// give up after about a second (they once tried for ever), while a lock another thread
// ends within that time is still waited for.
#include <vellix2/surface_wrapper.h>

#include <gtest/gtest.h>
#include <softplatform/hooks.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "support/test_surfaces.h"

namespace {

using Clock = std::chrono::steady_clock;
using vxtest::Fmt;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class LockRetryBound : public testing::Test {
protected:
    void SetUp() override {
        vxtest::TestDirectDraw();
        softplatform::ResetHooks();
        m_live = softplatform::LiveObjectCount();
    }
    void TearDown() override {
        softplatform::ResetHooks();
        EXPECT_EQ(softplatform::LockedSurfaceCount(), 0);
        EXPECT_EQ(softplatform::OpenDCCount(), 0);
        EXPECT_EQ(softplatform::LiveObjectCount(), m_live);
    }

    // A 32-bit surface with a source colour key, and the pixel at (1, 0) of that key.
    static vxtest::SurfacePtr Keyed() {
        auto s = vxtest::CreateSurface(3, 2, Fmt::RGB32);
        vxtest::SetPixelValue(s.get(), 1, 0, 0x00FF00FF);
        vxtest::SetSourceColorKey(s.get(), 0x00FF00FF);
        return s;
    }

private:
    int m_live = 0;
};

// How the host holds the surface, taken and given back on the calling thread.
struct Hold {
    const char* name;
    std::function<void(IDirectDrawSurface2*)> take;
    std::function<void(IDirectDrawSurface2*)> give_back;
};

HDC g_held_dc = nullptr;

const Hold kHolds[] = {
    {"a lock",
     [](IDirectDrawSurface2* s) {
         DDSURFACEDESC desc;
         std::memset(&desc, 0, sizeof(desc));
         desc.dwSize = sizeof(desc);
         ASSERT_EQ(s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
     },
     [](IDirectDrawSurface2* s) { EXPECT_EQ(s->Unlock(nullptr), DD_OK); }},
    {"a device context", [](IDirectDrawSurface2* s) { ASSERT_EQ(s->GetDC(&g_held_dc), DD_OK); },
     [](IDirectDrawSurface2* s) { EXPECT_EQ(s->ReleaseDC(g_held_dc), DD_OK); }},
};

TEST_F(LockRetryBound, MakeMaskGivesUpOnASurfaceTheHostHolds) {
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.name);
        auto s = Keyed();
        CSurfaceWrapper w(s.get());
        hold.take(s.get());
        IDirectDrawSurface2* mask = reinterpret_cast<IDirectDrawSurface2*>(&w);
        const auto start = Clock::now();
        EXPECT_EQ(w.MakeMask(&mask, 1, 0, 255), E_FAIL);
        const double waited = SecondsSince(start);
        EXPECT_EQ(mask, nullptr);
        EXPECT_GE(waited, 0.9);  // the bound, about a second, was waited out
        EXPECT_LT(waited, 10.0);
        EXPECT_TRUE(softplatform::IsLocked(s.get()));  // the host's hold is its own
        hold.give_back(s.get());
    }
}

TEST_F(LockRetryBound, MakeMaskWaitsForAHoldAnotherThreadEnds) {
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.name);
        auto s = Keyed();
        CSurfaceWrapper w(s.get());
        hold.take(s.get());
        std::thread other([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            hold.give_back(s.get());
        });
        IDirectDrawSurface2* mask = nullptr;
        const auto start = Clock::now();
        const HRESULT hr = w.MakeMask(&mask, 0, 1, 2);
        const double waited = SecondsSince(start);
        other.join();
        ASSERT_EQ(hr, S_OK);
        EXPECT_GE(waited, 0.15);
        EXPECT_EQ(vxtest::GetPixelValue(mask, 0, 0), 2u);
        EXPECT_EQ(vxtest::GetPixelValue(mask, 1, 0), 1u);
        mask->Release();
    }
}

// MatchColor does not retry a busy surface: with the host's lock or device context it
// returns at once, 0, the top-left pixel untouched.
TEST_F(LockRetryBound, MatchColorReturnsOnASurfaceTheHostHolds) {
    for (const Hold& hold : kHolds) {
        SCOPED_TRACE(hold.name);
        auto s = vxtest::CreateSurface(4, 4, Fmt::P8);
        vxtest::SetPixelValue(s.get(), 0, 0, 42);
        CSurfaceWrapper w(s.get());
        hold.take(s.get());
        const auto start = Clock::now();
        EXPECT_EQ(w.MatchColor(RGB(9, 246, 63)), 0u);
        EXPECT_LT(SecondsSince(start), 10.0);
        hold.give_back(s.get());
        EXPECT_EQ(vxtest::GetPixelValue(s.get(), 0, 0), 42u);
    }
}

// A surface that answers DDERR_WASSTILLDRAWING for ever: MatchColor gives up after the
// bound; when another thread's drawing ends within it, the match completes.
TEST_F(LockRetryBound, MatchColorBoundsStillDrawing) {
    auto s = vxtest::CreateSurface(4, 4, Fmt::P8);
    vxtest::SetPixelValue(s.get(), 0, 0, 42);
    CSurfaceWrapper w(s.get());
    softplatform::FailCall("Lock", DDERR_WASSTILLDRAWING, 1 << 30);
    auto start = Clock::now();
    EXPECT_EQ(w.MatchColor(RGB(9, 246, 63)), 0u);
    const double waited = SecondsSince(start);
    EXPECT_GE(waited, 0.9);
    EXPECT_LT(waited, 10.0);
    EXPECT_EQ(softplatform::OpenDCCount(), 0);

    softplatform::FailCall("Lock", DDERR_WASSTILLDRAWING, 1 << 30);
    std::thread other([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        softplatform::ResetHooks();
    });
    start = Clock::now();
    const DWORD index = w.MatchColor(RGB(9, 246, 63));
    const double matched = SecondsSince(start);
    other.join();
    EXPECT_EQ(index, 9u);
    EXPECT_GE(matched, 0.15);
    EXPECT_EQ(vxtest::GetPixelValue(s.get(), 0, 0), 42u);
}

}  // namespace
