#include "scenes.h"

#include <vellix2/aa_line.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <algorithm>
#include <cmath>

#include "effect_table.h"
#include "hresult.h"
#include "pictures.h"
#include "support/com_ptr.h"

namespace vxtool {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kKeyColour = RGB(255, 0, 255);

// 0 to 1 and back over `period` frames.
double Wave(long frame, long period) {
    const double t = static_cast<double>(frame % period) / static_cast<double>(period);
    return t < 0.5 ? 2 * t : 2 - 2 * t;
}

// An angle in radians turning once every `period` frames.
double Turn(long frame, long period) {
    return 2 * kPi * static_cast<double>(frame % period) / static_cast<double>(period);
}

int Round(double v) {
    return static_cast<int>(std::lround(v));
}

// The top-left corner of a sprite-sized square whose centre circles the middle of the
// frame once every 240 frames.
POINT Circling(const SceneSurfaces& s, long frame) {
    const double a = Turn(frame, 240);
    return POINT{Round(s.width / 2.0 + s.width / 4.0 * std::cos(a)) - s.side / 2,
                 Round(s.height / 2.0 + s.height / 4.0 * std::sin(a)) - s.side / 2};
}

RECT Centred(const SceneSurfaces& s, int w, int h) {
    const int cx = s.width / 2, cy = s.height / 2;
    return Rect(cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h);
}

}  // namespace

SceneSurfaces::SceneSurfaces(Depth d, int w, int h)
    : width(w),
      height(h),
      side(std::max(8, std::min(w, h) / 2)),
      depth(d),
      maker(d, PaletteMode::Fixed, {}, {kKeyColour}) {
    const Image sprite_image = SpriteImage(side, side);
    scene = maker.FromImage(SceneImage(w, h));
    evening = maker.FromImage(EveningImage(w, h));
    key = maker.Native(kKeyColour);
    sprite = maker.FromImage(sprite_image);
    Check("IDirectDrawSurface2::SetColorKey", SetSourceKey(sprite.get(), key));
    mask = maker.FromImage(sprite_image);
    Check("IDirectDrawSurface2::SetColorKey", SetSourceKey(mask.get(), key));
    panel = maker.FromImage(PanelImage(side, side * 3 / 4));
    // The plane is read at the source's coordinates: picture and plane are the same size.
    disc = maker.FromImage(EveningImage(side, side));
    radial = PlaneFromImage(RadialImage(side, side), false);
    ramp = PlaneFromImage(AlphaRampImage(side, side * 3 / 4), false);
    // Twice the frame's size, so a window moved over it moves the light.
    relief = PlaneFromImage(LitReliefImage(2 * w, 2 * h), false);
    if (d == Depth::P8) {
        IDirectDrawPalette* pal = nullptr;
        Check("IDirectDrawSurface2::GetPalette", scene.get()->GetPalette(&pal));
        vxsurf::ComPtr<IDirectDrawPalette> owned(pal);
        Check("IDirectDrawPalette::GetEntries", pal->GetEntries(0, 0, 256, m_palette.data()));
    }
}

HRESULT SceneSurfaces::Draw(int scene_index, long frame, IDirectDrawSurface2* dest) const {
    const HRESULT hr = DrawBackground(dest);
    return FAILED(hr) ? hr : DrawEffect(scene_index, frame, dest);
}

HRESULT SceneSurfaces::DrawBackground(IDirectDrawSurface2* dest) const {
    // The scene, copied by the platform.
    return dest->BltFast(0, 0, scene.get(), nullptr, DDBLTFAST_WAIT);
}

HRESULT SceneSurfaces::DrawEffect(int scene_index, long frame, IDirectDrawSurface2* dest) const {
    const std::vector<SceneRef>& scenes = Scenes();
    if (scene_index < 0 || scene_index >= static_cast<int>(scenes.size())) return E_INVALIDARG;
    return scenes[static_cast<std::size_t>(scene_index)].variant->animate(*this, frame, dest);
}

// A shadow sweeping across.
HRESULT AnimateShadow(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const int x = Round(Wave(frame, 120) * (s.width - s.side));
    RECT area = Rect(x, s.height / 4, x + s.side, s.height / 4 + s.side);
    area.bottom = std::min<LONG>(area.bottom, s.height);
    return CSurfaceWrapper(dest).ShadowBlt(&area, 60, nullptr);
}

// The flower's shadow circling.
HRESULT AnimateShadowMask(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const POINT at = Circling(s, frame);
    return CSurfaceWrapper(dest).ShadowBltWithMask(at.x, at.y, 60, s.mask.get(), nullptr);
}

// The keyed flower fading in and out.
HRESULT AnimateAlphaConst(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const int c = s.side / 2;
    return CSurfaceWrapper(dest).BltAlphaConst(s.width / 2 - c, s.height / 2 - c, s.sprite.get(),
                                               nullptr, nullptr, Round(255 * Wave(frame, 120)),
                                               nullptr, nullptr);
}

