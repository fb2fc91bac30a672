// Constant-alpha kernels: the destination receives a mix of a source image and a
// second image under one weight for the whole rectangle.
//
// Every image is plain memory: a pointer to its first pixel and a pitch in bytes (the
// step from one row to the next, any sign). The second image may be the destination
// itself (same pointer and pitch); otherwise it must not overlap the destination, and the
// source never overlaps the destination. Width and height are at least 1 (a kernel given
// less does nothing). Alpha outside 0..255 is clamped to that range. A kernel touches no
// byte outside the width x height pixels of its images and keeps no state between calls
// or in process-wide storage, so kernels may run on several threads at once.
//
// Three families:
//  - ordered dither (8-bit palettised): each pixel takes either the source or the
//    second byte by a 4x4 Bayer pattern of level alpha / 16;
//  - difference table (16, 24 and 32 bits): component = second + ((d + 1) * alpha / 256,
//    rounded toward zero), d = source - second, through a per-call table;
//  - vector (16, 24 and 32 bits): component = second + floor(d * (alpha / 2) / 128).
//
// Colour keys: a keyed kernel treats a source pixel as transparent when it matches the
// key (8-bit: the byte equals the whole key; 16-bit: the pixel equals the key's low 16
// bits; 24- and 32-bit: the pixel's low 24 bits equal the whole key). The dither and
// table kernels skip a transparent pixel (the destination keeps its value); the vector
// kernels give it weight 0, so the second pixel is written.
//
// 5-5-5 table kernels blend red over the six bits 10..15 (bit 15 travels with red);
// the vector kernels blend five-bit red and write bit 15 as 0. 32-bit kernels of both
// families keep the fourth byte of each destination pixel as it was.
#ifndef VELLIX2_ALPHA_CONST_KERNELS_H
#define VELLIX2_ALPHA_CONST_KERNELS_H

#include <cstddef>
#include <cstdint>

#include "kernels/dispatch.h"

namespace vellix2 {

// 4x4 Bayer ordered-dither index matrix, row by row.
extern const std::uint8_t DitherMatrix4x4[16];

using AlphaConstKernel = void (*)(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                  const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                  const std::uint8_t* second, std::ptrdiff_t second_pitch,
                                  int width, int height, int alpha);
using AlphaConstKeyedKernel = void (*)(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                       const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                       const std::uint8_t* second, std::ptrdiff_t second_pitch,
                                       int width, int height, int alpha, std::uint32_t key);
// One row of 24-bit pixels.
using AlphaConstKeyedRowKernel = void (*)(std::uint8_t* dst, const std::uint8_t* src,
                                          const std::uint8_t* second, int width, int alpha,
                                          std::uint32_t key);

// Ordered dither, 8-bit. The dither column runs on across rows (it is not reset at the
// start of a row) and does not advance over transparent pixels.
void AlphaConst8(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                 std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
                 int width, int height, int alpha);
void AlphaConst8Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                      std::ptrdiff_t src_pitch, const std::uint8_t* second,
                      std::ptrdiff_t second_pitch, int width, int height, int alpha,
                      std::uint32_t key);

// Difference table, 16, 24 and 32 bits.
void AlphaConst555(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                   std::ptrdiff_t src_pitch, const std::uint8_t* second,
                   std::ptrdiff_t second_pitch, int width, int height, int alpha);
void AlphaConst555Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                        std::ptrdiff_t src_pitch, const std::uint8_t* second,
                        std::ptrdiff_t second_pitch, int width, int height, int alpha,
                        std::uint32_t key);
void AlphaConst565(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                   std::ptrdiff_t src_pitch, const std::uint8_t* second,
                   std::ptrdiff_t second_pitch, int width, int height, int alpha);
void AlphaConst565Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                        std::ptrdiff_t src_pitch, const std::uint8_t* second,
                        std::ptrdiff_t second_pitch, int width, int height, int alpha,
                        std::uint32_t key);
void AlphaConst24(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                  std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
                  int width, int height, int alpha);
void AlphaConst24Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                       std::ptrdiff_t src_pitch, const std::uint8_t* second,
                       std::ptrdiff_t second_pitch, int width, int height, int alpha,
                       std::uint32_t key);
void AlphaConst32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                  std::ptrdiff_t src_pitch, const std::uint8_t* second, std::ptrdiff_t second_pitch,
                  int width, int height, int alpha);
void AlphaConst32Keyed(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                       std::ptrdiff_t src_pitch, const std::uint8_t* second,
                       std::ptrdiff_t second_pitch, int width, int height, int alpha,
                       std::uint32_t key);

// The vector family, one table per instruction set. Each entry equals, pixel for pixel,
// the vector arithmetic above for every width (partial groups and odd tails included)
// and writes nothing after a row's last pixel.
struct AlphaConstRows {
    AlphaConstKernel AlphaConst555MMX;
    AlphaConstKeyedKernel AlphaConst555KeyedMMX;
    AlphaConstKernel AlphaConst565MMX;
    AlphaConstKeyedKernel AlphaConst565KeyedMMX;
    AlphaConstKernel AlphaConst24MMX;
    AlphaConstKeyedRowKernel AlphaConst24KeyedMMXRow;
    AlphaConstKernel AlphaConst32MMX;
    AlphaConstKeyedKernel AlphaConst32KeyedMMX;
};

// Each instruction set's table, or null where this build or processor lacks it; the
// plain one computes a pixel at a time.
VELLIX2_DECLARE_SET_GETTERS(const AlphaConstRows*, AlphaConstRows)
// The table of the best set this process may run, chosen at each call.
const AlphaConstRows& ChooseAlphaConstRows();

}  // namespace vellix2

#endif  // VELLIX2_ALPHA_CONST_KERNELS_H
