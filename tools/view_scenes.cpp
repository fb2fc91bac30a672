/*
 * Draws numbered demo effects over a still background, one frame at a time. The constructor
 * renders every picture and alpha plane once into surfaces of a single depth; after that the
 * drawing methods are const, and all motion is computed from the frame number. Frames can
 * therefore be skipped, repeated or drawn out of order. An effect travels as its index in the
 * ViewEffects table, which FindViewEffect looks up and the switch in DrawEffect dispatches on.
 */
#include "view_scenes.h"

#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gallery.h"
#include "hresult.h"

namespace vxtool {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kKeyColour = RGB(255, 0, 255);

// 0 to 1 and back over `period` frames.
double Wave(long frame, long period) {
    // The frame must not be negative, since % would keep its sign. With period 120, frame 30 gives
    // 0.5, frame 60 gives 1 and frame 90 gives 0.5 again.
    const double t = static_cast<double>(frame % period) / static_cast<double>(period);
    return t < 0.5 ? 2 * t : 2 - 2 * t;
}

// An angle in radians turning once every `period` frames.
double Turn(long frame, long period) {
    return 2 * kPi * static_cast<double>(frame % period) / static_cast<double>(period);
}

// Grey 255 in the middle falling to 0 at the rim.
Image Radial(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance is measured from the pixel's centre, in units of half the shorter side, so
            // the disc touches the nearer edges and the corners stay 0.
            const double d =
                std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / (std::min(w, h) / 2.0);
            // The d < 1 test also keeps a negative value out of the unsigned cast.
            const auto v = static_cast<std::uint8_t>(d < 1 ? 255 * (1 - d) : 0);
            std::uint8_t* p = img.at(x, y);
            p[0] = p[1] = p[2] = v;
        }
    return img;
}

// Relief with a light on it: the height map, and a bright spot in the middle of a map
// twice the frame's size, so a window moved over it moves the light.
Image LitRelief(int w, int h) {
    Image img = HeightMapImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The spot's radius is a quarter of the map's shorter side: a 640x480 frame has a
            // 1280x960 map and a spot 240 pixels in radius.
            const double d = std::hypot(x - w / 2.0, y - h / 2.0) / (std::min(w, h) / 4.0);
            std::uint8_t* p = img.at(x, y);
            // Contrast shrinks to 60% around mid-grey to leave room for the light. A height of 228
            // becomes 188, then 298 at the centre, clamped to 255, or 168 outside the spot.
            const double v = (p[0] - 128) * 0.6 + 128 + (d < 1 ? 110 * (1 - d * d) : -20);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
        }
    return img;
}

// The scene with red and blue exchanged in each four-byte pixel; green and the fourth byte stay as
// they were.
Image Evening(int w, int h) {
    Image img = SceneImage(w, h);
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) std::swap(img.rgba[i], img.rgba[i + 2]);
    return img;
}

}  // namespace

const std::vector<ViewEffect>& ViewEffects() {
    // Position is the effect's number, so this order must match the case labels in DrawEffect. A
    // new entry needs a case with the same index, or it ends in E_INVALIDARG.
    static const std::vector<ViewEffect> effects = {
        {"alpha-const", "BltAlphaConst"},
        {"alpha-plane", "BltAlphaPlane"},
        {"alpha-color", "BltAlphaColor"},
        {"alpha-rotate", "BltAlphaPlaneRotate2"},
        {"shadow", "ShadowBlt"},
        {"shadow-mask", "ShadowBltWithMask"},
        {"bump", "BumpBlt"},
        {"quad", "BltTex"},
        {"triangles", "BltTexTri"},
        {"rotate", "BltRotate"},
        {"lines", "AALine"},
    };
    return effects;
}

// The match is exact, including case.
int FindViewEffect(const std::string& name) {
    const auto& effects = ViewEffects();
    for (std::size_t i = 0; i < effects.size(); ++i)
        if (name == effects[i].name) return static_cast<int>(i);
    return -1;
}

