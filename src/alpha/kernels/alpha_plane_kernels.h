// Alpha-plane blending kernels: a source image drawn over a destination image with a
// weight per pixel taken from an alpha plane (one unsigned byte per pixel, 0 to 255).
//
// Row kernels take (destination row, source row, alpha row, width in pixels) and touch
// nothing after the row's last pixel. Rectangle kernels take each image as first pixel
// and pitch in bytes, then width and height, and run their row kernel on every row from
// top to bottom. A width or height below 1 draws nothing.
//
// Layouts: 8-bit palette indices; 5-5-5 (blue bits 0-4, green 5-9, red 10-14); 5-6-5
// (blue 0-4, green 5-10, red 11-15); 24-bit (three component bytes); 32-bit (three
// component bytes and a fourth byte that is no colour).
//
// Arithmetic per component, with d = source - destination:
// - 8-bit: the source index replaces the destination where a reaches a checkerboard
//   threshold of 154 or 102; see AlphaPlaneRow8Even.
// - 16-bit plain and vector: destination + floor(d * (a & 0xFE) / 256); both paths give
//   identical pixels. Bit 15 of a 5-5-5 result is 0.
// - 24/32-bit plain: destination + floor(d * a / 256), the full a.
// - 24/32-bit vector: destination + floor(d * (a >> 1) / 128), that is (a & 0xFE) in
//   place of a, so for odd a the two paths may differ by one step.
// The fourth byte of a 32-bit pixel keeps the destination's value on both paths.
//
// The kernels keep no state: no tables, no process-wide storage.
#ifndef VELLIX2_ALPHA_PLANE_KERNELS_H
#define VELLIX2_ALPHA_PLANE_KERNELS_H

#include <cstddef>
#include <cstdint>

#include "kernels/dispatch.h"

namespace vellix2 {

using AlphaPlaneRowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src,
                                 const std::uint8_t* alpha, int width);

// 8-bit rows: pixel x takes the source byte when its alpha is at least the pixel's
// threshold. In the even row the threshold is 154 where x + width is even and 102 where
// it is odd; the odd row swaps them. Alternating them row by row gives a checkerboard
// anchored at the blit.
void AlphaPlaneRow8Even(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width);
void AlphaPlaneRow8Odd(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                       int width);

// Plain rows.
void AlphaPlaneRow555(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                      int width);
void AlphaPlaneRow565(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                      int width);
void AlphaPlaneRow24(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                     int width);
void AlphaPlaneRow32(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                     int width);

// The vector rows (weight a >> 1) of one instruction set, ragged tail included; the
// plain table computes a pixel at a time.
struct AlphaPlaneRows {
    AlphaPlaneRowFn row555;
    AlphaPlaneRowFn row565;
    AlphaPlaneRowFn row24;
    AlphaPlaneRowFn row32;
};
VELLIX2_DECLARE_SET_GETTERS(const AlphaPlaneRows*, AlphaPlaneRows)
// The rows of the best set this process may run, chosen at each call.
const AlphaPlaneRows& ChooseAlphaPlaneRows();

// The vector rows through the chooser, one choice per row.
void AlphaPlaneRow555MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width);
void AlphaPlaneRow565MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                         int width);
void AlphaPlaneRow24MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width);
void AlphaPlaneRow32MMX(std::uint8_t* dst, const std::uint8_t* src, const std::uint8_t* alpha,
                        int width);

// Rectangle kernels; the vector ones pick their row kernel once per call.
void AlphaPlane8(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                 std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                 int width, int height);
void AlphaPlane555(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                   std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                   int width, int height);
void AlphaPlane565(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                   std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                   int width, int height);
void AlphaPlane24(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                  std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                  int width, int height);
void AlphaPlane32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                  std::ptrdiff_t src_pitch, const std::uint8_t* alpha, std::ptrdiff_t alpha_pitch,
                  int width, int height);
void AlphaPlane555MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                      std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                      std::ptrdiff_t alpha_pitch, int width, int height);
void AlphaPlane565MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                      std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                      std::ptrdiff_t alpha_pitch, int width, int height);
void AlphaPlane24MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                     std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                     std::ptrdiff_t alpha_pitch, int width, int height);
void AlphaPlane32MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                     std::ptrdiff_t src_pitch, const std::uint8_t* alpha,
                     std::ptrdiff_t alpha_pitch, int width, int height);

}  // namespace vellix2

#endif  // VELLIX2_ALPHA_PLANE_KERNELS_H
