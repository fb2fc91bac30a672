#include "effects.h"

#include <vellix2/aa_line.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace vxtool {

namespace {

std::string Describe(const std::string& call, HRESULT hr) {
    char text[96];
    std::snprintf(text, sizeof(text), "%s failed: 0x%08X (%s)", call.c_str(),
                  static_cast<unsigned>(hr), HResultName(hr));
    return text;
}

RECT* Ptr(std::optional<RECT>& r) { return r ? &*r : nullptr; }

// The native pixel value standing for `colour` on the surface.
DWORD Native(IDirectDrawSurface2* s, DWORD colour) {
    CSurfaceWrapper w(s);
    return w.MatchColor(colour);
}

void SetKey(IDirectDrawSurface2* s, DWORD colour) {
    DDCOLORKEY key;
    key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = Native(s, colour);
    Check("SetColorKey", s->SetColorKey(DDCKEY_SRCBLT, &key));
}

Surface Dest(const Image& image, const Target& t) {
    return SurfaceFromImage(image, t.depth, t.palette);
}
// A second image on the destination's palette, so 8-bit indices mean the same colours.
Surface Like(const Image& image, const Target& t, IDirectDrawSurface2* dest) {
    return SurfaceFromImage(image, t.depth, t.palette, dest);
}

}  // namespace

LibraryError::LibraryError(const std::string& c, HRESULT h)
    : std::runtime_error(Describe(c, h)), call(c), hr(h) {}

const char* HResultName(HRESULT hr) {
    switch (static_cast<DWORD>(hr)) {
        case 0: return "S_OK";
        case 0x80004001u: return "E_NOTIMPL/DDERR_UNSUPPORTED";
        case 0x80004002u: return "E_NOINTERFACE";
        case 0x80004003u: return "E_POINTER";
        case 0x80004005u: return "E_FAIL";
        case 0x8007000Eu: return "E_OUTOFMEMORY";
        case 0x80070057u: return "E_INVALIDARG";
        case 0x887601AEu: return "DDERR_SURFACEBUSY";
        case 0x887601C2u: return "DDERR_SURFACELOST";
        case 0x8876021Cu: return "DDERR_WASSTILLDRAWING";
        case 0x887600D7u: return "DDERR_NOCOLORKEY";
        case 0x88760096u: return "DDERR_INVALIDRECT";
        case 0x88760091u: return "DDERR_INVALIDPIXELFORMAT";
        case 0x8876023Cu: return "DDERR_NOPALETTEATTACHED";
        case 0x88760248u: return "DDERR_NOTLOCKED";
    }
    return "unknown";
}

void Check(const char* call, HRESULT hr) {
    if (hr < 0) throw LibraryError(call, hr);
}

Image Shadow(const Image& in, const Target& t, std::optional<RECT> area, int strength,
             std::optional<RECT> clip) {
    Surface s = Dest(in, t);
    CSurfaceWrapper w(s.get());
    Check("ShadowBlt", w.ShadowBlt(Ptr(area), static_cast<short>(strength), Ptr(clip)));
    return ImageFromSurface(s.get());
}

Image ShadowWithMask(const Image& in, const Image& mask, DWORD key, const Target& t,
                     const Placement& at, int strength) {
    Surface s = Dest(in, t);
    Surface m = Like(mask, t, s.get());
    SetKey(m.get(), key);
    std::optional<RECT> clip = at.clip;
    CSurfaceWrapper w(s.get());
    Check("ShadowBltWithMask", w.ShadowBltWithMask(at.x, at.y, static_cast<short>(strength),
                                                   m.get(), Ptr(clip)));
    return ImageFromSurface(s.get());
}

