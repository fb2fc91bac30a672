// The SDL2 bridge: a presenter for the platform's primary surface, and DirectDraw
// surfaces over SDL surfaces.
#include <vellix2/sdl2.h>

#include <softplatform/present.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "frame.h"

// Binds a primary surface to a window by creating a renderer and streaming texture, then
// registering Present as the surface's presenter with this struct as its context. Each presenting
// pass locks the texture, lets CopyFrame fill it, draws it and shows it; vx_sdl_read_pixels
// redraws the same texture to read it back. A mutex-guarded list of bound primaries is shared by
// bind and unbind, so the struct must stay alive until unbind has removed the presenter.
// Separately, one format table serves both directions: DirectDraw masks to an SDL format, and an
// SDL surface's format to a DirectDraw description.
struct VxSdlDisplay {
    // Counted reference, taken at the end of a successful bind and released by unbind.
    IDirectDrawSurface* primary;
    SDL_Renderer* renderer;
    // Belongs to the renderer, so it is destroyed first: destroying a renderer frees its textures
    // too.
    SDL_Texture* texture;
    // The primary's size when it was bound; it is not read again afterwards.
    int width;
    int height;
};

namespace {

// The formats both sides share: SDL's name, DirectDraw's bit count and masks (none for
// the palette format).
struct SharedFormat {
    Uint32 sdl;
    // A red mask of 0 marks the palette row, which the mask search in vx_sdl_shared_format passes
    // over.
    DWORD bits, red, green, blue;
};
// SDL names 24-bit formats by byte order in memory, so BGR24 holds blue, green, red; read as a
// little-endian number, that puts red at 0xFF0000, as in the 32-bit row.
constexpr SharedFormat kShared[] = {
    {SDL_PIXELFORMAT_RGB888, 32, 0xFF0000, 0xFF00, 0xFF},
    {SDL_PIXELFORMAT_BGR24, 24, 0xFF0000, 0xFF00, 0xFF},
    {SDL_PIXELFORMAT_RGB565, 16, 0xF800, 0x07E0, 0x1F},
    {SDL_PIXELFORMAT_RGB555, 16, 0x7C00, 0x03E0, 0x1F},
    {SDL_PIXELFORMAT_INDEX8, 8, 0, 0, 0},
};

// The primaries bound now: a primary has one presenter, so a second binding of one is
// refused rather than taking it over (its unbinding would then silence the other).
std::mutex g_bound_mutex;
// Call with g_bound_mutex held. The pointers own nothing themselves: each binding's reference
// keeps its surface alive, so a listed address cannot be reused by another surface.
std::vector<IDirectDrawSurface*>& Bound() {
    static std::vector<IDirectDrawSurface*> bound;
    return bound;
}

HRESULT Present(void* context, const DDSURFACEDESC& frame, const PALETTEENTRY* palette) {
    auto* display = static_cast<VxSdlDisplay*>(context);
    void* rows = nullptr;
    int pitch = 0;
    // SDL may hand out a different pitch on every lock: the pass uses this one's.
    if (SDL_LockTexture(display->texture, nullptr, &rows, &pitch) != 0) return DDERR_GENERIC;
    vellix2_sdl2::CopyFrame(frame, palette, rows, pitch);
    // Unlocking hands the written rows to the texture, so it has to come before the draw.
    SDL_UnlockTexture(display->texture);
    const SDL_Rect whole{0, 0, display->width, display->height};
    if (SDL_RenderCopy(display->renderer, display->texture, nullptr, &whole) != 0)
        return DDERR_GENERIC;
    SDL_RenderPresent(display->renderer);
    return DD_OK;
}

}  // namespace

