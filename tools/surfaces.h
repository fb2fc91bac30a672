// Surfaces of the software platform made from images and read back into images, at
// each pixel format the library supports.
#ifndef VELLIX2_TOOL_SURFACES_H
#define VELLIX2_TOOL_SURFACES_H

#include <windows.h>
#include <ddraw.h>

#include <array>
#include <string>
#include <vector>

#include "image.h"
#include "support/surfaces.h"

namespace vxtool {

// A rectangle from its edges.
inline RECT Rect(int left, int top, int right, int bottom) {
    RECT rect;
    rect.left = left;
    rect.top = top;
    rect.right = right;
    rect.bottom = bottom;
    return rect;
}

// The formats of the shared table (support/surfaces.h).
using Depth = vxsurf::Fmt;

constexpr std::array<Depth, 5> kAllDepths = vxsurf::kAllFormats;
// "8", "555", "565", "24" or "32": the names --format takes.
inline const char* DepthName(Depth d) {
    return vxsurf::Info(d).name;
}
// "8-bit palettised", "16-bit 5-5-5", ...
inline const char* DepthLabel(Depth d) {
    return vxsurf::Info(d).label;
}
// false when `text` names no format.
inline bool ParseDepth(const std::string& text, Depth* out) {
    return vxsurf::ParseFormat(text, out);
}

// How an 8-bit surface gets its palette: a median cut of the colours of the images the
// effect uses (colour keys with entries of their own), or a fixed 6x6x6 cube with a grey
// ramp.
enum class PaletteMode { FromImage, Fixed };
using Palette = std::array<PALETTEENTRY, 256>;

// An owned reference to a surface.
using Surface = vxsurf::SurfacePtr;

// Makes the colour surfaces of one effect call: one depth, and at 8 bits one palette
// shared by every surface, so an index means the same colour in each of them.
class SurfaceMaker {
public:
    // `images`: the pictures the call will turn into surfaces, for the 8-bit palette;
    // `exact`: colours (colour keys) that get palette entries of their own.
    SurfaceMaker(Depth depth, PaletteMode mode, const std::vector<const Image*>& images,
                 const std::vector<DWORD>& exact = {});

    Depth depth() const { return m_depth; }
    Surface FromImage(const Image& image) const;
    // A surface of the depth with every pixel 0.
    Surface Blank(int width, int height) const;
    // The native pixel value FromImage stores for this colour (red in the low byte):
    // the top bits of each component, or at 8 bits the nearest palette entry.
    DWORD Native(DWORD colour) const;

private:
    Depth m_depth;
    Palette m_palette{};
};

// A one-byte-per-pixel surface (alpha plane or bump map) from the image's luminance,
// (77 R + 150 G + 29 B) / 256, or from its alpha channel when `use_alpha`.
Surface PlaneFromImage(const Image& image, bool use_alpha);
// The surface's pixels as an image: 8-bit through its palette (as grey when it has
// none), fields narrower than 8 bits widened by repeating their bits.
Image ImageFromSurface(IDirectDrawSurface2* surface);

// Sets the surface's source colour key (low and high value) to a native pixel value.
using vxsurf::SetSourceKey;

}  // namespace vxtool

#endif  // VELLIX2_TOOL_SURFACES_H
