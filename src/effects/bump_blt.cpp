// CSurfaceWrapper::BumpBlt and the direct-colour bump kernels.
#include <vellix2/vellix2_c.h>
#include "surface/mmx_gate.h"
#include "surface/cached_description.h"
#include "effects/bump_blt.h"

#include <vellix2/surface_wrapper.h>

#include "effects/bump_frame.h"
#include "effects/kernels/bump_kernels.h"
#include "surface/pixel_size.h"

namespace vellix2 {

namespace {

// Turns a bump blit request into one pass over the locked destination. The C entry point checks
// the wrapper, clips both rectangles and picks a kernel from the pixel size, the row width and the
// vector gate. Each direct-colour kernel only binds a pass and a pixel size to RunBumpFrame, which
// takes the locks and checks the geometry again before the pass runs. Passes that need nothing but
// the strength share RunBytesKernel; the plain 16-bit kernel has its own lambda because it also
// needs the colour masks.
template <class Pass>
HRESULT RunBytesKernel(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                       RECT const* src, int strength, int bpp, Pass pass) {
    return RunBumpFrame(dest, left, top, bump, src, bpp,
                        [&](const DDSURFACEDESC&, std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                            const std::uint8_t* map, std::ptrdiff_t map_pitch, int w, int h) {
                            pass(dst, dst_pitch, map, map_pitch, w, h, strength);
                            return S_OK;
                        });
}

}  // namespace

HRESULT BumpKernel16(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                     RECT const* src, int strength) {
    return RunBumpFrame(
        dest, left, top, bump, src, 2,
        [&](const DDSURFACEDESC& desc, std::uint8_t* dst, std::ptrdiff_t dst_pitch,
            const std::uint8_t* map, std::ptrdiff_t map_pitch, int w, int h) -> HRESULT {
            // These masks come from the locked surface's description, not the wrapper's cached
            // one, so the shifts fit the surface being written.
            const DDPIXELFORMAT& pf = desc.ddpfPixelFormat;
            // A field without bits has no position to shift it from.
            if (!pf.dwRBitMask || !pf.dwGBitMask || !pf.dwBBitMask) return E_FAIL;
            BumpPass16(dst, dst_pitch, map, map_pitch, w, h, strength, pf.dwRBitMask, pf.dwGBitMask,
                       pf.dwBBitMask);
            return S_OK;
        });
}

HRESULT BumpKernel24(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                     RECT const* src, int strength) {
    return RunBytesKernel(dest, left, top, bump, src, strength, 3, BumpPass24);
}

HRESULT BumpKernel32(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                     RECT const* src, int strength) {
    return RunBytesKernel(dest, left, top, bump, src, strength, 4, BumpPass32);
}

// The vector passes get no masks, so the caller must settle the layout first; the frame only
// confirms 2 bytes per pixel.
HRESULT BumpKernelMMX555(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                         RECT const* src, int strength) {
    return RunBytesKernel(dest, left, top, bump, src, strength, 2, BumpVectorPass555);
}

HRESULT BumpKernelMMX565(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                         RECT const* src, int strength) {
    return RunBytesKernel(dest, left, top, bump, src, strength, 2, BumpVectorPass565);
}

HRESULT BumpKernelMMX24(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                        RECT const* src, int strength) {
    return RunBytesKernel(dest, left, top, bump, src, strength, 3, BumpVectorPass24);
}

HRESULT BumpKernelMMX32(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                        RECT const* src, int strength) {
    return RunBytesKernel(dest, left, top, bump, src, strength, 4, BumpVectorPass32);
}

}  // namespace vellix2

using vellix2::BumpBytesPerPixel;

extern "C" HRESULT VX_CALL vx_surface_wrapper_bump_blt(vx_surface_wrapper* self, int x, int y,
                                                       IDirectDrawSurface2* bump_map,
                                                       RECT* src_rect, int strength,
                                                       RECT* clip_rect, RECT* out_dest_rect) {
    if (!self) return E_FAIL;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    if (!self->m_surface) return E_FAIL;
    RECT dest, src;
    const HRESULT hr =
        vx_surface_wrapper_clip_rects(self, &dest, &src, x, y, bump_map, src_rect, clip_rect);
    if (FAILED(hr)) return hr;
    // Written before the empty test, so a call that is clipped away still reports its rectangle
    // and returns S_OK.
    if (out_dest_rect) CopyRect(out_dest_rect, &dest);
    if (src.right <= src.left || src.bottom <= src.top) return S_OK;

    using Kernel =
        HRESULT (*)(IDirectDrawSurface2*, int, int, IDirectDrawSurface2*, RECT const*, int);
    const DDPIXELFORMAT& pf = self->m_desc.ddpfPixelFormat;
    // The added one lets 15-bit surfaces count as 2 bytes: (15 + 1) / 8 = 2, and 16 bits also give
    // 17 / 8 = 2.
    const int bpp = BumpBytesPerPixel(pf.dwRGBBitCount);
    if (!vellix2::SizeMatchesStorage(pf.dwRGBBitCount, bpp)) return E_INVALIDARG;
    const long w = static_cast<long>(src.right) - src.left;
    Kernel kernel = nullptr;
    // The choice can change pixels, because the two kinds of pass round differently. At strength
    // 100 and map value 200, a 5-bit red of 10 becomes 27 in the plain pass (10 + 17) and 28 in
    // the vector arithmetic ((80 + 144) >> 3).
    if (vellix2::VectorGateOpen()) {
        if (bpp == 2 && w > 3) {
            // Not the alpha blits' rule (alpha_layout16.h): the bump's vector pass has no
            // "no kernel" answer, so every 16-bit format without a 6-bit green at 0x7E0
            // takes the 5-5-5 pass, whatever its masks OR to.
            const bool has565 =
                pf.dwRBitMask == 0x7E0 || pf.dwGBitMask == 0x7E0 || pf.dwBBitMask == 0x7E0;
            kernel = has565 ? vellix2::BumpKernelMMX565 : vellix2::BumpKernelMMX555;
        } else if (bpp == 3 && w > 1) {
            kernel = vellix2::BumpKernelMMX24;
        } else if (bpp == 4 && w > 1) {
            kernel = vellix2::BumpKernelMMX32;
        }
    }
    // Reached with a closed gate, with rows too narrow for the vector kernels, and for every 8-bit
    // destination, which has no vector choice above.
    if (!kernel) {
        switch (bpp) {
            case 1:
                kernel = vellix2::BumpKernel8;
                break;
            case 2:
                kernel = vellix2::BumpKernel16;
                break;
            case 3:
                kernel = vellix2::BumpKernel24;
                break;
            case 4:
                kernel = vellix2::BumpKernel32;
                break;
            default:
                return E_FAIL;
        }
    }
    // Only the corner of dest is passed on; the size comes from src, so the map is applied one
    // byte per pixel without scaling.
    return kernel(self->m_surface, dest.left, dest.top, bump_map, &src, strength);
}
