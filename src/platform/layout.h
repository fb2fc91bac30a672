// The published layouts of the platform structures the library reads and fills, checked
// when it is compiled: a host built against the real headers and the library must agree
// on every size and offset. 32-bit x86 has the sizes DirectDraw was published with; on
// 64-bit targets the pointers inside grow to 8 bytes and the structures with them.
#ifndef VELLIX2_PLATFORM_LAYOUT_H
#define VELLIX2_PLATFORM_LAYOUT_H

#include <cstddef>

namespace vellix2 {
namespace layout {

constexpr bool kPointers32 = sizeof(void*) == 4;
static_assert(sizeof(void*) == 4 || sizeof(void*) == 8, "32-bit or 64-bit pointers");

static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(HRESULT) == 4 &&
                  sizeof(BOOL) == 4 && sizeof(COLORREF) == 4,
              "Windows integer types keep 32 bits");
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(SIZE) == 8, "RECT, POINT");
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(RGBQUAD) == 4, "palette entries");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "DIB header");

static_assert(sizeof(DDCOLORKEY) == 8 && sizeof(DDSCAPS) == 4, "colour key, caps");
static_assert(sizeof(DDPIXELFORMAT) == 32, "DDPIXELFORMAT");
static_assert(offsetof(DDPIXELFORMAT, dwRGBBitCount) == 12 &&
                  offsetof(DDPIXELFORMAT, dwRBitMask) == 16 &&
                  offsetof(DDPIXELFORMAT, dwGBitMask) == 20 &&
                  offsetof(DDPIXELFORMAT, dwBBitMask) == 24,
              "DDPIXELFORMAT fields");

static_assert(sizeof(DDSURFACEDESC) == (kPointers32 ? 108 : 120), "DDSURFACEDESC");
static_assert(offsetof(DDSURFACEDESC, dwHeight) == 8 && offsetof(DDSURFACEDESC, dwWidth) == 12 &&
                  offsetof(DDSURFACEDESC, lPitch) == 16,
              "DDSURFACEDESC size and pitch");
static_assert(offsetof(DDSURFACEDESC, lpSurface) == (kPointers32 ? 36 : 40) &&
                  offsetof(DDSURFACEDESC, ddckCKSrcBlt) == (kPointers32 ? 64 : 72) &&
                  offsetof(DDSURFACEDESC, ddpfPixelFormat) == (kPointers32 ? 72 : 80) &&
                  offsetof(DDSURFACEDESC, ddsCaps) == (kPointers32 ? 104 : 112),
              "DDSURFACEDESC memory, keys, format and caps");

static_assert(sizeof(DDBLTFX) == (kPointers32 ? 100 : 128), "DDBLTFX");
static_assert(offsetof(DDBLTFX, dwFillColor) == (kPointers32 ? 80 : 104) &&
                  offsetof(DDBLTFX, ddckSrcColorkey) == (kPointers32 ? 92 : 120),
              "DDBLTFX fill colour and source key");

}  // namespace layout
}  // namespace vellix2

#endif  // VELLIX2_PLATFORM_LAYOUT_H
