// Rotated blit: the destination rectangle turned into a quad, drawn keyed when the
// source has a source colour key.
#include <vellix2/quad_geometry.h>
#include <vellix2/textured_blit.h>

#include "platform/platform.h"

HRESULT BltRotate(IDirectDrawSurface2* dest, RECT* dest_rect, double angle, POINT* centre,
                  IDirectDrawSurface2* src, RECT* src_rect, RECT* clip) {
    if (!dest || !dest_rect || !centre || !src) return E_INVALIDARG;
    POINT quad[4];
    BuildScaledRotatedVertexList(*dest_rect, *centre, angle, 1.0, quad);
    DDCOLORKEY key = {};
    // No source colour key (a failed query) selects the opaque path.
    if (src->GetColorKey(DDCKEY_SRCBLT, &key) < 0) return BltTex(dest, quad, clip, src, src_rect);
    return BltTexTrans(dest, quad, clip, src, src_rect, key.dwColorSpaceHighValue);
}
