// Each effect of the library run on images: the images become surfaces of the chosen
// format, the library draws, and the destination surface is read back. Shared by the
// subcommands and the gallery. A failing call throws CallError.
#ifndef VELLIX2_TOOL_EFFECTS_H
#define VELLIX2_TOOL_EFFECTS_H

#include <array>
#include <optional>
#include <vector>

#include "hresult.h"
#include "image.h"
#include "surfaces.h"

namespace vxtool {

// The surface format every surface of one call has (alpha planes, bump maps and masks
// made by MakeMask excepted: they are one byte a pixel).
struct Target {
    Depth depth = Depth::RGB32;
    PaletteMode palette = PaletteMode::FromImage;
};

using OptRect = std::optional<RECT>;
using OptColour = std::optional<DWORD>;  // COLORREF: red in the low byte

// Where a source lands on the destination: its top-left pixel at (x, y), clipped to the
// destination and to `clip`.
struct Placement {
    int x = 0;
    int y = 0;
    OptRect clip;
};

// An alpha plane or bump map: weights from the image's luminance, or from its alpha
// channel when `use_alpha`.
struct Plane {
    const Image* image = nullptr;
    bool use_alpha = false;
};

// ShadowBlt: darkens `area` (null: everything) by `strength` percent.
Image Shadow(const Image& in, const Target& t, OptRect area, int strength, OptRect clip);
// ShadowBltWithMask: darkens under the pixels of `mask` that are not `key`.
Image ShadowWithMask(const Image& in, const Image& mask, DWORD key, const Target& t,
                     const Placement& at, int strength);
// BltAlphaConst: the source (keyed by `key`) over the destination at `alpha`, mixed
// with `second` instead of the destination when given.
Image AlphaConst(const Image& dest, const Image& src, const Image* second, OptColour key,
                 const Target& t, const Placement& at, int alpha, OptRect src_rect);
// BltAlphaPlane.
Image AlphaPlane(const Image& dest, const Image& src, Plane plane, const Target& t,
                 const Placement& at, OptRect src_rect);
// BltAlphaColor: `colour` painted through the plane (or `alpha_rect` of it).
Image AlphaColor(const Image& dest, Plane plane, DWORD colour, const Target& t, const Placement& at,
                 OptRect alpha_rect);
// BltAlphaPlaneRotate2, or BltAlphaPlaneRotate when `src_rect` or `alpha_rect` is given:
// the plane turned by `angle` radians about `centre` onto `rect`.
Image AlphaRotate(const Image& dest, const Image& src, Plane plane, const Target& t, RECT rect,
                  double angle, POINT centre, OptRect src_rect, OptRect alpha_rect, OptRect clip);
// BumpBlt.
Image Bump(const Image& dest, const Image& map, const Target& t, const Placement& at, int strength,
           OptRect src_rect);
// BltRotate: the source drawn into `dest_rect` turned by `angle` radians about `centre`;
// the source gets `key` as its colour key when given.
Image Rotate(const Image& dest, const Image& src, OptColour key, const Target& t, RECT dest_rect,
             double angle, POINT centre, OptRect src_rect, OptRect clip);
// BltTex, or BltTexTrans with `key`: the source mapped onto the quad.
Image Quad(const Image& dest, const Image& src, OptColour key, const Target& t,
           const std::array<POINT, 4>& quad, OptRect src_rect, OptRect clip);
// BltTexTri, or BltTexTriTrans with `key`: half the source mapped onto the triangle.
Image Triangle(const Image& dest, const Image& src, OptColour key, const Target& t,
               const std::array<POINT, 3>& triangle, bool upper_right, OptRect src_rect,
               OptRect clip);
// BltFast: the source copied to (at.x, at.y); keyed with `key`.
Image BlitFast(const Image& dest, const Image& src, OptColour key, const Target& t,
               const Placement& at, OptRect src_rect);
// Blt: the source stretched onto `target_rect`; keyed with `key`.
Image BlitStretch(const Image& dest, const Image& src, OptColour key, const Target& t,
                  RECT target_rect, OptRect src_rect, OptRect clip);
// FillSurface.
Image Fill(const Image& dest, DWORD colour, const Target& t, OptRect rect);
// MakeMask on the image with `key` as its colour key (none: no key); the one-byte mask
// comes back as grey levels.
Image Mask(const Image& in, OptColour key, const Target& t, int border, int outside_value,
           int inside_value);

struct Line {
    double x1, y1, x2, y2;
};
// AALine through a CSurfaceDC limited to `clip`.
Image Lines(const Image& dest, const std::vector<Line>& lines, DWORD colour, const Target& t,
            OptRect clip);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_EFFECTS_H
