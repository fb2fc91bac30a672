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

namespace vxtool {

enum class Depth { P8, RGB555, RGB565, RGB24, RGB32 };

constexpr std::array<Depth, 5> kAllDepths = {Depth::P8, Depth::RGB555, Depth::RGB565, Depth::RGB24,
                                             Depth::RGB32};
// "8", "555", "565", "24" or "32": the names --format takes.
const char* DepthName(Depth d);
// "8-bit palettised", "16-bit 5-5-5", ...
const char* DepthLabel(Depth d);
// false when `text` names no format.
bool ParseDepth(const std::string& text, Depth* out);

// How an 8-bit surface gets its palette: a median cut of the colours of the images the
// effect uses (colour keys with entries of their own), or a fixed 6x6x6 cube with a grey
// ramp.
enum class PaletteMode { FromImage, Fixed };
using Palette = std::array<PALETTEENTRY, 256>;

// An owned reference to a surface.
class Surface {
public:
    Surface() = default;
    explicit Surface(IDirectDrawSurface2* s) : m_s(s) {}
    ~Surface() {
        if (m_s) m_s->Release();
    }
    Surface(Surface&& o) noexcept : m_s(o.m_s) { o.m_s = nullptr; }
    Surface& operator=(Surface&& o) noexcept {
        if (this != &o) {
            if (m_s) m_s->Release();
            m_s = o.m_s;
            o.m_s = nullptr;
        }
        return *this;
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    IDirectDrawSurface2* get() const { return m_s; }

private:
    IDirectDrawSurface2* m_s = nullptr;
};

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
HRESULT SetSourceKey(IDirectDrawSurface2* surface, DWORD native);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_SURFACES_H
