// The shadow kernels' frames: each locks the clipped area of a surface, runs its pass
// over the locked memory and unlocks, on every path. `use_vector` picks the vector
// rows (the wrapper passes its processor gate).
#ifndef VELLIX2_SHADOW_BLT_H
#define VELLIX2_SHADOW_BLT_H

#include "platform/platform.h"

namespace vellix2 {

// Strength 0 to 99. Area: non-empty and inside the surface.
HRESULT ShadowKernel8(IDirectDrawSurface2* surface, const RECT* area, short strength);
// E_FAIL when the lock fails or the lock's format is not a 16-bit layout the darkening
// table can represent; E_OUTOFMEMORY when the table cannot be allocated.
HRESULT ShadowKernel16(IDirectDrawSurface2* surface, const RECT* area, short strength,
                       bool use_vector);
HRESULT ShadowKernel24(IDirectDrawSurface2* surface, const RECT* area, short strength,
                       bool use_vector);
HRESULT ShadowKernel32(IDirectDrawSurface2* surface, const RECT* area, short strength,
                       bool use_vector);

}  // namespace vellix2

#endif  // VELLIX2_SHADOW_BLT_H
