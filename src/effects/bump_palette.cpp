// BumpKernel8: palette tables shared between calls, and the 8-bit bump frame.
#include "effects/bump_palette.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "effects/bump_blt.h"
#include "effects/bump_frame.h"
#include "effects/kernels/bump_kernels.h"
#include "effects/kernels/bump_palette_kernels.h"
#include "surface/com_holder.h"

namespace vellix2 {

namespace {

// The tables and the palette and strength they were built from. The remembered record
// starts zeroed, which no record read from a palette equals (its version is 0x300), so
// the first call builds. One mutex guards all three: a call compares, rebuilds if need
// be and takes its own copy of the tables under it.
std::mutex g_tables_mutex;
std::uint8_t BumpPaletteTables[7][256];
BumpPaletteRecord BumpPaletteKey;
int g_key_strength;
std::atomic<unsigned long> g_rebuilds{0};

void RewriteFlags(BumpPaletteRecord& record) {
    for (int i = 0; i < 256; ++i)
        record.palPalEntry[i].peFlags = (i < 10 || i >= 246) ? PC_NOCOLLAPSE : PC_RESERVED;
}

// Reads the destination's palette, else the display's system palette. False when
// neither gives 256 entries: a display without a palette (any true-colour mode) has no
// system palette to read, and tables built from an unfilled record would send every
// shifted pixel to index 0.
bool ReadPalette(IDirectDrawSurface2* dest, BumpPaletteRecord& record,
                 ComHolder<IDirectDrawPalette>& palette) {
    dest->GetPalette(palette.put());  // result not needed: a null palette says it all
    if (palette) return palette->GetEntries(0, 0, 256, record.palPalEntry) >= 0;
    HDC dc = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    if (!dc) return false;
    const UINT read = GetSystemPaletteEntries(dc, 0, 256, record.palPalEntry);
    DeleteDC(dc);
    return read == 256;
}

}  // namespace

BYTE FindNearestPaletteIndex(PALETTEENTRY const* entries, PALETTEENTRY const* entry, int delta) {
    static_assert(sizeof(PALETTEENTRY) == 4, "red, green, blue, flags");
    auto shifted = [delta](int c) {
        const long long v = static_cast<long long>(c) + delta;
        return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int>(v));
    };
    return NearestPaletteIndex(reinterpret_cast<const std::uint8_t*>(entries),
                               shifted(entry->peRed), shifted(entry->peGreen),
                               shifted(entry->peBlue));
}

int BumpPaletteStep(int strength) {
    const long long step = static_cast<long long>(strength) * 256 / 100 / 7;
    return step < -255 ? -255 : (step > 255 ? 255 : static_cast<int>(step));
}

void PrepareBumpPaletteTables(BumpPaletteRecord& record, int strength, std::uint8_t (*rows)[256]) {
    // The flags take no part in the tables. They are rewritten before the comparison, not
    // after it: compared as read, a palette whose flags are not exactly the rewritten ones
    // (nearly every palette) would never match and would cost a rebuild on every call.
    RewriteFlags(record);
    std::lock_guard<std::mutex> guard(g_tables_mutex);
    if (std::memcmp(&record, &BumpPaletteKey, sizeof(record)) != 0 || strength != g_key_strength) {
        ChooseBumpPaletteRows().build(reinterpret_cast<const std::uint8_t*>(record.palPalEntry),
                                      BumpPaletteStep(strength), BumpPaletteTables);
        std::memcpy(&BumpPaletteKey, &record, sizeof(record));
        g_key_strength = strength;
        g_rebuilds.fetch_add(1, std::memory_order_relaxed);
    }
    std::memcpy(rows, BumpPaletteTables, sizeof(BumpPaletteTables));
}

unsigned long BumpPaletteRebuildCount() {
    return g_rebuilds.load(std::memory_order_relaxed);
}

HRESULT BumpKernel8(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                    RECT const* src, int strength) {
    if (!dest) return E_FAIL;
    ComHolder<IDirectDrawPalette> palette;  // released on every way out
    BumpPaletteRecord record;
    std::memset(&record, 0, sizeof(record));
    record.palVersion = 0x300;
    record.palNumEntries = 256;
    if (!ReadPalette(dest, record, palette)) return E_FAIL;

    std::uint8_t rows[7][256];
    PrepareBumpPaletteTables(record, strength, rows);

    return RunBumpFrame(dest, left, top, bump, src, 1,
                        [&](const DDSURFACEDESC&, std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                            const std::uint8_t* map, std::ptrdiff_t map_pitch, int w, int h) {
                            BumpPass8(dst, dst_pitch, map, map_pitch, w, h, rows);
                            return S_OK;
                        });
}

}  // namespace vellix2
