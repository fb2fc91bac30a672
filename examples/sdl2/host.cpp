// A DirectDraw host with the first-version interfaces and a flipping primary surface,
// its frames shown in an SDL2 window through Vellix2's bridge. Runs until the window is
// closed, or for the number of frames given as its argument.
#include <vellix2/sdl2.h>
#include <vellix2/surface_wrapper.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::atol(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::printf("no display: %s\n", SDL_GetError()), 2;
    SDL_Window* window = SDL_CreateWindow("Vellix2", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 320, 240, 0);

    IDirectDraw* dd;
    DirectDrawCreate(nullptr, &dd, nullptr);
    dd->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    dd->SetDisplayMode(320, 240, 16);
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface* primary;
    if (dd->CreateSurface(&desc, &primary, nullptr) != DD_OK) return 1;
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back;
    primary->GetAttachedSurface(&caps, &back);
    IDirectDrawSurface2* back2;  // the library draws on second-version surfaces
    back->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&back2));
    VxSdlDisplay* display;
    if (vx_sdl_bind(primary, window, 0, &display) != DD_OK) return 1;

    bool running = true;
    for (long frame = 0; running && (frames == 0 || frame < frames); ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        CSurfaceWrapper surface(back2);
        surface.FillSurface(RGB(20, 40, 90), nullptr);
        RECT area = {static_cast<LONG>(frame % 280), 60, static_cast<LONG>(frame % 280) + 40, 180};
        surface.ShadowBlt(&area, 70, nullptr);
        primary->Flip(nullptr, DDFLIP_WAIT);  // shows the frame in the window
    }

    vx_sdl_unbind(display);
    back2->Release();
    back->Release();
    primary->Release();
    dd->Release();
    SDL_DestroyWindow(window);
    SDL_Quit();
    std::printf("shown\n");
    return 0;
}
