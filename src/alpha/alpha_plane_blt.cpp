// BltAlphaPlane: a source surface drawn over the wrapped surface with a weight per pixel
// from an alpha plane (one byte per pixel, read at the source's coordinates).
#include <vellix2/surface_wrapper.h>

#include <cstddef>
#include <cstdint>

#include "alpha/alpha_layout16.h"
#include <vellix2/vellix2_c.h>
#include "surface/mmx_gate.h"
#include "surface/cached_description.h"
#include "alpha/kernels/alpha_plane_kernels.h"
#include "platform/platform.h"
#include "surface/surface_lock.h"

namespace vellix2 {

namespace {

using AlphaPlaneRectFn = void (*)(std::uint8_t*, std::ptrdiff_t, const std::uint8_t*,
                                  std::ptrdiff_t, const std::uint8_t*, std::ptrdiff_t, int, int);

// One driver's kernels by layout; a null entry draws nothing.
struct AlphaPlaneKernelSet {
    AlphaPlaneRectFn k8, k555, k565, k24, k32;
};
constexpr AlphaPlaneKernelSet kPlainKernels = {AlphaPlane8, AlphaPlane555, AlphaPlane565,
                                               AlphaPlane24, AlphaPlane32};
constexpr AlphaPlaneKernelSet kVectorKernels = {nullptr, AlphaPlane555MMX, AlphaPlane565MMX,
                                                AlphaPlane24MMX, AlphaPlane32MMX};

// The kernel for the source's format (16 bits: alpha_layout16.h); bit counts other than
// 8, 16, 24 and 32 have none.
AlphaPlaneRectFn ChooseKernel(const AlphaPlaneKernelSet& set, const DDPIXELFORMAT& pf) {
    switch (pf.dwRGBBitCount) {
        case 8:
            return set.k8;
        case 16:
            switch (AlphaLayoutOf16(pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask)) {
                case AlphaLayout16::k555:
                    return set.k555;
                case AlphaLayout16::k565:
                    return set.k565;
                default:
                    return nullptr;
            }
        case 24:
            return set.k24;
        case 32:
            return set.k32;
        default:
            return nullptr;
    }
}

// Both drivers: lock the source on src_rect (read-only), the whole destination, then the
// alpha plane on src_rect (read-only); blend; unlock in reverse order on every path.
HRESULT RunAlphaPlaneDriver(const AlphaPlaneKernelSet& kernels, IDirectDrawSurface2* dest, int x,
                            int y, IDirectDrawSurface2* src, RECT src_rect,
                            IDirectDrawSurface2* alpha_plane) {
    SurfaceLock src_lock(src, &src_rect, DDLOCK_WAIT | DDLOCK_READONLY);
    if (!src_lock.ok()) return src_lock.result();
    SurfaceLock dest_lock(dest, nullptr, DDLOCK_WAIT);
    if (!dest_lock.ok()) return dest_lock.result();
    SurfaceLock alpha_lock(alpha_plane, &src_rect, DDLOCK_WAIT | DDLOCK_READONLY);
    if (!alpha_lock.ok()) return alpha_lock.result();

    const DDSURFACEDESC& sd = src_lock.desc();
    const DDSURFACEDESC& dd = dest_lock.desc();
    const int width = src_rect.right - src_rect.left;
    const int height = src_rect.bottom - src_rect.top;
    // The destination pointer advances by the source's pixel size: both must share it.
    // The alpha plane is read one byte per pixel, so its pixels must fill at least one
    // (its lock has already refused a rectangle outside it). The destination rectangle
    // comes from the cached size; check it against the surface as locked.
    if (sd.ddpfPixelFormat.dwRGBBitCount != dd.ddpfPixelFormat.dwRGBBitCount ||
        alpha_lock.desc().ddpfPixelFormat.dwRGBBitCount < 8 || x < 0 || y < 0 ||
        static_cast<DWORD>(x) + static_cast<DWORD>(width) > dd.dwWidth ||
        static_cast<DWORD>(y) + static_cast<DWORD>(height) > dd.dwHeight)
        return E_INVALIDARG;

    const AlphaPlaneRectFn kernel = ChooseKernel(kernels, sd.ddpfPixelFormat);
    if (!kernel) return S_OK;
    const std::ptrdiff_t pixel_size = sd.ddpfPixelFormat.dwRGBBitCount / 8;
    std::uint8_t* d = dest_lock.bits() + static_cast<std::ptrdiff_t>(y) * dest_lock.pitch() +
                      static_cast<std::ptrdiff_t>(x) * pixel_size;
    kernel(d, dest_lock.pitch(), src_lock.bits(), src_lock.pitch(), alpha_lock.bits(),
           alpha_lock.pitch(), width, height);
    return S_OK;
}

HRESULT BltAlphaPlanePlain(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                           const RECT& src_rect, IDirectDrawSurface2* alpha_plane) {
    return RunAlphaPlaneDriver(kPlainKernels, dest, x, y, src, src_rect, alpha_plane);
}

HRESULT BltAlphaPlaneMMX(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                         const RECT& src_rect, IDirectDrawSurface2* alpha_plane) {
    return RunAlphaPlaneDriver(kVectorKernels, dest, x, y, src, src_rect, alpha_plane);
}

}  // namespace
}  // namespace vellix2

extern "C" HRESULT VX_CALL vx_surface_wrapper_blt_alpha_plane(
    vx_surface_wrapper* self, int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
    IDirectDrawSurface2* alpha_plane, RECT* clip_rect, RECT* out_dest_rect) {
    if (!self) return E_FAIL;
    if (!alpha_plane) return E_INVALIDARG;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    RECT dest_rect, clipped_src;
    const HRESULT hr = vx_surface_wrapper_clip_rects(self, &dest_rect, &clipped_src, x, y,
                                                     src_surface, src_rect, clip_rect);
    if (hr < 0) return hr;
    if (out_dest_rect) CopyRect(out_dest_rect, &dest_rect);
    if (clipped_src.right <= clipped_src.left || clipped_src.bottom <= clipped_src.top) return S_OK;

    // The vector kernels need more than 8 bits per pixel and more than 3 pixels a row.
    const bool vector = (self->m_desc.ddpfPixelFormat.dwRGBBitCount + 1) / 8 != 1 &&
                        vellix2::VectorGateOpen() && clipped_src.right - clipped_src.left > 3;
    return vector ? vellix2::BltAlphaPlaneMMX(self->m_surface, dest_rect.left, dest_rect.top,
                                              src_surface, clipped_src, alpha_plane)
                  : vellix2::BltAlphaPlanePlain(self->m_surface, dest_rect.left, dest_rect.top,
                                                src_surface, clipped_src, alpha_plane);
}
