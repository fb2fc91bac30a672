// Surface pixels as packed snapshots, and the rasteriser model applied to them: what
// the textured blits on surfaces are checked against.
#ifndef VELLIX2_TESTS_TEXTURE_TEX_SURFACE_SHOT_H
#define VELLIX2_TESTS_TEXTURE_TEX_SURFACE_SHOT_H

#include <cstdint>
#include <cstring>
#include <vector>

#include <vellix2/quad_geometry.h>

#include "support/test_surfaces.h"
#include "texture/tex_model.h"

namespace texshot {

using vellix2::TexClip;
using vellix2::TexVertex;

// Packed pixels of a surface (rows of width × bpp bytes).
struct Shot {
    int w, h, bpp;
    std::vector<std::uint8_t> bytes;
    std::uint32_t get(int x, int y) const {
        std::uint32_t v = 0;
        std::memcpy(&v, &bytes[(std::size_t(y) * w + x) * bpp], bpp);
        return v;
    }
    void set(int x, int y, std::uint32_t v) {
        std::memcpy(&bytes[(std::size_t(y) * w + x) * bpp], &v, bpp);
    }
};

inline Shot Take(IDirectDrawSurface2* s, int w, int h, int bpp) {
    return {w, h, bpp, vxtest::Snapshot(s)};
}

// Applies one triangle of the model to `dst`, reading texels from `src` (which may be
// `dst` itself: then texels drawn earlier in the triangle are read in their new value).
inline void ApplyTriangle(Shot& dst, const Shot& src, const TexVertex tri[3], const TexClip& clip,
                          bool keyed, std::uint32_t key) {
    texmodel::ModelResult m = texmodel::Model(tri, clip);
    for (const texmodel::Px& p : m.pixels) {
        std::uint32_t w;
        if (texmodel::TransferTexel(dst.bpp, keyed, src.get(p.u, p.v), key, &w))
            dst.set(p.x, p.y, w);
    }
}

// The two triangles of a quad with the texel corners of source rectangle r.
inline void QuadTriangles(const POINT q[4], const RECT& r, TexVertex t1[3], TexVertex t2[3]) {
    const int L = r.left, T = r.top, R = r.right - 1, B = r.bottom - 1;
    t1[0] = {q[0].x, q[0].y, L, T};
    t1[1] = {q[2].x, q[2].y, R, B};
    t1[2] = {q[3].x, q[3].y, L, B};
    t2[0] = {q[0].x, q[0].y, L, T};
    t2[1] = {q[1].x, q[1].y, R, T};
    t2[2] = {q[2].x, q[2].y, R, B};
}

// The model's picture of BltRotate of the whole w x h source `src` into `rect` of the
// dw x dh destination `dst` (as it is now), turned by `angle` about `centre`, keyed on
// `key` when `keyed`.
inline Shot ExpectedRotate(IDirectDrawSurface2* dst, int dw, int dh, IDirectDrawSurface2* src,
                           int w, int h, int bpp, const RECT& rect, POINT centre, double angle,
                           bool keyed, std::uint32_t key) {
    Shot want = Take(dst, dw, dh, bpp);
    const Shot s = Take(src, w, h, bpp);
    POINT quad[4];
    BuildScaledRotatedVertexList(rect, centre, angle, 1.0, quad);
    const RECT whole = {0, 0, w, h};
    TexVertex t1[3], t2[3];
    QuadTriangles(quad, whole, t1, t2);
    ApplyTriangle(want, s, t1, {0, 0, dw, dh}, keyed, key);
    ApplyTriangle(want, s, t2, {0, 0, dw, dh}, keyed, key);
    return want;
}

}  // namespace texshot

#endif  // VELLIX2_TESTS_TEXTURE_TEX_SURFACE_SHOT_H
