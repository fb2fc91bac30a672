// Device contexts over surfaces: pixels through GDI at every depth, the clip rectangle,
// device-independent bitmaps, and the lock a context holds.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/test_surfaces.h"

using namespace vxtest;

namespace {

// Checks what GDI leaves in a surface's pixels, and what it reads back, against small models of
// its colour conversion. ModelNative and ModelDibNative predict the stored value, ModelColour the
// colour read from it. A test draws through a DC, which takes the context on construction and
// gives it back on destruction. Raw pixels are read only after that, because the context keeps the
// surface locked. The parameterised tests run for each format in this table.
const Fmt kAllFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

// The palette CreateSurface gives P8 surfaces: entry i is (i, 255 - i, 7i mod 256).
int NearestTestEntry(int r, int g, int b) {
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 256; ++i) {
        // Distances are taken to the test palette's formulas and not to a palette object, so the
        // result holds only for surfaces that keep their default palette. The blue part wraps:
        // entry 40 has 280 - 256 = 24.
        const long dr = i - r, dg = 255 - i - g, db = ((i * 7) & 255) - b;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lowest index when two entries are equally near; a
        // negative best_d means that none has been tried yet.
        if (best_d < 0 || d < best_d) best_d = d, best = i;
    }
    return best;
}

// The native value GDI stores for (r, g, b): components truncated to the field widths.
DWORD ModelNative(Fmt f, int r, int g, int b) {
    switch (f) {
        case Fmt::P8:
            return static_cast<DWORD>(NearestTestEntry(r, g, b));
        case Fmt::RGB555:
            // Low bits are cut off, not rounded. (200, 100, 50) becomes the fields 25, 12, 6, thus
            // 0x6586; in 5-6-5 below, the fields 25, 25, 6 give 0xCB26.
            return (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
        case Fmt::RGB565:
            return (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3);
        default:
            return static_cast<DWORD>(r << 16 | g << 8 | b);
    }
}

// The value a device-independent bitmap's pixel (r, g, b) becomes. Converting to
// palette indices, GDI matches each component reduced to its top five bits plus 4.
DWORD ModelDibNative(Fmt f, int r, int g, int b) {
    // Each component moves to the middle of its step of eight: 200 becomes 204, and 7 and 3 both
    // become 4. The entry found can thus differ from the one SetPixel picks for the same colour.
    if (f == Fmt::P8) return ModelNative(f, (r & 0xF8) | 4, (g & 0xF8) | 4, (b & 0xF8) | 4);
    return ModelNative(f, r, g, b);
}

// The bits of a native value that carry colour (a DIB's unused fourth byte may land in
// the fourth byte of a 32-bit pixel).
DWORD ColourBits(Fmt f) {
    switch (f) {
        case Fmt::P8:
            return 0xFF;
        case Fmt::RGB555:
            return 0x7FFF;
        case Fmt::RGB565:
            return 0xFFFF;
        default:
            return 0xFFFFFF;
    }
}

// The COLORREF GDI reads back for a native value: fields widened by repeating their bits.
COLORREF ModelColour(Fmt f, DWORD v) {
    // Repeating the top bits makes the full range come out: 31 becomes 255 and 0 stays 0, while 25
    // becomes 200 | 6 = 206.
    auto rep5 = [](DWORD x) { return (x << 3) | (x >> 2); };
    auto rep6 = [](DWORD x) { return (x << 2) | (x >> 4); };
    switch (f) {
        case Fmt::P8:
            // The index is turned back into its colour with the same formulas as in
            // NearestTestEntry.
            return RGB(v, 255 - v, (v * 7) & 255);
        case Fmt::RGB555:
            return RGB(rep5(v >> 10 & 31), rep5(v >> 5 & 31), rep5(v & 31));
        case Fmt::RGB565:
            return RGB(rep5(v >> 11 & 31), rep6(v >> 5 & 63), rep5(v & 31));
        default:
            return RGB(v >> 16 & 255, v >> 8 & 255, v & 255);
    }
}

struct DC {
    IDirectDrawSurface2* s;
    HDC hdc = nullptr;
    // EXPECT, because a fatal assertion cannot be used in a constructor. If GetDC fails and hdc
    // stays null, the destructor releases nothing.
    explicit DC(IDirectDrawSurface2* surface) : s(surface) { EXPECT_EQ(DD_OK, s->GetDC(&hdc)); }
    ~DC() {
        if (hdc) s->ReleaseDC(hdc);
    }
};

struct Dib {
    BITMAPINFO info;
    std::vector<std::uint8_t> bits;
    // A w x h DIB of `bpp` bits per pixel whose pixel (x, y), counted from the top row,
    // is colour(x, y); stored bottom-up unless `top_down`.
    template <class Colour>
    Dib(int w, int h, int bpp, bool top_down, Colour colour) {
        std::memset(&info, 0, sizeof(info));
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        // A negative height is how a DIB says that its first stored row is the top one.
        info.bmiHeader.biHeight = top_down ? -h : h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = static_cast<WORD>(bpp);
        info.bmiHeader.biCompression = BI_RGB;
        // DIB rows are padded to a multiple of four bytes: 3 pixels at 24 bits take 9 bytes and
        // get a stride of 12.
        const int stride = (w * bpp / 8 + 3) & ~3;
        // Row padding and the fourth byte of 32-bit pixels keep 0xCC, so a conversion that takes
        // them for colour gives visibly wrong pixels.
        bits.assign(static_cast<size_t>(stride) * h, 0xCC);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const COLORREF c = colour(x, y);
                // In a bottom-up DIB of height 2, the top row y = 0 is stored as row 1.
                const int row = top_down ? y : h - 1 - y;
                std::uint8_t* p = &bits[row * stride + x * bpp / 8];
                // DIB pixels are stored blue first, whereas a COLORREF has red in its lowest byte.
                p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
            }
    }
};

