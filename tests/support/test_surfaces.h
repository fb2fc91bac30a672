// Test fixtures that build surfaces through the DirectDraw interface only, so the same
// tests run on the software platform and on real DirectDraw.
#ifndef VELLIX2_TEST_SURFACES_H
#define VELLIX2_TEST_SURFACES_H

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "support/rng.h"
#include "support/surfaces.h"

namespace vxtest {

using vxsurf::Fmt;
using vxsurf::SurfacePtr;
using vxsurf::SurfaceReleaser;

// From the format table (support/surfaces.h).
int BytesPerPixel(Fmt f);
int BitCount(Fmt f);
// Red, green and blue masks of a format (0 for P8).
void Masks(Fmt f, DWORD* r, DWORD* g, DWORD* b);
const char* FormatName(Fmt f);

// The process's DirectDraw object (created once, never released).
IDirectDraw2* TestDirectDraw();

// A system-memory surface of the format; a P8 surface gets a palette whose entry i is
// (i, 255 - i, (i * 7) & 255). Pixels start as 0.
SurfacePtr CreateSurface(int width, int height, Fmt f);
// A surface with caller-described bit count and masks (any bit count).
SurfacePtr CreateSurfaceWithMasks(int width, int height, DWORD bits, DWORD r, DWORD g, DWORD b);

// Native pixel values, read and written through Lock/Unlock of the whole surface.
DWORD GetPixelValue(IDirectDrawSurface2* s, int x, int y);
void SetPixelValue(IDirectDrawSurface2* s, int x, int y, DWORD value);
// Every byte of every pixel from a deterministic generator.
void FillRandom(IDirectDrawSurface2* s, std::uint32_t seed);
// The pixel bytes, rows packed (width * bytes per pixel each), padding excluded.
std::vector<std::uint8_t> Snapshot(IDirectDrawSurface2* s);
void SetSourceColorKey(IDirectDrawSurface2* s, DWORD key);
// Whether the surface is locked now (tries a lock; releases it if it was granted).
bool IsLocked(IDirectDrawSurface2* s);

// The shared generator for test data (support/rng.h).
using vxsurf::Rng;

}  // namespace vxtest

#endif  // VELLIX2_TEST_SURFACES_H
