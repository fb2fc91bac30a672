/*
 * Picks the texture format for a frame and copies the frame into locked texture rows. CopyFrame
 * relies on the texture having the format TextureFormat returned: palettised pixels widen to four
 * bytes, others are copied unchanged.
 */
#include "frame.h"

#include <cstdint>
#include <cstring>

#include <vellix2/sdl2.h>

namespace vellix2_sdl2 {

Uint32 TextureFormat(const DDPIXELFORMAT& format) {
    const Uint32 shared = vx_sdl_shared_format(&format);
    return shared == SDL_PIXELFORMAT_INDEX8 ? static_cast<Uint32>(SDL_PIXELFORMAT_RGB888) : shared;
}

void CopyFrame(const DDSURFACEDESC& frame, const PALETTEENTRY* palette, void* rows, int pitch) {
    const auto* in = static_cast<const std::uint8_t*>(frame.lpSurface);
    auto* out = static_cast<std::uint8_t*>(rows);
    const std::size_t width = frame.dwWidth;
    if (frame.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8) {
        std::uint32_t colours[256];
        // Packs red, green and blue into the low 24 bits, leaving the top byte zero: 255, 128, 0
        // becomes 0xFF8000.
        for (int i = 0; i < 256; ++i)
            colours[i] = static_cast<std::uint32_t>(palette[i].peRed) << 16 |
                         static_cast<std::uint32_t>(palette[i].peGreen) << 8 | palette[i].peBlue;
        for (DWORD y = 0; y < frame.dwHeight; ++y) {
            const std::uint8_t* src = in + static_cast<std::ptrdiff_t>(y) * frame.lPitch;
            std::uint8_t* dst = out + static_cast<std::ptrdiff_t>(y) * pitch;
            // Bytewise: nothing promises the rows' alignment.
            for (std::size_t x = 0; x < width; ++x) std::memcpy(dst + 4 * x, &colours[src[x]], 4);
        }
        return;
    }
    // Counts pixel bytes only, so row padding is neither read nor written: 5 pixels at 24 bits
    // give 5 * 3 = 15 bytes, whatever the two pitches.
    const std::size_t row = width * ((frame.ddpfPixelFormat.dwRGBBitCount + 7) / 8);
    for (DWORD y = 0; y < frame.dwHeight; ++y)
        std::memcpy(out + static_cast<std::ptrdiff_t>(y) * pitch,
                    in + static_cast<std::ptrdiff_t>(y) * frame.lPitch, row);
}

}  // namespace vellix2_sdl2
