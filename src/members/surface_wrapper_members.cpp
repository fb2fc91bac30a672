// CSurfaceWrapper's members, written once for both C++ ABIs: compiled by the library's
// compiler for its own ABI and by clang in MSVC mode for Microsoft's (src/msvc/). Each
// forwards to the C function over the data after the table of virtual operations; none
// calls through that table, so a destructor ends the object with the class's own
// release, never an override a host has installed. Public headers only.
#include <vellix2/surface_wrapper.h>
#include <vellix2/vellix2_c.h>

// Presents a DirectDraw surface as a C++ object whose queries, locking, fills and blits all run in
// C functions that receive this as their first argument; the two MMX members are the exception and
// pass no object. The constructor and destructor bracket the object's life through the C init and
// destroy calls. HRESULTs and pointers pass through unchanged, so errors reach the caller as the C
// side reports them and nothing is thrown or retried here.
CSurfaceWrapper::CSurfaceWrapper(IDirectDrawSurface2* surface) {
    vx_surface_wrapper_init(this, surface);
}
CSurfaceWrapper::~CSurfaceWrapper() {
    vx_surface_wrapper_destroy(this);
}
// Releasing early does not end the object: the destructor still runs later and calls
// vx_surface_wrapper_destroy, so the C side has to cope with a wrapper that was already released.
void CSurfaceWrapper::Release() {
    vx_surface_wrapper_release(this);
}

IDirectDrawSurface2* CSurfaceWrapper::GetSurface() {
    // The pointer is returned as the C function gives it; this member adds no COM reference of its
    // own.
    return vx_surface_wrapper_get_surface(this);
}
int CSurfaceWrapper::GetWidth() const {
    return vx_surface_wrapper_get_width(this);
}
int CSurfaceWrapper::GetHeight() const {
    return vx_surface_wrapper_get_height(this);
}
int CSurfaceWrapper::GetRGBBitCount() const {
    return vx_surface_wrapper_get_rgb_bit_count(this);
}
int CSurfaceWrapper::GetBytesPrPixel() const {
    return vx_surface_wrapper_get_bytes_per_pixel(this);
}
DWORD CSurfaceWrapper::GetRBitMask() const {
    return vx_surface_wrapper_get_r_bit_mask(this);
}
DWORD CSurfaceWrapper::GetGBitMask() const {
    return vx_surface_wrapper_get_g_bit_mask(this);
}
DWORD CSurfaceWrapper::GetBBitMask() const {
    return vx_surface_wrapper_get_b_bit_mask(this);
}

// A lock taken here is not tied to any scope: no guard object undoes it, so the caller has to pair
// it with Unlock on every path, early returns included.
HRESULT CSurfaceWrapper::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event) {
    return vx_surface_wrapper_lock(this, rect, desc, flags, event);
}
HRESULT CSurfaceWrapper::Unlock(void* data) {
    return vx_surface_wrapper_unlock(this, data);
}
HRESULT CSurfaceWrapper::GetDirectDraw(IDirectDraw2** out) {
    return vx_surface_wrapper_get_direct_draw(this, out);
}

// No object is passed on, so the answer cannot depend on which wrapper is asked. Any non-zero int
// from the C function becomes true.
bool CSurfaceWrapper::UseMMX() {
    return vx_surface_wrapper_use_mmx() != 0;
}
void CSurfaceWrapper::DisableMMX() {
    // Like the query, this names no object, so its effect cannot be confined to one surface.
    vx_surface_wrapper_disable_mmx();
}

