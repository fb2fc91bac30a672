// The presenting pass of the SDL2 bridge: a frame of the platform's primary surface
// copied into a locked streaming texture's rows.
#ifndef VELLIX2_SDL2_FRAME_H
#define VELLIX2_SDL2_FRAME_H

#include <SDL.h>
#include <ddraw.h>

namespace vellix2_sdl2 {

// The texture format that shows `format`: the shared format, X8R8G8B8 for an 8-bit
// frame, SDL_PIXELFORMAT_UNKNOWN when there is none.
Uint32 TextureFormat(const DDPIXELFORMAT& format);

// Copies `frame` (its size, pitch, format and pixels) into `rows`, `pitch` bytes apart,
// in TextureFormat(frame's format); 8-bit indices through `palette` (256 entries).
void CopyFrame(const DDSURFACEDESC& frame, const PALETTEENTRY* palette, void* rows, int pitch);

}  // namespace vellix2_sdl2

#endif  // VELLIX2_SDL2_FRAME_H