ViewScenes::ViewScenes(Depth depth, int width, int height)
    : m_depth(depth),
      m_width(width),
      m_height(height),
      m_maker(depth, PaletteMode::Fixed, {}, {kKeyColour}) {
    // DrawEffect repeats this formula and relies on getting the same value to centre the surfaces
    // made here; change both together. A 640x480 frame gives 240.
    const int side = std::max(8, std::min(width, height) / 2);
    const Image scene = SceneImage(width, height);
    const Image sprite = SpriteImage(side, side);
    m_scene = m_maker.FromImage(scene);
    m_evening = m_maker.FromImage(Evening(width, height));
    m_sprite = m_maker.FromImage(sprite);
    // The key must be in the surface's own pixel format, because DirectDraw compares it with
    // stored pixels.
    m_key = m_maker.Native(kKeyColour);
    Check("IDirectDrawSurface2::SetColorKey", SetSourceKey(m_sprite.get(), m_key));
    m_mask = m_maker.FromImage(sprite);
    Check("IDirectDrawSurface2::SetColorKey", SetSourceKey(m_mask.get(), m_key));
    // The 4:3 shape matches the card and the swaying panel in DrawEffect, so neither stretches the
    // picture unevenly at rest.
    m_panel = m_maker.FromImage(Evening(side, side * 3 / 4));
    // The plane is read at the source's coordinates: picture and plane are the same size.
    m_disc = m_maker.FromImage(Evening(side, side));
    m_radial = PlaneFromImage(Radial(side, side), false);
    m_ramp = PlaneFromImage(AlphaRampImage(side, side * 3 / 4), false);
    m_bump = PlaneFromImage(LitRelief(2 * width, 2 * height), false);
    // The palette is read back from a throwaway surface of the same maker. At other depths
    // m_palette stays zeroed. GetPalette adds a reference, hence the Release.
    if (depth == Depth::P8) {
        Surface probe = m_maker.Blank(1, 1);
        IDirectDrawPalette* pal = nullptr;
        Check("IDirectDrawSurface2::GetPalette", probe.get()->GetPalette(&pal));
        pal->GetEntries(0, 0, 256, m_palette.data());
        pal->Release();
    }
}

HRESULT ViewScenes::Draw(int effect, long frame, IDirectDrawSurface2* dest) const {
    // The background goes first because it wipes the previous frame; a host calling the halves
    // itself must keep that order.
    const HRESULT hr = DrawBackground(dest);
    return FAILED(hr) ? hr : DrawEffect(effect, frame, dest);
}

HRESULT ViewScenes::DrawBackground(IDirectDrawSurface2* dest) const {
    // The scene, copied by the platform.
    return dest->BltFast(0, 0, m_scene.get(), nullptr, DDBLTFAST_WAIT);
}

