/*
 * Checks how a PixelFormat breaks a DDPIXELFORMAT's bit count and colour masks into shifts, widths
 * and level counts, and into three 256-entry tables from which GetRGB makes a pixel value. The
 * tests fill a description with Format, pass it to the constructor or to SetFormat, and read the
 * public members back. Two of them run over the shared constant kFormats, while others build
 * unusual masks and bit counts by hand. Component order is asked of static functions, so it needs
 * no PixelFormat object.
 */
#include <vellix2/pixel_format.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

DDPIXELFORMAT Format(DWORD bits, DWORD r, DWORD g, DWORD b) {
    DDPIXELFORMAT f;
    std::memset(&f, 0, sizeof(f));
    f.dwSize = sizeof(f);
    // The flag is DDPF_RGB for every bit count, so the palettised treatment of counts 8 to 15
    // below follows from the count and not from a flag.
    f.dwFlags = DDPF_RGB;
    f.dwRGBBitCount = bits;
    f.dwRBitMask = r;
    f.dwGBitMask = g;
    f.dwBBitMask = b;
    return f;
}

struct FormatCase {
    DWORD bits, r, g, b;
    // Index 0 is red, 1 green and 2 blue. The shift is the position of the mask's lowest set bit,
    // and the levels are 2 to the power of the width, such as 6 bits and 64 levels for green in
    // 565.
    LONG shift[3], levels[3], width[3];
    DWORD low[3], high[3];
    DWORD white, sample;  // GetRGB(255, 255, 255) and GetRGB(0x80, 0x40, 0x20)
};

// The sample of the first row: 0x80 >> 3 = 16 moves to bit 11 as 0x8000, 0x40 >> 2 = 16 moves to
// bit 5 as 0x200, and 0x20 >> 3 = 4 stays, giving 0x8204. The last row has red in the low byte, so
// the same colour becomes 0x204080.
const FormatCase kFormats[] = {
    {16,
     0xF800,
     0x07E0,
     0x001F,
     {11, 5, 0},
     {32, 64, 32},
     {5, 6, 5},
     {0x800, 0x20, 0x1},
     {0x8000, 0x400, 0x10},
     0xFFFF,
     0x8204},
    {16,
     0x7C00,
     0x03E0,
     0x001F,
     {10, 5, 0},
     {32, 32, 32},
     {5, 5, 5},
     {0x400, 0x20, 0x1},
     {0x4000, 0x200, 0x10},
     0x7FFF,
     0x4104},
    {32,
     0xFF0000,
     0xFF00,
     0xFF,
     {16, 8, 0},
     {256, 256, 256},
     {8, 8, 8},
     {0x10000, 0x100, 0x1},
     {0x800000, 0x8000, 0x80},
     0xFFFFFF,
     0x804020},
    {24,
     0xFF,
     0xFF00,
     0xFF0000,
     {0, 8, 16},
     {256, 256, 256},
     {8, 8, 8},
     {0x1, 0x100, 0x10000},
     {0x80, 0x8000, 0x800000},
     0xFFFFFF,
     0x204080},
};

TEST(PixelFormat, AnalysesTheCommonFormats) {
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(testing::Message() << std::hex << c.r << "," << c.g << "," << c.b);
        DDPIXELFORMAT f = Format(c.bits, c.r, c.g, c.b);
        PixelFormat pf(f);
        EXPECT_EQ(pf.m_bytes_per_pixel, static_cast<LONG>(c.bits / 8));
        EXPECT_EQ(pf.m_red_mask, c.r);
        EXPECT_EQ(pf.m_green_mask, c.g);
        EXPECT_EQ(pf.m_blue_mask, c.b);
        const LONG shift[3] = {pf.m_red_shift, pf.m_green_shift, pf.m_blue_shift};
        const LONG levels[3] = {pf.m_red_levels, pf.m_green_levels, pf.m_blue_levels};
        const LONG width[3] = {pf.m_red_bits, pf.m_green_bits, pf.m_blue_bits};
        const DWORD low[3] = {pf.m_red_low_bit, pf.m_green_low_bit, pf.m_blue_low_bit};
        const DWORD high[3] = {pf.m_red_high_bit, pf.m_green_high_bit, pf.m_blue_high_bit};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shift[i], c.shift[i]) << i;
            EXPECT_EQ(levels[i], c.levels[i]) << i;
            EXPECT_EQ(width[i], c.width[i]) << i;
            EXPECT_EQ(low[i], c.low[i]) << i;
            EXPECT_EQ(high[i], c.high[i]) << i;
        }
        EXPECT_EQ(pf.GetRGB(255, 255, 255), c.white);
        EXPECT_EQ(pf.GetRGB(0x80, 0x40, 0x20), c.sample);
        EXPECT_EQ(pf.GetRGB(0, 0, 0), 0u);
    }
}

