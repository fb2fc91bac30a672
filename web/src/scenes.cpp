/*
 * Draws numbered demo effects onto a DirectDraw surface and converts that surface to and from
 * RGBA. Canvas::Make paints the source pictures once, pixel by pixel through Paint, and Draw
 * passes them to the library according to the effect number. Motion follows from the frame number
 * and parameters alone, with no animation state kept, but a frame goes over whatever the target
 * already holds; DrawBackground restores the plain scene. Pack and Unpack translate between 8-bit
 * channels and the surface's pixel format.
 */
#include "scenes.h"

#include <vellix2/aa_line.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <chrono>
#include <cstring>

namespace vxweb {

namespace {

using vxsurf::Fmt;

constexpr double kPi = 3.14159265358979323846;

// Parameters: {name, min, max, default}.
const Effect kEffects[] = {
    {"alpha-const", "BltAlphaConst", 2, {{"alpha", 0, 255, 160}, {"speed", 0, 16, 3}}},
    {"alpha-const-second", "BltAlphaConst", 2, {{"alpha", 0, 255, 160}, {"speed", 0, 16, 3}}},
    {"alpha-plane", "BltAlphaPlane", 1, {{"speed", 0, 16, 2}}},
    {"alpha-color", "BltAlphaColor", 3, {{"red", 0, 255, 255}, {"green", 0, 255, 204}, {"blue", 0, 255, 0}}},
    {"alpha-rotate2", "BltAlphaPlaneRotate2", 2, {{"degrees per frame", -10, 10, 3}, {"size %", 10, 100, 50}}},
    {"alpha-rotate", "BltAlphaPlaneRotate", 2, {{"degrees per frame", -10, 10, -2}, {"size %", 10, 100, 40}}},
    {"shadow", "ShadowBlt", 2, {{"strength", 0, 100, 50}, {"speed", 0, 16, 2}}},
    {"shadow-mask", "ShadowBltWithMask", 2, {{"strength", 0, 100, 60}, {"speed", 0, 16, 2}}},
    {"bump", "BumpBlt", 2, {{"strength", 0, 100, 60}, {"speed", 0, 16, 1}}},
    {"rotate", "BltRotate", 2, {{"degrees per frame", -10, 10, 2}, {"size %", 10, 100, 40}}},
    {"quad", "BltTex", 2, {{"degrees per frame", -10, 10, -1}, {"scale %", 10, 200, 140}}},
    {"quad-3d", "BltTex", 2, {{"degrees per frame", -10, 10, 2}, {"scale %", 10, 200, 150}}},
    {"quad-keyed", "BltTexTrans", 1, {{"wobble", 0, 64, 24}}},
    {"triangle", "BltTexTri", 1, {{"wobble", 0, 64, 20}}},
    {"blit", "BltFast", 1, {{"speed", 0, 16, 3}}},
    {"stretch", "Blt", 1, {{"speed", 0, 16, 2}}},
    {"fill", "FillSurface", 1, {{"speed", 0, 16, 2}}},
    {"mask", "MakeMask", 1, {{"border", 0, 32, 6}}},
    {"line", "AALine", 2, {{"lines", 1, 64, 24}, {"degrees per frame", -10, 10, 1}}},
};
// An effect's number is its position in kEffects, and the switch in Canvas::Draw uses the same
// numbers as literals, so reordering or inserting rows means renumbering the cases. The order of a
// row's parameters likewise fixes what p[0] to p[2] mean there.
constexpr int kEffectCount = int(sizeof(kEffects) / sizeof(kEffects[0]));

// A triangle wave: 0 up to `amp` and back, one step per unit of t.
int Tri(long long t, int amp) {
    // A surface 1 pixel wide makes amplitudes such as w / 2 zero, and the modulus below would then
    // divide by zero.
    if (amp <= 0) return 0;
    // The second modulus brings a negative t into range. With amp 4 the period is 8: t = 5 gives 8
    // - 5 = 3, and t = -1 gives m = 7 and a result of 1.
    const long long p = 2LL * amp, m = ((t % p) + p) % p;
    return int(m <= amp ? m : p - m);
}

struct Rgb {
    int r, g, b;
};

// The pictures, as functions of the pixel and the surface's size.
Rgb ScenePixel(int x, int y, int w, int h) {  // sky, sun, striped ground
    const int horizon = h * 5 / 8;
    if (y < horizon) {
        const int dx = x - w * 3 / 4, dy = y - h / 4, r = (w < h ? w : h) / 8 + 1;
        if (dx * dx + dy * dy < r * r) return {255, 230, 90};
        const int k = y * 255 / (horizon > 1 ? horizon : 1);
        return {40 + k / 3, 90 + k / 3, 200 + k / 5};
    }
    const int band = ((x + 2 * (y - horizon)) / 12) & 1;
    return {band ? 60 : 90, band ? 140 : 170, 50 + (y - horizon) * 60 / (h - horizon + 1)};
}

Rgb EveningPixel(int x, int y, int w, int h) {  // purple to orange, with a grid
    const int k = x * 255 / (w > 1 ? w - 1 : 1);
    const bool grid = (x % 24) == 0 || (y % 24) == 0;
    if (grid) return {250, 250, 250};
    return {120 + k / 2, 40 + (y * 120) / (h > 1 ? h : 1), 160 - k / 2};
}

// Marks the sprite's see-through pixels. No petal or centre colour may pack to the same pixel
// value, or it would vanish in keyed blits.
constexpr Rgb kKeyColour = {255, 0, 255};

Rgb SpritePixel(int x, int y, int w, int h) {  // a flower of five petals on the key colour
    const int cx = w / 2, cy = h / 2, r = (w < h ? w : h) / 2;
    const int dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
    if (d2 < r * r / 16) return {250, 200, 30};
    for (int k = 0; k < 5; ++k) {
        // Petal centres lie on a circle of 100 units, and dividing by 200 puts them half of r from
        // the middle. With r = 60 they are 30 away with radius 20, around a centre disc of radius
        // 15. The first match wins, so a lower k covers a higher one where petals overlap.
        static const int px[5] = {0, 95, 59, -59, -95}, py[5] = {-100, -31, 81, 81, -31};
        const int ex = dx - px[k] * r / 200, ey = dy - py[k] * r / 200;
        if (ex * ex + ey * ey < r * r / 9) return {230, 60 + 30 * k, 120};
    }
    return kKeyColour;
}

int PlaneByte(int x, int y, int w, int h) {  // a ramp left to right, brighter in the middle
    const int dx = x - w / 2, dy = y - h / 2;
    // The squared distance to the corner, plus 1 so that a 1x1 surface does not divide by zero. In
    // a 101x101 picture the middle pixel has ramp 127 and radial 255, giving 191.
    const long long r2 = 1LL * (w / 2) * (w / 2) + 1LL * (h / 2) * (h / 2) + 1;
    const int radial = int(255 - (255LL * (1LL * dx * dx + 1LL * dy * dy)) / r2);
    const int ramp = x * 255 / (w > 1 ? w - 1 : 1);
    const int v = (ramp + (radial < 0 ? 0 : radial)) / 2;
    return v;
}

int HeightByte(int x, int y, int, int) {  // rings and ripples about 128
    const int d = (x * x + y * y) / 64 + x / 3;
    // Tri gives 0 to 64 here, so heights stay within 32 to 224.
    return 128 + (Tri(d, 64) - 32) * 3;
}

// Position of the mask's lowest set bit: 0x07E0 gives 5. A zero mask gives 0; without that test
// the loop would never end.
int MaskShift(DWORD mask) {
    int s = 0;
    while (mask && !(mask & 1)) mask >>= 1, ++s;
    return s;
}
int MaskBits(DWORD mask) {
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}

int PaletteIndex(Rgb c) {  // 3-3-2
    return (c.r >> 5) << 5 | (c.g >> 5) << 2 | (c.b >> 6);
}

// Must list colours in the order PaletteIndex numbers them, since Pack stores the index and Unpack
// reads the colour back here. The key colour (255, 0, 255) packs to 224 | 0 | 3 = 227, and entry
// 227 is that same colour.
const PALETTEENTRY* Palette332() {
    static PALETTEENTRY entries[256];
    static bool made = false;
    if (!made) {
        for (int i = 0; i < 256; ++i)
            entries[i] = {BYTE(((i >> 5) & 7) * 255 / 7), BYTE(((i >> 2) & 7) * 255 / 7),
                          BYTE((i & 3) * 85), 0};
        made = true;
    }
    return entries;
}

// A pixel value of `f`.
DWORD Pack(Fmt f, Rgb c) {
    if (f == Fmt::P8) return DWORD(PaletteIndex(c));
    const vxsurf::FormatInfo& in = vxsurf::Info(f);
    auto field = [](DWORD mask, int v) {
        const int bits = MaskBits(mask);
        // Keeps the channel's top bits and moves them under the mask: 204 with mask 0x07E0 is 204
        // >> 2 = 51, then 51 << 5 = 0x660. This relies on fields of at most 8 bits.
        return (DWORD(v) >> (8 - bits)) << MaskShift(mask);
    };
    return field(in.r, c.r) | field(in.g, c.g) | field(in.b, c.b);
}

// A field widened to 8 bits by repeating its bits.
int Widen(DWORD v, int bits) {
    int out = 0;
    // Copies of the field fill the low bits so that a full field reaches 255. For 5 bits, 22
    // becomes 176, and 176 >> 5 = 5 fills in below it: 181. The field must have at least 1 bit, or
    // the loop would not advance.
    for (int have = 0; have < 8; have += bits) out |= int(v) << (8 - bits) >> have;
    return out & 255;
}

Rgb Unpack(Fmt f, DWORD p) {
    if (f == Fmt::P8) {
        const PALETTEENTRY& e = Palette332()[p & 255];
        return {e.peRed, e.peGreen, e.peBlue};
    }
    const vxsurf::FormatInfo& in = vxsurf::Info(f);
    auto field = [p](DWORD mask) { return Widen((p & mask) >> MaskShift(mask), MaskBits(mask)); };
    return {field(in.r), field(in.g), field(in.b)};
}

// Runs `fn(row, x)` → pixel value over every pixel of a locked surface of `bytes` a pixel.
template <class Fn>
void Paint(IDirectDrawSurface2* s, int bytes, int w, int h, Fn fn) {
    DDSURFACEDESC d = {};
    d.dwSize = sizeof(d);
    // If the lock fails, nothing is painted and the caller is not told.
    if (s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK) return;
    auto* base = static_cast<std::uint8_t*>(d.lpSurface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const DWORD v = fn(x, y);
            // Rows are lPitch apart, which can be more than w * bytes. Copying exactly `bytes`
            // bytes keeps a 3-byte pixel from spilling into its neighbour.
            std::memcpy(base + std::ptrdiff_t(y) * d.lPitch + std::ptrdiff_t(x) * bytes, &v,
                        std::size_t(bytes));  // little-endian: the low bytes
        }
    s->Unlock(d.lpSurface);
}

vxsurf::SurfacePtr Surface(Fmt f, int w, int h) {
    vxsurf::SurfacePtr s;
    if (vxsurf::MakeSurface(w, h, vxsurf::PixelFormatOf(f), &s) != DD_OK) return nullptr;
    if (f == Fmt::P8) {
        IDirectDrawPalette* pal = nullptr;
        PALETTEENTRY copy[256];
        std::memcpy(copy, Palette332(), sizeof(copy));
        if (vxsurf::SharedDirectDraw()->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, copy, &pal,
                                                      nullptr) != DD_OK)
            return nullptr;
        const HRESULT hr = s->SetPalette(pal);
        // Drops the reference CreatePalette returned, before hr is tested so that a failure does
        // not leak it. After success the surface holds its own.
        pal->Release();
        if (hr != DD_OK) return nullptr;
    }
    return s;
}

template <class Fn>
vxsurf::SurfacePtr Picture(Fmt f, int w, int h, Fn fn) {
    vxsurf::SurfacePtr s = Surface(f, w, h);
    if (s) Paint(s.get(), vxsurf::Info(f).bytes, w, h, [&](int x, int y) { return Pack(f, fn(x, y, w, h)); });
    return s;
}

// Unlike Picture, this stores the value of fn as the raw byte instead of packing a colour, because
// these surfaces serve as alpha and height values.
template <class Fn>
vxsurf::SurfacePtr BytePicture(int w, int h, Fn fn) {
    vxsurf::SurfacePtr s = Surface(Fmt::P8, w, h);
    if (s) Paint(s.get(), 1, w, h, [&](int x, int y) { return DWORD(fn(x, y, w, h) & 255); });
    return s;
}

RECT Rect(int l, int t, int r, int b) {
    RECT rc = {l, t, r, b};
    return rc;
}

// A rectangle of `percent` of the surface's size about its centre.
RECT Centred(int w, int h, int percent) {
    // Half sizes round down, and the extra 1 on the right and bottom edges keeps the rectangle
    // from being empty. For 320x200 at 50 percent, rw = 80 and rh = 50 give (80, 50) to (241,
    // 151).
    const int rw = w * percent / 100 / 2, rh = h * percent / 100 / 2;
    return Rect(w / 2 - rw, h / 2 - rh, w / 2 + rw + 1, h / 2 + rh + 1);
}

}  // namespace

