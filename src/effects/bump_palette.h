// Bump mapping of palette-indexed surfaces: seven nearest-colour tables per palette and
// strength, kept between calls and rebuilt when the palette read on a call, or the
// strength, differs from the ones they were built for.
#ifndef VELLIX2_BUMP_PALETTE_H
#define VELLIX2_BUMP_PALETTE_H

#include <cstdint>

#include "platform/platform.h"

namespace vellix2 {

// A LOGPALETTE of 256 entries, as read from a palette or the display.
struct BumpPaletteRecord {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[256];
};
static_assert(sizeof(BumpPaletteRecord) == 1028, "LOGPALETTE with 256 entries");

// Index of the entry nearest to `entry` with `delta` added to each component (clamped
// to 0..255); the lowest index among equally near entries.
BYTE FindNearestPaletteIndex(PALETTEENTRY const* entries, PALETTEENTRY const* entry, int delta);

// Component shift per band: ((strength × 256) / 100) / 7, held to ±255 (beyond that
// every shifted component is already clamped).
int BumpPaletteStep(int strength);

// Rewrites the record's flags (4 for entries 0-9 and 246-255, 1 for the others), then
// compares it and `strength` with the ones the shared tables were built from, rebuilds
// them on any difference and copies them to `rows`. Safe to call from several threads.
void PrepareBumpPaletteTables(BumpPaletteRecord& record, int strength, std::uint8_t (*rows)[256]);

// Number of table rebuilds since the module was loaded (for tests and benchmarks).
unsigned long BumpPaletteRebuildCount();

}  // namespace vellix2

#endif  // VELLIX2_BUMP_PALETTE_H
