// How a display shows the software platform's primary surface: a function called with
// the visible frame after every Flip and every Unlock of a primary surface, and how the
// platform learns a window's client size (for clippers bound to windows). Not part of
// DirectDraw; the SDL2 bridge (vellix2/sdl2.h) sets both.
#ifndef SOFTPLATFORM_PRESENT_H
#define SOFTPLATFORM_PRESENT_H

#include <ddraw.h>

namespace softplatform {

// Shows `frame` (its lpSurface, lPitch, size and pixel format set); `palette` holds the
// 256 colours of an 8-bit frame (the primary's palette, else the display's), null for
// RGB. The pixels may only be read, and only during the call. A failure is returned by
// the Flip or Unlock that presented.
using PresentFunction = HRESULT (*)(void* context, const DDSURFACEDESC& frame,
                                    const PALETTEENTRY* palette);

// Sets the function that shows `primary` (null to show nothing). DDERR_INVALIDPARAMS
// when `primary` is not a primary surface.
HRESULT SetPresenter(IDirectDrawSurface* primary, PresentFunction present, void* context);

// Tells the client size of `window`: true with *width and *height set for a window the
// function knows, false otherwise. Called with the platform's lock held: it must not
// call the platform.
using ClientSizeFunction = bool (*)(void* context, HWND window, LONG* width, LONG* height);

// Sets the function through which a clipper bound to a window (IDirectDrawClipper::SetHWnd)
// learns the window's client area, {0, 0, width, height} in the coordinates of the
// surface it clips; null forgets it. Without one, or for a window it does not know, such
// a clipper clips to the surface alone.
void SetClientSizeFunction(ClientSizeFunction function, void* context);

}  // namespace softplatform

#endif  // SOFTPLATFORM_PRESENT_H
