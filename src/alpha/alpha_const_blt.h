// The four drivers of CSurfaceWrapper::BltAlphaConst. Each locks the source on the
// clipped source rectangle (read-only), the whole destination, and a second surface
// other than the destination on the same rectangle (read-only); picks its kernel from
// the source's pixel format; blends the rectangle into the destination at (x, y); and
// unlocks the destination, the source and the second surface, in that order.
//
// Results: 0, also for a pixel format without a kernel (nothing drawn); a failing
// Lock's own result, with everything locked before it released; E_INVALIDARG, with
// nothing drawn, when the three surfaces differ in bit count or the rectangle does not
// fit the locked memory.
#ifndef VELLIX2_ALPHA_CONST_BLT_H
#define VELLIX2_ALPHA_CONST_BLT_H

#include "platform/platform.h"

namespace vellix2 {

// Ordered dither at 8 bits, difference table above; pixel size (bits + 1) / 8.
HRESULT BltAlphaConstPlain(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                           const RECT& src_rect, IDirectDrawSurface2* second, int alpha);
// As above with a source colour key; pixel size bits / 8.
HRESULT BltAlphaConstPlainKeyed(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                                const RECT& src_rect, IDirectDrawSurface2* second, int alpha,
                                DWORD key);
// Vector kernels, no 8-bit kernel; pixel size bits / 8.
HRESULT BltAlphaConstMMX(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                         const RECT& src_rect, IDirectDrawSurface2* second, int alpha);
// Vector kernels with a key; at 24 bits the last row takes the plain keyed kernel.
HRESULT BltAlphaConstMMXKeyed(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                              const RECT& src_rect, IDirectDrawSurface2* second, int alpha,
                              DWORD key);

}  // namespace vellix2

#endif  // VELLIX2_ALPHA_CONST_BLT_H