// The flower circling, mixed with the evening picture instead of what lies under it.
HRESULT AnimateAlphaConstSecond(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const POINT at = Circling(s, frame);
    return CSurfaceWrapper(dest).BltAlphaConst(at.x, at.y, s.sprite.get(), nullptr, s.evening.get(),
                                               64 + Round(191 * Wave(frame, 90)), nullptr, nullptr);
}

// An evening picture circling, seen through a round plane of its size.
HRESULT AnimateAlphaPlane(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const POINT at = Circling(s, frame);
    return CSurfaceWrapper(dest).BltAlphaPlane(at.x, at.y, s.disc.get(), nullptr, s.radial.get(),
                                               nullptr, nullptr);
}

// A colour changing through the round plane.
HRESULT AnimateAlphaColor(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const POINT at = Circling(s, frame);
    const int r = Round(255 * Wave(frame, 120));
    return CSurfaceWrapper(dest).BltAlphaColor(at.x, at.y, RGB(r, 64, 255 - r), s.radial.get(),
                                               nullptr, nullptr, nullptr);
}

// The evening scene through the ramp plane, turning.
HRESULT AnimateAlphaRotate(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    RECT rect = Centred(s, s.side * 4 / 3, s.side);
    POINT centre{s.width / 2, s.height / 2};
    return CSurfaceWrapper(dest).BltAlphaPlaneRotate2(&rect, Turn(frame, 180), &centre,
                                                      s.evening.get(), s.ramp.get(), nullptr);
}

// A square part of the panel through a square part of the ramp, the two parts sliding
// opposite ways while the square turns back; clipped to the upper three quarters.
HRESULT AnimateAlphaRotateParts(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const int q = s.side * 3 / 4;  // the panel's and the ramp's height
    const int slide = Round(Wave(frame, 100) * (s.side - q));
    RECT rect = Centred(s, q, q);
    RECT src_rect = Rect(slide, 0, slide + q, q);
    RECT alpha_rect = Rect(s.side - q - slide, 0, s.side - slide, q);
    RECT clip = Rect(0, 0, s.width, s.height * 3 / 4);
    POINT centre{s.width / 2, s.height / 2};
    return CSurfaceWrapper(dest).BltAlphaPlaneRotate(&rect, -Turn(frame, 240), &centre,
                                                     s.panel.get(), &src_rect, s.ramp.get(),
                                                     &alpha_rect, &clip);
}

// A light moving over the relief: a frame-sized window of the map twice its size.
HRESULT AnimateBump(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const double a = Turn(frame, 240);
    const int lx = Round(s.width / 2.0 - s.width / 3.0 * std::cos(a));
    const int ly = Round(s.height / 2.0 - s.height / 3.0 * std::sin(a));
    RECT window = Rect(lx, ly, lx + s.width, ly + s.height);
    return CSurfaceWrapper(dest).BumpBlt(0, 0, s.relief.get(), &window, 60, nullptr, nullptr);
}

// The keyed flower spinning.
HRESULT AnimateRotate(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    RECT rect = Centred(s, s.side, s.side);
    POINT centre{s.width / 2, s.height / 2};
    return BltRotate(dest, &rect, Turn(frame, 150), &centre, s.sprite.get(), nullptr, nullptr);
}

// The panel turning in the plane and breathing in and out.
HRESULT AnimateQuad(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    POINT list[4];
    BuildScaledRotatedVertexList(Centred(s, s.side, s.side * 3 / 4),
                                 POINT{s.width / 2, s.height / 2}, Turn(frame, 300),
                                 0.7 + 0.7 * Wave(frame, 150), list);
    return BltTex(dest, list, nullptr, s.panel.get(), nullptr);
}

// The panel turning about the vertical axis while it rocks about the other two.
HRESULT AnimateQuad3d(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    POINT list[4];
    BuildScaledRotatedVertexList3d(Centred(s, s.side * 6 / 5, s.side * 9 / 10),
                                   POINT{s.width / 2, s.height / 2},
                                   0.5 * std::sin(Turn(frame, 300)), Turn(frame, 400),
                                   0.3 * std::sin(Turn(frame, 500)), 1.2, list);
    return BltTex(dest, list, nullptr, s.panel.get(), nullptr);
}

// The keyed flower on a quad whose corners sway.
HRESULT AnimateQuadKeyed(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const int cx = s.width / 2, cy = s.height / 2, r = s.side * 2 / 3;
    const int d = Round(std::sin(Turn(frame, 120)) * s.side / 4);
    POINT quad[4] = {
        {cx - r + d, cy - r}, {cx + r, cy - r + d}, {cx + r - d, cy + r}, {cx - r, cy + r - d}};
    return BltTexTrans(dest, quad, nullptr, s.sprite.get(), nullptr, s.key);
}

