#include <vellix2/pixel_format.h>

#include <cstdint>
#include <cstring>

namespace {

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
    LONG shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const DWORD v = mask >> shift;
    LONG bits = 0;
    while (bits < 32 - shift && ((v >> bits) & 1u) != 0) ++bits;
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
    if (levels > 256 || levels < 1) return;
    const LONG n = 256 / levels;
    for (LONG i = 0; i < levels; ++i) {
        const DWORD value = static_cast<DWORD>(i) << shift;
        for (LONG j = 0; j < n; ++j) table[i * n + j] = value;
    }
}

}  // namespace

PixelFormat::PixelFormat() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

PixelFormat::PixelFormat(DDPIXELFORMAT& format) : PixelFormat() {
    SetFormat(format);
}

void PixelFormat::SetFormat(DDPIXELFORMAT& format) {
    m_bytes_per_pixel = static_cast<LONG>(format.dwRGBBitCount >> 3);
    if (m_bytes_per_pixel == 1) return;  // palettised: no masks to analyse

    m_red_mask = format.dwRBitMask;
    m_green_mask = format.dwGBitMask;
    m_blue_mask = format.dwBBitMask;

    const FieldInfo r = AnalyseMask(m_red_mask);
    const FieldInfo g = AnalyseMask(m_green_mask);
    const FieldInfo b = AnalyseMask(m_blue_mask);
    m_red_bits = r.bits;
    m_green_bits = g.bits;
    m_blue_bits = b.bits;
    m_red_levels = r.levels;
    m_green_levels = g.levels;
    m_blue_levels = b.levels;
    m_red_shift = r.shift;
    m_green_shift = g.shift;
    m_blue_shift = b.shift;
    m_red_low_bit = r.low_bit;
    m_green_low_bit = g.low_bit;
    m_blue_low_bit = b.low_bit;
    m_red_high_bit = r.high_bit;
    m_green_high_bit = g.high_bit;
    m_blue_high_bit = b.high_bit;

    BuildTable(m_red_table, m_red_levels, m_red_shift);
    BuildTable(m_green_table, m_green_levels, m_green_shift);
    BuildTable(m_blue_table, m_blue_levels, m_blue_shift);
}

unsigned char PixelFormat::GetLowComponent(DDPIXELFORMAT& format, unsigned char red,
                                           unsigned char green, unsigned char blue) {
    const DWORD r = format.dwRBitMask, g = format.dwGBitMask, b = format.dwBBitMask;
    if (r < g && r < b) return red;
    if (g < b) return green;
    return blue;
}

unsigned char PixelFormat::GetMiddleComponent(DDPIXELFORMAT& format, unsigned char red,
                                              unsigned char green, unsigned char blue) {
    const DWORD r = format.dwRBitMask, g = format.dwGBitMask, b = format.dwBBitMask;
    if ((g < r && g > b) || (g > r && g < b)) return green;
    if ((r < g && r > b) || (r > g && r < b)) return red;
    return blue;
}

unsigned char PixelFormat::GetHighComponent(DDPIXELFORMAT& format, unsigned char red,
                                            unsigned char green, unsigned char blue) {
    const DWORD r = format.dwRBitMask, g = format.dwGBitMask, b = format.dwBBitMask;
    if (r > g && r > b) return red;
    if (g > b) return green;
    return blue;
}
