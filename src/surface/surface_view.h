// The operations of a surface wrapper over its data alone (vx_surface_wrapper), so that
// the C interface and the C++ class, whichever object model built the data, run the
// same code: CSurfaceWrapper's members and the vx_surface_wrapper_* functions both
// construct a view and call it.
#ifndef VELLIX2_SURFACE_VIEW_H
#define VELLIX2_SURFACE_VIEW_H

#include <vellix2/surface_wrapper.h>
#include <vellix2/vellix2_c.h>

namespace vellix2 {

// Runs the drawing operations of a surface wrapper on data it only borrows: it holds references
// into one vx_surface_wrapper, so building a view copies nothing and takes no COM reference. Calls
// run in two directions. The short accessors go out to the C functions over the same data, while
// the fills, masks and blits are members that the C functions reach through a temporary view. Such
// an operation must therefore not be implemented by calling its own C function, or the two would
// call each other without end. The data must outlive the view.
class SurfaceView {
public:
    // The references are bound from the parameter, not through m_data, because m_data is declared
    // last and so is initialised last.
    explicit SurfaceView(vx_surface_wrapper& data)
        : m_surface(data.m_surface), m_desc(data.m_desc), m_data(data) {}

    IDirectDrawSurface2* GetSurface() { return vx_surface_wrapper_get_surface(&m_data); }
    int GetWidth() const { return vx_surface_wrapper_get_width(&m_data); }
    int GetHeight() const { return vx_surface_wrapper_get_height(&m_data); }
    int GetRGBBitCount() const { return vx_surface_wrapper_get_rgb_bit_count(&m_data); }
    int GetBytesPrPixel() const { return vx_surface_wrapper_get_bytes_per_pixel(&m_data); }
    DWORD GetRBitMask() const { return vx_surface_wrapper_get_r_bit_mask(&m_data); }
    DWORD GetGBitMask() const { return vx_surface_wrapper_get_g_bit_mask(&m_data); }
    DWORD GetBBitMask() const { return vx_surface_wrapper_get_b_bit_mask(&m_data); }
    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event) {
        return vx_surface_wrapper_lock(&m_data, rect, desc, flags, event);
    }
    HRESULT Unlock(void* data) { return vx_surface_wrapper_unlock(&m_data, data); }
    HRESULT GetDirectDraw(IDirectDraw2** out) {
        return vx_surface_wrapper_get_direct_draw(&m_data, out);
    }

    DWORD MatchColor(DWORD colour);
    DWORD GetColorKey(DWORD flags);
    HRESULT FillSurface(DWORD colour, RECT* rect);
    // BltFast stops on a negative result and takes an empty src_rect as nothing to draw, so
    // success must leave both rectangles filled in.
    HRESULT ClipRects(RECT& dest_rect, RECT& src_rect, int x, int y,
                      IDirectDrawSurface2* src_surface, RECT* requested_src_rect, RECT* clip_rect);
    // out_dest_rect may be null; otherwise it receives the clipped destination even when no source
    // pixels are left to draw.
    HRESULT BltFast(int x, int y, IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                    DWORD flags, RECT* clip_rect, RECT* out_dest_rect);
    // The source is cut in the same ratio as the target: a 128-wide target at 0 on a 96-wide
    // surface loses 32, a quarter, so a 64-wide source loses 16. out_dest_rect stays untouched
    // when the whole target is clipped away.
    HRESULT Blt(RECT* target_rect, IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                DWORD flags, DDBLTFX* fx, RECT* clip_rect, RECT* out_dest_rect);
    HRESULT MakeMask(IDirectDrawSurface2** out, int border, unsigned char outside_value,
                     unsigned char inside_value);
    HRESULT BltAlphaConst(int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
                          IDirectDrawSurface2* second_surface, int alpha, RECT* clip_rect,
                          RECT* out_dest_rect);
    HRESULT BltAlphaPlane(int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
                          IDirectDrawSurface2* alpha_plane, RECT* clip_rect, RECT* out_dest_rect);
    HRESULT BltAlphaColor(int x, int y, DWORD colour, IDirectDrawSurface2* alpha_plane,
                          RECT* alpha_rect, RECT* clip_rect, RECT* out_dest_rect);
    HRESULT BltAlphaPlaneRotate(RECT* rect, double angle, POINT* centre,
                                IDirectDrawSurface2* src_surface, RECT* src_rect,
                                IDirectDrawSurface2* alpha_plane, RECT* alpha_rect,
                                RECT* clip_rect);
    HRESULT BltAlphaPlaneRotate2(RECT* rect, double angle, POINT* centre,
                                 IDirectDrawSurface2* src_surface, IDirectDrawSurface2* alpha_plane,
                                 RECT* clip_rect);
    HRESULT ShadowBlt(RECT* area, short strength, RECT* clip_rect);
    HRESULT ShadowBltWithMask(int x, int y, short strength, IDirectDrawSurface2* mask,
                              RECT* clip_rect);
    HRESULT BumpBlt(int x, int y, IDirectDrawSurface2* bump_map, RECT* src_rect, int strength,
                    RECT* clip_rect, RECT* out_dest_rect);

    static bool UseMMX() { return CSurfaceWrapper::UseMMX(); }

    // The wrapper's data, named as in the class so that the operations read alike.
    IDirectDrawSurface2*& m_surface;
    // Refers to the wrapper's cached description, so a write here changes what the size and mask
    // accessors report.
    DDSURFACEDESC& m_desc;

private:
    vx_surface_wrapper& m_data;
};

}  // namespace vellix2

#endif  // VELLIX2_SURFACE_VIEW_H
