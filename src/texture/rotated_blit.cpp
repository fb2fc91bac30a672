// Rotated blit: the destination rectangle turned into a quad, drawn keyed when the
// source has a source colour key.
#include <vellix2/vellix2_c.h>

#include "platform/platform.h"
#include "texture/quad_geometry_internal.h"

extern "C" HRESULT VX_CALL vx_blt_rotate(IDirectDrawSurface2* dest, RECT* dest_rect, double angle,
                                         POINT* centre, IDirectDrawSurface2* src, RECT* src_rect,
                                         RECT* clip) {
    if (!dest || !dest_rect || !centre || !src) return E_INVALIDARG;
    POINT quad[4];
    vellix2::BuildScaledRotatedVertexList(*dest_rect, *centre, angle, 1.0, quad);
    DDCOLORKEY key = {};
    // No source colour key (a failed query) selects the opaque path.
    if (src->GetColorKey(DDCKEY_SRCBLT, &key) < 0)
        return vx_blt_tex(dest, quad, clip, src, src_rect);
    return vx_blt_tex_trans(dest, quad, clip, src, src_rect, key.dwColorSpaceHighValue);
}