// Every 8-bit value maps to its top bits in the field, for each of the three tables.
TEST(PixelFormat, TablesKeepTheTopBitsOfEveryValue) {
    for (const FormatCase& c : kFormats) {
        DDPIXELFORMAT f = Format(c.bits, c.r, c.g, c.b);
        PixelFormat pf(f);
        for (int v = 0; v < 256; ++v) {
            // Shifting by 8 - width is defined only for fields of at most 8 bits, which holds for
            // every row of kFormats. A wider field added there would break this formula.
            EXPECT_EQ(pf.m_red_table[v], static_cast<DWORD>(v >> (8 - c.width[0])) << c.shift[0]);
            EXPECT_EQ(pf.m_green_table[v], static_cast<DWORD>(v >> (8 - c.width[1])) << c.shift[1]);
            EXPECT_EQ(pf.m_blue_table[v], static_cast<DWORD>(v >> (8 - c.width[2])) << c.shift[2]);
        }
    }
}

TEST(PixelFormat, ValuesBelowOneStepTruncateToZero) {
    DDPIXELFORMAT f = Format(16, 0xF800, 0x07E0, 0x001F);
    PixelFormat pf(f);
    EXPECT_EQ(pf.GetRGB(0x07, 0x03, 0x07), 0u);
    // Red and blue drop three bits and green drops two, so these are the smallest values that
    // count: 0x800 + 0x20 + 0x1 = 0x0821.
    EXPECT_EQ(pf.GetRGB(0x08, 0x04, 0x08), 0x0821u);
}

// Bit counts 8 to 15 count as palettised: only the pixel size is written; an object
// analysed before keeps its tables, a fresh one holds zeros.
TEST(PixelFormat, PalettisedCountsWriteOnlyThePixelSize) {
    for (DWORD bits : {8u, 9u, 15u}) {
        SCOPED_TRACE(bits);
        DDPIXELFORMAT f = Format(bits, 0x7C00, 0x03E0, 0x001F);
        PixelFormat fresh(f);
        EXPECT_EQ(fresh.m_bytes_per_pixel, 1);
        EXPECT_EQ(fresh.m_red_mask, 0u);
        EXPECT_EQ(fresh.GetRGB(255, 255, 255), 0u);

        DDPIXELFORMAT f565 = Format(16, 0xF800, 0x07E0, 0x001F);
        PixelFormat reused(f565);
        // The pixel size drops from 2 to 1 while the masks and tables go on describing 565, so
        // GetRGB on a reused object still answers for the earlier format.
        reused.SetFormat(f);
        EXPECT_EQ(reused.m_bytes_per_pixel, 1);
        EXPECT_EQ(reused.m_red_mask, 0xF800u);
        EXPECT_EQ(reused.GetRGB(255, 255, 255), 0xFFFFu);
    }
    DDPIXELFORMAT f16 = Format(16, 0x7C00, 0x03E0, 0x001F);
    PixelFormat full(f16);
    EXPECT_EQ(full.GetRGB(255, 255, 255), 0x7FFFu);
}

