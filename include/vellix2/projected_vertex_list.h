/// @file
/// BuildScaledRotatedVertexList3d: a rectangle turned as a flat card about three axes,
/// scaled, and projected back onto the destination plane as a vertex list.
#ifndef VELLIX2_PROJECTED_VERTEX_LIST_H
#define VELLIX2_PROJECTED_VERTEX_LIST_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>

/// Turns a rectangle as a flat card about three axes, scales it and projects it back onto
/// the plane, giving the quad that BltTex draws a turned card into.
///
/// The rectangle is turned about `centre` by angle_x, then angle_y, then angle_z, scaled
/// about `centre`, and z is dropped (a parallel projection). The turn is computed through
/// float matrix entries, so corners may land a hair below a whole number.
///
/// @param rect        the rectangle.
/// @param centre      the point the card turns and scales about.
/// @param angle_x     angle about the x axis, radians.
/// @param angle_y     angle about the y axis, radians.
/// @param angle_z     angle about the z axis, radians; positive turns clockwise on screen.
/// @param scale       the scale factor.
/// @param vertex_list receives the corners (left, top), (right, top), (right, bottom),
///                    (left, bottom) in entries 0 to 3, each coordinate truncated toward
///                    zero and saturated to the range of LONG.
VELLIX2_API void BuildScaledRotatedVertexList3d(RECT const& rect, POINT const& centre,
                                                double angle_x, double angle_y, double angle_z,
                                                double scale, POINT (&vertex_list)[4]);

#endif  // VELLIX2_PROJECTED_VERTEX_LIST_H
