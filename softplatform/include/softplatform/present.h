// How a display shows the software platform's primary surface: a function called with
// the visible frame after every Flip and every Unlock of a primary surface. Not part of
// DirectDraw; the SDL2 bridge (vellix2/sdl2.h) sets it.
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

}  // namespace softplatform

#endif  // SOFTPLATFORM_PRESENT_H