Image AlphaConst(const Image& dest, const Image& src, const std::optional<Image>& second,
                 std::optional<DWORD> key, const Target& t, const Placement& at, int alpha,
                 std::optional<RECT> src_rect) {
    Surface d = Dest(dest, t);
    Surface s = Like(src, t, d.get());
    Surface s2;
    if (second) s2 = Like(*second, t, d.get());
    if (key) SetKey(s.get(), *key);
    std::optional<RECT> clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("BltAlphaConst", w.BltAlphaConst(at.x, at.y, s.get(), Ptr(src_rect), s2.get(), alpha,
                                           Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image AlphaPlane(const Image& dest, const Image& src, const Image& plane, bool plane_alpha,
                 const Target& t, const Placement& at, std::optional<RECT> src_rect) {
    Surface d = Dest(dest, t);
    Surface s = Like(src, t, d.get());
    Surface p = PlaneFromImage(plane, plane_alpha);
    std::optional<RECT> clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("BltAlphaPlane",
          w.BltAlphaPlane(at.x, at.y, s.get(), Ptr(src_rect), p.get(), Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image AlphaColor(const Image& dest, const Image& plane, bool plane_alpha, DWORD colour,
                 const Target& t, const Placement& at, std::optional<RECT> plane_rect) {
    Surface d = Dest(dest, t);
    Surface p = PlaneFromImage(plane, plane_alpha);
    std::optional<RECT> clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("BltAlphaColor", w.BltAlphaColor(at.x, at.y, colour, p.get(), Ptr(plane_rect),
                                           Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image AlphaRotate(const Image& dest, const Image& src, const Image& plane, bool plane_alpha,
                  const Target& t, RECT rect, POINT centre, double radians,
                  std::optional<RECT> clip) {
    Surface d = Dest(dest, t);
    Surface s = Like(src, t, d.get());
    Surface p = PlaneFromImage(plane, plane_alpha);
    CSurfaceWrapper w(d.get());
    Check("BltAlphaPlaneRotate2",
          w.BltAlphaPlaneRotate2(&rect, radians, &centre, s.get(), p.get(), Ptr(clip)));
    return ImageFromSurface(d.get());
}

Image Bump(const Image& dest, const Image& map, const Target& t, const Placement& at,
           int strength, std::optional<RECT> src_rect) {
    Surface d = Dest(dest, t);
    Surface m = PlaneFromImage(map, false);
    std::optional<RECT> clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("BumpBlt",
          w.BumpBlt(at.x, at.y, m.get(), Ptr(src_rect), strength, Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image TexturedQuad(const Image& dest, const Image& src, std::optional<DWORD> key,
                   const Target& t, const Placement& at, const Turn& turn) {
    Surface d = Dest(dest, t);
    Surface s = Like(src, t, d.get());
    RECT placed;
    SetRect(&placed, at.x, at.y, at.x + src.width, at.y + src.height);
    POINT centre = turn.centre ? *turn.centre
                               : POINT{at.x + src.width / 2, at.y + src.height / 2};
    POINT quad[4];
    if (turn.three_axis)
        BuildScaledRotatedVertexList3d(placed, centre, turn.radians_x, turn.radians_y,
                                       turn.radians, turn.scale, quad);
    else
        BuildScaledRotatedVertexList(placed, centre, turn.radians, turn.scale, quad);
    std::optional<RECT> clip = at.clip;
    if (key) {
        DWORD native = Native(s.get(), *key);
        Check("BltTexTrans", BltTexTrans(d.get(), quad, Ptr(clip), s.get(), nullptr, native));
    } else {
        Check("BltTex", BltTex(d.get(), quad, Ptr(clip), s.get(), nullptr));
    }
    return ImageFromSurface(d.get());
}

Image Blit(const Image& dest, const Image& src, std::optional<DWORD> key, const Target& t,
           const Placement& at, std::optional<RECT> target, std::optional<RECT> src_rect) {
    Surface d = Dest(dest, t);
    Surface s = Like(src, t, d.get());
    if (key) SetKey(s.get(), *key);
    std::optional<RECT> clip = at.clip;
    CSurfaceWrapper w(d.get());
    if (target) {
        DWORD flags = DDBLT_WAIT | (key ? DDBLT_KEYSRC : 0);
        Check("Blt", w.Blt(&*target, s.get(), Ptr(src_rect), flags, nullptr, Ptr(clip), nullptr));
    } else {
        DWORD flags = DDBLTFAST_WAIT | (key ? DDBLTFAST_SRCCOLORKEY : 0);
        Check("BltFast",
              w.BltFast(at.x, at.y, s.get(), Ptr(src_rect), flags, Ptr(clip), nullptr));
    }
    return ImageFromSurface(d.get());
}

Image Fill(const Image& dest, DWORD colour, const Target& t, std::optional<RECT> rect) {
    Surface d = Dest(dest, t);
    CSurfaceWrapper w(d.get());
    Check("FillSurface", w.FillSurface(colour, Ptr(rect)));
    return ImageFromSurface(d.get());
}

Image Mask(const Image& in, std::optional<DWORD> key, const Target& t, int border,
           int outside_value, int inside_value) {
    Surface s = Dest(in, t);
    if (key) SetKey(s.get(), *key);
    CSurfaceWrapper w(s.get());
    IDirectDrawSurface2* mask = nullptr;
    Check("MakeMask", w.MakeMask(&mask, border, static_cast<unsigned char>(outside_value),
                                 static_cast<unsigned char>(inside_value)));
    Surface m(mask);
    // The mask is one byte a pixel: read it as grey, whatever palette it may carry.
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    Check("Lock", m.get()->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
    Image out(static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t v = static_cast<std::uint8_t*>(desc.lpSurface)[y * desc.lPitch + x];
            std::uint8_t* o = out.at(x, y);
            o[0] = o[1] = o[2] = v;
        }
    m.get()->Unlock(desc.lpSurface);
    return out;
}

Image Lines(const Image& dest, const std::vector<Line>& lines, DWORD colour, const Target& t,
            std::optional<RECT> clip) {
    Surface d = Dest(dest, t);
    {
        CSurfaceDC dc(d.get(), Ptr(clip));
        if (!static_cast<HDC>(dc)) throw LibraryError("CSurfaceDC", E_FAIL);
        for (const Line& l : lines) AALine(dc, l.x1, l.y1, l.x2, l.y2, colour);
    }
    return ImageFromSurface(d.get());
}

}  // namespace vxtool