HRESULT ViewScenes::DrawEffect(int effect, long frame, IDirectDrawSurface2* dest) const {
    const int w = m_width, h = m_height;
    const int side = std::max(8, std::min(w, h) / 2);
    CSurfaceWrapper out(dest);
    const double wave = Wave(frame, 120);
    const int cx = w / 2, cy = h / 2;
    // A point circling the middle once every 240 frames.
    const double a = Turn(frame, 240);
    // At 640x480 the left edge runs from 40 to 360 and the top from 0 to 240, so a 240-pixel
    // square stays inside the frame.
    const int ox = static_cast<int>(std::lround(cx + w / 4.0 * std::cos(a))) - side / 2;
    const int oy = static_cast<int>(std::lround(cy + h / 4.0 * std::sin(a))) - side / 2;
    switch (effect) {
        case 0:  // a sprite fading in and out
            return out.BltAlphaConst(cx - side / 2, cy - side / 2, m_sprite.get(), nullptr, nullptr,
                                     static_cast<int>(std::lround(255 * wave)), nullptr, nullptr);
        case 1:  // an evening picture circling, seen through a round plane of its size
            return out.BltAlphaPlane(ox, oy, m_disc.get(), nullptr, m_radial.get(), nullptr,
                                     nullptr);
        case 2: {  // a colour changing through the plane
            // Frame 0 gives (0, 64, 255) and frame 60 gives (255, 64, 0).
            const int r = static_cast<int>(std::lround(255 * wave));
            return out.BltAlphaColor(ox, oy, RGB(r, 64, 255 - r), m_radial.get(), nullptr, nullptr,
                                     nullptr);
        }
        case 3: {  // the ramp plane turning
            RECT rect = Rect(cx - side * 2 / 3, cy - side / 2, cx + side * 2 / 3, cy + side / 2);
            POINT centre{cx, cy};
            return out.BltAlphaPlaneRotate2(&rect, Turn(frame, 180), &centre, m_evening.get(),
                                            m_ramp.get(), nullptr);
        }
        case 4: {  // a shadow sweeping across
            const int x = static_cast<int>(std::lround(wave * (w - side)));
            RECT area = Rect(x, h / 4, x + side, h / 4 + side);
            // Matters only for tiny frames, where side is held at 8: a height of 8 would put the
            // bottom at 10.
            area.bottom = std::min<LONG>(area.bottom, h);
            return out.ShadowBlt(&area, 60, nullptr);
        }
        case 5:  // the flower's shadow circling
            return out.ShadowBltWithMask(ox, oy, 60, m_mask.get(), nullptr);
        case 6: {  // a light moving over the relief
            RECT window = Rect(0, 0, w, h);
            // The window moves against the angle so that the light moves with it. At 640x480,
            // frame 0 has lx 107, which puts the map's centre at x 533 on screen. The offset stays
            // between a sixth and five sixths of the frame, so the window never leaves the
            // double-sized map.
            const int lx = static_cast<int>(std::lround(w / 2.0 - w / 3.0 * std::cos(a)));
            const int ly = static_cast<int>(std::lround(h / 2.0 - h / 3.0 * std::sin(a)));
            window.left = lx;
            window.top = ly;
            window.right = lx + w;
            window.bottom = ly + h;
            return out.BumpBlt(0, 0, m_bump.get(), &window, 60, nullptr, nullptr);
        }
        case 7: {  // a card turning about three axes, in perspective
            // The three periods bring the card back to its starting pose after 3000 frames.
            const double ax = Turn(frame, 300), ay = Turn(frame, 200), az = Turn(frame, 500);
            const double hw = side * 0.6, hh = side * 0.45;
            const double corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            POINT quad[4];
            for (int i = 0; i < 4; ++i) {
                double x = corners[i][0], y = corners[i][1], z = 0;
                // The new x waits in t because the next line still needs the old one; the other
                // two rotations do the same.
                double t = x * std::cos(az) - y * std::sin(az);
                y = x * std::sin(az) + y * std::cos(az);
                x = t;
                t = y * std::cos(ax) - z * std::sin(ax);
                z = y * std::sin(ax) + z * std::cos(ax);
                y = t;
                t = x * std::cos(ay) + z * std::sin(ay);
                z = -x * std::sin(ay) + z * std::cos(ay);
                x = t;
                // The eye sits 2.5 sides away and a corner is at most 0.75 sides from the centre,
                // so the divisor never nears zero and the scale stays between about 0.77 and 1.43.
                const double depth = 2.5 * side / (2.5 * side + z);
                quad[i].x = static_cast<LONG>(std::lround(cx + x * depth));
                quad[i].y = static_cast<LONG>(std::lround(cy + y * depth));
            }
            return BltTex(dest, quad, nullptr, m_panel.get(), nullptr);
        }
        case 8: {  // two triangles of the panel, their corners swaying
            const double s = std::sin(Turn(frame, 90)) * side / 4;
            const int l = cx - side * 2 / 3, t = cy - side / 2, r = cx + side * 2 / 3,
                      b = cy + side / 2;
            const int d = static_cast<int>(std::lround(s));
            // Both triangles use the same two points, (l + d, t) and (r - d, b), as their common
            // edge, so no gap opens while the corners sway.
            POINT upper[3] = {{l + d, t}, {r, t - d}, {r - d, b}};
            POINT lower[3] = {{l + d, t}, {r - d, b}, {l, b + d}};
            const HRESULT hr = BltTexTri(dest, upper, nullptr, m_panel.get(), nullptr, true);
            if (FAILED(hr)) return hr;
            return BltTexTri(dest, lower, nullptr, m_panel.get(), nullptr, false);
        }
        case 9: {  // the flower spinning
            RECT rect = Rect(cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2);
            POINT centre{cx, cy};
            return BltRotate(dest, &rect, Turn(frame, 150), &centre, m_sprite.get(), nullptr,
                             nullptr);
        }
        case 10: {  // a star of anti-aliased lines turning
            CSurfaceDC dc(dest, nullptr);
            // The constructor returns no status, so a null handle is how failure shows.
            if (!static_cast<HDC>(dc)) return E_FAIL;
            const double turn = Turn(frame, 360);
            for (int i = 0; i < 12; ++i) {
                const double t = turn + i * kPi / 6;
                const double r = std::min(w, h) * 0.45;
                // Twelve spokes stand 30 degrees apart. The last has green 68 and blue 216; blue
                // would pass 255 from i = 14, so more spokes need smaller steps.
                AALine(dc, cx, cy, cx + r * std::cos(t), cy + r * std::sin(t),
                       RGB(255, 200 - i * 12, 40 + i * 16));
            }
            return S_OK;
        }
        default:
            // Reached by the -1 of a failed lookup too; through Draw, the background has already
            // been painted by then.
            return E_INVALIDARG;
    }
}

}  // namespace vxtool
