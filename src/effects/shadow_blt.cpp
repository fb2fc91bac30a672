// ShadowBlt: darkens a rectangle of the wrapped surface in place by a percentage.
#include <vellix2/surface_wrapper.h>

#include <cstring>
#include <memory>
#include <new>

#include <vellix2/vellix2_c.h>
#include "surface/mmx_gate.h"
#include "surface/cached_description.h"
#include "effects/kernels/shadow_kernels.h"
#include "effects/shadow_blt.h"
#include "platform/platform.h"
#include "surface/surface_lock.h"

namespace vellix2 {

namespace {

// Colour value 0 over the area: black in direct colour, palette index 0 at 8 bits.
// The fill's result is not examined.
void FillBlack(IDirectDrawSurface2* surface, const RECT* area) {
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(DDBLTFX);
    fx.dwFillColor = 0;
    RECT dest = *area;
    surface->Blt(&dest, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

// Whether a lock's format has the depth the kernel was chosen for: the wrapper's
// cached description may be older than the surface, and a pass must never walk a
// row with a larger pixel than the surface has.
bool LockDepthIs(const SurfaceLock& lock, DWORD a, DWORD b) {
    const DWORD bits = lock.desc().ddpfPixelFormat.dwRGBBitCount;
    return bits == a || bits == b;
}

int Width(const RECT* r) {
    return static_cast<int>(r->right - r->left);
}
int Height(const RECT* r) {
    return static_cast<int>(r->bottom - r->top);
}

HRESULT ShadowBytes(IDirectDrawSurface2* surface, const RECT* area, short strength, bool use_vector,
                    DWORD bits) {
    RECT rect = *area;
    SurfaceLock lock(surface, &rect, DDLOCK_WAIT);
    if (!lock.ok()) return E_FAIL;
    if (!LockDepthIs(lock, bits, bits)) return E_FAIL;
    ShadowPassBytes(lock.bits(), lock.pitch(), Width(area), Height(area),
                    static_cast<int>(bits / 8), strength,
                    use_vector ? &ChooseShadowRows() : nullptr);
    return S_OK;
}

}  // namespace

HRESULT ShadowKernel8(IDirectDrawSurface2* surface, const RECT* area, short strength) {
    if (strength > 75) {
        FillBlack(surface, area);
        return S_OK;
    }
    if (strength <= 25) return S_OK;
    RECT rect = *area;
    SurfaceLock lock(surface, &rect, DDLOCK_WAIT);
    if (!lock.ok()) return E_FAIL;
    if (!LockDepthIs(lock, 8, 8)) return E_FAIL;
    ShadowPass8(lock.bits(), lock.pitch(), Width(area), Height(area), static_cast<int>(area->left),
                static_cast<int>(area->top));
    return S_OK;
}

HRESULT ShadowKernel16(IDirectDrawSurface2* surface, const RECT* area, short strength,
                       bool use_vector) {
    RECT rect = *area;
    SurfaceLock lock(surface, &rect, DDLOCK_WAIT);
    if (!lock.ok()) return E_FAIL;
    if (!LockDepthIs(lock, 15, 16)) return E_FAIL;
    const DDPIXELFORMAT& pf = lock.desc().ddpfPixelFormat;
    Shadow16Layout layout;
    if (!GetShadow16Layout(pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask, &layout)) return E_FAIL;
    const double factor = 1.0 - strength / 100.0;

    // The vector rows compute the table's entries directly; they serve whenever a
    // multiplier reproduces the scale list exactly, and need no table.
    Shadow16Arith arith;
    if (use_vector && PrepareShadow16Arith(factor, layout, &arith)) {
        ShadowPass16Arith(lock.bits(), lock.pitch(), Width(area), Height(area), arith,
                          &ChooseShadowRows());
        return S_OK;
    }

    std::unique_ptr<std::uint16_t[]> table(new (std::nothrow) std::uint16_t[65536]);
    if (!table) return E_OUTOFMEMORY;  // the lock's scope unlocks
    BuildShadowTable16(table.get(), factor, layout.high_bits, layout.mid_bits, layout.low_bits);
    ShadowPass16Table(lock.bits(), lock.pitch(), Width(area), Height(area), table.get());
    return S_OK;
}

HRESULT ShadowKernel24(IDirectDrawSurface2* surface, const RECT* area, short strength,
                       bool use_vector) {
    return ShadowBytes(surface, area, strength, use_vector, 24);
}

HRESULT ShadowKernel32(IDirectDrawSurface2* surface, const RECT* area, short strength,
                       bool use_vector) {
    return ShadowBytes(surface, area, strength, use_vector, 32);
}

}  // namespace vellix2

extern "C" HRESULT VX_CALL vx_surface_wrapper_shadow_blt(vx_surface_wrapper* self, RECT* area,
                                                         short strength, RECT* clip_rect) {
    if (!self) return E_FAIL;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    if (!self->m_surface) return E_FAIL;
    if (strength < 0) return S_OK;

    const LONG width = static_cast<LONG>(self->m_desc.dwWidth);
    const LONG height = static_cast<LONG>(self->m_desc.dwHeight);
    RECT bounds;
    SetRect(&bounds, 0, 0, width, height);
    RECT rect;
    if (area)
        CopyRect(&rect, area);
    else
        CopyRect(&rect, &bounds);
    if (clip_rect) IntersectRect(&bounds, &bounds, clip_rect);
    IntersectRect(&rect, &rect, &bounds);
    // Both lie inside the bounds now, so the differences cannot overflow.
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) return S_OK;

    if (strength >= 100) {
        vellix2::FillBlack(self->m_surface, &rect);
        return S_OK;
    }

    // The vector rows run while the gate is open; which rows the processor allows is
    // settled once by the kernels' dispatch.
    const bool use_vector = vellix2::VectorGateOpen();
    switch (self->m_desc.ddpfPixelFormat.dwRGBBitCount) {
        case 8:
            return vellix2::ShadowKernel8(self->m_surface, &rect, strength);
        case 15:
        case 16: {
            // Refuse a layout the table cannot represent before touching the surface.
            vellix2::Shadow16Layout layout;
            if (!vellix2::GetShadow16Layout(self->m_desc.ddpfPixelFormat.dwRBitMask,
                                            self->m_desc.ddpfPixelFormat.dwGBitMask,
                                            self->m_desc.ddpfPixelFormat.dwBBitMask, &layout))
                return E_FAIL;
            return vellix2::ShadowKernel16(self->m_surface, &rect, strength, use_vector);
        }
        case 24:
            return vellix2::ShadowKernel24(self->m_surface, &rect, strength, use_vector);
        case 32:
            return vellix2::ShadowKernel32(self->m_surface, &rect, strength, use_vector);
        default:
            return S_OK;
    }
}
