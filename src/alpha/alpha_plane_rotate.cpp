// CSurfaceWrapper::BltAlphaPlaneRotate2 and BltAlphaPlaneRotate: a source drawn through an
// alpha plane that is first turned about a point. The turned plane is drawn with BltTex
// into a temporary plane of the source's size (0 everywhere else), which then serves
// BltAlphaPlane as its alpha plane.
#include <vellix2/vellix2_c.h>

#include <cstdint>
#include <cstring>

#include "surface/cached_description.h"
#include "platform/platform.h"
#include "surface/com_holder.h"
#include "texture/quad_geometry_internal.h"

using vellix2::ComHolder;

namespace {

// The width and height a wrapper of the surface would hold: 0 x 0 where its description
// cannot be read.
SIZE DescribedSize(IDirectDrawSurface2* surface) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    if (surface->GetSurfaceDesc(&desc) < 0) return {0, 0};
    return {static_cast<LONG>(desc.dwWidth), static_cast<LONG>(desc.dwHeight)};
}

LONG SaturateLong(std::int64_t v) {
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<LONG>(v);
}

// The turned rectangle's corners, and the top-left of their bounding box. The corners
// are then moved by (dx - left, dy - top): the box's top-left lands on (dx, dy).
struct TurnedQuad {
    POINT corners[4];
    LONG left, top;
};

TurnedQuad TurnRect(const RECT& rect, const POINT& centre, double angle, LONG dx, LONG dy) {
    TurnedQuad q;
    vellix2::BuildScaledRotatedVertexList(rect, centre, angle, 1.0, q.corners);
    q.left = 98888;
    q.top = 98888;
    for (const POINT& p : q.corners) {
        if (p.x < q.left) q.left = p.x;
        if (p.y < q.top) q.top = p.y;
    }
    for (POINT& p : q.corners) {
        p.x = SaturateLong(std::int64_t{p.x} - q.left + dx);
        p.y = SaturateLong(std::int64_t{p.y} - q.top + dy);
    }
    return q;
}

// A surface with the alpha plane's description but the given size, made through the
// alpha plane's own DirectDraw object and filled with 0. Every interface is held by the
// object and released with it.
class ZeroPlane {
public:
    HRESULT Create(IDirectDrawSurface2* alpha_plane, DWORD width, DWORD height) {
        alpha_plane->GetDDInterface(m_object.put_void());
        if (!m_object) return E_FAIL;
        m_object->QueryInterface(IID_IDirectDraw2, m_ddraw.put_void());
        if (!m_ddraw) return E_FAIL;

        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        if (alpha_plane->GetSurfaceDesc(&desc) < 0) return E_FAIL;
        // The plane gets memory of its own: never the alpha plane's, whatever its
        // description says.
        desc.dwFlags &= ~static_cast<DWORD>(DDSD_LPSURFACE | DDSD_PITCH);
        desc.dwFlags |= DDSD_WIDTH | DDSD_HEIGHT;
        desc.lpSurface = nullptr;
        desc.lPitch = 0;
        desc.dwWidth = width;
        desc.dwHeight = height;
        m_ddraw->CreateSurface(&desc, m_created.put(), nullptr);
        if (!m_created) return E_FAIL;
        m_created->QueryInterface(IID_IDirectDrawSurface2, m_plane.put_void());
        if (!m_plane) return E_FAIL;

        DDBLTFX fx;
        std::memset(&fx, 0, sizeof(fx));
        fx.dwSize = sizeof(fx);
        fx.dwFillColor = 0;
        m_plane->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        return S_OK;
    }
    IDirectDrawSurface2* get() const { return m_plane.get(); }

private:
    ComHolder<IUnknown> m_object;
    ComHolder<IDirectDraw2> m_ddraw;
    ComHolder<IDirectDrawSurface> m_created;
    ComHolder<IDirectDrawSurface2> m_plane;
};

}  // namespace

