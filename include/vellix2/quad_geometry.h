// Quad vertex geometry: rectangles turned and scaled about a centre into vertex lists
// (four corners: top-left, top-right, bottom-right, bottom-left), and vertex lists and
// turned rectangles bounded. Angles are in radians; with y growing downwards a positive
// angle turns clockwise on screen. Rounding adds 0.5 and truncates toward zero.
#ifndef VELLIX2_QUAD_GEOMETRY_H
#define VELLIX2_QUAD_GEOMETRY_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>

// The point turned by `angle` about `centre`, its offset from the centre then scaled.
// Results beyond the 32-bit range saturate; a NaN result gives 0.
VELLIX2_API POINT ScaleRotatePoint(POINT const& point, POINT const& centre, double angle,
                                   double scale);
// The corners (left, top), (right, top), (right, bottom), (left, bottom) of `rect`, each
// through ScaleRotatePoint, in entries 0 to 3.
VELLIX2_API void BuildScaledRotatedVertexList(RECT const& rect, POINT const& centre, double angle,
                                              double scale, POINT (&vertices)[4]);
// {smallest x, smallest y, largest x, largest y} of the four entries.
VELLIX2_API RECT GetBoundingRectOfVertexList(POINT (&vertices)[4]);
// Turns the first `count` points in place about `centre`, rounded; count <= 0 (or no
// points) does nothing.
VELLIX2_API void Rotate(POINT* points, int count, double angle, POINT const& centre);
// Turns (x, y) in place about (cx, cy), unrounded.
VELLIX2_API void Rotate(double& x, double& y, double angle, double cx, double cy);
// Bounding rectangle of the turned corners of `rect`. Angle 0.0 returns `rect` as given;
// otherwise the extremes start at 8888 (left, top) and -8888 (right, bottom), so
// coordinates are expected within +-8888.
VELLIX2_API RECT RotateBoundRect(RECT const& rect, double angle, POINT const& centre);
// The four corners of `rect` in vertex-list order, turned about `centre` (no output: nothing).
VELLIX2_API void RotateRect(POINT* vertices, RECT const& rect, double angle, POINT const& centre);

#endif  // VELLIX2_QUAD_GEOMETRY_H
