/// @file
/// Quad vertex geometry: rectangles turned and scaled about a centre into vertex lists
/// (four corners: top-left, top-right, bottom-right, bottom-left), and vertex lists and
/// turned rectangles bounded. Angles are in radians; with y growing downwards a positive
/// angle turns clockwise on screen. Rounding adds 0.5 and truncates toward zero.
#ifndef VELLIX2_QUAD_GEOMETRY_H
#define VELLIX2_QUAD_GEOMETRY_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>

/// Turns a point about a centre and scales its offset from the centre.
/// @param point  the point.
/// @param centre the point it turns about.
/// @param angle  radians; positive turns clockwise on screen.
/// @param scale  the factor applied to the offset from the centre.
/// @return the new point, rounded; results beyond the 32-bit range saturate and a NaN
///         result gives 0.
VELLIX2_API POINT ScaleRotatePoint(POINT const& point, POINT const& centre, double angle,
                                   double scale);
/// Turns and scales the corners of a rectangle into a vertex list.
/// @param rect     the rectangle.
/// @param centre   the point the corners turn about.
/// @param angle    radians; positive turns clockwise on screen.
/// @param scale    the factor applied to each corner's offset from the centre.
/// @param vertices receives the corners (left, top), (right, top), (right, bottom),
///                 (left, bottom), each through ScaleRotatePoint, in entries 0 to 3.
VELLIX2_API void BuildScaledRotatedVertexList(RECT const& rect, POINT const& centre, double angle,
                                              double scale, POINT (&vertices)[4]);
/// Bounds a vertex list.
/// @param vertices the four points.
/// @return {smallest x, smallest y, largest x, largest y} of the four points.
VELLIX2_API RECT GetBoundingRectOfVertexList(POINT (&vertices)[4]);
/// Turns points in place about a centre, rounded.
/// @param points the points; may be null when count is 0 or less.
/// @param count  how many points to turn; 0 or less does nothing.
/// @param angle  radians; positive turns clockwise on screen.
/// @param centre the point they turn about.
VELLIX2_API void Rotate(POINT* points, int count, double angle, POINT const& centre);
/// Turns a point in place about a centre, unrounded.
/// @param x     x of the point, replaced by the turned x.
/// @param y     y of the point, replaced by the turned y.
/// @param angle radians; positive turns clockwise on screen.
/// @param cx    x of the centre.
/// @param cy    y of the centre.
VELLIX2_API void Rotate(double& x, double& y, double angle, double cx, double cy);
/// Bounds the turned corners of a rectangle.
/// @param rect   the rectangle.
/// @param angle  radians; positive turns clockwise on screen.
/// @param centre the point the corners turn about.
/// @return the bounding rectangle of the turned corners; `rect` as given for an angle of
///         exactly 0. Otherwise the extremes start at 8888 (left, top) and -8888 (right,
///         bottom), so coordinates are expected within +-8888.
VELLIX2_API RECT RotateBoundRect(RECT const& rect, double angle, POINT const& centre);
/// Turns the corners of a rectangle into a vertex list, rounded.
/// @param vertices receives the four corners in vertex-list order; null: nothing is done.
/// @param rect     the rectangle.
/// @param angle    radians; positive turns clockwise on screen.
/// @param centre   the point the corners turn about.
VELLIX2_API void RotateRect(POINT* vertices, RECT const& rect, double angle, POINT const& centre);

#endif  // VELLIX2_QUAD_GEOMETRY_H