extern "C" HRESULT VX_CALL vx_surface_wrapper_blt_alpha_plane_rotate2(
    vx_surface_wrapper* self, RECT* rect, double angle, POINT* centre,
    IDirectDrawSurface2* src_surface, IDirectDrawSurface2* alpha_plane, RECT* clip_rect) {
    if (!self) return E_FAIL;
    if (!rect || !centre || !src_surface || !alpha_plane) return E_INVALIDARG;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    TurnedQuad quad = TurnRect(*rect, *centre, angle, 0, 0);

    const SIZE source = DescribedSize(src_surface);
    ZeroPlane plane;
    const HRESULT hr =
        plane.Create(alpha_plane, static_cast<DWORD>(source.cx), static_cast<DWORD>(source.cy));
    if (hr < 0) return hr;
    // Its failures leave the plane at 0: nothing of the source comes through.
    vx_blt_tex(plane.get(), quad.corners, nullptr, alpha_plane, nullptr);
    return vx_surface_wrapper_blt_alpha_plane(self, quad.left, quad.top, src_surface, nullptr,
                                              plane.get(), clip_rect, nullptr);
}

extern "C" HRESULT VX_CALL vx_surface_wrapper_blt_alpha_plane_rotate(
    vx_surface_wrapper* self, RECT* rect, double angle, POINT* centre,
    IDirectDrawSurface2* src_surface, RECT* src_rect, IDirectDrawSurface2* alpha_plane,
    RECT* alpha_rect, RECT* clip_rect) {
    if (!self) return E_FAIL;
    if (!rect || !centre || !src_surface || !alpha_plane) return E_INVALIDARG;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;

    // The part of the source to draw, clamped to the source like any requested source
    // rectangle of the library.
    const SIZE source = DescribedSize(src_surface);
    const LONG width = source.cx, height = source.cy;
    RECT part = {0, 0, width, height};
    if (src_rect) {
        part = *src_rect;
        if (part.left < 0) part.left = 0;
        if (part.top < 0) part.top = 0;
        if (part.right > width) part.right = width;
        if (part.bottom > height) part.bottom = height;
    }
    if (part.right <= part.left || part.bottom <= part.top) return S_OK;

    // The part of the alpha plane to turn must be a rectangle of the plane.
    if (alpha_rect) {
        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        if (alpha_plane->GetSurfaceDesc(&desc) < 0) return E_FAIL;
        const std::int64_t aw = desc.dwWidth, ah = desc.dwHeight;
        if (alpha_rect->left < 0 || alpha_rect->top < 0 || alpha_rect->right > aw ||
            alpha_rect->bottom > ah || alpha_rect->right <= alpha_rect->left ||
            alpha_rect->bottom <= alpha_rect->top)
            return E_INVALIDARG;
    }

    // The turned plane goes where the drawn part lies in the source, so the weight of
    // source pixel (part.left + u, part.top + v) is the turned plane's value at (u, v).
    TurnedQuad quad = TurnRect(*rect, *centre, angle, part.left, part.top);

    // The source is placed so that the part's top-left lands on the box's top-left, and
    // everything outside the part is clipped away.
    const std::int64_t x = std::int64_t{quad.left} - part.left;
    const std::int64_t y = std::int64_t{quad.top} - part.top;
    const std::int64_t right = std::int64_t{quad.left} + (part.right - part.left);
    const std::int64_t bottom = std::int64_t{quad.top} + (part.bottom - part.top);
    if (x < INT32_MIN || y < INT32_MIN || right > INT32_MAX || bottom > INT32_MAX)
        return E_INVALIDARG;
    RECT landing = {quad.left, quad.top, static_cast<LONG>(right), static_cast<LONG>(bottom)};
    RECT clip = landing;
    if (clip_rect && !IntersectRect(&clip, &landing, clip_rect)) return S_OK;

    ZeroPlane plane;
    const HRESULT hr =
        plane.Create(alpha_plane, static_cast<DWORD>(width), static_cast<DWORD>(height));
    if (hr < 0) return hr;
    vx_blt_tex(plane.get(), quad.corners, &part, alpha_plane, alpha_rect);
    return vx_surface_wrapper_blt_alpha_plane(self, static_cast<int>(x), static_cast<int>(y),
                                              src_surface, nullptr, plane.get(), &clip, nullptr);
}
