// Surfaces of the software platform made from images and read back into images, at
// each pixel format the library supports.
#ifndef VELLIX2_TOOL_SURFACES_H
#define VELLIX2_TOOL_SURFACES_H

#include <windows.h>
#include <ddraw.h>

#include <array>
#include <string>

#include "image.h"

namespace vxtool {

enum class Depth { P8, RGB555, RGB565, RGB24, RGB32 };

// "8", "555", "565", "24" or "32"; anything else is a UsageError naming `argument`.
Depth ParseDepth(const std::string& text, const std::string& argument);
const char* DepthName(Depth d);
int DepthBits(Depth d);
constexpr std::array<Depth, 5> kAllDepths = {Depth::P8, Depth::RGB555, Depth::RGB565,
                                             Depth::RGB24, Depth::RGB32};

// How an 8-bit surface gets its palette: built from the image (median cut), or the
// fixed 6×6×6 cube with a grey ramp.
enum class PaletteMode { FromImage, Fixed };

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

IDirectDraw2* ToolDirectDraw();

// A surface of the depth holding the image. 8-bit surfaces get a palette by `mode`
// (or `palette_source`'s palette when given, so two images share one palette).
Surface SurfaceFromImage(const Image& image, Depth depth, PaletteMode mode,
                         IDirectDrawSurface2* palette_source = nullptr);
// A blank surface (pixels 0); 8-bit surfaces take `palette_source`'s palette, or the fixed one.
Surface BlankSurface(int width, int height, Depth depth,
                     IDirectDrawSurface2* palette_source = nullptr);
// A one-byte-per-pixel surface (alpha plane or bump map) from the image's luminance,
// or from its alpha channel when `use_alpha`.
Surface PlaneFromImage(const Image& image, bool use_alpha);
// The surface's pixels as an image (8-bit through its palette, 16-bit fields widened
// by bit replication). A one-byte plane without a palette reads as grey.
Image ImageFromSurface(IDirectDrawSurface2* surface);

// "#rrggbb" → COLORREF (red in the low byte); anything else is a UsageError.
DWORD ParseColour(const std::string& text, const std::string& argument);
// "left,top,right,bottom" → RECT.
RECT ParseRect(const std::string& text, const std::string& argument);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_SURFACES_H
