// Nearest-colour tables for bump mapping palette-indexed images. A palette is 256
// records of four bytes (red, green, blue, flags), the layout of PALETTEENTRY.
#ifndef VELLIX2_BUMP_PALETTE_KERNELS_H
#define VELLIX2_BUMP_PALETTE_KERNELS_H

#include <cstdint>

#include "kernels/dispatch.h"

namespace vellix2 {

// Index of the entry nearest to (red, green, blue) by the sum of squared component
// differences; among equally near entries the lowest index.
std::uint8_t NearestPaletteIndex(const std::uint8_t* entries, int red, int green, int blue);

// rows[r][j] = the entry nearest to entry j with (r − 3) × step added to each component
// (each clamped to 0..255); row 3 is the identity. |step| <= 255.
using BumpPaletteRowsBuilder = void (*)(const std::uint8_t* entries, int step,
                                        std::uint8_t (*rows)[256]);

void BuildBumpPaletteRowsPlain(const std::uint8_t* entries, int step, std::uint8_t (*rows)[256]);

// The family's table, one per instruction set; the plain table holds
// BuildBumpPaletteRowsPlain.
struct BumpPaletteRows {
    BumpPaletteRowsBuilder build;
};
VELLIX2_DECLARE_SET_GETTERS(const BumpPaletteRows*, BumpPaletteRows)
// The table of the best set this process may run, chosen at each call.
const BumpPaletteRows& ChooseBumpPaletteRows();

}  // namespace vellix2

#endif  // VELLIX2_BUMP_PALETTE_KERNELS_H
