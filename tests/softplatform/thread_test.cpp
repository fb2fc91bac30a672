// Two threads working on two surfaces at once.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "support/test_surfaces.h"

using namespace vxtest;

TEST(Threads, TwoSurfacesAtOnce) {
    TestDirectDraw();  // created before the threads start
    // Results go to a flag per thread, which the main thread reads after join, so the flags need
    // no lock. Failures clear the flag and the loop carries on.
    auto work = [](Fmt f, DWORD value, bool* ok) {
        *ok = true;
        for (int round = 0; round < 200; ++round) {
            SurfacePtr s = CreateSurface(16, 8, f);
            DDBLTFX fx;
            std::memset(&fx, 0, sizeof(fx));
            fx.dwSize = sizeof(fx);
            fx.dwFillColor = value;
            if (s->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx) != DD_OK)
                *ok = false;
            SurfacePtr copy = CreateSurface(16, 8, f);
            if (copy->BltFast(0, 0, s.get(), nullptr, DDBLTFAST_WAIT) != DD_OK) *ok = false;
            HDC hdc = nullptr;
            if (copy->GetDC(&hdc) != DD_OK) *ok = false;
            SetPixelV(hdc, 3, 3, RGB(0, 0, 0));
            copy->ReleaseDC(hdc);
            // The last pixel shows that the fill was copied across the whole surface, and (3, 3)
            // that the GDI write landed. The 32-bit fill value has a zero top byte, so whole
            // pixels can be compared.
            if (GetPixelValue(copy.get(), 15, 7) != value || GetPixelValue(copy.get(), 3, 3) != 0)
                *ok = false;
        }
    };
    bool ok1 = false, ok2 = false;
    std::thread t1(work, Fmt::RGB565, 0x1234u, &ok1);
    std::thread t2(work, Fmt::RGB32, 0x00ABCDEFu, &ok2);
    t1.join();
    t2.join();
    EXPECT_TRUE(ok1);
    EXPECT_TRUE(ok2);
}
