/*
 * Turns the channel masks of an RGB pixel format into three 256-entry tables, so that packing an
 * 8-bit-per-channel colour takes three lookups and two ORs. Setting a format analyses each mask,
 * stores its position and width, and builds the tables from them; packing only reads the tables,
 * so a format has to be set first, and a zeroed structure packs every colour to 0. The low, middle
 * and high component functions use none of this: they compare the masks of the platform's format
 * directly.
 */
#include <vellix2/pixel_format.h>
#include <vellix2/vellix2_c.h>

#include <cstdint>
#include <cstring>

namespace {

// One channel's place in a pixel. The green mask 0x07E0 gives shift 5, 6 bits, 64 levels, low bit
// 0x0020 and high bit 0x0400.
struct FieldInfo {
    LONG bits;
    LONG levels;
    LONG shift;
    DWORD low_bit;
    DWORD high_bit;
};

FieldInfo AnalyseMask(DWORD mask) {
    FieldInfo f{0, 1, 0, 0, 0};
    if (mask == 0) return f;  // no field: one level, every table entry 0
    // The search for the lowest set bit ends because the mask is known to be non-zero here.
    LONG shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const DWORD v = mask >> shift;
    // Counts the run of ones from the field's lowest bit. The limit of 32 - shift matters for a
    // mask such as 0xFFFFFFFF, where testing a 33rd bit would shift by the full width of the type.
    LONG bits = 0;
    while (bits < 32 - shift && ((v >> bits) & 1u) != 0) ++bits;
    // In 32 bits a full mask plus one would wrap to 0 levels. The capped value still exceeds 256,
    // so BuildTable leaves that table zero.
    const std::uint64_t levels = static_cast<std::uint64_t>(v) + 1;
    f.shift = shift;
    f.bits = bits;
    f.levels = levels > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<LONG>(levels);
    f.low_bit = 1u << shift;
    f.high_bit = 1u << (shift + bits - 1);  // bits >= 1 because bit `shift` is set
    return f;
}

// Entry i * N + j = i << shift for the L levels of the field, N = 256 / L; every entry
// beyond L * N, and the whole table of a field of more than 256 levels, is 0.
void BuildTable(DWORD* table, LONG levels, LONG shift) {
    std::memset(table, 0, 256 * sizeof(DWORD));
    // Beyond 256 levels `n` would be 0, and below 1 the division would be invalid.
    if (levels > 256 || levels < 1) return;
    // Each level covers `n` neighbouring inputs. A 5-bit field at shift 11 has 32 levels and n =
    // 8, so input 200 falls in level 25 and its entry is 25 << 11 = 0xC800.
    const LONG n = 256 / levels;
    for (LONG i = 0; i < levels; ++i) {
        const DWORD value = static_cast<DWORD>(i) << shift;
        for (LONG j = 0; j < n; ++j) table[i * n + j] = value;
    }
}

}  // namespace

// PixelFormat is exactly the C struct: no table of virtual operations, no data of its own.
static_assert(sizeof(PixelFormat) == sizeof(vx_pixel_format), "PixelFormat is the C data");
static_assert(sizeof(vx_pixel_format) == 18 * 4 + 3 * 256 * 4 + 4, "every member 32 bits");

