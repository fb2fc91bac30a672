// The bump kernels: frames (locks, pointers, unlocks) around the bump passes. Each takes
// the destination, the clipped destination's left and top, the bump map, the clipped
// source rectangle and the strength, and returns the call's result.
#ifndef VELLIX2_BUMP_BLT_H
#define VELLIX2_BUMP_BLT_H

#include "platform/platform.h"

namespace vellix2 {

HRESULT BumpKernel8(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                    RECT const* src, int strength);
HRESULT BumpKernel16(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                     RECT const* src, int strength);
HRESULT BumpKernel24(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                     RECT const* src, int strength);
HRESULT BumpKernel32(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                     RECT const* src, int strength);
HRESULT BumpKernelMMX555(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                         RECT const* src, int strength);
HRESULT BumpKernelMMX565(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                         RECT const* src, int strength);
HRESULT BumpKernelMMX24(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                        RECT const* src, int strength);
HRESULT BumpKernelMMX32(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                        RECT const* src, int strength);

}  // namespace vellix2

#endif  // VELLIX2_BUMP_BLT_H
