// ClipRects: places a source rectangle at (x, y) of the wrapped surface and clips it
// against the surface and an optional clip rectangle into equally sized destination
// and source rectangles.
#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include <vellix2/vellix2_c.h>
#include "platform/platform.h"

namespace {

// The placed rectangle can reach past the 32-bit range (a position near the limits
// plus the source size), so it and the cuts derived from it are worked out in 64 bits
// with the rectangle functions' own rules, then narrowed back.
struct Rect64 {
    std::int64_t left, top, right, bottom;
};

Rect64 Widen(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

bool IsEmpty(const Rect64& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

// IntersectRect's result: all zero when either is empty or they do not overlap.
Rect64 Intersect(const Rect64& a, const Rect64& b) {
    if (IsEmpty(a) || IsEmpty(b)) return {0, 0, 0, 0};
    Rect64 r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
             a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
    if (IsEmpty(r)) return {0, 0, 0, 0};
    return r;
}

bool Equal(const Rect64& a, const Rect64& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Values beyond the 32-bit range only arise where the placement misses the bounds
// entirely; saturating keeps every comparison between them, so an empty source
// rectangle stays empty.
LONG Narrow(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<LONG>::min();
    constexpr std::int64_t hi = std::numeric_limits<LONG>::max();
    return static_cast<LONG>(v < lo ? lo : (v > hi ? hi : v));
}

RECT Narrow(const Rect64& r) {
    return {Narrow(r.left), Narrow(r.top), Narrow(r.right), Narrow(r.bottom)};
}

}  // namespace

extern "C" HRESULT VX_CALL vx_surface_wrapper_clip_rects(vx_surface_wrapper* self, RECT* dest_rect,
                                                         RECT* src_rect, int x, int y,
                                                         IDirectDrawSurface2* src_surface,
                                                         RECT* requested_src_rect,
                                                         RECT* clip_rect) {
    if (!self) return E_FAIL;
    if (!dest_rect || !src_rect) return E_INVALIDARG;
    if (!self->m_surface || !src_surface) return E_FAIL;

    DDSURFACEDESC src_desc;
    std::memset(&src_desc, 0, sizeof(src_desc));
    src_desc.dwSize = sizeof(DDSURFACEDESC);
    if (src_surface->GetSurfaceDesc(&src_desc) < 0) return E_FAIL;
    const LONG src_w = static_cast<LONG>(src_desc.dwWidth);
    const LONG src_h = static_cast<LONG>(src_desc.dwHeight);

    // The source rectangle, clamped to the source one side at a time; an inverted or
    // outlying request stays so and comes out empty below.
    RECT src;
    if (requested_src_rect) {
        CopyRect(&src, requested_src_rect);
        if (src.left < 0) src.left = 0;
        if (src.top < 0) src.top = 0;
        if (src.right > src_w) src.right = src_w;
        if (src.bottom > src_h) src.bottom = src_h;
    } else {
        src = {0, 0, src_w, src_h};
    }

    // The clamped rectangle's top-left pixel lands at (x, y).
    const Rect64 placed{x, y, static_cast<std::int64_t>(x) + src.right - src.left,
                        static_cast<std::int64_t>(y) + src.bottom - src.top};

    // Rectangles are filled in place rather than through SetRect: a call into the
    // platform apiece is a noticeable share of a small sprite's blit.
    RECT bounds = {0, 0, static_cast<LONG>(self->m_desc.dwWidth),
                   static_cast<LONG>(self->m_desc.dwHeight)};
    if (clip_rect) IntersectRect(&bounds, &bounds, clip_rect);
    const Rect64 b = Widen(bounds);

    // A non-empty placement inside the bounds (most sprites) is its own intersection
    // with them and needs no cut.
    if (!IsEmpty(placed) && placed.left >= b.left && placed.top >= b.top &&
        placed.right <= b.right && placed.bottom <= b.bottom) {
        *dest_rect = {x, y, static_cast<LONG>(placed.right), static_cast<LONG>(placed.bottom)};
        *src_rect = src;
        return S_OK;
    }

    Rect64 dest = Intersect(placed, b);
    Rect64 s = Widen(src);
    if (!Equal(dest, placed)) {
        // Cut the source by what was cut from the placement on each side. When the two
        // miss each other this leaves the source empty and the destination holding
        // the bounds' coordinate on each overhanging side.
        if (placed.left < b.left) {
            s.left += b.left - placed.left;
            dest.left = b.left;
        }
        if (placed.right > b.right) {
            s.right -= placed.right - b.right;
            dest.right = b.right;
        }
        if (placed.top < b.top) {
            s.top += b.top - placed.top;
            dest.top = b.top;
        }
        if (placed.bottom > b.bottom) {
            s.bottom -= placed.bottom - b.bottom;
            dest.bottom = b.bottom;
        }
    }
    *dest_rect = Narrow(dest);
    *src_rect = Narrow(s);
    // A source left empty by an inverted or outlying request can span more than 32 bits
    // (right - left beyond LONG's range); such a side is closed at its left or top edge
    // so the extents callers take of it stay representable. It stays empty, and a source
    // with anything left lies inside the source surface and is never touched.
    if (std::int64_t{src_rect->right} - src_rect->left > std::numeric_limits<LONG>::max() ||
        std::int64_t{src_rect->right} - src_rect->left < std::numeric_limits<LONG>::min())
        src_rect->right = src_rect->left;
    if (std::int64_t{src_rect->bottom} - src_rect->top > std::numeric_limits<LONG>::max() ||
        std::int64_t{src_rect->bottom} - src_rect->top < std::numeric_limits<LONG>::min())
        src_rect->bottom = src_rect->top;
    return S_OK;
}
