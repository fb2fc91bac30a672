// Device contexts over surfaces: the C interface's functions over the data
// (vx_surface_dc), which CSurfaceDC's members forward to
// (src/members/surface_dc_members.cpp).
#include <vellix2/surface_dc.h>
#include <vellix2/vellix2_c.h>

#include <cstddef>

#include "platform/platform.h"

// The C++ class is its table of virtual operations followed by exactly the C struct.
static_assert(sizeof(CSurfaceDC) == sizeof(void*) + sizeof(vx_surface_dc),
              "CSurfaceDC is its table pointer and the C data");
static_assert(offsetof(vx_surface_dc, m_hdc) == sizeof(void*) &&
                  offsetof(vx_surface_dc, m_clip) == 2 * sizeof(void*),
              "surface, context and clip rectangle follow one another");
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(CSurfaceDC) == 4 + 4 + 4 + 16, "32-bit layout");
#elif defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(CSurfaceDC) == 8 + 8 + 8 + 16, "64-bit layout");
#endif

extern "C" {

void VX_CALL vx_surface_dc_init(vx_surface_dc* self, IDirectDrawSurface2* surface, RECT* rect) {
    if (!self) return;
    self->m_surface = surface;
    self->m_hdc = nullptr;
    if (rect != nullptr)
        self->m_clip = *rect;
    else
        SetRectEmpty(&self->m_clip);
    vx_surface_dc_create_context(self);
}

void VX_CALL vx_surface_dc_destroy(vx_surface_dc* self) {
    vx_surface_dc_destroy_context(self);
}

void VX_CALL vx_surface_dc_destroy_context(vx_surface_dc* self) {
    if (!self || self->m_surface == nullptr || self->m_hdc == nullptr) return;
    self->m_surface->ReleaseDC(self->m_hdc);
    self->m_hdc = nullptr;
    GdiFlush();
}

void VX_CALL vx_surface_dc_create_context(vx_surface_dc* self) {
    if (!self || self->m_surface == nullptr || self->m_hdc != nullptr) return;
    GdiFlush();
    HDC hdc = nullptr;
    // A refused request leaves no context, whatever the platform put in the out value.
    if (SUCCEEDED(self->m_surface->GetDC(&hdc))) self->m_hdc = hdc;
    if (self->m_hdc == nullptr || IsRectEmpty(&self->m_clip)) return;
    // A context whose clip could not be applied would draw outside the rectangle asked
    // for: it is given back, as if none had been granted.
    const RECT& c = self->m_clip;
    if (IntersectClipRect(self->m_hdc, c.left, c.top, c.right, c.bottom) == ERROR)
        vx_surface_dc_destroy_context(self);
}

HDC VX_CALL vx_surface_dc_get_hdc(const vx_surface_dc* self) {
    return self ? self->m_hdc : nullptr;
}

}  // extern "C"