int EffectCount() {
    return kEffectCount;
}
const Effect& EffectAt(int index) {
    // No range check: the index must be 0 to EffectCount() - 1, which the C interface tests first.
    return kEffects[index];
}
int FindEffect(const char* name) {
    for (int i = 0; name && i < kEffectCount; ++i)
        if (std::strcmp(kEffects[i].name, name) == 0) return i;
    return -1;
}

int FormatCount() {
    return int(vxsurf::kAllFormats.size());
}
const char* FormatName(int index) {
    return vxsurf::Info(vxsurf::kAllFormats[std::size_t(index)]).name;
}
int FindFormat(const char* name) {
    for (int i = 0; name && i < FormatCount(); ++i)
        if (std::strcmp(FormatName(i), name) == 0) return i;
    return -1;
}

std::unique_ptr<Canvas> Canvas::Make(int format, int width, int height, const char** error) {
    if (format < 0 || format >= FormatCount()) {
        *error = "unknown format (use 8, 555, 565, 24 or 32)";
        return nullptr;
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        *error = "width and height must be 1 to 8192 pixels";
        return nullptr;
    }
    std::unique_ptr<Canvas> c(new Canvas);
    c->m_format = format, c->m_width = width, c->m_height = height;
    const Fmt f = vxsurf::kAllFormats[std::size_t(format)];
    // The sprite is 3/8 of the width by half the height, 120x100 on 320x200, and at least 1 pixel
    // each way. Canvas::Draw repeats this formula for its positions and rectangles, so the two
    // must change together.
    const int sw = width * 3 / 8 > 0 ? width * 3 / 8 : 1, sh = height / 2 > 0 ? height / 2 : 1;
    c->m_target = Surface(f, width, height);
    c->m_picture = Picture(f, width, height, ScenePixel);
    c->m_evening = Picture(f, width, height, EveningPixel);
    c->m_sprite = Picture(f, sw, sh, SpritePixel);
    c->m_plane = BytePicture(width, height, PlaneByte);
    c->m_heights = BytePicture(width, height, HeightByte);
    // The tests run left to right, so the sprite is known to exist before its key is set. The key
    // is packed in the surface's own format, so it equals the value Paint stored for kKeyColour.
    if (!c->m_target || !c->m_picture || !c->m_evening || !c->m_sprite || !c->m_plane ||
        !c->m_heights || vxsurf::SetSourceKey(c->m_sprite.get(), Pack(f, kKeyColour)) != DD_OK) {
        *error = "the platform could not make the surfaces";
        return nullptr;
    }
    c->DrawBackground();
    return c;
}