DWORD CSurfaceWrapper::MatchColor(DWORD colour) {
    return vx_surface_wrapper_match_color(this, colour);
}
DWORD CSurfaceWrapper::GetColorKey(DWORD flags) {
    // The result is a plain DWORD, not an HRESULT, so the signature has no separate channel for
    // reporting a failure.
    return vx_surface_wrapper_get_color_key(this, flags);
}
HRESULT CSurfaceWrapper::FillSurface(DWORD colour, RECT* rect) {
    return vx_surface_wrapper_fill_surface(this, colour, rect);
}
// dest_rect and src_rect are references, so the C function gets the addresses of the caller's own
// rectangles and can change them in place. The requested source and clip rectangles stay pointers
// and may therefore be passed as null, with the meaning decided by the C function.
HRESULT CSurfaceWrapper::ClipRects(RECT& dest_rect, RECT& src_rect, int x, int y,
                                   IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                                   RECT* clip_rect) {
    return vx_surface_wrapper_clip_rects(this, &dest_rect, &src_rect, x, y, src_surface,
                                         requested_src_rect, clip_rect);
}
HRESULT CSurfaceWrapper::BltFast(int x, int y, IDirectDrawSurface2* src_surface,
                                 RECT* requested_src_rect, DWORD flags, RECT* clip_rect,
                                 RECT* out_dest_rect) {
    // clip_rect and out_dest_rect are neighbours of the same type here and in several blits below,
    // so swapping them would still compile; keep the order in step with the C declaration.
    return vx_surface_wrapper_blt_fast(this, x, y, src_surface, requested_src_rect, flags,
                                       clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::Blt(RECT* target_rect, IDirectDrawSurface2* src_surface,
                             RECT* requested_src_rect, DWORD flags, DDBLTFX* fx, RECT* clip_rect,
                             RECT* out_dest_rect) {
    // Unlike BltFast, the destination is a rectangle rather than an x, y position, and fx sits
    // between flags and clip_rect.
    return vx_surface_wrapper_blt(this, target_rect, src_surface, requested_src_rect, flags, fx,
                                  clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::MakeMask(IDirectDrawSurface2** out, int border,
                                  unsigned char outside_value, unsigned char inside_value) {
    // border stays an int, but the two values are unsigned char: an int argument of 300 has
    // already become 44 by the time it gets here.
    return vx_surface_wrapper_make_mask(this, out, border, outside_value, inside_value);
}
HRESULT CSurfaceWrapper::BltAlphaConst(int x, int y, IDirectDrawSurface2* src_surface,
                                       RECT* src_rect, IDirectDrawSurface2* second_surface,
                                       int alpha, RECT* clip_rect, RECT* out_dest_rect) {
    return vx_surface_wrapper_blt_alpha_const(this, x, y, src_surface, src_rect, second_surface,
                                              alpha, clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::BltAlphaPlane(int x, int y, IDirectDrawSurface2* src_surface,
                                       RECT* src_rect, IDirectDrawSurface2* alpha_plane,
                                       RECT* clip_rect, RECT* out_dest_rect) {
    return vx_surface_wrapper_blt_alpha_plane(this, x, y, src_surface, src_rect, alpha_plane,
                                              clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::BltAlphaColor(int x, int y, DWORD colour, IDirectDrawSurface2* alpha_plane,
                                       RECT* alpha_rect, RECT* clip_rect, RECT* out_dest_rect) {
    // colour stands where the other alpha blits take a source surface, so the only surface passed
    // besides this one is alpha_plane, with alpha_rect belonging to it.
    return vx_surface_wrapper_blt_alpha_color(this, x, y, colour, alpha_plane, alpha_rect,
                                              clip_rect, out_dest_rect);
}
HRESULT CSurfaceWrapper::BltAlphaPlaneRotate(RECT* rect, double angle, POINT* centre,
                                             IDirectDrawSurface2* src_surface, RECT* src_rect,
                                             IDirectDrawSurface2* alpha_plane, RECT* alpha_rect,
                                             RECT* clip_rect) {
    return vx_surface_wrapper_blt_alpha_plane_rotate(this, rect, angle, centre, src_surface,
                                                     src_rect, alpha_plane, alpha_rect, clip_rect);
}
HRESULT CSurfaceWrapper::BltAlphaPlaneRotate2(RECT* rect, double angle, POINT* centre,
                                              IDirectDrawSurface2* src_surface,
                                              IDirectDrawSurface2* alpha_plane, RECT* clip_rect) {
    // Takes neither src_rect nor alpha_rect, so a caller who needs to choose part of either
    // surface has to use BltAlphaPlaneRotate.
    return vx_surface_wrapper_blt_alpha_plane_rotate2(this, rect, angle, centre, src_surface,
                                                      alpha_plane, clip_rect);
}
HRESULT CSurfaceWrapper::ShadowBlt(RECT* area, short strength, RECT* clip_rect) {
    // strength is a 16-bit short, unlike BumpBlt's int. A larger argument wraps before this call:
    // 40000 arrives as -25536.
    return vx_surface_wrapper_shadow_blt(this, area, strength, clip_rect);
}
HRESULT CSurfaceWrapper::ShadowBltWithMask(int x, int y, short strength, IDirectDrawSurface2* mask,
                                           RECT* clip_rect) {
    return vx_surface_wrapper_shadow_blt_with_mask(this, x, y, strength, mask, clip_rect);
}
HRESULT CSurfaceWrapper::BumpBlt(int x, int y, IDirectDrawSurface2* bump_map, RECT* src_rect,
                                 int strength, RECT* clip_rect, RECT* out_dest_rect) {
    return vx_surface_wrapper_bump_blt(this, x, y, bump_map, src_rect, strength, clip_rect,
                                       out_dest_rect);
}