class DcTest : public ::testing::TestWithParam<Fmt> {};

}  // namespace

TEST_P(DcTest, SetPixelAndGetPixel) {
    const Fmt f = GetParam();
    SurfacePtr s = CreateSurface(4, 3, f);
    const COLORREF colours[] = {RGB(0, 0, 0),    RGB(255, 255, 255), RGB(0x12, 0x34, 0x56),
                                RGB(7, 3, 7),    RGB(200, 100, 50),  RGB(10, 245, 70),
                                RGB(255, 0, 128)};
    for (COLORREF c : colours) {
        const DWORD native = ModelNative(f, GetRValue(c), GetGValue(c), GetBValue(c));
        {
            // The inner block ends the context before the raw pixels are read below.
            DC dc(s.get());
            ASSERT_TRUE(SetPixelV(dc.hdc, 2, 1, c));
            // GetPixel returns the stored value widened again, not the colour asked for: in 5-6-5,
            // (200, 100, 50) reads back as (206, 101, 49).
            EXPECT_EQ(ModelColour(f, native), GetPixel(dc.hdc, 2, 1));
            // SetPixel returns the colour really stored, while SetPixelV above only reports
            // success.
            EXPECT_EQ(ModelColour(f, native), SetPixel(dc.hdc, 3, 2, c));
        }
        EXPECT_EQ(native, GetPixelValue(s.get(), 2, 1)) << std::hex << c;
        EXPECT_EQ(native, GetPixelValue(s.get(), 3, 2)) << std::hex << c;
    }
}