extern "C" {

void VX_CALL vx_pixel_format_init(vx_pixel_format* self) {
    if (self) std::memset(self, 0, sizeof(*self));
}

// Clearing first gives defined contents even when `format` is null or palettised, since setting
// the format then fills in little or nothing.
void VX_CALL vx_pixel_format_init_format(vx_pixel_format* self, const DDPIXELFORMAT* format) {
    vx_pixel_format_init(self);
    vx_pixel_format_set_format(self, format);
}

void VX_CALL vx_pixel_format_set_format(vx_pixel_format* self, const DDPIXELFORMAT* format) {
    if (!self || !format) return;
    self->m_bytes_per_pixel = static_cast<LONG>(format->dwRGBBitCount >> 3);
    // The masks and tables keep their earlier contents on this path, which are zeros after
    // vx_pixel_format_init.
    if (self->m_bytes_per_pixel == 1) return;  // palettised: no masks to analyse

    self->m_red_mask = format->dwRBitMask;
    self->m_green_mask = format->dwGBitMask;
    self->m_blue_mask = format->dwBBitMask;
    const FieldInfo r = AnalyseMask(self->m_red_mask);
    const FieldInfo g = AnalyseMask(self->m_green_mask);
    const FieldInfo b = AnalyseMask(self->m_blue_mask);
    self->m_red_bits = r.bits;
    self->m_green_bits = g.bits;
    self->m_blue_bits = b.bits;
    self->m_red_levels = r.levels;
    self->m_green_levels = g.levels;
    self->m_blue_levels = b.levels;
    self->m_red_shift = r.shift;
    self->m_green_shift = g.shift;
    self->m_blue_shift = b.shift;
    self->m_red_low_bit = r.low_bit;
    self->m_green_low_bit = g.low_bit;
    self->m_blue_low_bit = b.low_bit;
    self->m_red_high_bit = r.high_bit;
    self->m_green_high_bit = g.high_bit;
    self->m_blue_high_bit = b.high_bit;
    // The tables depend on the levels and shifts stored above, so they come last.
    BuildTable(self->m_red_table, self->m_red_levels, self->m_red_shift);
    BuildTable(self->m_green_table, self->m_green_levels, self->m_green_shift);
    BuildTable(self->m_blue_table, self->m_blue_levels, self->m_blue_shift);
}

// The entries are already shifted into place, so OR joins them. In 5-6-5, red 255, green 128 and
// blue 0 give 0xF800 | 0x0400 = 0xFC00.
DWORD VX_CALL vx_pixel_format_get_rgb(const vx_pixel_format* self, unsigned char red,
                                      unsigned char green, unsigned char blue) {
    if (!self) return 0;
    return self->m_red_table[red] | self->m_green_table[green] | self->m_blue_table[blue];
}

// Returns the argument whose channel has the numerically smallest mask, which for separate fields
// is the one in the lowest bits. With 5-6-5 masks 0xF800, 0x07E0 and 0x001F that is blue. Three
// equal masks, all zero for instance, also give blue.
unsigned char VX_CALL vx_pixel_format_get_low_component(const DDPIXELFORMAT* format,
                                                        unsigned char red, unsigned char green,
                                                        unsigned char blue) {
    if (!format) return 0;
    const DWORD r = format->dwRBitMask, g = format->dwGBitMask, b = format->dwBBitMask;
    if (r < g && r < b) return red;
    if (g < b) return green;
    return blue;
}

unsigned char VX_CALL vx_pixel_format_get_middle_component(const DDPIXELFORMAT* format,
                                                           unsigned char red, unsigned char green,
                                                           unsigned char blue) {
    if (!format) return 0;
    const DWORD r = format->dwRBitMask, g = format->dwGBitMask, b = format->dwBBitMask;
    // The comparisons are strict and cover both channel orders, red highest or blue highest. Blue
    // is the answer when neither green nor red lies strictly between the other two.
    if ((g < r && g > b) || (g > r && g < b)) return green;
    if ((r < g && r > b) || (r > g && r < b)) return red;
    return blue;
}

unsigned char VX_CALL vx_pixel_format_get_high_component(const DDPIXELFORMAT* format,
                                                         unsigned char red, unsigned char green,
                                                         unsigned char blue) {
    if (!format) return 0;
    const DWORD r = format->dwRBitMask, g = format->dwGBitMask, b = format->dwBBitMask;
    // Once red is ruled out, comparing green with blue settles the rest; with 5-6-5 masks red is
    // returned here.
    if (r > g && r > b) return red;
    if (g > b) return green;
    return blue;
}

}  // extern "C"
