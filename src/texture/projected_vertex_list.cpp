// The rectangle's corners turned in three dimensions about the centre, scaled and
// projected, in the vector and matrix arithmetic of the C interface.
#include <vellix2/vellix2_c.h>

#include "math/double_to_long.h"
#include "texture/quad_geometry_internal.h"

// Works on offsets from the centre in the plane z = 0: each corner is turned, scaled, moved back
// and reduced to x and y. Angles and scale are narrowed to float first. Entries run top-left,
// top-right, bottom-right, bottom-left.
void vellix2::BuildScaledRotatedVertexList3d(RECT const& rect, POINT const& centre, double angle_x,
                                             double angle_y, double angle_z, double scale,
                                             POINT (&vertex_list)[4]) {
    vx_vector3 corners[4];
    vx_vector3_init(&corners[0], rect.left, rect.top, 0);
    vx_vector3_init(&corners[1], rect.right, rect.top, 0);
    vx_vector3_init(&corners[2], rect.right, rect.bottom, 0);
    vx_vector3_init(&corners[3], rect.left, rect.bottom, 0);
    vx_vector3 g;
    vx_vector3_init(&g, centre.x, centre.y, 0);
    for (vx_vector3& c : corners) vx_vector3_sub_assign(&c, &g);

    vx_matrix44 turn;
    vx_matrix44_identity(&turn);
    vx_matrix44_rotate(&turn, static_cast<float>(angle_x), static_cast<float>(angle_y),
                       static_cast<float>(angle_z));
    vx_matrix44 scaling;
    vx_matrix44_identity(&scaling);
    const float s = static_cast<float>(scale);
    vx_matrix44_scale(&scaling, s, s, s);
    // One factor serves all three axes, so turning and scaling give the same result in either
    // order.
    vx_matrix44_mul_assign(&turn, &scaling);

    for (int i = 0; i < 4; ++i) {
        vx_vector3_transform(&corners[i], &turn);
        vx_vector3_add_assign(&corners[i], &g);
        // z is dropped without a perspective divide, and fractions are cut: 10.9 gives 10, where
        // ScaleRotatePoint would give 11.
        vertex_list[i].x = vellix2::TruncateToLong(corners[i].x);
        vertex_list[i].y = vellix2::TruncateToLong(corners[i].y);
    }
}
