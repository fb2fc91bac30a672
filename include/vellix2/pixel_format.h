/// @file
/// PixelFormat: analysis of an RGB pixel format, and 8-bit colour to native pixel bits.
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
#include <vellix2/vellix2_c.h>

/// The fields of an RGB pixel format, and tables that turn 8-bit colours into its pixels.
///
/// From the three colour masks of a DDPIXELFORMAT, SetFormat derives each field's
/// position and width and fills three 256-entry tables that turn an 8-bit red, green or
/// blue value into that colour's bits of a native pixel: a colour is converted by three
/// look-ups and two ORs (GetRGB). An 8-bit value keeps its top bits; the lower bits that
/// do not fit the field are dropped.
///
/// A format of 8 to 15 bits per pixel counts as palettised: SetFormat then records only
/// m_bytes_per_pixel and leaves every other member as it was. For masks it cannot map
/// (a zero mask, a field wider than 8 bits, a non-contiguous mask) every table entry it
/// does not fill is 0, so GetRGB always returns a defined value. A zero mask gives shift,
/// bits, low and high bit 0 and levels 1. Levels saturate at 2^31 - 1 for fields of 31
/// and 32 bits. A default-constructed object holds zeros throughout.
///
/// The object is exactly the C interface's vx_pixel_format, whose members it inherits;
/// its members run the vx_pixel_format_* functions.
class VELLIX2_API PixelFormat : public vx_pixel_format {
public:
    /// Makes an object that holds zeros throughout.
    PixelFormat();
    /// Makes an object and analyses a format, as SetFormat does.
    /// @param format the pixel format to analyse.
    explicit PixelFormat(DDPIXELFORMAT& format);
    /// Copies an analysed format. @param other the object to copy.
    PixelFormat(const PixelFormat& other) = default;
    /// Copies an analysed format. @param other the object to copy. @return *this.
    PixelFormat& operator=(const PixelFormat& other) = default;

    /// Analyses a format: fills every member from its bit count and colour masks (only
    /// m_bytes_per_pixel for a palettised format of 8 to 15 bits). Reports nothing; the
    /// formats it is meant for have three non-zero, contiguous masks of at most 8 bits.
    /// @param format the pixel format to analyse.
    void SetFormat(DDPIXELFORMAT& format);
    /// Converts a colour to the format's native pixel value.
    /// @param red   red, 0 to 255.
    /// @param green green, 0 to 255.
    /// @param blue  blue, 0 to 255.
    /// @return the pixel value: each component's top bits in its field, other bits 0.
    DWORD GetRGB(unsigned char red, unsigned char green, unsigned char blue) const {
        return vx_pixel_format_get_rgb(this, red, green, blue);
    }

    /// Picks the component a format stores lowest in the pixel, by comparing the masks as
    /// unsigned numbers. For a 24-bit pixel this is its first byte in memory.
    /// @param format the pixel format.
    /// @param red    the red value.
    /// @param green  the green value.
    /// @param blue   the blue value.
    /// @return whichever of red, green and blue has the lowest mask.
    static unsigned char GetLowComponent(DDPIXELFORMAT& format, unsigned char red,
                                         unsigned char green, unsigned char blue);
    /// Picks the component a format stores in the middle of the pixel, by comparing the
    /// masks as unsigned numbers. For a 24-bit pixel this is its second byte in memory.
    /// @param format the pixel format.
    /// @param red    the red value.
    /// @param green  the green value.
    /// @param blue   the blue value.
    /// @return whichever of red, green and blue has the middle mask.
    static unsigned char GetMiddleComponent(DDPIXELFORMAT& format, unsigned char red,
                                            unsigned char green, unsigned char blue);
    /// Picks the component a format stores highest in the pixel, by comparing the masks
    /// as unsigned numbers. For a 24-bit pixel this is its third byte in memory.
    /// @param format the pixel format.
    /// @param red    the red value.
    /// @param green  the green value.
    /// @param blue   the blue value.
    /// @return whichever of red, green and blue has the highest mask.
    static unsigned char GetHighComponent(DDPIXELFORMAT& format, unsigned char red,
                                          unsigned char green, unsigned char blue);
};

#endif  // VELLIX2_PIXEL_FORMAT_H
