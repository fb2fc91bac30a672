// The operations of a surface wrapper over its data alone (vx_surface_wrapper): the
// frames of the effects, which the vx_surface_wrapper_* functions call (and through them
// CSurfaceWrapper's members in either C++ ABI). Its accessors read the data itself,
// never through the C interface.
#ifndef VELLIX2_SURFACE_VIEW_H
#define VELLIX2_SURFACE_VIEW_H

#include <vellix2/vellix2_c.h>

#include "surface/mmx_gate.h"

namespace vellix2 {

class SurfaceView {
public:
    explicit SurfaceView(vx_surface_wrapper& data)
        : m_surface(data.m_surface), m_desc(data.m_desc) {}

    DWORD GetRBitMask() const { return m_desc.ddpfPixelFormat.dwRBitMask; }
    DWORD GetGBitMask() const { return m_desc.ddpfPixelFormat.dwGBitMask; }
    DWORD GetBBitMask() const { return m_desc.ddpfPixelFormat.dwBBitMask; }
    HRESULT GetDirectDraw(IDirectDraw2** out);

    DWORD MatchColor(DWORD colour);
    DWORD GetColorKey(DWORD flags);
    HRESULT FillSurface(DWORD colour, RECT* rect);
    HRESULT ClipRects(RECT& dest_rect, RECT& src_rect, int x, int y,
                      IDirectDrawSurface2* src_surface, RECT* requested_src_rect, RECT* clip_rect);
    HRESULT BltFast(int x, int y, IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                    DWORD flags, RECT* clip_rect, RECT* out_dest_rect);
    HRESULT Blt(RECT* target_rect, IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                DWORD flags, DDBLTFX* fx, RECT* clip_rect, RECT* out_dest_rect);
    HRESULT MakeMask(IDirectDrawSurface2** out, int border, unsigned char outside_value,
                     unsigned char inside_value);

    static bool UseMMX() { return VectorGateOpen(); }

    // The wrapper's data, named as in the class so that the operations read alike.
    IDirectDrawSurface2*& m_surface;
    // Refers to the wrapper's cached description, so a write here changes what the size and mask
    // accessors report.
    DDSURFACEDESC& m_desc;
};

}  // namespace vellix2

#endif  // VELLIX2_SURFACE_VIEW_H