// Formats the tables cannot express: whatever is not filled is 0, and nothing shifts
// by an undefined amount (the sanitizer build checks the latter).
TEST(PixelFormat, UnmappableFieldsLeaveZeros) {
    {  // zero masks
        DDPIXELFORMAT f = Format(16, 0, 0x07E0, 0);
        PixelFormat pf(f);
        EXPECT_EQ(pf.m_red_shift, 0);
        EXPECT_EQ(pf.m_red_bits, 0);
        // The level count is the shifted mask plus one, so an absent field has one level and not
        // zero.
        EXPECT_EQ(pf.m_red_levels, 1);
        EXPECT_EQ(pf.m_red_low_bit, 0u);
        EXPECT_EQ(pf.m_red_high_bit, 0u);
        EXPECT_EQ(pf.GetRGB(255, 255, 255), 0x07E0u);
        EXPECT_EQ(pf.GetRGB(255, 0, 255), 0u);
    }
    {  // a 10-bit field: its table is all zero, its analysis is written
        DDPIXELFORMAT f = Format(32, 0x3FF00000, 0x000FFC00, 0x000000FF);
        PixelFormat pf(f);
        EXPECT_EQ(pf.m_red_shift, 20);
        EXPECT_EQ(pf.m_red_bits, 10);
        // 0x3FF00000 >> 20 is 0x3FF, and one more makes 1024 levels. That is more than the 256
        // values of a byte, so there is no whole step to map them by.
        EXPECT_EQ(pf.m_red_levels, 1024);
        EXPECT_EQ(pf.m_red_low_bit, 0x100000u);
        EXPECT_EQ(pf.m_red_high_bit, 0x20000000u);
        for (int v = 0; v < 256; ++v) {
            EXPECT_EQ(pf.m_red_table[v], 0u);
            EXPECT_EQ(pf.m_green_table[v], 0u);
        }
        EXPECT_EQ(pf.GetRGB(255, 255, 255), 0xFFu);
    }
    {  // full-width and top-bit masks
        DDPIXELFORMAT f = Format(32, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF);
        PixelFormat pf(f);
        EXPECT_EQ(pf.m_red_bits, 32);
        // One more than 0xFFFFFFFF or 0x7FFFFFFF does not fit in a LONG, so the count stops at
        // 0x7FFFFFFF. Green has one bit and two levels, hence a step of 128: 0x7F gives 0 and 0x80
        // sets bit 31.
        EXPECT_EQ(pf.m_red_levels, 0x7FFFFFFF);
        EXPECT_EQ(pf.m_red_high_bit, 0x80000000u);
        EXPECT_EQ(pf.m_green_shift, 31);
        EXPECT_EQ(pf.m_green_levels, 2);
        EXPECT_EQ(pf.m_blue_levels, 0x7FFFFFFF);
        EXPECT_EQ(pf.GetRGB(0x7F, 0x7F, 0x7F), 0u);
        EXPECT_EQ(pf.GetRGB(0, 0x80, 0), 0x80000000u);
    }
    {  // a non-contiguous mask 0b101: levels 6, N = 42, entries 252 to 255 are 0
        DDPIXELFORMAT f = Format(16, 0x0500, 0x00F0, 0x000F);
        PixelFormat pf(f);
        EXPECT_EQ(pf.m_red_shift, 8);
        // The width counts the run of set bits from the lowest one, which is 1 for 0b101, while
        // the levels come from the whole shifted mask, 5 + 1 = 6. With a step of 256 / 6 = 42, 251
        // / 42 = 5 gives 0x500, but 252 / 42 = 6 is past the last level.
        EXPECT_EQ(pf.m_red_bits, 1);
        EXPECT_EQ(pf.m_red_levels, 6);
        EXPECT_EQ(pf.m_red_table[0], 0u);
        EXPECT_EQ(pf.m_red_table[41], 0u);
        EXPECT_EQ(pf.m_red_table[42], 0x100u);
        EXPECT_EQ(pf.m_red_table[251], 0x500u);
        for (int v = 252; v < 256; ++v) EXPECT_EQ(pf.m_red_table[v], 0u);
    }
    {  // a bit count below 8 analyses the (zero) masks: every table is zero
        DDPIXELFORMAT f = Format(4, 0, 0, 0);
        PixelFormat pf(f);
        EXPECT_EQ(pf.m_bytes_per_pixel, 0);
        EXPECT_EQ(pf.GetRGB(255, 255, 255), 0u);
    }
}

TEST(PixelFormat, CopyCarriesTheTables) {
    DDPIXELFORMAT f = Format(16, 0xF800, 0x07E0, 0x001F);
    PixelFormat a(f);
    PixelFormat b;
    EXPECT_EQ(b.GetRGB(255, 255, 255), 0u);
    b = a;
    EXPECT_EQ(b.GetRGB(0x80, 0x40, 0x20), 0x8204u);
    EXPECT_EQ(b.m_green_levels, 64);
    PixelFormat c(a);
    // Comparing the raw bytes covers every member, so one left out of the copy shows up without
    // being named here.
    EXPECT_EQ(0, std::memcmp(&a, &c, sizeof(PixelFormat)));
}

struct OrderCase {
    DWORD r, g, b;
    char low, middle, high;
};

TEST(PixelFormat, ComponentOrderFollowsTheMasks) {
    const OrderCase cases[] = {
        {0xFF0000, 0xFF00, 0xFF, 'b', 'g', 'r'},
        {0xFF, 0xFF00, 0xFF0000, 'r', 'g', 'b'},
        {0xF800, 0x07E0, 0x001F, 'b', 'g', 'r'},
        {0xFF00, 0xFF, 0xFF0000, 'g', 'r', 'b'},
        {0xFF00, 0xFF0000, 0xFF, 'b', 'r', 'g'},
        // Equal masks fall through to the later branches.
        {0xFF, 0xFF, 0xFF00, 'g', 'b', 'b'},
        {0xFF, 0xFF, 0xFF, 'b', 'b', 'b'},
    };
    for (const OrderCase& c : cases) {
        DDPIXELFORMAT f = Format(24, c.r, c.g, c.b);
        auto name = [](unsigned char v) { return v == 1 ? 'r' : v == 2 ? 'g' : 'b'; };
        // The arguments 1, 2 and 3 are tags for red, green and blue, and each function returns the
        // tag whose mask holds that place. With equal masks the three answers need not be a
        // permutation: masks 0xFF, 0xFF, 0xFF00 give g, b, b, and red never appears.
        EXPECT_EQ(name(PixelFormat::GetLowComponent(f, 1, 2, 3)), c.low) << std::hex << c.r;
        EXPECT_EQ(name(PixelFormat::GetMiddleComponent(f, 1, 2, 3)), c.middle) << std::hex << c.r;
        EXPECT_EQ(name(PixelFormat::GetHighComponent(f, 1, 2, 3)), c.high) << std::hex << c.r;
    }
}

}  // namespace
