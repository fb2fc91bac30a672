// The bridge's window handles: a clipper bound to an SDL window's handle clips a Blt to
// the window's client size as SDL tells it at the time, and to its surface alone once the
// window is gone. Under SDL's dummy video driver.
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <softplatform/present.h>
#include <vellix2/sdl2.h>

#include <cstdint>
#include <cstring>

namespace {

// Whether exactly the pixels inside (0, 0)-(cw, ch) of the surface hold `value`.
bool FilledExactly(IDirectDrawSurface7* s, LONG cw, LONG ch, DWORD value) {
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    if (s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return false;
    bool exact = true;
    for (LONG y = 0; y < static_cast<LONG>(desc.dwHeight); ++y)
        for (LONG x = 0; x < static_cast<LONG>(desc.dwWidth); ++x) {
            const DWORD v = static_cast<const DWORD*>(desc.lpSurface)[y * (desc.lPitch / 4) + x];
            exact = exact && ((v == value) == (x < cw && y < ch));
        }
    s->Unlock(nullptr);
    return exact;
}

TEST(SdlWindowHandle, ClipperClipsToTheWindowsClientSize) {
    ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
    const int live = softplatform::LiveObjectCount();
    EXPECT_EQ(nullptr, vx_sdl_window_handle(nullptr));
    SDL_Window* window = SDL_CreateWindow("clip", 0, 0, 20, 10, 0);
    ASSERT_NE(nullptr, window) << SDL_GetError();
    HWND handle = vx_sdl_window_handle(window);
    ASSERT_NE(nullptr, handle);
    EXPECT_EQ(handle, vx_sdl_window_handle(window));

    IDirectDraw7* dd = nullptr;
    ASSERT_EQ(DD_OK, DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7,
                                        nullptr));
    ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(handle, DDSCL_NORMAL));
    ASSERT_EQ(DD_OK, dd->SetDisplayMode(32, 16, 32, 0, 0));
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface7* primary = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &primary, nullptr));
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateClipper(0, &clipper, nullptr));
    ASSERT_EQ(DD_OK, clipper->SetHWnd(0, handle));
    ASSERT_EQ(DD_OK, primary->SetClipper(clipper));

    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 1;
    ASSERT_EQ(DD_OK, primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    EXPECT_TRUE(FilledExactly(primary, 20, 10, 1));

    SDL_SetWindowSize(window, 7, 3);
    BOOL changed = FALSE;
    ASSERT_EQ(DD_OK, clipper->IsClipListChanged(&changed));
    EXPECT_TRUE(changed);
    fx.dwFillColor = 2;
    ASSERT_EQ(DD_OK, primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    EXPECT_TRUE(FilledExactly(primary, 7, 3, 2));

    // The window gone, its handle finds nothing: the surface alone.
    SDL_DestroyWindow(window);
    fx.dwFillColor = 3;
    ASSERT_EQ(DD_OK, primary->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    EXPECT_TRUE(FilledExactly(primary, 32, 16, 3));

    clipper->Release();
    primary->Release();
    dd->Release();
    softplatform::SetClientSizeFunction(nullptr, nullptr);
    EXPECT_EQ(live, softplatform::LiveObjectCount());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
