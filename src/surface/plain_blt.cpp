// Plain blits of CSurfaceWrapper: the platform's BltFast and Blt behind the library's
// clipping, so the platform never sees a rectangle that reaches outside the surface.
#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <cstring>

#include <vellix2/vellix2_c.h>
#include "platform/platform.h"

extern "C" HRESULT VX_CALL vx_surface_wrapper_blt_fast(vx_surface_wrapper* self, int x, int y,
                                                       IDirectDrawSurface2* src_surface,
                                                       RECT* requested_src_rect, DWORD flags,
                                                       RECT* clip_rect, RECT* out_dest_rect) {
    if (!self) return E_FAIL;
    RECT dest_rect, src_rect;
    const HRESULT hr = vx_surface_wrapper_clip_rects(self, &dest_rect, &src_rect, x, y, src_surface,
                                                     requested_src_rect, clip_rect);
    if (hr < 0) return hr;
    if (out_dest_rect) CopyRect(out_dest_rect, &dest_rect);
    if (IsRectEmpty(&src_rect)) return S_OK;
    if (!self->m_surface) return E_FAIL;
    return self->m_surface->BltFast(static_cast<DWORD>(dest_rect.left),
                                    static_cast<DWORD>(dest_rect.top), src_surface, &src_rect,
                                    flags);
}

namespace {

// The part of a source extent that falls on the cut part of the target, truncated
// toward zero; differences in 64 bits so no rectangle can overflow them.
std::int64_t Cut(std::int64_t source_extent, std::int64_t cut, std::int64_t target_extent) {
    const double q = static_cast<double>(cut) / static_cast<double>(target_extent);
    return static_cast<std::int64_t>(static_cast<double>(source_extent) * q);
}

bool FitsLong(std::int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

extern "C" HRESULT VX_CALL vx_surface_wrapper_blt(vx_surface_wrapper* self, RECT* target_rect,
                                                  IDirectDrawSurface2* src_surface,
                                                  RECT* requested_src_rect, DWORD flags,
                                                  DDBLTFX* fx, RECT* clip_rect,
                                                  RECT* out_dest_rect) {
    if (!self) return E_FAIL;
    if (!target_rect) return E_INVALIDARG;
    RECT bounds;
    SetRect(&bounds, 0, 0, static_cast<int>(self->m_desc.dwWidth),
            static_cast<int>(self->m_desc.dwHeight));
    if (clip_rect) IntersectRect(&bounds, &bounds, clip_rect);
    RECT d;
    IntersectRect(&d, target_rect, &bounds);
    if (IsRectEmpty(&d)) return S_OK;
    if (!self->m_surface) return E_FAIL;

    // Without a source surface or a source rectangle (a colour fill, say) there is no
    // source to cut: the platform gets the clipped destination alone.
    if (!requested_src_rect && !src_surface) {
        if (out_dest_rect) CopyRect(out_dest_rect, &d);
        return self->m_surface->Blt(&d, nullptr, nullptr, flags, fx);
    }

    RECT s;
    if (requested_src_rect) {
        CopyRect(&s, requested_src_rect);
    } else {
        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        if (src_surface->GetSurfaceDesc(&desc) < 0) return E_FAIL;
        SetRect(&s, 0, 0, static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
    }

    const RECT& t = *target_rect;
    if (!EqualRect(&d, &t)) {
        // Cut the source in proportion to what clipping cut from the target; each cut is
        // truncated, so the source keeps the fractional pixel on every cut side.
        const std::int64_t tw = std::int64_t{t.right} - t.left;
        const std::int64_t th = std::int64_t{t.bottom} - t.top;
        const std::int64_t sw = std::int64_t{s.right} - s.left;
        const std::int64_t sh = std::int64_t{s.bottom} - s.top;
        std::int64_t left = s.left, right = s.right, top = s.top, bottom = s.bottom;
        if (t.left < bounds.left) left += Cut(sw, std::int64_t{bounds.left} - t.left, tw);
        if (t.right > bounds.right) right -= Cut(sw, std::int64_t{t.right} - bounds.right, tw);
        if (t.top < bounds.top) top += Cut(sh, std::int64_t{bounds.top} - t.top, th);
        if (t.bottom > bounds.bottom) bottom -= Cut(sh, std::int64_t{t.bottom} - bounds.bottom, th);
        if (!FitsLong(left) || !FitsLong(right) || !FitsLong(top) || !FitsLong(bottom))
            return E_INVALIDARG;
        s.left = static_cast<LONG>(left);
        s.right = static_cast<LONG>(right);
        s.top = static_cast<LONG>(top);
        s.bottom = static_cast<LONG>(bottom);
    }

    if (out_dest_rect) CopyRect(out_dest_rect, &d);
    if (std::int64_t{s.right} - s.left <= 0 || std::int64_t{s.bottom} - s.top <= 0) return S_OK;
    return self->m_surface->Blt(&d, src_surface, &s, flags, fx);
}
