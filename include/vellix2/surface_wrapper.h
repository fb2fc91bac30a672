// CSurfaceWrapper: wraps one DirectDraw surface and draws effects onto it.
#ifndef VELLIX2_SURFACE_WRAPPER_H
#define VELLIX2_SURFACE_WRAPPER_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>
#include <ddraw.h>

// One wrapper holds one counted reference to its surface and a copy of the surface
// description taken at construction. Every member effect draws onto the wrapped
// surface and returns an HRESULT; S_OK also when clipping leaves nothing to draw.
// A wrapper built on a null surface calls nothing on it; its operations return E_FAIL.
// A wrapper is not synchronised: use one from one thread at a time.
class VELLIX2_API CSurfaceWrapper {
public:
    explicit CSurfaceWrapper(IDirectDrawSurface2* surface);
    virtual ~CSurfaceWrapper();
    // Drops the reference to the surface; a second call does nothing.
    virtual void Release();

    CSurfaceWrapper(const CSurfaceWrapper&) = delete;
    CSurfaceWrapper& operator=(const CSurfaceWrapper&) = delete;

    // Accessors: read the description cached at construction, never the platform.
    IDirectDrawSurface2* GetSurface();
    int GetWidth() const;
    int GetHeight() const;
    int GetRGBBitCount() const;
    int GetBytesPrPixel() const;
    DWORD GetRBitMask() const;
    DWORD GetGBitMask() const;
    DWORD GetBBitMask() const;

    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event);
    HRESULT Unlock(void* data);
    // The DirectDraw object owning the surface, with a reference the caller releases.
    HRESULT GetDirectDraw(IDirectDraw2** out);

    // Whether vector kernels may be used; DisableMMX forbids them for the process.
    static bool UseMMX();
    static void DisableMMX();

    // Colours, keys and fills.
    DWORD MatchColor(DWORD colour);
    DWORD GetColorKey(DWORD flags);
    HRESULT FillSurface(DWORD colour, RECT* rect);

    // Plain blits through the platform, clipped to the surface and clip_rect.
    HRESULT BltFast(int x, int y, IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                    DWORD flags, RECT* clip_rect, RECT* out_dest_rect);
    HRESULT Blt(RECT* target_rect, IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                DWORD flags, DDBLTFX* fx, RECT* clip_rect, RECT* out_dest_rect);

    // A one-byte-per-pixel mask of the surface's colour key.
    HRESULT MakeMask(IDirectDrawSurface2** out, int border, unsigned char outside_value,
                     unsigned char inside_value);

    // Alpha blending.
    HRESULT BltAlphaConst(int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
                          IDirectDrawSurface2* second_surface, int alpha, RECT* clip_rect,
                          RECT* out_dest_rect);
    // Draws src_surface (src_rect of it, or all of it) at (x, y), weighted per pixel by
    // alpha_plane's bytes read at the source's coordinates. Source and destination must
    // share a bit count and the alpha plane must be given (else E_INVALIDARG); the fourth
    // byte of a 32-bit pixel keeps the destination's value on every path.
    HRESULT BltAlphaPlane(int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
                          IDirectDrawSurface2* alpha_plane, RECT* clip_rect,
                          RECT* out_dest_rect);
    // Paints `colour` (a COLORREF, matched to the surface) through alpha_plane placed at
    // (x, y): alpha_rect of it (null: all of it; clamped to the plane) is what is placed
    // and clipped. E_OUTOFMEMORY when the colour row cannot be allocated (nothing locked);
    // E_FAIL when a lock fails.
    HRESULT BltAlphaColor(int x, int y, DWORD colour, IDirectDrawSurface2* alpha_plane,
                          RECT* alpha_rect, RECT* clip_rect, RECT* out_dest_rect);
    // BltAlphaPlaneRotate2 draws src_surface through alpha_plane stretched over `rect` and
    // turned by `angle` radians (positive: clockwise on screen) about `centre`. The source
    // is not turned: its top-left lands on the top-left of the turned rectangle's bounding
    // box, and its pixels outside the turned rectangle keep the destination's colours.
    // BltAlphaPlaneRotate does the same with parts: only `src_rect` of the source is drawn
    // (null: all of it; clamped to the source), its top-left on the box's top-left; only
    // `alpha_rect` of the alpha plane is stretched over `rect` and turned (null: all of it;
    // otherwise a non-empty rectangle inside the plane, else E_INVALIDARG); `clip_rect`
    // bounds the drawing (null: the surface). Both: E_INVALIDARG for a null rectangle,
    // centre, source or alpha plane; E_FAIL when no temporary plane can be made; otherwise
    // BltAlphaPlane's result.
    HRESULT BltAlphaPlaneRotate(RECT* rect, double angle, POINT* centre,
                                IDirectDrawSurface2* src_surface, RECT* src_rect,
                                IDirectDrawSurface2* alpha_plane, RECT* alpha_rect,
                                RECT* clip_rect);
    HRESULT BltAlphaPlaneRotate2(RECT* rect, double angle, POINT* centre,
                                 IDirectDrawSurface2* src_surface,
                                 IDirectDrawSurface2* alpha_plane, RECT* clip_rect);

    // Shadows and bump mapping.
    HRESULT ShadowBlt(RECT* area, short strength, RECT* clip_rect);
    HRESULT ShadowBltWithMask(int x, int y, short strength, IDirectDrawSurface2* mask,
                              RECT* clip_rect);
    HRESULT BumpBlt(int x, int y, IDirectDrawSurface2* bump_map, RECT* src_rect, int strength,
                    RECT* clip_rect, RECT* out_dest_rect);

protected:
    // Places src_surface (or requested_src_rect of it) at (x, y) and clips it against
    // the wrapped surface and clip_rect into equally sized rectangles.
    HRESULT ClipRects(RECT& dest_rect, RECT& src_rect, int x, int y,
                      IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                      RECT* clip_rect);

    IDirectDrawSurface2* m_surface;
    DDSURFACEDESC m_desc;

private:
    static bool s_already_run;
    static bool s_use_mmx;
};

#endif  // VELLIX2_SURFACE_WRAPPER_H
