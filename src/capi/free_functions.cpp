// The C interface's geometry functions and version query: each checks its pointers and
// calls the library's own geometry (texture/quad_geometry_internal.h), turning pointers
// into the references it takes. The drawing functions are their frames (texture/,
// gdi/), the gate's functions are in surface/mmx_gate.cpp.
#include <vellix2/vellix2_c.h>
#include <vellix2/version.h>

#include "texture/quad_geometry_internal.h"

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

void VX_CALL vx_scale_rotate_point(const POINT* point, const POINT* centre, double angle,
                                   double scale, POINT* out) {
    if (!point || !centre || !out) return;
    *out = vellix2::ScaleRotatePoint(*point, *centre, angle, scale);
}

void VX_CALL vx_build_scaled_rotated_vertex_list(const RECT* rect, const POINT* centre,
                                                 double angle, double scale, POINT vertices[4]) {
    if (!rect || !centre || !vertices) return;
    vellix2::BuildScaledRotatedVertexList(*rect, *centre, angle, scale, Four(vertices));
}

void VX_CALL vx_get_bounding_rect_of_vertex_list(const POINT vertices[4], RECT* out) {
    if (!vertices || !out) return;
    POINT copy[4] = {vertices[0], vertices[1], vertices[2], vertices[3]};
    *out = vellix2::GetBoundingRectOfVertexList(copy);
}

void VX_CALL vx_rotate_points(POINT* points, int count, double angle, const POINT* centre) {
    if (!centre) return;
    vellix2::Rotate(points, count, angle, *centre);
}

void VX_CALL vx_rotate_xy(double* x, double* y, double angle, double cx, double cy) {
    if (!x || !y) return;
    vellix2::Rotate(*x, *y, angle, cx, cy);
}

void VX_CALL vx_rotate_bound_rect(const RECT* rect, double angle, const POINT* centre, RECT* out) {
    if (!rect || !centre || !out) return;
    *out = vellix2::RotateBoundRect(*rect, angle, *centre);
}

void VX_CALL vx_rotate_rect(POINT* vertices, const RECT* rect, double angle, const POINT* centre) {
    if (!rect || !centre) return;
    vellix2::RotateRect(vertices, *rect, angle, *centre);
}

void VX_CALL vx_build_scaled_rotated_vertex_list_3d(const RECT* rect, const POINT* centre,
                                                    double angle_x, double angle_y, double angle_z,
                                                    double scale, POINT vertex_list[4]) {
    if (!rect || !centre || !vertex_list) return;
    vellix2::BuildScaledRotatedVertexList3d(*rect, *centre, angle_x, angle_y, angle_z, scale,
                                            Four(vertex_list));
}

}  // extern "C"
