// CSurfaceWrapper::ShadowBltWithMask: darkens the wrapped surface in the shape of the
// non-key pixels of a mask surface of the same pixel layout.
#include <cstdint>
#include <cstring>

#include <vellix2/surface_wrapper.h>

#include <vellix2/vellix2_c.h>
#include "surface/cached_description.h"
#include "effects/bump_frame.h"
#include "effects/kernels/shadow_mask_kernels.h"
#include "surface/pixel_size.h"
#include "surface/surface_lock.h"

extern "C" HRESULT VX_CALL vx_surface_wrapper_shadow_blt_with_mask(vx_surface_wrapper* self, int x,
                                                                   int y, short strength,
                                                                   IDirectDrawSurface2* mask,
                                                                   RECT* clip_rect) {
    if (!self) return E_FAIL;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    if (!self->m_surface) return E_FAIL;
    const int bpp = vellix2::BumpBytesPerPixel(self->m_desc.ddpfPixelFormat.dwRGBBitCount);
    if (bpp < 2 || bpp > 4) return E_FAIL;
    if (!vellix2::SizeMatchesStorage(self->m_desc.ddpfPixelFormat.dwRGBBitCount, bpp))
        return E_INVALIDARG;
    // Every colour field needs a lowest set bit to shift from.
    if (!self->m_desc.ddpfPixelFormat.dwRBitMask || !self->m_desc.ddpfPixelFormat.dwGBitMask ||
        !self->m_desc.ddpfPixelFormat.dwBBitMask)
        return E_FAIL;

    RECT dest, src;
    const HRESULT hr =
        vx_surface_wrapper_clip_rects(self, &dest, &src, x, y, mask, nullptr, clip_rect);
    if (FAILED(hr)) return hr;
    if (src.right <= src.left || src.bottom <= src.top) return S_OK;

    DDCOLORKEY key;
    std::memset(&key, 0, sizeof(key));
    if (mask->GetColorKey(DDCKEY_SRCBLT, &key) != S_OK) return E_FAIL;

    vellix2::SurfaceLock mask_lock(mask, &src, DDLOCK_WAIT);
    if (!mask_lock.ok()) return E_FAIL;
    // The mask is read at the destination's pixel size; any other size would put the
    // pairs out of step and run past the mask's rows.
    if (vellix2::BumpBytesPerPixel(mask_lock.desc().ddpfPixelFormat.dwRGBBitCount) != bpp)
        return E_INVALIDARG;

    // The destination lock fills a description of its own; the wrapper's cached one takes
    // it over only once the lock has succeeded, so a failed lock leaves the cache intact.
    DDSURFACEDESC locked;
    vellix2::SurfaceLock dest_lock(self->m_surface, &dest, DDLOCK_WAIT, &locked);
    if (!dest_lock.ok()) return E_FAIL;  // the mask lock is released on the way out
    self->m_desc = locked;

    const std::int64_t w = static_cast<std::int64_t>(dest.right) - dest.left;
    const std::int64_t h = static_cast<std::int64_t>(dest.bottom) - dest.top;
    const std::int64_t row = w * bpp;
    if (!dest_lock.bits() || !mask_lock.bits() || dest_lock.pitch() < row ||
        mask_lock.pitch() < row ||
        vellix2::BumpBytesPerPixel(locked.ddpfPixelFormat.dwRGBBitCount) != bpp ||
        !locked.ddpfPixelFormat.dwRBitMask || !locked.ddpfPixelFormat.dwGBitMask ||
        !locked.ddpfPixelFormat.dwBBitMask)
        return E_FAIL;

    int s = strength;
    s = s < 0 ? 0 : (s > 100 ? 100 : s);
    vellix2::ShadowMaskPass(dest_lock.bits(), dest_lock.pitch(), mask_lock.bits(),
                            mask_lock.pitch(), static_cast<int>(w), static_cast<int>(h), bpp,
                            locked.ddpfPixelFormat.dwRBitMask, locked.ddpfPixelFormat.dwGBitMask,
                            locked.ddpfPixelFormat.dwBBitMask, key.dwColorSpaceLowValue, s);
    dest_lock.Unlock();  // destination first, then the mask
    return S_OK;
}
