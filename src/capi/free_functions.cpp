// The C interface's free functions and version query: each calls the library's C++
// function of the same operation, turning pointers into the references it takes.
#include <vellix2/aa_line.h>
#include <vellix2/cpu.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/textured_blit.h>
#include <vellix2/vellix2_c.h>
#include <vellix2/version.h>

namespace {

// The four entries a vertex list is, as the array reference the C++ functions take.
POINT (&Four(POINT* p))[4] {
    // Views the caller's storage in place and copies nothing, so whatever a C++ function writes
    // through the reference lands in the caller's array. The pointer must lead to four entries,
    // and the functions below test it for null before the call because it is dereferenced here.
    return *reinterpret_cast<POINT(*)[4]>(p);
}

}  // namespace

extern "C" {

uint32_t VX_CALL vx_version(void) {
    return VELLIX2_VERSION;
}

int VX_CALL vx_has_mmx_support(void) {
    return HasMMXsupport();
}

void VX_CALL vx_scale_rotate_point(const POINT* point, const POINT* centre, double angle,
                                   double scale, POINT* out) {
    // The pointers are turned into references below, so null has to be caught first. The call then
    // does nothing, and since it returns void the caller sees only that the output is unchanged.
    if (!point || !centre || !out) return;
    *out = ScaleRotatePoint(*point, *centre, angle, scale);
}

void VX_CALL vx_build_scaled_rotated_vertex_list(const RECT* rect, const POINT* centre,
                                                 double angle, double scale, POINT vertices[4]) {
    if (!rect || !centre || !vertices) return;
    BuildScaledRotatedVertexList(*rect, *centre, angle, scale, Four(vertices));
}

void VX_CALL vx_get_bounding_rect_of_vertex_list(const POINT vertices[4], RECT* out) {
    if (!vertices || !out) return;
    // The input is const, while the array reference taken elsewhere is to plain POINTs. A local
    // copy supplies one without casting const away, and the caller's vertices stay as they were
    // whatever is done to the copy.
    POINT copy[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
    *out = GetBoundingRectOfVertexList(copy);
}

void VX_CALL vx_rotate_points(POINT* points, int count, double angle, const POINT* centre) {
    // Only the centre is dereferenced here, so only it is tested. The points and their count reach
    // Rotate exactly as given.
    if (!centre) return;
    Rotate(points, count, angle, *centre);
}

void VX_CALL vx_rotate_xy(double* x, double* y, double angle, double cx, double cy) {
    if (!x || !y) return;
    // The caller's own doubles are passed, not copies, so they are input and output at once. The
    // five arguments select the overload for a single coordinate pair.
    Rotate(*x, *y, angle, cx, cy);
}

void VX_CALL vx_rotate_bound_rect(const RECT* rect, double angle, const POINT* centre, RECT* out) {
    if (!rect || !centre || !out) return;
    *out = RotateBoundRect(*rect, angle, *centre);
}

void VX_CALL vx_rotate_rect(POINT* vertices, const RECT* rect, double angle, const POINT* centre) {
    if (!rect || !centre) return;
    RotateRect(vertices, *rect, angle, *centre);
}

void VX_CALL vx_build_scaled_rotated_vertex_list_3d(const RECT* rect, const POINT* centre,
                                                    double angle_x, double angle_y, double angle_z,
                                                    double scale, POINT vertex_list[4]) {
    if (!rect || !centre || !vertex_list) return;
    BuildScaledRotatedVertexList3d(*rect, *centre, angle_x, angle_y, angle_z, scale,
                                   Four(vertex_list));
}

HRESULT VX_CALL vx_blt_tex(IDirectDrawSurface2* dest, POINT* quad, RECT* clip,
                           IDirectDrawSurface2* src, RECT* src_rect) {
    // Pointers are handed on as pointers, so nothing is dereferenced or tested at this level, and
    // the HRESULT goes back to the caller unchanged.
    return BltTex(dest, quad, clip, src, src_rect);
}

HRESULT VX_CALL vx_blt_tex_trans(IDirectDrawSurface2* dest, POINT* quad, RECT* clip,
                                 IDirectDrawSurface2* src, RECT* src_rect, DWORD key) {
    return BltTexTrans(dest, quad, clip, src, src_rect, key);
}

HRESULT VX_CALL vx_blt_tex_tri(IDirectDrawSurface2* dest, POINT* triangle, RECT* clip,
                               IDirectDrawSurface2* src, RECT* src_rect, int upper_right) {
    // C callers pass an int: 0 selects false, and every other value, such as 2 or -1, counts as
    // true.
    return BltTexTri(dest, triangle, clip, src, src_rect, upper_right != 0);
}

HRESULT VX_CALL vx_blt_tex_tri_trans(IDirectDrawSurface2* dest, POINT* triangle, RECT* clip,
                                     IDirectDrawSurface2* src, RECT* src_rect, int upper_right,
                                     DWORD key) {
    return BltTexTriTrans(dest, triangle, clip, src, src_rect, upper_right != 0, key);
}

HRESULT VX_CALL vx_blt_rotate(IDirectDrawSurface2* dest, RECT* dest_rect, double angle,
                              POINT* centre, IDirectDrawSurface2* src, RECT* src_rect, RECT* clip) {
    return BltRotate(dest, dest_rect, angle, centre, src, src_rect, clip);
}

void VX_CALL vx_aa_line(HDC hdc, double x1, double y1, double x2, double y2, DWORD colour) {
    AALine(hdc, x1, y1, x2, y2, colour);
}

}  // extern "C"
