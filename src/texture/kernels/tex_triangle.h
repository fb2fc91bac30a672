// Textured triangle rasterisers: one affine-mapped triangle drawn into plain memory,
// nearest texel, 16.16 fixed-point edges. One routine per pixel size, opaque and
// colour-keyed. Pixels are copied as raw bytes.
//
// Contract (kept by the callers): every vertex's x, y, u and v lies in -32768..32767.
// Within it the arithmetic is free of overflow, and the routines touch only
//   - destination pixels inside the clip rectangle and inside the vertices' x and y
//     range (the clip may be empty or inverted: then nothing is drawn), and
//   - source texels whose column and row lie inside the vertices' u and v range.
// Pixel (x, y) of an image lies at base + y * pitch + x * pixel size; from the first
// drawn row on, the 16- and 32-bit routines step the destination by the pitch rounded
// toward zero to a whole number of pixels.
#ifndef VELLIX2_TEXTURE_KERNELS_TEX_TRIANGLE_H
#define VELLIX2_TEXTURE_KERNELS_TEX_TRIANGLE_H

#include <cstdint>

namespace vellix2 {

// One triangle corner: destination pixel (x, y) and the source texel (u, v) it shows,
// in absolute source coordinates.
struct TexVertex {
    std::int32_t x;
    std::int32_t y;
    std::int32_t u;
    std::int32_t v;
};

// Clip rectangle in destination pixels: left and top inclusive, right and bottom exclusive.
struct TexClip {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

using TexTriangleFn = void (*)(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                               const TexClip& clip, std::int32_t src_pitch,
                               const std::uint8_t* src);
using TexTriangleTransFn = void (*)(const TexVertex tri[3], std::uint8_t* dst,
                                    std::int32_t dst_pitch, const TexClip& clip,
                                    std::int32_t src_pitch, const std::uint8_t* src,
                                    std::uint32_t key);

void TexTriangle8(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                  const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src);
void TexTriangle16(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                   const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src);
void TexTriangle24(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                   const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src);
void TexTriangle32(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                   const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src);

// Keyed forms: a texel equal to the key leaves its destination pixel alone. 8 and 16
// bits compare the key's low 8 or 16 bits; 24 bits compare the three bytes read as a
// little-endian number with the whole key; 32 bits clear the texel's top byte, compare
// the result with the whole key and write it with the top byte cleared.
void TexTriangleTrans8(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                       const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src,
                       std::uint32_t key);
void TexTriangleTrans16(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                        const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src,
                        std::uint32_t key);
void TexTriangleTrans24(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                        const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src,
                        std::uint32_t key);
void TexTriangleTrans32(const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                        const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src,
                        std::uint32_t key);

struct TexSpanRows;

// The routine of `bytes_per_pixel` (1 to 4), opaque or keyed, with the given vector span
// rows instead of the processor's best (null: the plain pixel loop alone). For tests and
// benchmarks that compare the builds.
void TexTriangleWithRows(int bytes_per_pixel, bool keyed, const TexSpanRows* rows,
                         const TexVertex tri[3], std::uint8_t* dst, std::int32_t dst_pitch,
                         const TexClip& clip, std::int32_t src_pitch, const std::uint8_t* src,
                         std::uint32_t key);

// The routine for a pixel size of 1 to 4 bytes, or null for any other size.
TexTriangleFn TexTriangleFor(int bytes_per_pixel);
TexTriangleTransFn TexTriangleTransFor(int bytes_per_pixel);

}  // namespace vellix2

#endif  // VELLIX2_TEXTURE_KERNELS_TEX_TRIANGLE_H
