// Quad vertex geometry: turning and scaling points about a centre, in double precision.
// The C interface's functions (capi/free_functions.cpp) call these; the C++ interface's
// free functions forward to those.
#include "texture/quad_geometry_internal.h"

#include <cmath>
#include <cstdint>

#include "math/double_to_long.h"

namespace {

// Adds 0.5 and truncates toward zero; values beyond LONG's range saturate, NaN gives 0.
LONG RoundHalfUp(double value) {
    return vellix2::TruncateToLong(value + 0.5);
}

// Integer difference taken without overflow, exact in double.
double Offset(LONG a, LONG b) {
    // The difference of two LONGs can need 33 bits, so it is widened to 64 before subtracting; a
    // double holds it exactly.
    return static_cast<double>(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
}

}  // namespace

namespace vellix2 {

// The angle is in radians, and a positive one turns +x towards +y, which is clockwise on a surface
// whose y grows downwards. Rounding comes last, after scaling: (10, 0) about (0, 0) by pi/2 at
// scale 2 has dx = 10 and dy = 0, giving rx near 0 and ry = 20, so (0, 20).
POINT ScaleRotatePoint(POINT const& point, POINT const& centre, double angle, double scale) {
    const double dx = Offset(point.x, centre.x);
    const double dy = Offset(point.y, centre.y);
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double rx = (dx * c - dy * s) * scale;
    const double ry = (dx * s + dy * c) * scale;
    POINT result;
    result.x = RoundHalfUp(centre.x + rx);
    result.y = RoundHalfUp(centre.y + ry);
    return result;
}

void BuildScaledRotatedVertexList(RECT const& rect, POINT const& centre, double angle, double scale,
                                  POINT (&vertices)[4]) {
    // This order is what the quad blits rely on: they pair entry 0 with the top-left texel, then
    // go round through top-right and bottom-right to bottom-left.
    const POINT corners[4] = {{rect.left, rect.top},
                              {rect.right, rect.top},
                              {rect.right, rect.bottom},
                              {rect.left, rect.bottom}};
    for (int i = 0; i < 4; ++i) vertices[i] = ScaleRotatePoint(corners[i], centre, angle, scale);
}

// Starts from the first vertex, so the result holds for any coordinates. Right and bottom are the
// largest vertex coordinates themselves, not one past them.
RECT GetBoundingRectOfVertexList(POINT (&vertices)[4]) {
    RECT r = {vertices[0].x, vertices[0].y, vertices[0].x, vertices[0].y};
    for (int i = 1; i < 4; ++i) {
        if (vertices[i].x < r.left) r.left = vertices[i].x;
        if (vertices[i].y < r.top) r.top = vertices[i].y;
        if (vertices[i].x > r.right) r.right = vertices[i].x;
        if (vertices[i].y > r.bottom) r.bottom = vertices[i].y;
    }
    return r;
}

void Rotate(POINT* points, int count, double angle, POINT const& centre) {
    // A null array or a count of zero or less leaves everything untouched.
    if (count <= 0 || !points) return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int i = 0; i < count; ++i) {
        // Both offsets are taken before x is overwritten, since the new y also depends on the old
        // x.
        const double dx = Offset(points[i].x, centre.x);
        const double dy = Offset(points[i].y, centre.y);
        points[i].x = RoundHalfUp(dx * c - dy * s + centre.x);
        points[i].y = RoundHalfUp(dx * s + dy * c + centre.y);
    }
}

// Unlike the POINT form, the result stays in double with no rounding. The centre arrives by value,
// so writing x and y cannot disturb it.
void Rotate(double& x, double& y, double angle, double cx, double cy) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = x - cx;
    const double dy = y - cy;
    x = cx + (dx * c - dy * s);
    y = cy + (dx * s + dy * c);
}

RECT RotateBoundRect(RECT const& rect, double angle, POINT const& centre) {
    // Only an exact zero takes this exit; the rectangle then comes back as given, edge order
    // included.
    if (angle == 0.0) return rect;
    POINT corners[4];
    RotateRect(corners, rect, angle, centre);
    RECT r = {8888, 8888, -8888, -8888};
    for (const POINT& p : corners) {
        if (p.x < r.left) r.left = p.x;
        if (p.y < r.top) r.top = p.y;
        if (p.x > r.right) r.right = p.x;
        if (p.y > r.bottom) r.bottom = p.y;
    }
    return r;
}

// Fills four entries, which the caller must provide, then turns them in place; a null array is
// ignored.
void RotateRect(POINT* vertices, RECT const& rect, double angle, POINT const& centre) {
    if (!vertices) return;
    vertices[0] = {rect.left, rect.top};
    vertices[1] = {rect.right, rect.top};
    vertices[2] = {rect.right, rect.bottom};
    vertices[3] = {rect.left, rect.bottom};
    Rotate(vertices, 4, angle, centre);
}

}  // namespace vellix2
