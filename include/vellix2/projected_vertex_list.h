// BuildScaledRotatedVertexList3d: a rectangle turned as a flat card about three axes,
// scaled, and projected back onto the destination plane as a vertex list.
#ifndef VELLIX2_PROJECTED_VERTEX_LIST_H
#define VELLIX2_PROJECTED_VERTEX_LIST_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>

// Turns the rectangle about centre by angle_x, then angle_y, then angle_z radians (a
// positive z angle turns clockwise on screen), scales it about centre, and drops z (a
// parallel projection). The corners (left, top), (right, top), (right, bottom),
// (left, bottom) land in vertex_list[0..3], each coordinate truncated toward zero
// (saturated to the range of LONG). The turn is computed through float matrix entries,
// so corners may land a hair below a whole number.
VELLIX2_API void BuildScaledRotatedVertexList3d(RECT const& rect, POINT const& centre,
                                                double angle_x, double angle_y, double angle_z,
                                                double scale, POINT (&vertex_list)[4]);

#endif  // VELLIX2_PROJECTED_VERTEX_LIST_H
