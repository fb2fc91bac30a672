/*
 * Turns and scales a rectangle's four corners in 3D about a centre and keeps only x and y of the
 * result. The centre is subtracted first so that the turn pivots on it, then added back before the
 * coordinates are truncated to whole pixels.
 */
#include <vellix2/projected_vertex_list.h>

#include <vellix2/mmatrix44.h>
#include <vellix2/mvector3.h>

#include "math/double_to_long.h"

void BuildScaledRotatedVertexList3d(RECT const& rect, POINT const& centre, double angle_x,
                                    double angle_y, double angle_z, double scale,
                                    POINT (&vertex_list)[4]) {
    MVector3 corners[4] = {
        MVector3(rect.left, rect.top, 0),
        MVector3(rect.right, rect.top, 0),
        MVector3(rect.right, rect.bottom, 0),
        MVector3(rect.left, rect.bottom, 0),
    };
    const MVector3 g(centre.x, centre.y, 0);
    for (MVector3& c : corners) c -= g;

    MMatrix44 turn;
    turn.Identity();
    turn.Rotate(static_cast<float>(angle_x), static_cast<float>(angle_y),
                static_cast<float>(angle_z));
    MMatrix44 scaling;
    scaling.Identity();
    const float s = static_cast<float>(scale);
    scaling.Scale(s, s, s);
    // One combined matrix serves all four corners; the scale is uniform, so its order against the
    // turn does not matter.
    turn *= scaling;

    for (int i = 0; i < 4; ++i) {
        corners[i] *= turn;
        corners[i] += g;
        vertex_list[i].x = vellix2::TruncateToLong(corners[i].x);
        vertex_list[i].y = vellix2::TruncateToLong(corners[i].y);
    }
}
