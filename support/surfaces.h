// Surfaces for the tests, the benchmarks and the command-line tool, made through the
// DirectDraw interface only (so the same code runs on the software platform and on real
// DirectDraw), and the table of the five pixel formats the library draws on. Free of
// any test framework.
#ifndef VELLIX2_SUPPORT_SURFACES_H
#define VELLIX2_SUPPORT_SURFACES_H

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>
#include <ddraw.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/com_ptr.h"

namespace vxsurf {

enum class Fmt { P8, RGB555, RGB565, RGB24, RGB32 };

constexpr std::array<Fmt, 5> kAllFormats = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24,
                                            Fmt::RGB32};

struct FormatInfo {
    const char* name;   // "8", "555", "565", "24", "32"
    const char* label;  // "8-bit palettised", "16-bit 5-5-5", ...
    DWORD bits;         // dwRGBBitCount
    int bytes;          // per pixel
    DWORD r, g, b;      // channel masks; 0 at 8 bits
};

const FormatInfo& Info(Fmt f);
// The format whose name is `name`; false when there is none.
bool ParseFormat(const std::string& name, Fmt* out);

// The pixel format of a surface of `f` (palettised at 8 bits).
DDPIXELFORMAT PixelFormatOf(Fmt f);
// An RGB pixel format of any bit count and masks, never palettised.
DDPIXELFORMAT RgbPixelFormat(DWORD bits, DWORD r, DWORD g, DWORD b);

// A platform call that failed while making a DirectDraw object, a surface or a palette.
struct SurfaceError : std::runtime_error {
    SurfaceError(const char* call, HRESULT hr);
    const char* call;  // "IDirectDraw2::CreateSurface", ...
    HRESULT hr;
};

// The process's DirectDraw object at the normal cooperative level, made on first use and
// kept for the life of the process. Throws SurfaceError when it cannot be made.
IDirectDraw2* SharedDirectDraw();

using SurfaceReleaser = ComReleaser;
using SurfacePtr = ComPtr<IDirectDrawSurface2>;

// A system-memory surface (its pixels as the platform leaves them: 0 on the software
// platform). The first form returns the first failing call's result and leaves `out`
// empty; the second throws SurfaceError.
HRESULT MakeSurface(int width, int height, const DDPIXELFORMAT& format, SurfacePtr* out);
SurfacePtr CreateSurface(int width, int height, const DDPIXELFORMAT& format);

// A surface over caller-owned memory (`pitch` bytes from row to row), which must outlive
// it: the software platform makes these, DirectDraw's IDirectDraw2 does not.
HRESULT MakeSurfaceOver(void* bits, int width, int height, LONG pitch, const DDPIXELFORMAT& format,
                        SurfacePtr* out);
SurfacePtr CreateSurfaceOver(void* bits, int width, int height, LONG pitch,
                             const DDPIXELFORMAT& format);

// Gives an 8-bit surface a palette of these 256 entries (a copy). Throws SurfaceError.
void AttachPalette(IDirectDrawSurface2* s, const PALETTEENTRY* entries);
// Sets the surface's source colour key: low and high value both `key`.
HRESULT SetSourceKey(IDirectDrawSurface2* s, DWORD key);

}  // namespace vxsurf

#endif  // VELLIX2_SUPPORT_SURFACES_H
