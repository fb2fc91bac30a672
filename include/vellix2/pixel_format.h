// PixelFormat: analysis of an RGB pixel format, and 8-bit colour to native pixel bits.
#ifndef VELLIX2_PIXEL_FORMAT_H
#define VELLIX2_PIXEL_FORMAT_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>
#include <ddraw.h>

// From the three colour masks of a DDPIXELFORMAT, SetFormat derives each field's
// position and width and fills three 256-entry tables that turn an 8-bit red, green or
// blue value into that colour's bits of a native pixel: a colour is converted by three
// look-ups and two ORs (GetRGB). An 8-bit value keeps its top bits; the lower bits that
// do not fit the field are dropped.
//
// A format of 8 to 15 bits per pixel counts as palettised: SetFormat then records only
// m_bytes_per_pixel and leaves every other member as it was. For masks it cannot map
// (a zero mask, a field wider than 8 bits, a non-contiguous mask) every table entry it
// does not fill is 0, so GetRGB always returns a defined value. A zero mask gives shift,
// bits, low and high bit 0 and levels 1. Levels saturate at 2^31 - 1 for fields of 31
// and 32 bits. A default-constructed object holds zeros throughout.
class VELLIX2_API PixelFormat {
public:
    PixelFormat();
    explicit PixelFormat(DDPIXELFORMAT& format);
    PixelFormat(const PixelFormat& other) = default;
    PixelFormat& operator=(const PixelFormat& other) = default;

    void SetFormat(DDPIXELFORMAT& format);
    DWORD GetRGB(unsigned char red, unsigned char green, unsigned char blue) const {
        return m_red_table[red] | m_green_table[green] | m_blue_table[blue];
    }

    // Whichever of red, green and blue the format stores lowest, in the middle and
    // highest in the pixel, by comparing the masks as unsigned numbers. For a 24-bit
    // pixel these are its bytes in memory order, lowest address first.
    static unsigned char GetLowComponent(DDPIXELFORMAT& format, unsigned char red,
                                         unsigned char green, unsigned char blue);
    static unsigned char GetMiddleComponent(DDPIXELFORMAT& format, unsigned char red,
                                            unsigned char green, unsigned char blue);
    static unsigned char GetHighComponent(DDPIXELFORMAT& format, unsigned char red,
                                          unsigned char green, unsigned char blue);

    DWORD m_red_mask, m_green_mask, m_blue_mask;
    // Consecutive 1 bits counted upwards from the mask's lowest set bit.
    LONG m_red_bits, m_green_bits, m_blue_bits;
    // (mask >> shift) + 1: 2 to the power of the bits for a contiguous mask.
    LONG m_red_levels, m_green_levels, m_blue_levels;
    // Bit number of the mask's lowest set bit.
    LONG m_red_shift, m_green_shift, m_blue_shift;
    // The field's least and most significant bits.
    DWORD m_red_low_bit, m_green_low_bit, m_blue_low_bit;
    DWORD m_red_high_bit, m_green_high_bit, m_blue_high_bit;
    DWORD m_red_table[256];
    DWORD m_green_table[256];
    DWORD m_blue_table[256];
    // dwRGBBitCount >> 3.
    LONG m_bytes_per_pixel;
};

#endif  // VELLIX2_PIXEL_FORMAT_H
