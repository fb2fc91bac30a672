// Native pixel values and COLORREF colours: how the device contexts read and write
// surfaces, and the display's fixed palette.
#include "internal.h"

namespace softplatform {
namespace detail {

// Converts between packed pixel values and 8-bit colours. FieldOf turns a channel mask into shift
// and width, so 0xF800 gives 11 and 5; a zero mask gives 0 and 0, returned before a search that
// would find no set bit. ToField and FromField use these to place or extract a channel. Palettised
// surfaces go through their colour table instead, by nearest match one way and by index the other.
// ReadPixel and WritePixel move the raw value, low byte first, and SystemPalette supplies the
// table for surfaces without a palette.
Field FieldOf(DWORD mask) {
    Field f{0, 0};
    if (!mask) return f;
    while (!((mask >> f.shift) & 1)) ++f.shift;
    for (DWORD m = mask >> f.shift; m; m >>= 1) ++f.width;
    return f;
}

namespace {

// An 8-bit component scaled to the field: truncated when narrower, bits repeated when wider.
DWORD ToField(int c, DWORD mask, Field f) {
    if (f.width == 8) return (static_cast<DWORD>(c) << f.shift) & mask;
    if (f.width == 0) return 0;
    std::uint64_t v;
    if (f.width <= 8) {
        v = static_cast<std::uint64_t>(c) >> (8 - f.width);
    } else {
        v = 0;
        int bits = 0;
        // Whole copies of c are appended until the field is covered, then the surplus low bits are
        // dropped. For a 10-bit field, 0xAB becomes 0xABAB, and shifting right by 6 leaves 0x2AE;
        // 255 fills the field with ones.
        for (; bits < f.width; bits += 8) v = (v << 8) | static_cast<std::uint64_t>(c);
        v >>= bits - f.width;
    }
    return static_cast<DWORD>(v << f.shift) & mask;
}

// A field back to 8 bits: its bits repeated when narrower, its top 8 bits when wider.
int FromField(DWORD value, DWORD mask, Field f) {
    // A channel without a mask reads as 0; the loop below would not advance with a width of 0.
    if (f.width == 0) return 0;
    const DWORD x = (value & mask) >> f.shift;
    if (f.width >= 8) return static_cast<int>(x >> (f.width - 8));
    DWORD r = 0;
    int bits = 0;
    // A 5-bit 16 becomes 528 after two rounds, and dropping 2 of the 10 bits gives 132. Repeating
    // makes 31 come back as 255, where a plain shift would give 248.
    for (; bits < 8; bits += f.width) r = (r << f.width) | x;
    return static_cast<int>(r >> (bits - 8));
}

PALETTEENTRY Entry(int r, int g, int b) {
    return PALETTEENTRY{static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b), 0};
}

}  // namespace

DWORD ReadPixel(const std::uint8_t* p, int bytes) {
    DWORD v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<DWORD>(p[i]) << (8 * i);
    return v;
}

void WritePixel(std::uint8_t* p, int bytes, DWORD value) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

int NearestEntry(const PALETTEENTRY* entries, int count, int r, int g, int b) {
    int best = 0;
    long best_distance = 0x7FFFFFFF;
    for (int i = 0; i < count; ++i) {
        const long dr = entries[i].peRed - r, dg = entries[i].peGreen - g,
                   db = entries[i].peBlue - b;
        const long d = dr * dr + dg * dg + db * db;
        // Strictly less, so the lowest index wins a tie: in the system palette white is at both
        // 225 and 255, and 225 is returned.
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return best;
}

DWORD ColourToNative(const Surface& s, COLORREF colour) {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    if (s.layout().palettised) {
        int count;
        const PALETTEENTRY* table = s.ColourTable(&count);
        return static_cast<DWORD>(NearestEntry(table, count, r, g, b));
    }
    const PixelLayout& l = s.layout();
    const DDPIXELFORMAT& pf = l.format;
    return ToField(r, pf.dwRBitMask, l.red) | ToField(g, pf.dwGBitMask, l.green) |
           ToField(b, pf.dwBBitMask, l.blue);
}

COLORREF NativeToColour(const Surface& s, DWORD value) {
    if (s.layout().palettised) {
        int count;
        const PALETTEENTRY* table = s.ColourTable(&count);
        const DWORD index = value & 0xFF;
        // A 16-entry palette leaves indices 16 to 255 without a colour; they read as black instead
        // of past the table.
        if (index >= static_cast<DWORD>(count)) return RGB(0, 0, 0);
        return RGB(table[index].peRed, table[index].peGreen, table[index].peBlue);
    }
    const PixelLayout& l = s.layout();
    const DDPIXELFORMAT& pf = l.format;
    return RGB(FromField(value, pf.dwRBitMask, l.red), FromField(value, pf.dwGBitMask, l.green),
               FromField(value, pf.dwBBitMask, l.blue));
}

const PALETTEENTRY* SystemPalette() {
    // Built on the first call and shared from then on; initialisation of a local static is
    // thread-safe.
    static const struct Table {
        PALETTEENTRY e[256];
        Table() {
            // The twenty static colours of the Windows display palette.
            static const BYTE low[10][3] = {
                {0, 0, 0},     {128, 0, 0},   {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                {128, 0, 128}, {0, 128, 128}, {192, 192, 192}, {192, 220, 192}, {166, 202, 240}};
            static const BYTE high[10][3] = {
                {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},   {0, 255, 0},
                {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255}, {255, 255, 255}};
            for (int i = 0; i < 10; ++i) {
                e[i] = Entry(low[i][0], low[i][1], low[i][2]);
                e[246 + i] = Entry(high[i][0], high[i][1], high[i][2]);
            }
            // 10..225: a 6 x 6 x 6 cube, index 10 + 36 r + 6 g + b, levels 0, 51, ..., 255.
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 6; ++g)
                    for (int b = 0; b < 6; ++b)
                        e[10 + 36 * r + 6 * g + b] = Entry(51 * r, 51 * g, 51 * b);
            // 226..245: twenty greys strictly between black and white, (k * 255) / 21.
            for (int k = 1; k <= 20; ++k) {
                const int v = k * 255 / 21;
                e[225 + k] = Entry(v, v, v);
            }
        }
    } table;
    return table.e;
}

}  // namespace detail
}  // namespace softplatform