TEST_P(DcTest, ClipRectangle) {
    const Fmt f = GetParam();
    SurfacePtr s = CreateSurface(8, 8, f);
    const DWORD white = ModelNative(f, 255, 255, 255);
    const COLORREF white_read = ModelColour(f, white);
    DC dc(s.get());
    EXPECT_EQ(SIMPLEREGION, IntersectClipRect(dc.hdc, 2, 3, 6, 7));
    RECT box;
    EXPECT_EQ(SIMPLEREGION, GetClipBox(dc.hdc, &box));
    EXPECT_EQ(2, box.left);
    EXPECT_EQ(3, box.top);
    EXPECT_EQ(6, box.right);
    EXPECT_EQ(7, box.bottom);
    // Tries all 64 pixels; only the 16 inside the clip may change.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixelV(dc.hdc, x, y, RGB(255, 255, 255));
    // The last pixel inside, since the right edge 6 and the bottom edge 7 are excluded.
    EXPECT_EQ(white_read, GetPixel(dc.hdc, 5, 6));
    s->ReleaseDC(dc.hdc);
    // Set to null so that the destructor does not release the context a second time. The release
    // by hand is needed because the surface is read while dc is still in scope.
    dc.hdc = nullptr;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 7;
            // Pixels outside must still be zero, the value they had when the surface was created.
            ASSERT_EQ(inside ? white : 0u, GetPixelValue(s.get(), x, y)) << x << "," << y;
        }

    {
        DC again(s.get());  // a new context starts unclipped
        EXPECT_EQ(white_read, GetPixel(again.hdc, 2, 3));
        // GetPixel returns CLR_INVALID outside the clip, so a valid colour at (0, 0) shows that
        // the old clip is gone.
        EXPECT_NE(CLR_INVALID, GetPixel(again.hdc, 0, 0));
        // Clipped to nothing on the surface: no pixel can be set.
        IntersectClipRect(again.hdc, 10, 10, 12, 12);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) SetPixelV(again.hdc, x, y, RGB(255, 255, 255));
    }
    // Both points lie outside the first clip, so neither round of drawing may have reached them.
    EXPECT_EQ(0u, GetPixelValue(s.get(), 0, 0));
    EXPECT_EQ(0u, GetPixelValue(s.get(), 7, 2));
}

TEST_P(DcTest, SetDIBitsToDevice) {
    const Fmt f = GetParam();
    // Red grows with x and green falls with y, so a mirrored or upside-down image cannot match.
    auto colour = [](int x, int y) { return RGB(40 * x + 3, 200 - 50 * y, 17 * (x + y)); };
    for (int bpp : {24, 32})
        for (bool top_down : {false, true}) {
            SurfacePtr s = CreateSurface(6, 5, f);
            const Dib dib(3, 2, bpp, top_down, colour);
            {
                DC dc(s.get());
                // Places the 3x2 image at (2, 1), reading from its origin and handing over both
                // scan lines; the result is the number of lines set.
                EXPECT_EQ(2, SetDIBitsToDevice(dc.hdc, 2, 1, 3, 2, 0, 0, 0, 2, dib.bits.data(),
                                               &dib.info, DIB_RGB_COLORS));
            }
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 6; ++x) {
                    DWORD want = 0;
                    if (x >= 2 && x < 5 && y >= 1 && y < 3) {
                        const COLORREF c = colour(x - 2, y - 1);
                        want = ModelDibNative(f, GetRValue(c), GetGValue(c), GetBValue(c));
                    }
                    ASSERT_EQ(want, GetPixelValue(s.get(), x, y) & ColourBits(f))
                        << bpp << (top_down ? " top-down " : " bottom-up ") << x << "," << y;
                }
        }
}

