// Each effect family of the library, run on images: the image becomes a surface of the
// chosen depth, the library draws, and the surface is read back. Shared by the
// subcommands and the gallery.
#ifndef VELLIX2_TOOL_EFFECTS_H
#define VELLIX2_TOOL_EFFECTS_H

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "image.h"
#include "surfaces.h"

namespace vxtool {

// A library call that failed: its name and HRESULT. Exit status 1.
struct LibraryError : std::runtime_error {
    LibraryError(const std::string& call, HRESULT hr);
    std::string call;
    HRESULT hr;
};
// "E_INVALIDARG", "DDERR_SURFACEBUSY", ... or "unknown".
const char* HResultName(HRESULT hr);
// Throws LibraryError when hr is a failure.
void Check(const char* call, HRESULT hr);

// The surface format and palette every effect runs on.
struct Target {
    Depth depth = Depth::RGB32;
    PaletteMode palette = PaletteMode::FromImage;
};

struct Placement {
    int x = 0;
    int y = 0;
    std::optional<RECT> clip;
};

Image Shadow(const Image& in, const Target& t, std::optional<RECT> area, int strength,
             std::optional<RECT> clip);
// The mask image's pixels of colour `key` are transparent; the rest cast the shadow.
Image ShadowWithMask(const Image& in, const Image& mask, DWORD key, const Target& t,
                     const Placement& at, int strength);
// `second`: the image mixed with the source (default: the destination itself);
// `key`: the source's transparent colour.
Image AlphaConst(const Image& dest, const Image& src, const std::optional<Image>& second,
                 std::optional<DWORD> key, const Target& t, const Placement& at, int alpha,
                 std::optional<RECT> src_rect);
// `plane`: weights from its alpha channel when `plane_alpha`, else from its luminance.
Image AlphaPlane(const Image& dest, const Image& src, const Image& plane, bool plane_alpha,
                 const Target& t, const Placement& at, std::optional<RECT> src_rect);
Image AlphaColor(const Image& dest, const Image& plane, bool plane_alpha, DWORD colour,
                 const Target& t, const Placement& at, std::optional<RECT> plane_rect);
Image AlphaRotate(const Image& dest, const Image& src, const Image& plane, bool plane_alpha,
                  const Target& t, RECT rect, POINT centre, double radians,
                  std::optional<RECT> clip);
Image Bump(const Image& dest, const Image& map, const Target& t, const Placement& at,
           int strength, std::optional<RECT> src_rect);

struct Turn {
    double radians = 0;      // about the z axis (screen), positive clockwise
    double radians_x = 0;    // about the x axis (three-axis form)
    double radians_y = 0;    // about the y axis (three-axis form)
    double scale = 1.0;
    std::optional<POINT> centre;  // default: the centre of the placed source
    bool three_axis = false;
};
// Draws the source turned and scaled as a textured quad placed with its top-left at
// (at.x, at.y) before the turn; `key` makes the source's key colour transparent.
Image TexturedQuad(const Image& dest, const Image& src, std::optional<DWORD> key,
                   const Target& t, const Placement& at, const Turn& turn);

// Plain blit at (at.x, at.y), or a stretch onto `target` when given.
Image Blit(const Image& dest, const Image& src, std::optional<DWORD> key, const Target& t,
           const Placement& at, std::optional<RECT> target, std::optional<RECT> src_rect);
Image Fill(const Image& dest, DWORD colour, const Target& t, std::optional<RECT> rect);
// The one-byte mask of the image's key colour, as a grey image (border included).
Image Mask(const Image& in, std::optional<DWORD> key, const Target& t, int border,
           int outside_value, int inside_value);

struct Line {
    double x1, y1, x2, y2;
};
Image Lines(const Image& dest, const std::vector<Line>& lines, DWORD colour, const Target& t,
            std::optional<RECT> clip);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_EFFECTS_H
