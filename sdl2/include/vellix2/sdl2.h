/**
 * @file sdl2.h
 * @brief The SDL2 bridge: shows the software platform's primary surface in an SDL
 * window, and wraps an SDL surface's pixels as a DirectDraw surface.
 *
 * A DirectDraw host on Linux keeps drawing into platform surfaces (the effects read the
 * destination, which a locked SDL texture does not allow); after every `Flip` or
 * `Unlock` of the bound primary surface the bridge copies the frame in one pass into a
 * streaming texture and presents it, unscaled. Shared formats are copied as they are:
 * 32-bit X8R8G8B8 (`SDL_PIXELFORMAT_RGB888`), 5-6-5 (`SDL_PIXELFORMAT_RGB565`), 5-5-5
 * (`SDL_PIXELFORMAT_RGB555`) and 24-bit (`SDL_PIXELFORMAT_BGR24`); 8-bit frames go
 * through the primary's palette into an X8R8G8B8 texture. Other formats are refused with
 * `DDERR_INVALIDPIXELFORMAT` and an SDL error message (`SDL_GetError`).
 *
 * The bridge reads no events: window close and quit events stay in SDL's queue for the
 * host. Linux only (the Windows build uses DirectDraw itself).
 */
#ifndef VELLIX2_SDL2_H
#define VELLIX2_SDL2_H

#include <SDL.h>
#include <ddraw.h>

#ifdef __cplusplus
extern "C" {
#endif

/** @brief A primary surface bound to an SDL window. */
typedef struct VxSdlDisplay VxSdlDisplay;

/** @brief vx_sdl_bind() flag: present in step with the display's refresh (off by default). */
#define VX_SDL_VSYNC 0x1u

/**
 * @brief Binds a primary surface to an SDL window, so that each `Flip` or `Unlock` of
 * the primary shows the frame in it.
 *
 * The window is given the primary's size. The bridge makes the window's renderer and a
 * streaming texture, holds a reference to the primary until vx_sdl_unbind(), and becomes
 * the primary's presenter: a `Flip` or `Unlock` returns the presenting pass's failure
 * (`DDERR_GENERIC` when SDL fails; `SDL_GetError` tells why).
 *
 * A primary is bound to one window at a time: binding a primary that is already bound
 * is refused with `DDERR_ALREADYINITIALIZED`, and the first binding goes on presenting.
 * After vx_sdl_unbind() the primary may be bound again.
 *
 * @param primary a primary surface of the software platform (`DDSCAPS_PRIMARYSURFACE`)
 * @param window  the window to show it in; it outlives the binding
 * @param flags   0 or ::VX_SDL_VSYNC
 * @param display receives the binding, null on failure
 * @return `DD_OK`; `DDERR_INVALIDPARAMS` for a null argument, a surface that is not a
 * primary or unknown flags; `DDERR_ALREADYINITIALIZED` for a primary that is bound
 * already; `DDERR_INVALIDPIXELFORMAT` for a format SDL does not share;
 * `DDERR_GENERIC` when SDL cannot make the renderer or texture; `DDERR_OUTOFMEMORY`.
 */
HRESULT vx_sdl_bind(IDirectDrawSurface* primary, SDL_Window* window, unsigned flags,
                    VxSdlDisplay** display);

/**
 * @brief Ends a binding: the primary shows nowhere again, the renderer and texture are
 * destroyed and the reference to the primary is released.
 * @param display the binding; null is ignored
 */
void vx_sdl_unbind(VxSdlDisplay* display);

/**
 * @brief The renderer a binding presents with (to read a frame back, for instance).
 * @param display the binding
 * @return its renderer; null for a null binding
 */
SDL_Renderer* vx_sdl_renderer(VxSdlDisplay* display);

/**
 * @brief Reads back the frame last shown, as the window shows it.
 *
 * The frame is drawn again into the renderer and read with `SDL_RenderReadPixels`.
 * Only the first width times bytes-per-pixel bytes of each row are written; a refused
 * call writes nothing.
 * @param display the binding
 * @param format  the SDL pixel format to read in: one of whole-byte packed pixels (8 to
 *                32 bits, not a YUV or other FOURCC format)
 * @param pixels  receives the window's pixels, `pitch` bytes a row
 * @param pitch   bytes from one row to the next in `pixels`: a whole number of pixels,
 *                at least the window's width
 * @return `DD_OK`; `DDERR_INVALIDPARAMS` for a null argument or a pitch that is not a
 * whole number of pixels or is shorter than a row; `DDERR_INVALIDPIXELFORMAT` for a
 * format that is not of whole-byte packed pixels; `DDERR_GENERIC` when SDL fails
 * (`SDL_GetError` tells why).
 */
HRESULT vx_sdl_read_pixels(VxSdlDisplay* display, Uint32 format, void* pixels, int pitch);

/**
 * @brief The SDL pixel format a DirectDraw format shares.
 * @param format a DirectDraw pixel format (its dwSize set)
 * @return the SDL format with the same layout (`SDL_PIXELFORMAT_INDEX8` for 8-bit
 * palettised), `SDL_PIXELFORMAT_UNKNOWN` when SDL has none or `format` is null
 */
Uint32 vx_sdl_shared_format(const DDPIXELFORMAT* format);

/**
 * @brief Makes a DirectDraw surface over an SDL surface's pixels, without a copy.
 *
 * The SDL surface must outlive the DirectDraw surface and must not need locking (no RLE).
 * An 8-bit surface gets a DirectDraw palette with the SDL palette's colours at the time
 * of the call.
 *
 * @param ddraw   the DirectDraw object that makes the surface
 * @param surface the SDL surface whose pixels the DirectDraw surface uses
 * @param wrapped receives the DirectDraw surface, null on failure
 * @return `DD_OK`; `DDERR_INVALIDPARAMS` for a null argument or a surface that needs
 * locking; `DDERR_INVALIDPIXELFORMAT` for a format DirectDraw does not share; the
 * failure of `CreateSurface`, `CreatePalette` or `SetPalette`.
 */
HRESULT vx_sdl_wrap_surface(IDirectDraw* ddraw, SDL_Surface* surface, IDirectDrawSurface** wrapped);

/**
 * @brief The window handle a DirectDraw host passes for an SDL window: to
 * `SetCooperativeLevel` and to `IDirectDrawClipper::SetHWnd`.
 *
 * A clipper bound to the handle limits every `Blt` onto its surface to the window's client
 * area, {0, 0, width, height} as `SDL_GetWindowSize` tells at the time of the `Blt`. The
 * handle stays valid as a value after the window is destroyed; a clipper bound to it then
 * clips to its surface only.
 * @param window an SDL window
 * @return its handle; null for a null window
 */
HWND vx_sdl_window_handle(SDL_Window* window);

#ifdef __cplusplus
}
#endif

#endif /* VELLIX2_SDL2_H */