extern "C" {

Uint32 vx_sdl_shared_format(const DDPIXELFORMAT* format) {
    if (!format || format->dwSize != sizeof(DDPIXELFORMAT)) return SDL_PIXELFORMAT_UNKNOWN;
    // Tested before DDPF_RGB because a palettised format may carry both flags, as the one built in
    // vx_sdl_wrap_surface does.
    if (format->dwFlags & DDPF_PALETTEINDEXED8)
        return format->dwRGBBitCount == 8 ? static_cast<Uint32>(SDL_PIXELFORMAT_INDEX8)
                                          : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    // A format with alpha can have the same colour masks as X8R8G8B8, so the flag must turn it
    // away before the masks are compared.
    if (!(format->dwFlags & DDPF_RGB) || (format->dwFlags & DDPF_ALPHAPIXELS))
        return SDL_PIXELFORMAT_UNKNOWN;
    // Bit count alone is not enough: 16 bits with red 0xF800 gives RGB565, while 16 bits with red
    // 0x7C00 gives RGB555.
    for (const SharedFormat& f : kShared)
        if (f.red && format->dwRGBBitCount == f.bits && format->dwRBitMask == f.red &&
            format->dwGBitMask == f.green && format->dwBBitMask == f.blue)
            return f.sdl;
    return SDL_PIXELFORMAT_UNKNOWN;
}

HRESULT vx_sdl_bind(IDirectDrawSurface* primary, SDL_Window* window, unsigned flags,
                    VxSdlDisplay** display) {
    if (display) *display = nullptr;
    if (!primary || !window || !display || (flags & ~VX_SDL_VSYNC)) return DDERR_INVALIDPARAMS;
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    HRESULT hr = primary->GetSurfaceDesc(&desc);
    if (FAILED(hr)) return hr;
    if (!(desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE)) return DDERR_INVALIDPARAMS;
    const Uint32 format = vellix2_sdl2::TextureFormat(desc.ddpfPixelFormat);
    if (format == SDL_PIXELFORMAT_UNKNOWN) {
        SDL_SetError(
            "vx_sdl_bind: SDL shares no pixel format with the primary surface "
            "(%u bits, masks %06x %06x %06x)",
            static_cast<unsigned>(desc.ddpfPixelFormat.dwRGBBitCount),
            static_cast<unsigned>(desc.ddpfPixelFormat.dwRBitMask),
            static_cast<unsigned>(desc.ddpfPixelFormat.dwGBitMask),
            static_cast<unsigned>(desc.ddpfPixelFormat.dwBBitMask));
        return DDERR_INVALIDPIXELFORMAT;
    }
    // Held to the end of the function, so two threads binding the same primary cannot both find it
    // missing from the list.
    std::lock_guard<std::mutex> bound_guard(g_bound_mutex);
    std::vector<IDirectDrawSurface*>& bound = Bound();
    if (std::find(bound.begin(), bound.end(), primary) != bound.end()) {
        SDL_SetError("vx_sdl_bind: the primary surface is already bound");
        return DDERR_ALREADYINITIALIZED;
    }
    // Growing the list here, before anything is created, means the later push_back cannot throw
    // once the presenter is set. An empty list with no capacity gets room for 4 bindings.
    if (bound.size() == bound.capacity()) {
        try {
            bound.reserve(bound.size() + 4);
        } catch (const std::bad_alloc&) {
            return DDERR_OUTOFMEMORY;
        }
    }
    // The values follow the field order of VxSdlDisplay. The null texture matters: it stays null
    // if the renderer fails, so one test below covers both failures.
    auto* made = new (std::nothrow) VxSdlDisplay{
        primary, nullptr, nullptr, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight)};
    if (!made) return DDERR_OUTOFMEMORY;
    SDL_SetWindowSize(window, made->width, made->height);
    made->renderer =
        SDL_CreateRenderer(window, -1, (flags & VX_SDL_VSYNC) ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (made->renderer)
        made->texture = SDL_CreateTexture(made->renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                          made->width, made->height);
    if (!made->texture) {
        if (made->renderer) SDL_DestroyRenderer(made->renderer);
        delete made;
        return DDERR_GENERIC;
    }
    // Set only once renderer and texture exist, since Present uses both without checking them.
    hr = softplatform::SetPresenter(primary, Present, made);
    if (FAILED(hr)) {
        SDL_DestroyTexture(made->texture);
        SDL_DestroyRenderer(made->renderer);
        delete made;
        return hr;
    }
    // Taken only after the last step that can fail, so no error path has a reference to give back.
    primary->AddRef();
    bound.push_back(primary);  // room was made above
    *display = made;
    return DD_OK;
}

void vx_sdl_unbind(VxSdlDisplay* display) {
    if (!display) return;
    {
        // Removing the entry and clearing the presenter under one lock keeps a new bind of this
        // primary from slipping in between and losing its presenter.
        std::lock_guard<std::mutex> bound_guard(g_bound_mutex);
        std::vector<IDirectDrawSurface*>& bound = Bound();
        bound.erase(std::remove(bound.begin(), bound.end(), display->primary), bound.end());
        softplatform::SetPresenter(display->primary, nullptr, nullptr);
    }
    // The presenter is gone by now, so later flips no longer reach these objects through it.
    SDL_DestroyTexture(display->texture);
    SDL_DestroyRenderer(display->renderer);
    display->primary->Release();
    delete display;
}

HRESULT vx_sdl_read_pixels(VxSdlDisplay* display, Uint32 format, void* pixels, int pitch) {
    if (!display || !pixels) return DDERR_INVALIDPARAMS;
    // Whole packed pixels only, and rows at least a row apart: SDL would otherwise write
    // into the row padding, or past the rows the caller holds.
    const int bytes = SDL_BYTESPERPIXEL(format);
    // FOURCC formats need their own test because SDL reports 1 or 2 bytes per pixel for them.
    // Refusing sizes below 1 also keeps the divisions by bytes below from dividing by zero.
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_FOURCC(format) || bytes < 1 ||
        SDL_BITSPERPIXEL(format) < 8) {
        SDL_SetError("vx_sdl_read_pixels: %s is not a format of whole-byte pixels",
                     SDL_GetPixelFormatName(format));
        return DDERR_INVALIDPIXELFORMAT;
    }
    // With 3-byte pixels and a width of 5, a pitch of 15 or 18 passes, 16 is not a whole number of
    // pixels and 12 holds only 4. A negative pitch fails the width test.
    if (pitch % bytes != 0 || pitch / bytes < display->width) {
        SDL_SetError(
            "vx_sdl_read_pixels: a pitch of %d bytes is not a whole number of %d-byte "
            "pixels of at least a row",
            pitch, bytes);
        return DDERR_INVALIDPARAMS;
    }
    // After a present the renderer's buffer may hold anything: draw the frame again.
    const SDL_Rect whole{0, 0, display->width, display->height};
    // Nothing is presented here, so the window keeps showing what it had.
    if (SDL_RenderCopy(display->renderer, display->texture, nullptr, &whole) != 0 ||
        SDL_RenderReadPixels(display->renderer, &whole, format, pixels, pitch) != 0)
        return DDERR_GENERIC;
    return DD_OK;
}