TEST(Dc, SetDIBitsToDeviceHonoursClip) {
    SurfacePtr s = CreateSurface(4, 4, Fmt::RGB32);
    const Dib dib(4, 4, 24, false, [](int, int) { return RGB(1, 2, 3); });
    {
        DC dc(s.get());
        // Leaves columns 1 and 2 of row 1, two pixels of the sixteen drawn.
        IntersectClipRect(dc.hdc, 1, 1, 3, 2);
        SetDIBitsToDevice(dc.hdc, 0, 0, 4, 4, 0, 0, 0, 4, dib.bits.data(), &dib.info,
                          DIB_RGB_COLORS);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ((x >= 1 && x < 3 && y == 1) ? 0x010203u : 0u, GetPixelValue(s.get(), x, y));
}

TEST(Dc, PalettisedSurfaceStoresNearestEntryLowestOnTies) {
    SurfacePtr s = CreateSurface(2, 1, Fmt::P8);
    PALETTEENTRY e[256];
    for (int i = 0; i < 256; ++i) e[i] = PALETTEENTRY{255, 255, 255, 0};
    e[3] = PALETTEENTRY{100, 100, 100, 0};
    e[7] = PALETTEENTRY{100, 100, 100, 0};  // the same colour as 3
    e[9] = PALETTEENTRY{0, 0, 250, 0};
    IDirectDrawPalette* pal = nullptr;
    ASSERT_EQ(DD_OK,
              TestDirectDraw()->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, e, &pal, nullptr));
    ASSERT_EQ(DD_OK, s->SetPalette(pal));
    // The surface keeps its own reference to the palette.
    pal->Release();

    // The one-pixel DIB colour matching writes: 40-byte header and one BGR pixel.
    struct {
        BITMAPINFOHEADER header;
        // Four bytes, because a row of one 24-bit pixel is padded from three. At 24 bits there is
        // no colour table, so the pixel directly follows the header.
        std::uint8_t pixel[4];
    } dib;
    std::memset(&dib, 0, sizeof(dib));
    dib.header.biSize = 40;
    dib.header.biWidth = 1;
    dib.header.biHeight = 1;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 24;
    dib.header.biCompression = BI_RGB;
    dib.header.biSizeImage = 4;
    struct Case {
        BYTE r, g, b;
        DWORD index;
    };
    // (90, 110, 100) is at squared distance 200 from entries 3 and 7, and the lower index wins.
    // (250, 250, 250) is nearest to white, which many entries hold, so 0 is taken. (128, 128, 128)
    // is nearer to 100 than to 255.
    const Case cases[] = {
        {90, 110, 100, 3}, {0, 0, 200, 9}, {250, 250, 250, 0}, {128, 128, 128, 3}};
    for (const Case& c : cases) {
        dib.pixel[0] = c.b, dib.pixel[1] = c.g, dib.pixel[2] = c.r;
        {
            DC dc(s.get());
            SetDIBitsToDevice(dc.hdc, 0, 0, 1, 1, 0, 0, 0, 1, dib.pixel,
                              reinterpret_cast<BITMAPINFO*>(&dib.header), DIB_RGB_COLORS);
            SetPixelV(dc.hdc, 1, 0, RGB(c.r, c.g, c.b));
        }
        // Pixel 0 was written through the DIB and pixel 1 by SetPixelV. These colours are chosen
        // so that both ways find the same entry, although the DIB's components are reduced first.
        EXPECT_EQ(c.index, GetPixelValue(s.get(), 0, 0));
        EXPECT_EQ(c.index, GetPixelValue(s.get(), 1, 0));
    }
}

TEST(Dc, ContextHoldsTheSurfaceLocked) {
    SurfacePtr s = CreateSurface(4, 4, Fmt::RGB565);
    HDC hdc = nullptr;
    ASSERT_EQ(DD_OK, s->GetDC(&hdc));
    ASSERT_NE(nullptr, hdc);
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    // Must come back with an error even though the call asks to wait: the context is held by this
    // same thread, so waiting would not end.
    EXPECT_EQ(DDERR_SURFACEBUSY, s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    HDC second = nullptr;
    EXPECT_EQ(DDERR_DCALREADYCREATED, s->GetDC(&second));
    ASSERT_EQ(DD_OK, s->ReleaseDC(hdc));
    // Succeeds now, which shows that ReleaseDC gave up the lock as well as the context.
    ASSERT_EQ(DD_OK, s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    s->Unlock(nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllFormats, DcTest, ::testing::ValuesIn(kAllFormats),
                         [](const ::testing::TestParamInfo<Fmt>& info) {
                             return std::string("Fmt") + FormatName(info.param);
                         });
