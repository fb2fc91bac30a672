// The viewer's animated scenes: for one surface format and frame size, the surfaces the
// scenes draw with (made once), and one function per scene that draws frame K of its
// library call, so that frame K is the same picture on every machine. Plain C++ over the
// library and the platform (no SDL, no PNG): any DirectDraw host can show them.
//
//   vxtool::SceneSurfaces s(vxtool::Depth::RGB565, 640, 480);
//   s.Draw(vxtool::FindScene("bump"), frame, back_buffer);  // background, then the call
#ifndef VELLIX2_TOOL_SCENES_H
#define VELLIX2_TOOL_SCENES_H

#include "surfaces.h"

namespace vxtool {

class SceneSurfaces {
public:
    // Every surface at `depth`; at 8 bits they share the fixed palette (a 6x6x6 cube and
    // a grey ramp). Throws CallError when the platform refuses one.
    SceneSurfaces(Depth depth, int width, int height);

    // Draws frame `frame` (0 first) of scene `scene` (an index of Scenes()) onto `dest`,
    // a surface of the depth and size given at construction: the background, then the
    // library call. Returns the first failure, else the call's result (E_INVALIDARG for
    // an unknown scene).
    HRESULT Draw(int scene, long frame, IDirectDrawSurface2* dest) const;
    // The two halves of Draw, for a host that times the library call alone: the
    // background (a platform copy), then the scene's call.
    HRESULT DrawBackground(IDirectDrawSurface2* dest) const;
    HRESULT DrawEffect(int scene, long frame, IDirectDrawSurface2* dest) const;

    // The palette of an 8-bit frame (entries of the fixed palette).
    const Palette& palette() const { return m_palette; }

    // For the scenes' functions.
    int width, height;
    int side;  // the sprite's side: half the frame's shorter side
    Depth depth;
    SurfaceMaker maker;
    Surface scene, evening, sprite, mask, panel, disc, radial, ramp, relief;
    DWORD key = 0;  // the sprite's key colour, native

private:
    Palette m_palette{};
};

// One function per scene: the effect's call for frame `frame` onto `dest`.
using Animate = HRESULT (*)(const SceneSurfaces&, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateShadow(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateShadowMask(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateAlphaConst(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateAlphaConstSecond(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateAlphaPlane(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateAlphaColor(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateAlphaRotate(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateAlphaRotateParts(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateBump(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateRotate(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateQuad(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateQuad3d(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateQuadKeyed(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateTriangle(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateTriangleKeyed(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateBlit(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateStretch(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateFill(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateMask(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);
HRESULT AnimateLine(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_SCENES_H
