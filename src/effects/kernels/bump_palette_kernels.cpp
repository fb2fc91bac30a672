// The plain nearest-colour search and the choice of the vector table builder.
#include "effects/kernels/bump_palette_kernels.h"

#include "kernels/dispatch.h"

namespace vellix2 {

namespace {
inline int ClampComponent(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}
}  // namespace

std::uint8_t NearestPaletteIndex(const std::uint8_t* entries, int red, int green, int blue) {
    // Above any possible distance: components in 0..255 give at most 3 × 255² = 195075, so entry 0
    // always replaces it.
    int best = 0x0FFFFFFF;
    int index = 0;
    for (int i = 0; i < 256; ++i) {
        const std::uint8_t* e = entries + 4 * i;
        const int dr = e[0] - red, dg = e[1] - green, db = e[2] - blue;
        const int d = dr * dr + dg * dg + db * db;
        if (d < best) {  // strictly smaller: the first of equals stays
            best = d;
            index = i;
        }
    }
    return static_cast<std::uint8_t>(index);
}

void BuildBumpPaletteRowsPlain(const std::uint8_t* entries, int step, std::uint8_t (*rows)[256]) {
    for (int j = 0; j < 256; ++j) {
        const std::uint8_t* e = entries + 4 * j;
        for (int r = 0; r < 7; ++r) {
            // Row 3 skips the search because a search would merge duplicates: if entries 5 and 9
            // share a colour, looking up 9 would give 5 and the row would no longer be the
            // identity.
            if (r == 3) {
                rows[3][j] = static_cast<std::uint8_t>(j);
                continue;
            }
            // With step 20 the deltas run from -60 to 60; a component of 230 in row 6 becomes 290
            // and is clamped to 255 before the search.
            const int delta = (r - 3) * step;
            rows[r][j] =
                NearestPaletteIndex(entries, ClampComponent(e[0] + delta),
                                    ClampComponent(e[1] + delta), ClampComponent(e[2] + delta));
        }
    }
}

const BumpPaletteRows* BumpPaletteRowsPlain() {
    static const BumpPaletteRows rows{BuildBumpPaletteRowsPlain};
    return &rows;
}

const BumpPaletteRows& ChooseBumpPaletteRows() {
    return *ChooseTier(BumpPaletteRowsGetters);
}

}  // namespace vellix2