SDL_Renderer* vx_sdl_renderer(VxSdlDisplay* display) {
    return display ? display->renderer : nullptr;
}

HRESULT vx_sdl_wrap_surface(IDirectDraw* ddraw, SDL_Surface* surface,
                            IDirectDrawSurface** wrapped) {
    if (wrapped) *wrapped = nullptr;
    // A surface that must be locked has no dependable pixel pointer outside the lock, and the
    // pointer is stored for the life of the DirectDraw surface.
    if (!ddraw || !surface || !wrapped || !surface->pixels || SDL_MUSTLOCK(surface))
        return DDERR_INVALIDPARAMS;
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags =
        DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_LPSURFACE | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<DWORD>(surface->w);
    desc.dwHeight = static_cast<DWORD>(surface->h);
    // SDL's own pitch is passed on, so any padding at the end of its rows is stepped over.
    desc.lPitch = surface->pitch;
    desc.lpSurface = surface->pixels;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    DDPIXELFORMAT& pf = desc.ddpfPixelFormat;
    pf.dwSize = sizeof(pf);
    pf.dwFlags = DDPF_RGB;
    const Uint32 format = surface->format->format;
    const SharedFormat* shared = nullptr;
    for (const SharedFormat& f : kShared)
        if (f.sdl == format) shared = &f;
    if (!shared) {
        SDL_SetError("vx_sdl_wrap_surface: DirectDraw shares no pixel format with %s",
                     SDL_GetPixelFormatName(format));
        return DDERR_INVALIDPIXELFORMAT;
    }
    if (format == SDL_PIXELFORMAT_INDEX8) pf.dwFlags |= DDPF_PALETTEINDEXED8;
    pf.dwRGBBitCount = shared->bits;
    pf.dwRBitMask = shared->red;
    pf.dwGBitMask = shared->green;
    pf.dwBBitMask = shared->blue;
    IDirectDrawSurface* made = nullptr;
    HRESULT hr = ddraw->CreateSurface(&desc, &made, nullptr);
    if (FAILED(hr)) return hr;
    // An 8-bit surface without a palette is still wrapped, just with none attached.
    const SDL_Palette* colours = surface->format->palette;
    if (format == SDL_PIXELFORMAT_INDEX8 && colours) {
        PALETTEENTRY entries[256];
        std::memset(entries, 0, sizeof(entries));
        // Entries beyond the SDL palette's count stay black: 16 colours fill 0 to 15 and leave 16
        // to 255 zero.
        for (int i = 0; i < colours->ncolors && i < 256; ++i) {
            entries[i].peRed = colours->colors[i].r;
            entries[i].peGreen = colours->colors[i].g;
            entries[i].peBlue = colours->colors[i].b;
        }
        IDirectDrawPalette* palette = nullptr;
        hr = ddraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr);
        if (SUCCEEDED(hr)) {
            hr = made->SetPalette(palette);
            // Released whether or not SetPalette succeeded; on success the surface holds its own
            // reference.
            palette->Release();
        }
        // The new surface has not been handed out yet, so releasing it here leaves the caller with
        // the null set at the start.
        if (FAILED(hr)) {
            made->Release();
            return hr;
        }
    }
    *wrapped = made;
    return DD_OK;
}

}  // extern "C"
