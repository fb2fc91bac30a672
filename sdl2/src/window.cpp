// The bridge's window handles: an SDL window named as a DirectDraw host names its window
// (SetCooperativeLevel, IDirectDrawClipper::SetHWnd), and its client size told to the
// platform for the clippers bound to it.
#include <vellix2/sdl2.h>

#include <softplatform/present.h>

#include <cstdint>

namespace {

// A handle is the window's SDL identifier, so a handle whose window is gone finds nothing
// rather than a freed window.
bool ClientSize(void*, HWND window, LONG* width, LONG* height) {
    const auto id = reinterpret_cast<std::uintptr_t>(window);
    if (id == 0 || id > UINT32_MAX) return false;
    SDL_Window* found = SDL_GetWindowFromID(static_cast<Uint32>(id));
    if (!found) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(found, &w, &h);
    *width = w;
    *height = h;
    return true;
}

}  // namespace

extern "C" HWND vx_sdl_window_handle(SDL_Window* window) {
    const Uint32 id = window ? SDL_GetWindowID(window) : 0;
    if (id == 0) return nullptr;
    softplatform::SetClientSizeFunction(ClientSize, nullptr);
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id));
}
