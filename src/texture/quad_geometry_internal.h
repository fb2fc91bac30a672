// The library's own quad vertex geometry (texture/quad_geometry.cpp): what the C
// interface's geometry functions and the frames that turn rectangles call.
#ifndef VELLIX2_TEXTURE_QUAD_GEOMETRY_INTERNAL_H
#define VELLIX2_TEXTURE_QUAD_GEOMETRY_INTERNAL_H

#include "platform/platform.h"

namespace vellix2 {

POINT ScaleRotatePoint(POINT const& point, POINT const& centre, double angle, double scale);
void BuildScaledRotatedVertexList(RECT const& rect, POINT const& centre, double angle, double scale,
                                  POINT (&vertices)[4]);
RECT GetBoundingRectOfVertexList(POINT (&vertices)[4]);
void Rotate(POINT* points, int count, double angle, POINT const& centre);
void Rotate(double& x, double& y, double angle, double cx, double cy);
RECT RotateBoundRect(RECT const& rect, double angle, POINT const& centre);
void RotateRect(POINT* vertices, RECT const& rect, double angle, POINT const& centre);
void BuildScaledRotatedVertexList3d(RECT const& rect, POINT const& centre, double angle_x,
                                    double angle_y, double angle_z, double scale,
                                    POINT (&vertex_list)[4]);

}  // namespace vellix2

#endif  // VELLIX2_TEXTURE_QUAD_GEOMETRY_INTERNAL_H