// The panel's two halves, their corners swaying.
HRESULT AnimateTriangle(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const RECT r = Centred(s, s.side * 4 / 3, s.side);
    const int d = Round(std::sin(Turn(frame, 90)) * s.side / 4);
    POINT upper[3] = {{r.left + d, r.top}, {r.right, r.top - d}, {r.right - d, r.bottom}};
    POINT lower[3] = {{r.left + d, r.top}, {r.right - d, r.bottom}, {r.left, r.bottom + d}};
    const HRESULT hr = BltTexTri(dest, upper, nullptr, s.panel.get(), nullptr, true);
    if (FAILED(hr)) return hr;
    return BltTexTri(dest, lower, nullptr, s.panel.get(), nullptr, false);
}

// The keyed flower's two halves drifting apart and together.
HRESULT AnimateTriangleKeyed(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const RECT r = Centred(s, s.side, s.side);
    const int d = Round(Wave(frame, 120) * s.side / 3);
    POINT upper[3] = {
        {r.left + d, r.top - d}, {r.right + d, r.top - d}, {r.right + d, r.bottom - d}};
    POINT lower[3] = {
        {r.left - d, r.top + d}, {r.right - d, r.bottom + d}, {r.left - d, r.bottom + d}};
    const HRESULT hr = BltTexTriTrans(dest, upper, nullptr, s.sprite.get(), nullptr, true, s.key);
    if (FAILED(hr)) return hr;
    return BltTexTriTrans(dest, lower, nullptr, s.sprite.get(), nullptr, false, s.key);
}

// The keyed flower crossing the frame and leaving it at both sides (clipped by the
// destination), and a part of it, unkeyed, bobbing in a corner.
HRESULT AnimateBlit(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    CSurfaceWrapper out(dest);
    const int x = Round(Wave(frame, 160) * (s.width + s.side)) - s.side;
    const int y = s.height / 2 - s.side / 2 + Round(std::sin(Turn(frame, 80)) * s.height / 6);
    HRESULT hr = out.BltFast(x, y, s.sprite.get(), nullptr, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY,
                             nullptr, nullptr);
    if (FAILED(hr)) return hr;
    const int q = s.side / 4;
    RECT part = Rect(q, q, 3 * q, 3 * q);
    return out.BltFast(s.width - 5 * q / 2, q / 2 + Round(Wave(frame, 60) * q), s.sprite.get(),
                       &part, DDBLTFAST_WAIT | DDBLTFAST_NOCOLORKEY, nullptr, nullptr);
}

// The keyed flower stretched wide and tall by turns, clipped to the left three quarters.
HRESULT AnimateStretch(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const double w = Wave(frame, 120);
    RECT target = Centred(s, Round(s.side * (0.5 + 1.5 * w)), Round(s.side * (2.0 - 1.5 * w)));
    RECT clip = Rect(0, 0, s.width * 3 / 4, s.height);
    return CSurfaceWrapper(dest).Blt(&target, s.sprite.get(), nullptr, DDBLT_WAIT | DDBLT_KEYSRC,
                                     nullptr, &clip, nullptr);
}

// Two rectangles moving, their colours (converted by MatchColor) changing.
HRESULT AnimateFill(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    CSurfaceWrapper out(dest);
    const int v = Round(255 * Wave(frame, 120));
    const POINT at = Circling(s, frame);
    RECT first = Rect(at.x, at.y, at.x + s.side, at.y + s.side / 2);
    HRESULT hr = out.FillSurface(RGB(0x30, 255 - v, v), &first);
    if (FAILED(hr)) return hr;
    const int x = Round(Wave(frame, 90) * (s.width - s.side / 2));
    RECT second = Rect(x, s.height - s.side / 2, x + s.side / 2, s.height);
    return out.FillSurface(RGB(0xF0, 0xE0, v / 4), &second);
}

// A mask of the flower made with a border growing and shrinking, shown by painting white
// through it: the flower solid, its transparent pixels and the border a faint veil.
HRESULT AnimateMask(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    const int border = Round(Wave(frame, 100) * s.side / 6);
    IDirectDrawSurface2* made = nullptr;
    const HRESULT hr = CSurfaceWrapper(s.sprite.get()).MakeMask(&made, border, 80, 255);
    vxsurf::ComPtr<IDirectDrawSurface2> mask(made);
    if (FAILED(hr)) return hr;
    const POINT at = Circling(s, frame);
    return CSurfaceWrapper(dest).BltAlphaColor(at.x - border, at.y - border, RGB(255, 255, 255),
                                               mask.get(), nullptr, nullptr, nullptr);
}

// A star of anti-aliased lines turning.
HRESULT AnimateLine(const SceneSurfaces& s, long frame, IDirectDrawSurface2* dest) {
    CSurfaceDC dc(dest, nullptr);
    if (!static_cast<HDC>(dc)) return E_FAIL;
    const double turn = Turn(frame, 360), cx = s.width / 2, cy = s.height / 2;
    const double r = std::min(s.width, s.height) * 0.45;
    for (int i = 0; i < 12; ++i) {
        const double t = turn + i * kPi / 6;
        AALine(dc, cx, cy, cx + r * std::cos(t), cy + r * std::sin(t),
               RGB(255, 200 - i * 12, 40 + i * 16));
    }
    return S_OK;
}

}  // namespace vxtool
