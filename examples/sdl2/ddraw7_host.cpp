// A windowed DirectDraw 7 host, written as such hosts are: a primary surface with a
// clipper bound to the window, an off-screen back buffer in the display's format, the
// library drawing on the back buffer, and each frame blitted onto the window's client
// area. The window is an SDL window shown through Vellix2's bridge, which stands in for
// the window and message side of Win32 (vx_sdl_window_handle gives the window's handle).
// Runs until the window is closed, or for the number of frames given as its argument;
// then checks one pixel of what the window shows and prints "shown".
#include <vellix2/sdl2.h>
#include <vellix2/surface_wrapper.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int Fail(const char* what, HRESULT hr) {
    std::printf("%s failed: 0x%08x\n", what, static_cast<unsigned>(hr));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::printf("no display: %s\n", SDL_GetError()), 2;
    SDL_Window* window = SDL_CreateWindow("Vellix2: DirectDraw 7", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 320, 240, 0);
    if (!window) return std::printf("no window: %s\n", SDL_GetError()), 2;
    HWND hwnd = vx_sdl_window_handle(window);

    IDirectDraw7* dd = nullptr;
    HRESULT hr =
        DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7, nullptr);
    if (FAILED(hr)) return Fail("DirectDrawCreateEx", hr);
    hr = dd->SetCooperativeLevel(hwnd, DDSCL_NORMAL);
    if (FAILED(hr)) return Fail("SetCooperativeLevel", hr);

    DDSURFACEDESC2 ddsd;
    ZeroMemory(&ddsd, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS;
    ddsd.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface7* primary = nullptr;
    hr = dd->CreateSurface(&ddsd, &primary, nullptr);
    if (FAILED(hr)) return Fail("CreateSurface (primary)", hr);

    IDirectDrawClipper* clipper = nullptr;
    hr = dd->CreateClipper(0, &clipper, nullptr);
    if (FAILED(hr)) return Fail("CreateClipper", hr);
    clipper->SetHWnd(0, hwnd);
    primary->SetClipper(clipper);

    // The back buffer: the window's size, in the display's format (none named).
    ZeroMemory(&ddsd, sizeof(ddsd));
    ddsd.dwSize = sizeof(ddsd);
    ddsd.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    ddsd.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    ddsd.dwWidth = 320;
    ddsd.dwHeight = 240;
    IDirectDrawSurface7* back = nullptr;
    hr = dd->CreateSurface(&ddsd, &back, nullptr);
    if (FAILED(hr)) return Fail("CreateSurface (back buffer)", hr);
    IDirectDrawSurface2* back2 = nullptr;  // the library draws on second-version surfaces
    back->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&back2));

    // Shown through the bridge: the primary is the display, the window shows it.
    IDirectDrawSurface* shown = nullptr;
    primary->QueryInterface(IID_IDirectDrawSurface, reinterpret_cast<void**>(&shown));
    VxSdlDisplay* display = nullptr;
    hr = vx_sdl_bind(shown, window, 0, &display);
    if (FAILED(hr)) return std::printf("vx_sdl_bind: %s\n", SDL_GetError()), 1;

    bool running = true;
    for (long frame = 0; running && (frames == 0 || frame < frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        CSurfaceWrapper surface(back2);
        surface.FillSurface(RGB(20, 40, 90), nullptr);
        RECT bar = {static_cast<LONG>(frame % 280), 60, static_cast<LONG>(frame % 280) + 40, 180};
        surface.ShadowBlt(&bar, 70, nullptr);
        // The client area, in the primary's coordinates (the window is at its corner);
        // the clipper keeps the blit inside it.
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        RECT client = {0, 0, w, h};
        hr = primary->Blt(&client, back, nullptr, DDBLT_WAIT, nullptr);  // shows the frame
        if (FAILED(hr)) return Fail("Blt", hr);
    }

    // The window's top left shows the back buffer's background.
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    hr = vx_sdl_read_pixels(display, SDL_PIXELFORMAT_RGB888, pixels.data(), w * 4);
    const bool right = SUCCEEDED(hr) && (pixels[0] & 0xFFFFFF) == 0x14285A;

    vx_sdl_unbind(display);
    shown->Release();
    back2->Release();
    back->Release();
    clipper->Release();
    primary->Release();
    dd->Release();
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (!right) return std::printf("the window does not show the frame\n"), 1;
    std::printf("shown\n");
    return 0;
}
