// Bump-mapping passes over plain memory. A pass lightens or darkens every pixel of a
// destination image in place by the byte of an equally sized bump map under it
// (128 neutral). Each takes the destination's first pixel and pitch, the map's first
// byte and pitch, the size in pixels and the strength in percent.
//
// Plain passes: exact per-field arithmetic; pixels whose offset is 0 are not touched.
// Vector passes ("MMX" arithmetic): one signed-byte offset t per pair of map values,
// applied to each component byte x as clamp(x + 2t, 0, 255) through a 0x80 bias and two
// saturating adds; every pixel is rewritten. Both families touch nothing outside the
// w × h rectangle and keep no state between calls.
#ifndef VELLIX2_BUMP_KERNELS_H
#define VELLIX2_BUMP_KERNELS_H

#include <cstddef>
#include <cstdint>

#include "kernels/dispatch.h"

namespace vellix2 {

// The offset of the vector passes for map byte `value`: (strength × (value / 2 − 64)) / 50,
// clamped to the signed byte range (strengths -99..100 never reach the clamp).
int BumpVectorOffset(int strength, int value);
void BuildBumpVectorOffsets(int strength, std::int8_t t[256]);

// 8 bits: `rows[r][p]` is the index replacing p in band r = min(map / 36, 6); map
// byte 128 leaves the pixel alone.
void BumpPass8(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
               std::ptrdiff_t map_pitch, int width, int height, const std::uint8_t (*rows)[256]);
// 16 bits, any three non-zero colour masks: every field moves by its own table in field
// units and is clamped to the field's range; bits outside the masks come out 0.
void BumpPass16(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength, std::uint32_t r_mask,
                std::uint32_t g_mask, std::uint32_t b_mask);
// 24 and 32 bits: the first three bytes of a pixel move by ((map − 128) × strength) / 50.
void BumpPass24(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength);
void BumpPass32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                std::ptrdiff_t map_pitch, int width, int height, int strength);

// The vector arithmetic's rows: n pixels of one layout (1 <= n <= kBumpChunk) moved by
// the offsets t of BumpVectorOffset for their map bytes, each component x becoming
// clamp(x + 2t, 0, 255). `table` holds the offsets by map byte where the pass gives one
// (the strength is beyond kBumpArithmeticStrength, or the rows take their offsets from a
// table); null, the row computes them. A row handles any n, its ragged end through
// RowAny.
constexpr int kBumpArithmeticStrength = 511;
constexpr int kBumpChunk = 256;
using BumpRow = void (*)(std::uint8_t* dst, const std::uint8_t* map, int n, int strength,
                         const std::int8_t* table);

struct BumpRows {
    bool offsets_by_table;  // the rows want the table at every strength
    BumpRow row555;         // also every 16-bit layout without a 0x7E0 mask
    BumpRow row565;
    BumpRow row24;
    BumpRow row32;          // the fourth byte moves too
};
// One table per instruction set; the plain one computes a pixel at a time.
VELLIX2_DECLARE_SET_GETTERS(const BumpRows*, BumpRows)
// The table of the best set this process may run, chosen at each call.
const BumpRows& ChooseBumpRows();

enum class BumpLayout { k555, k565, k24, k32 };

// The vector pass over `rows`: any width from 1, every pixel rewritten.
void BumpVectorPassOf(const BumpRows& rows, BumpLayout layout, std::uint8_t* dst,
                      std::ptrdiff_t dst_pitch, const std::uint8_t* map, std::ptrdiff_t map_pitch,
                      int width, int height, int strength);
// The same over ChooseBumpRows(), taken once per call: the frames' vector passes.
void BumpVectorPass555(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                       std::ptrdiff_t map_pitch, int width, int height, int strength);
void BumpVectorPass565(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                       std::ptrdiff_t map_pitch, int width, int height, int strength);
void BumpVectorPass24(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                      std::ptrdiff_t map_pitch, int width, int height, int strength);
void BumpVectorPass32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* map,
                      std::ptrdiff_t map_pitch, int width, int height, int strength);

}  // namespace vellix2

#endif  // VELLIX2_BUMP_KERNELS_H
