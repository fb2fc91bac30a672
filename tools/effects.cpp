/*
 * Turns images into pictures of one library call each, with the functions sharing one route: a
 * SurfaceMaker is built from the images and loose colours of the call, it makes the surfaces, the
 * call draws on the destination surface, and ImageFromSurface reads that back. The maker comes
 * first because palettised surfaces depend on the colours it was given. Results go through Check,
 * so a failure leaves as an exception before anything is read back. No state is kept between
 * calls, and the input images stay unchanged because drawing happens on surface copies.
 */
#include "effects.h"

#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <cstring>

namespace vxtool {

namespace {

// The pointer leads into the caller's own optional, so that object must outlive the library call.
// The non-const reference keeps temporaries out, which is why callers copy the clip of a const
// Placement to a local first.
RECT* Ptr(OptRect& r) {
    return r ? &*r : nullptr;
}

// Extra colours for the maker: one entry with a key, an empty list without. The key is named
// separately because no pixel of the images need have it.
std::vector<DWORD> Keys(OptColour key) {
    return key ? std::vector<DWORD>{*key} : std::vector<DWORD>{};
}

// A source surface keyed with `key`, when given, at the native value the maker stores
// for that colour, so exactly the pixels of that colour are transparent.
Surface Keyed(const SurfaceMaker& maker, const Image& image, OptColour key) {
    Surface s = maker.FromImage(image);
    if (key) Check("IDirectDrawSurface2::SetColorKey", SetSourceKey(s.get(), maker.Native(*key)));
    return s;
}

}  // namespace

// The input doubles as the destination: its surface copy is darkened in place, so only one image
// reaches the maker.
Image Shadow(const Image& in, const Target& t, OptRect area, int strength, OptRect clip) {
    SurfaceMaker maker(t.depth, t.palette, {&in});
    Surface d = maker.FromImage(in);
    // Declared after the surface it draws on, so it is destroyed before that surface is. The same
    // order holds throughout.
    CSurfaceWrapper w(d.get());
    Check("ShadowBlt", w.ShadowBlt(Ptr(area), static_cast<short>(strength), Ptr(clip)));
    return ImageFromSurface(d.get());
}

Image ShadowWithMask(const Image& in, const Image& mask, DWORD key, const Target& t,
                     const Placement& at, int strength) {
    // The mask's colours and the key go to the maker as well, so that the key keeps a native value
    // to compare the mask's pixels with.
    SurfaceMaker maker(t.depth, t.palette, {&in, &mask}, {key});
    Surface d = maker.FromImage(in);
    Surface m = Keyed(maker, mask, key);
    OptRect clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("ShadowBltWithMask",
          w.ShadowBltWithMask(at.x, at.y, static_cast<short>(strength), m.get(), Ptr(clip)));
    return ImageFromSurface(d.get());
}

Image AlphaConst(const Image& dest, const Image& src, const Image* second, OptColour key,
                 const Target& t, const Placement& at, int alpha, OptRect src_rect) {
    // The second image joins the list only when there is one, since the maker takes pointers and
    // should get no null.
    std::vector<const Image*> images{&dest, &src};
    if (second) images.push_back(second);
    SurfaceMaker maker(t.depth, t.palette, images, Keys(key));
    Surface d = maker.FromImage(dest);
    // Only the source carries the colour key; the second surface below is made without one.
    Surface s = Keyed(maker, src, key);
    Surface s2;
    if (second) s2 = maker.FromImage(*second);
    OptRect clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("BltAlphaConst",
          w.BltAlphaConst(at.x, at.y, s.get(), Ptr(src_rect), s2.get(), alpha, Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image AlphaPlane(const Image& dest, const Image& src, Plane plane, const Target& t,
                 const Placement& at, OptRect src_rect) {
    SurfaceMaker maker(t.depth, t.palette, {&dest, &src});
    Surface d = maker.FromImage(dest);
    Surface s = maker.FromImage(src);
    // The plane comes from PlaneFromImage and not from the maker, because it holds one-byte
    // weights and not colours. Hence its image is missing from the maker's list too. The image
    // pointer is dereferenced here, so it must be set.
    Surface p = PlaneFromImage(*plane.image, plane.use_alpha);
    OptRect clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("BltAlphaPlane",
          w.BltAlphaPlane(at.x, at.y, s.get(), Ptr(src_rect), p.get(), Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image AlphaColor(const Image& dest, Plane plane, DWORD colour, const Target& t, const Placement& at,
                 OptRect alpha_rect) {
    // The painted colour is listed beside the destination, which need not contain it.
    SurfaceMaker maker(t.depth, t.palette, {&dest}, {colour});
    Surface d = maker.FromImage(dest);
    Surface p = PlaneFromImage(*plane.image, plane.use_alpha);
    OptRect clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("BltAlphaColor",
          w.BltAlphaColor(at.x, at.y, colour, p.get(), Ptr(alpha_rect), Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image AlphaRotate(const Image& dest, const Image& src, Plane plane, const Target& t, RECT rect,
                  double angle, POINT centre, OptRect src_rect, OptRect alpha_rect, OptRect clip) {
    SurfaceMaker maker(t.depth, t.palette, {&dest, &src});
    Surface d = maker.FromImage(dest);
    Surface s = maker.FromImage(src);
    Surface p = PlaneFromImage(*plane.image, plane.use_alpha);
    CSurfaceWrapper w(d.get());
    // One rectangle is enough to choose the longer call; the other then goes in as null. With
    // neither, the shorter call is used, which has no parameters for them.
    if (src_rect || alpha_rect)
        Check("BltAlphaPlaneRotate",
              w.BltAlphaPlaneRotate(&rect, angle, &centre, s.get(), Ptr(src_rect), p.get(),
                                    Ptr(alpha_rect), Ptr(clip)));
    else
        Check("BltAlphaPlaneRotate2",
              w.BltAlphaPlaneRotate2(&rect, angle, &centre, s.get(), p.get(), Ptr(clip)));
    return ImageFromSurface(d.get());
}

Image Bump(const Image& dest, const Image& map, const Target& t, const Placement& at, int strength,
           OptRect src_rect) {
    SurfaceMaker maker(t.depth, t.palette, {&dest});
    Surface d = maker.FromImage(dest);
    // With false the heights come from the map's luminance; its alpha channel plays no part.
    Surface m = PlaneFromImage(map, false);
    OptRect clip = at.clip;
    CSurfaceWrapper w(d.get());
    Check("BumpBlt", w.BumpBlt(at.x, at.y, m.get(), Ptr(src_rect), strength, Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image Rotate(const Image& dest, const Image& src, OptColour key, const Target& t, RECT dest_rect,
             double angle, POINT centre, OptRect src_rect, OptRect clip) {
    SurfaceMaker maker(t.depth, t.palette, {&dest, &src}, Keys(key));
    Surface d = maker.FromImage(dest);
    Surface s = Keyed(maker, src, key);
    Check("BltRotate",
          BltRotate(d.get(), &dest_rect, angle, &centre, s.get(), Ptr(src_rect), Ptr(clip)));
    return ImageFromSurface(d.get());
}

Image Quad(const Image& dest, const Image& src, OptColour key, const Target& t,
           const std::array<POINT, 4>& quad, OptRect src_rect, OptRect clip) {
    SurfaceMaker maker(t.depth, t.palette, {&dest, &src}, Keys(key));
    Surface d = maker.FromImage(dest);
    // No colour key is set on this surface, unlike in Rotate: the transparent variant takes the
    // key as an argument, already converted to the surface's native value.
    Surface s = maker.FromImage(src);
    // A copy, because the parameter is const while the library is handed a plain pointer to the
    // points.
    std::array<POINT, 4> points = quad;
    if (key)
        Check("BltTexTrans", BltTexTrans(d.get(), points.data(), Ptr(clip), s.get(), Ptr(src_rect),
                                         maker.Native(*key)));
    else
        Check("BltTex", BltTex(d.get(), points.data(), Ptr(clip), s.get(), Ptr(src_rect)));
    return ImageFromSurface(d.get());
}

Image Triangle(const Image& dest, const Image& src, OptColour key, const Target& t,
               const std::array<POINT, 3>& triangle, bool upper_right, OptRect src_rect,
               OptRect clip) {
    SurfaceMaker maker(t.depth, t.palette, {&dest, &src}, Keys(key));
    Surface d = maker.FromImage(dest);
    Surface s = maker.FromImage(src);
    std::array<POINT, 3> points = triangle;
    if (key)
        Check("BltTexTriTrans", BltTexTriTrans(d.get(), points.data(), Ptr(clip), s.get(),
                                               Ptr(src_rect), upper_right, maker.Native(*key)));
    else
        Check("BltTexTri",
              BltTexTri(d.get(), points.data(), Ptr(clip), s.get(), Ptr(src_rect), upper_right));
    return ImageFromSurface(d.get());
}

Image BlitFast(const Image& dest, const Image& src, OptColour key, const Target& t,
               const Placement& at, OptRect src_rect) {
    SurfaceMaker maker(t.depth, t.palette, {&dest, &src}, Keys(key));
    Surface d = maker.FromImage(dest);
    Surface s = Keyed(maker, src, key);
    OptRect clip = at.clip;
    CSurfaceWrapper w(d.get());
    // The flag and the key set by Keyed both follow the same optional, so a keyed copy is asked
    // for exactly when the source surface has a key.
    const DWORD flags = DDBLTFAST_WAIT | (key ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY);
    Check("BltFast", w.BltFast(at.x, at.y, s.get(), Ptr(src_rect), flags, Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image BlitStretch(const Image& dest, const Image& src, OptColour key, const Target& t,
                  RECT target_rect, OptRect src_rect, OptRect clip) {
    SurfaceMaker maker(t.depth, t.palette, {&dest, &src}, Keys(key));
    Surface d = maker.FromImage(dest);
    Surface s = Keyed(maker, src, key);
    CSurfaceWrapper w(d.get());
    // Unlike BltFast, an unkeyed Blt needs no flag of its own, so nothing is added to the wait
    // flag.
    const DWORD flags = DDBLT_WAIT | (key ? DDBLT_KEYSRC : 0);
    Check("Blt", w.Blt(&target_rect, s.get(), Ptr(src_rect), flags, nullptr, Ptr(clip), nullptr));
    return ImageFromSurface(d.get());
}

Image Fill(const Image& dest, DWORD colour, const Target& t, OptRect rect) {
    SurfaceMaker maker(t.depth, t.palette, {&dest}, {colour});
    Surface d = maker.FromImage(dest);
    CSurfaceWrapper w(d.get());
    // The colour goes in as a COLORREF and not as maker.Native's value; the conversion is left to
    // the wrapper.
    Check("FillSurface", w.FillSurface(colour, Ptr(rect)));
    return ImageFromSurface(d.get());
}

Image Mask(const Image& in, OptColour key, const Target& t, int border, int outside_value,
           int inside_value) {
    SurfaceMaker maker(t.depth, t.palette, {&in}, Keys(key));
    Surface s = key ? Keyed(maker, in, key) : maker.FromImage(in);
    // The wrapper sits on the source itself here, as the mask is made from that surface and its
    // key.
    CSurfaceWrapper w(s.get());
    IDirectDrawSurface2* made = nullptr;
    // The casts keep the low eight bits, so 255 stays 255 but 256 would become 0.
    HRESULT hr = w.MakeMask(&made, border, static_cast<unsigned char>(outside_value),
                            static_cast<unsigned char>(inside_value));
    Surface mask(made);  // released on every way out
    Check("MakeMask", hr);
    // One byte a pixel: read as grey, whatever the surface's declared format.
    DDSURFACEDESC desc;
    // DirectDraw wants the description cleared and its size field filled in before Lock writes to
    // it.
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    Check("IDirectDrawSurface2::Lock",
          mask.get()->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
    // The size is taken from the locked mask, not from the input image, so the loops stay within
    // what was really locked.
    Image out(static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Rows lie lPitch bytes apart, which may be more than the width: with a pitch of 100,
            // pixel (3,2) is byte 203. Widening y first keeps the product out of int.
            const std::uint8_t v = static_cast<const std::uint8_t*>(
                desc.lpSurface)[static_cast<std::ptrdiff_t>(y) * desc.lPitch + x];
            std::uint8_t* o = out.at(x, y);
            o[0] = o[1] = o[2] = v;
        }
    mask.get()->Unlock(desc.lpSurface);
    return out;
}

Image Lines(const Image& dest, const std::vector<Line>& lines, DWORD colour, const Target& t,
            OptRect clip) {
    SurfaceMaker maker(t.depth, t.palette, {&dest}, {colour});
    Surface d = maker.FromImage(dest);
    {
        // The inner block destroys the DC before the surface is read back, because a DirectDraw
        // surface stays locked while a DC from GetDC is outstanding.
        CSurfaceDC dc(d.get(), Ptr(clip));
        // A constructor returns no HRESULT, so a null handle is taken as the failure and reported
        // as E_FAIL.
        if (!static_cast<HDC>(dc)) throw CallError("CSurfaceDC (GetDC)", E_FAIL);
        for (const Line& l : lines) AALine(dc, l.x1, l.y1, l.x2, l.y2, colour);
    }
    return ImageFromSurface(d.get());
}

}  // namespace vxtool