Canvas::~Canvas() = default;

void Canvas::ReadRgba(std::uint8_t* rgba, std::size_t stride) const {
    const Fmt f = vxsurf::kAllFormats[std::size_t(m_format)];
    const int bytes = vxsurf::Info(f).bytes;
    DDSURFACEDESC d = {};
    d.dwSize = sizeof(d);
    // A failed lock leaves the caller's buffer as it was.
    if (m_target->Lock(nullptr, &d, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK) return;
    const auto* base = static_cast<const std::uint8_t*>(d.lpSurface);
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* out = rgba + std::size_t(y) * stride;
        for (int x = 0; x < m_width; ++x, out += 4) {
            // Formats below 4 bytes fill only the low part of p, so the rest must start at zero.
            DWORD p = 0;
            std::memcpy(&p, base + std::ptrdiff_t(y) * d.lPitch + std::ptrdiff_t(x) * bytes,
                        std::size_t(bytes));
            const Rgb c = Unpack(f, p);
            out[0] = std::uint8_t(c.r), out[1] = std::uint8_t(c.g), out[2] = std::uint8_t(c.b);
            out[3] = 255;
        }
    }
    m_target->Unlock(d.lpSurface);
}

void Canvas::WriteRgba(const std::uint8_t* rgba, std::size_t stride) {
    const Fmt f = vxsurf::kAllFormats[std::size_t(m_format)];
    Paint(m_target.get(), vxsurf::Info(f).bytes, m_width, m_height, [&](int x, int y) {
        const std::uint8_t* p = rgba + std::size_t(y) * stride + std::size_t(x) * 4;
        // The alpha byte is ignored, and narrow formats lose low bits: with a 5-bit red field, 200
        // is stored as 25 and read back as 206.
        return Pack(f, Rgb{p[0], p[1], p[2]});
    });
}

