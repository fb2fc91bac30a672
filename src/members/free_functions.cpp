// The free functions of the C++ interface, written once for both C++ ABIs (see
// surface_wrapper_members.cpp): each forwards to its C function, turning references into
// the pointers it takes.
#include <vellix2/aa_line.h>
#include <vellix2/cpu.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/textured_blit.h>
#include <vellix2/vellix2_c.h>

// Gives C++ callers references, bool flags and results by value on top of C functions that deal in
// pointers and ints. Reference arguments reach the C side as addresses, while pointer arguments go
// through as given, so what a null clip or source rectangle means is settled there. Functions
// returning a POINT or RECT lend a local to the C call and return its contents; the blits return
// the callee's HRESULT unchanged.
int HasMMXsupport() {
    return vx_has_mmx_support();
}
POINT ScaleRotatePoint(POINT const& point, POINT const& centre, double angle, double scale) {
    POINT out;
    // out holds no value until this call fills it, and nothing here supplies a fallback.
    vx_scale_rotate_point(&point, &centre, angle, scale, &out);
    return out;
}
void BuildScaledRotatedVertexList(RECT const& rect, POINT const& centre, double angle, double scale,
                                  POINT (&vertices)[4]) {
    // The array reference admits only arrays of exactly four POINTs. The C function gets a bare
    // pointer without a count, so the parameter type is what guarantees the size.
    vx_build_scaled_rotated_vertex_list(&rect, &centre, angle, scale, vertices);
}
RECT GetBoundingRectOfVertexList(POINT (&vertices)[4]) {
    RECT out;
    vx_get_bounding_rect_of_vertex_list(vertices, &out);
    return out;
}
void Rotate(POINT* points, int count, double angle, POINT const& centre) {
    vx_rotate_points(points, count, angle, &centre);
}
void Rotate(double& x, double& y, double angle, double cx, double cy) {
    // x and y go by address, so the C function works on the caller's own variables; cx and cy are
    // copies.
    vx_rotate_xy(&x, &y, angle, cx, cy);
}
RECT RotateBoundRect(RECT const& rect, double angle, POINT const& centre) {
    RECT out;
    vx_rotate_bound_rect(&rect, angle, &centre, &out);
    return out;
}
void RotateRect(POINT* vertices, RECT const& rect, double angle, POINT const& centre) {
    // vertices is a plain pointer here and no count goes with it, so the compiler does not check
    // its size.
    vx_rotate_rect(vertices, &rect, angle, &centre);
}
void BuildScaledRotatedVertexList3d(RECT const& rect, POINT const& centre, double angle_x,
                                    double angle_y, double angle_z, double scale,
                                    POINT (&vertex_list)[4]) {
    vx_build_scaled_rotated_vertex_list_3d(&rect, &centre, angle_x, angle_y, angle_z, scale,
                                           vertex_list);
}
HRESULT BltTex(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip, IDirectDrawSurface2* src,
               RECT* src_rect) {
    return vx_blt_tex(dest, quad, clip, src, src_rect);
}
HRESULT BltTexTrans(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip,
                    IDirectDrawSurface2* src, RECT* src_rect, DWORD key) {
    return vx_blt_tex_trans(dest, quad, clip, src, src_rect, key);
}
HRESULT BltTexTri(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip,
                  IDirectDrawSurface2* src, RECT* src_rect, bool upper_right) {
    // The C interface takes the flag as an int: true goes as 1, false as 0.
    return vx_blt_tex_tri(dest, triangle, clip, src, src_rect, upper_right ? 1 : 0);
}
HRESULT BltTexTriTrans(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip,
                       IDirectDrawSurface2* src, RECT* src_rect, bool upper_right, DWORD key) {
    return vx_blt_tex_tri_trans(dest, triangle, clip, src, src_rect, upper_right ? 1 : 0, key);
}
HRESULT BltRotate(IDirectDrawSurface2* dest, RECT* dest_rect, double angle, POINT* centre,
                  IDirectDrawSurface2* src, RECT* src_rect, RECT* clip) {
    return vx_blt_rotate(dest, dest_rect, angle, centre, src, src_rect, clip);
}
void AALine(HDC hdc, double x1, double y1, double x2, double y2, DWORD colour) {
    vx_aa_line(hdc, x1, y1, x2, y2, colour);
}
