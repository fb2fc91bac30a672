// CSurfaceWrapper::BltAlphaColor: one solid colour painted through an alpha plane, by
// the alpha-plane row kernels fed with a row of that colour in place of a source row.
#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "alpha/alpha_layout16.h"
#include "surface/com_holder.h"
#include <vellix2/vellix2_c.h>
#include "surface/mmx_gate.h"
#include "surface/cached_description.h"
#include "alpha/kernels/alpha_plane_kernels.h"
#include "platform/platform.h"
#include "surface/pixel_size.h"
#include "surface/surface_lock.h"

using vellix2::AlphaPlaneRowFn;
using vellix2::SurfaceLock;

namespace {

// A row of `width` copies of a native pixel value, `bytes` (1 to 4) bytes each, low
// byte first.
void FillSolidRow(std::uint8_t* row, int width, int bytes, DWORD pixel) {
    const std::uint8_t b[4] = {
        static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 8),
        static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 24)};
    for (int x = 0; x < width; ++x, row += bytes) std::memcpy(row, b, static_cast<size_t>(bytes));
}

}  // namespace

extern "C" HRESULT VX_CALL vx_surface_wrapper_blt_alpha_color(vx_surface_wrapper* self, int x,
                                                              int y, DWORD colour,
                                                              IDirectDrawSurface2* alpha_plane,
                                                              RECT* alpha_rect, RECT* clip_rect,
                                                              RECT* out_dest_rect) {
    if (!self) return E_FAIL;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    // The alpha plane (or the part of it given by alpha_rect) is what is placed at
    // (x, y) and clipped.
    RECT dest_rect, src_rect;
    const HRESULT hr = vx_surface_wrapper_clip_rects(self, &dest_rect, &src_rect, x, y, alpha_plane,
                                                     alpha_rect, clip_rect);
    if (hr < 0) return hr;
    if (out_dest_rect) CopyRect(out_dest_rect, &dest_rect);
    const int width = src_rect.right - src_rect.left;
    const int height = src_rect.bottom - src_rect.top;
    if (width < 1 || height < 1) return S_OK;

    if (!vellix2::SizeMatchesStorage(
            self->m_desc.ddpfPixelFormat.dwRGBBitCount,
            (std::int64_t{self->m_desc.ddpfPixelFormat.dwRGBBitCount} + 1) / 8))
        return E_INVALIDARG;

    // Holds a reference to the alpha plane for the length of the call.
    alpha_plane->AddRef();
    vellix2::ComHolder<IDirectDrawSurface2> alpha(alpha_plane);

    const DWORD pixel = vx_surface_wrapper_match_color(self, colour);
    const int bytes = static_cast<int>((self->m_desc.ddpfPixelFormat.dwRGBBitCount + 1) >> 3);
    const DWORD r = self->m_desc.ddpfPixelFormat.dwRBitMask;
    const DWORD g = self->m_desc.ddpfPixelFormat.dwGBitMask;
    const DWORD b = self->m_desc.ddpfPixelFormat.dwBBitMask;

    // The row kernel, chosen by the destination's pixel size and 16-bit layout; the
    // vector thresholds are this blit's own (more than 4 pixels at 16 bits, more than 2
    // at 24 and 32), with UseMMX asked before the width is compared.
    AlphaPlaneRowFn row = nullptr;
    bool checkerboard = false;
    switch (bytes) {
        case 1:
            checkerboard = true;
            break;
        case 2:
            switch (vellix2::AlphaLayoutOf16(r, g, b)) {
                case vellix2::AlphaLayout16::k555:
                    row = vellix2::VectorGateOpen() && width > 4
                              ? vellix2::ChooseAlphaPlaneRows().row555
                              : vellix2::AlphaPlaneRow555;
                    break;
                case vellix2::AlphaLayout16::k565:
                    row = vellix2::VectorGateOpen() && width > 4
                              ? vellix2::ChooseAlphaPlaneRows().row565
                              : vellix2::AlphaPlaneRow565;
                    break;
                default:
                    break;
            }
            break;
        case 3:
            row = vellix2::VectorGateOpen() && width > 2 ? vellix2::ChooseAlphaPlaneRows().row24
                                                         : vellix2::AlphaPlaneRow24;
            break;
        case 4:
            row = vellix2::VectorGateOpen() && width > 2 ? vellix2::ChooseAlphaPlaneRows().row32
                                                         : vellix2::AlphaPlaneRow32;
            break;
        default:
            break;
    }

    const int row_bytes = width * (bytes >= 1 && bytes <= 4 ? bytes : 1);
    std::unique_ptr<std::uint8_t[]> solid(new (std::nothrow) std::uint8_t[row_bytes]);
    if (!solid) return E_OUTOFMEMORY;
    if (bytes >= 1 && bytes <= 4) FillSolidRow(solid.get(), width, bytes, pixel);

    if (!self->m_surface) return E_FAIL;
    SurfaceLock dst(self->m_surface, &dest_rect, DDLOCK_WAIT);
    if (dst.result() != DD_OK) return E_FAIL;
    SurfaceLock src(alpha_plane, nullptr, DDLOCK_WAIT);
    if (!src.ok()) return E_FAIL;  // the destination unlocks on the way out
    if (!row && !checkerboard) return S_OK;

    // Both images must hold the rows about to be touched: one byte per alpha pixel, and
    // `bytes` per destination pixel.
    const DDSURFACEDESC& ad = src.desc();
    if (static_cast<std::int64_t>(src_rect.right) > ad.lPitch ||
        static_cast<DWORD>(src_rect.right) > ad.dwWidth ||
        static_cast<DWORD>(src_rect.bottom) > ad.dwHeight ||
        static_cast<std::int64_t>(width) * bytes > dst.pitch())
        return E_INVALIDARG;

    std::uint8_t* d = dst.bits();
    const std::uint8_t* a =
        src.bits() + static_cast<std::ptrdiff_t>(src_rect.top) * ad.lPitch + src_rect.left;
    for (int j = 0; j < height; ++j) {
        if (checkerboard)
            (j & 1 ? vellix2::AlphaPlaneRow8Odd : vellix2::AlphaPlaneRow8Even)(d, solid.get(), a,
                                                                               width);
        else
            row(d, solid.get(), a, width);
        d += dst.pitch();
        a += ad.lPitch;
    }
    dst.Unlock();
    src.Unlock();
    return S_OK;
}