void Canvas::DrawBackground() {
    CSurfaceWrapper target(m_target.get());
    // The picture has the target's size and format, so this replaces the whole image and erases
    // earlier draws.
    target.BltFast(0, 0, m_picture.get(), nullptr, DDBLTFAST_WAIT | DDBLTFAST_NOCOLORKEY, nullptr,
                   nullptr);
}

HRESULT Canvas::Draw(int effect, int frame, const int* params, int param_count, double* ms) {
    const Effect& e = kEffects[effect];
    int p[kMaxParams];
    for (int k = 0; k < e.param_count; ++k) {
        // A parameter the caller left out takes its default, and the result is then clamped: {300}
        // for effect 0 gives p = {255, 3}. Later divisions and casts rely on these ranges.
        const int v = k < param_count && params ? params[k] : e.params[k].value;
        p[k] = v < e.params[k].min ? e.params[k].min : v > e.params[k].max ? e.params[k].max : v;
    }
    const int w = m_width, h = m_height, t = frame;
    const int sw = w * 3 / 8 > 0 ? w * 3 / 8 : 1, sh = h / 2 > 0 ? h / 2 : 1;
    IDirectDrawSurface2* dest = m_target.get();
    CSurfaceWrapper target(dest);
    // Positions that sweep the sprite across the surface and back.
    const int sweep_x = Tri(1LL * t * (e.param_count > 1 ? p[1] : p[0]), w) - sw / 2;
    // With h = 200 this runs from 25 to 75. The horizontal sweep above takes its speed from the
    // second parameter when there is one, otherwise from the first.
    const int sweep_y = h / 4 + Tri(t, h / 4) - h / 8;
    // Radians, worked out from the frame number rather than added up: frame 45 at 2 degrees is pi
    // / 2. Only the effects whose first parameter is degrees use it.
    const double turn = double(t) * p[0] * kPi / 180;
    RECT key_rect = {};
    // The raw texel value the sprite's key colour was painted with.
    const DWORD key = Pack(vxsurf::kAllFormats[std::size_t(m_format)], kKeyColour);
    IDirectDrawSurface2* mask_out = nullptr;

    const auto start = std::chrono::steady_clock::now();
    HRESULT hr = S_OK;
    switch (effect) {
        case 0:
            hr = target.BltAlphaConst(sweep_x, sweep_y, m_sprite.get(), nullptr, nullptr, p[0],
                                      nullptr, nullptr);
            break;
        case 1:
            // Same call as effect 0, with the evening picture in the argument left null there.
            hr = target.BltAlphaConst(sweep_x, sweep_y, m_sprite.get(), nullptr, m_evening.get(),
                                      p[0], nullptr, nullptr);
            break;
        case 2:
            hr = target.BltAlphaPlane(Tri(1LL * t * p[0], w) - w / 2, 0, m_evening.get(), nullptr,
                                      m_plane.get(), nullptr, nullptr);
            break;
        case 3:
            hr = target.BltAlphaColor(Tri(t * 2LL, w / 2) - w / 4, 0, RGB(p[0], p[1], p[2]),
                                      m_plane.get(), nullptr, nullptr, nullptr);
            break;
        case 4:
        case 5: {
            RECT r = Centred(w, h, p[1]);
            POINT centre = {w / 2, h / 2};
            if (effect == 4) {
                hr = target.BltAlphaPlaneRotate2(&r, turn, &centre, m_evening.get(), m_plane.get(),
                                                 nullptr);
            } else {
                RECT src = Rect(0, 0, w * 3 / 4 > 0 ? w * 3 / 4 : 1, h);
                RECT alpha = Rect(w / 8, 0, w, h);
                RECT clip = Rect(0, 0, w, h * 5 / 6 > 0 ? h * 5 / 6 : 1);
                hr = target.BltAlphaPlaneRotate(&r, turn, &centre, m_evening.get(), &src,
                                                m_plane.get(), &alpha, &clip);
            }
            break;
        }
        case 6: {
            RECT area = Rect(sweep_x, sweep_y, sweep_x + sw, sweep_y + sh);
            hr = target.ShadowBlt(&area, short(p[0]), nullptr);
            break;
        }
        case 7:
            hr = target.ShadowBltWithMask(sweep_x, sweep_y, short(p[0]), m_sprite.get(), nullptr);
            break;
        case 8:
            hr = target.BumpBlt(Tri(1LL * t * p[1], w / 2) - w / 4, Tri(1LL * t * p[1], h / 3),
                                m_heights.get(), nullptr, p[0], nullptr, nullptr);
            break;
        case 9: {
            RECT r = Centred(w, h, p[1]);
            POINT centre = {w / 2, h / 2};
            hr = BltRotate(dest, &r, turn, &centre, m_sprite.get(), nullptr, nullptr);
            break;
        }
        case 10:
        case 11: {
            RECT r = Centred(w, h, 50);
            POINT centre = {w / 2, h / 2};
            POINT list[4];
            // Percent becomes a factor: 140 gives 1.4. The 3D variant derives its three angles
            // from one turn at different rates.
            if (effect == 10)
                BuildScaledRotatedVertexList(r, centre, turn, p[1] / 100.0, list);
            else
                BuildScaledRotatedVertexList3d(r, centre, turn * 0.7, turn, turn * 0.3,
                                               p[1] / 100.0, list);
            hr = BltTex(dest, list, nullptr, m_evening.get(), nullptr);
            break;
        }
        case 12: {
            // With a = 24, each Tri term less a / 2 swings from -12 to 12, and the a / 2 and a / 3
            // offsets put corners out of step. At a = 0 the quad stands still.
            const int a = p[0];
            POINT quad[4] = {{w / 4 + Tri(t, a) - a / 2, h / 8},
                             {w * 7 / 8, h / 4 + Tri(t + a / 2, a) - a / 2},
                             {w * 3 / 4 - Tri(t, a) + a / 2, h * 7 / 8},
                             {w / 8, h * 3 / 4 - Tri(t + a / 3, a) + a / 2}};
            key_rect = Rect(0, 0, sw, sh);
            hr = BltTexTrans(dest, quad, nullptr, m_sprite.get(), &key_rect, key);
            break;
        }
        case 13: {
            const int a = p[0];
            POINT lower[3] = {{w / 6, h / 10 + Tri(t, a)}, {w * 9 / 10, h * 9 / 10}, {w / 12, h * 15 / 16}};
            POINT upper[3] = {{w / 4, h / 20}, {w * 15 / 16 - Tri(t, a), h / 20}, {w * 15 / 16, h * 4 / 5}};
            hr = BltTexTri(dest, lower, nullptr, m_evening.get(), nullptr, false);
            // The keyed triangle is drawn only after the first succeeds, so hr keeps the first
            // failure.
            if (hr == S_OK)
                hr = BltTexTriTrans(dest, upper, nullptr, m_sprite.get(), nullptr, true, key);
            break;
        }
        case 14:
            hr = target.BltFast(Tri(1LL * t * p[0], w) - sw / 2, sweep_y, m_sprite.get(), nullptr,
                                DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY, nullptr, nullptr);
            break;
        case 15: {
            // At 320 wide, grow reaches 160: the left edge moves from 80 to 0 and the right from
            // 240 to 320, while the clip rectangle ends at 280.
            const int grow = Tri(1LL * t * p[0], w / 2);
            RECT r = Rect(w / 4 - grow / 2, h / 8, w * 3 / 4 + grow / 2, h / 2 + grow / 4);
            RECT clip = Rect(0, 0, w * 7 / 8, h);
            hr = target.Blt(&r, m_sprite.get(), nullptr, DDBLT_WAIT | DDBLT_KEYSRC, nullptr, &clip,
                            nullptr);
            break;
        }
        case 16: {
            const int x = Tri(1LL * t * p[0], w / 2);
            RECT a = Rect(x, h / 5, x + w / 3, h / 2);
            RECT b = Rect(w / 2, h / 2 - x / 3, w * 9 / 10, h * 9 / 10);
            hr = target.FillSurface(RGB(0x30, 0x60, 0xC0), &a);
            if (hr == DD_OK) hr = target.FillSurface(RGB(0xF0, 0xE0, 0x40), &b);
            break;
        }
        case 17: {
            CSurfaceWrapper sprite(m_sprite.get());
            hr = sprite.MakeMask(&mask_out, p[0], 0, 255);
            break;
        }
        case 18: {
            // Lives only inside this case, so it is gone before the clock stops and before
            // anything else uses the surface.
            CSurfaceDC dc(dest, nullptr);
            const double cx = w / 2.0, cy = h / 2.0;
            for (int k = 0; k < p[0]; ++k) {
                // Lines are spread evenly over the full circle, 24 of them 15 degrees apart. The
                // count is clamped to at least 1, so the division is defined. Here the degrees are
                // p[1], so `turn` does not apply.
                const double a = k * 2 * kPi / p[0] + double(t) * p[1] * kPi / 180;
                double x = cx + w * 0.45, y = cy;
                // The point travels on a circle of radius 0.45 w, and the drawn end scales its
                // vertical part by h / w, making an ellipse. For 320x200 that is 144 across and 90
                // down from the centre.
                Rotate(x, y, a, cx, cy);
                AALine(dc, cx, cy, x, cy + (y - cy) * h / (w > 0 ? w : 1), RGB(255, 255, 255));
            }
            break;
        }
        default:
            // Reached by a table row that has no case of its own.
            hr = E_INVALIDARG;
    }
    // The clock stops before the mask is shown, so for that effect the time leaves out the display
    // steps below.
    const auto end = std::chrono::steady_clock::now();
    if (ms) *ms = std::chrono::duration<double, std::milli>(end - start).count();
    if (mask_out) {
        // The mask shown as grey: white painted through it onto black.
        target.FillSurface(RGB(0, 0, 0), nullptr);
        target.BltAlphaColor((w - sw) / 2, (h - sh) / 2, RGB(255, 255, 255), mask_out, nullptr,
                             nullptr, nullptr);
        // The mask belongs to Draw once MakeMask has returned it. Results of the two display calls
        // are not kept, so hr still reports MakeMask.
        mask_out->Release();
    }
    return hr;
}

}  // namespace vxweb
