// The SDL2 bridge: which formats it shares, the presenting pass into rows of any pitch,
// frames shown in a window (read back from SDL) for every display mode, surfaces over SDL
// surfaces, frames that fail half-way, one binding per primary, and read-backs at pitches
// that are not whole pixels.
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <vellix2/sdl2.h>
#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "frame.h"

namespace {

// Zeroes the whole struct first, so fields not set here, such as the alpha mask, read as 0.
// `extra_flags` is added to DDPF_RGB and never replaces it.
DDPIXELFORMAT Rgb(DWORD bits, DWORD r, DWORD g, DWORD b, DWORD extra_flags = 0) {
    DDPIXELFORMAT pf;
    std::memset(&pf, 0, sizeof(pf));
    pf.dwSize = sizeof(pf);
    pf.dwFlags = DDPF_RGB | extra_flags;
    pf.dwRGBBitCount = bits;
    pf.dwRBitMask = r;
    pf.dwGBitMask = g;
    pf.dwBBitMask = b;
    return pf;
}

// An indexed format carries DDPF_RGB and DDPF_PALETTEINDEXED8 together, with all three colour
// masks 0.
DDPIXELFORMAT Indexed8() {
    DDPIXELFORMAT pf = Rgb(8, 0, 0, 0, DDPF_PALETTEINDEXED8);
    return pf;
}

TEST(SdlBridge, SharedAndRefusedFormats) {
    struct Case {
        DDPIXELFORMAT format;
        // SDL_PIXELFORMAT_UNKNOWN stands for a refusal.
        Uint32 shared;
    };
    // SDL names its packed formats by bit position but its 24-bit ones by byte order. A red mask
    // of 0xFF0000 in three little-endian bytes puts blue first in memory, hence BGR24 beside
    // RGB888.
    const Case cases[] = {
        {Rgb(32, 0xFF0000, 0xFF00, 0xFF), SDL_PIXELFORMAT_RGB888},
        {Rgb(24, 0xFF0000, 0xFF00, 0xFF), SDL_PIXELFORMAT_BGR24},
        {Rgb(16, 0xF800, 0x07E0, 0x1F), SDL_PIXELFORMAT_RGB565},
        {Rgb(16, 0x7C00, 0x03E0, 0x1F), SDL_PIXELFORMAT_RGB555},
        {Indexed8(), SDL_PIXELFORMAT_INDEX8},
        // Neither side's: red and blue swapped, alpha, 4-4-4, 24-bit 5-6-5.
        {Rgb(32, 0xFF, 0xFF00, 0xFF0000), SDL_PIXELFORMAT_UNKNOWN},
        {Rgb(32, 0xFF0000, 0xFF00, 0xFF, DDPF_ALPHAPIXELS), SDL_PIXELFORMAT_UNKNOWN},
        {Rgb(16, 0xF00, 0xF0, 0xF), SDL_PIXELFORMAT_UNKNOWN},
        {Rgb(24, 0xF800, 0x07E0, 0x1F), SDL_PIXELFORMAT_UNKNOWN},
    };
    // The message prints the red mask in decimal, so 0xF800 appears as 63488.
    for (const Case& c : cases)
        EXPECT_EQ(c.shared, vx_sdl_shared_format(&c.format))
            << c.format.dwRGBBitCount << " bits, red " << c.format.dwRBitMask;
    // A null format must be answered as a refusal.
    EXPECT_EQ(static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN), vx_sdl_shared_format(nullptr));
    // An indexed frame shares INDEX8 with SDL, yet its texture is 32-bit: the presenting pass
    // looks each index up in the palette. The next test therefore gives that case 1 byte in and 4
    // bytes out.
    EXPECT_EQ(static_cast<Uint32>(SDL_PIXELFORMAT_RGB888), vellix2_sdl2::TextureFormat(Indexed8()));
}

// The presenting pass writes each row at the pitch of the lock it is given, and nothing
// between the rows.
TEST(SdlBridge, CopiesRowsAtTheTexturesPitchOfEachLock) {
    struct Case {
        DDPIXELFORMAT format;
        int bytes;          // per pixel in the frame
        int texture_bytes;  // per pixel in the texture
    };
    // Only the indexed case changes the pixel size; the others must arrive byte for byte.
    const Case cases[] = {
        {Rgb(32, 0xFF0000, 0xFF00, 0xFF), 4, 4},
        {Rgb(24, 0xFF0000, 0xFF00, 0xFF), 3, 3},
        {Rgb(16, 0xF800, 0x07E0, 0x1F), 2, 2},
        {Rgb(16, 0x7C00, 0x03E0, 0x1F), 2, 2},
        {Indexed8(), 1, 4},
    };
    // Every entry has three different channels, so swapped channels cannot pass. Entry 1, for
    // instance, is red 0x01, green 0xFE, blue 0x5B.
    PALETTEENTRY palette[256] = {};
    for (int i = 0; i < 256; ++i) {
        palette[i].peRed = static_cast<BYTE>(i);
        palette[i].peGreen = static_cast<BYTE>(255 - i);
        palette[i].peBlue = static_cast<BYTE>(i ^ 0x5A);
    }
    // The longest row is 3 pixels of 4 bytes, 12 in all, so a pitch of 16 leaves at least 4 bytes
    // between the frame's rows. A copy that ignored lPitch would go wrong from row 1 on.
    const int w = 3, h = 2, frame_pitch = 16;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.dwRGBBitCount);
        // The 32 bytes get different values from 1 to 218, so a pixel taken from the wrong place
        // shows as a mismatch.
        std::vector<std::uint8_t> frame_bytes(frame_pitch * h);
        for (std::size_t i = 0; i < frame_bytes.size(); ++i)
            frame_bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        DDSURFACEDESC frame;
        std::memset(&frame, 0, sizeof(frame));
        frame.dwSize = sizeof(frame);
        frame.dwWidth = w;
        frame.dwHeight = h;
        frame.lPitch = frame_pitch;
        frame.lpSurface = frame_bytes.data();
        frame.ddpfPixelFormat = c.format;
        // Two locks of one frame at different pitches.
        for (int pitch : {w * c.texture_bytes, w * c.texture_bytes + 13}) {
            // Every byte starts as 0xEE, so a write into the padding can be seen. The second pitch
            // adds 13 bytes, which makes it no whole number of pixels in any case: 25 for 4-byte
            // pixels, 22 for 3-byte and 19 for 2-byte.
            std::vector<std::uint8_t> rows(pitch * h, 0xEE);
            vellix2_sdl2::CopyFrame(frame, palette, rows.data(), pitch);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const std::uint8_t* in = &frame_bytes[y * frame_pitch + x * c.bytes];
                    const std::uint8_t* out = &rows[y * pitch + x * c.texture_bytes];
                    if (c.bytes == 1) {
                        // Frame byte 1 must become 0x01FE5B. All 32 bits are compared, so the
                        // unused top byte has to be 0.
                        const std::uint32_t want = std::uint32_t(in[0]) << 16 |
                                                   std::uint32_t(255 - in[0]) << 8 |
                                                   std::uint32_t(in[0] ^ 0x5A);
                        std::uint32_t got;
                        // At a pitch of 25, row 1 starts at an odd address, so the value is copied
                        // out instead of being read through a 32-bit pointer.
                        std::memcpy(&got, out, 4);
                        EXPECT_EQ(want, got) << x << "," << y;
                    } else {
                        EXPECT_EQ(0, std::memcmp(in, out, c.bytes)) << x << "," << y;
                    }
                }
                // Runs zero times at the tight pitch and over 13 bytes per row at the wider one.
                for (int pad = w * c.texture_bytes; pad < pitch; ++pad)
                    EXPECT_EQ(0xEE, rows[y * pitch + pad]);
            }
        }
    }
}

// An SDL window under the dummy driver, and a full-screen DirectDraw object.
class Window : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, which is why it checks
    // `dd` and `window` before using them.
    void SetUp() override {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO)) << SDL_GetError();
        window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 32, 32,
                                  SDL_WINDOW_HIDDEN);
        ASSERT_NE(nullptr, window) << SDL_GetError();
        // Counted before DirectDrawCreate, so that the count after the last release must come back
        // to this number.
        m_live = softplatform::LiveObjectCount();
        ASSERT_EQ(DD_OK, DirectDrawCreate(nullptr, &dd, nullptr));
        ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
    }
    void TearDown() override {
        // Comes first, so that the release and both counts below run with the test's hooks already
        // reset.
        softplatform::ResetHooks();
        if (dd) dd->Release();
        // Taken after `dd` is released, so a surface or palette reference that a test forgot shows
        // up here. A body that stops at an ASSERT never reaches ReleaseChain, so a failure here
        // may only follow from an earlier one.
        EXPECT_EQ(m_live, softplatform::LiveObjectCount());
        EXPECT_EQ(0, softplatform::LockedSurfaceCount());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Primary and back buffer of a mode.
    void MakeChain(DWORD w, DWORD h, DWORD bpp) {
        // The mode has to be set before the surfaces are created: the description below gives no
        // size or format, and a primary takes both from the display mode.
        ASSERT_EQ(DD_OK, dd->SetDisplayMode(w, h, bpp));
        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = 1;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &primary, nullptr));
        DDSCAPS caps{DDSCAPS_BACKBUFFER};
        // GetAttachedSurface adds a reference of its own, so ReleaseChain releases `back` as well
        // as `primary`.
        ASSERT_EQ(DD_OK, primary->GetAttachedSurface(&caps, &back));
    }
    // Copes with a chain that was only partly made, and clears both pointers so that MakeChain can
    // run again in the same test. Tests that bind a display call vx_sdl_unbind before this.
    void ReleaseChain() {
        if (back) back->Release();
        if (primary) primary->Release();
        back = primary = nullptr;
    }
    // Fills the back buffer's left half with `left`, its right half with `right`.
    void Draw(DWORD left, DWORD right) {
        // The size is asked of the surface, so the halves fit whatever mode MakeChain was given.
        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(DD_OK, back->GetSurfaceDesc(&desc));
        DDBLTFX fx;
        std::memset(&fx, 0, sizeof(fx));
        fx.dwSize = sizeof(fx);
        // The division rounds down: a width of 20 splits at column 10, while a width of 5 gives
        // columns 0 and 1 to the left colour and 2 to 4 to the right.
        RECT half{0, 0, LONG(desc.dwWidth / 2), LONG(desc.dwHeight)};
        // A fill colour is a raw pixel value in the surface's own format, so in an 8-bit mode it
        // is a palette index.
        fx.dwFillColor = left;
        ASSERT_EQ(DD_OK, back->Blt(&half, nullptr, nullptr, DDBLT_COLORFILL, &fx));
        // The second half starts at the exclusive right edge of the first, which leaves no column
        // undrawn.
        half.left = half.right;
        half.right = LONG(desc.dwWidth);
        fx.dwFillColor = right;
        ASSERT_EQ(DD_OK, back->Blt(&half, nullptr, nullptr, DDBLT_COLORFILL, &fx));
    }
    // The window's pixel at (x, y), read back in `format` (0xRRGGBB by default): a
    // frame's own format gives its own values whatever the window's depth.
    std::uint32_t Shown(VxSdlDisplay* display, int x, int y,
                        Uint32 format = SDL_PIXELFORMAT_RGB888) {
        SDL_Rect r{x, y, 1, 1};
        // Starts at 0 because formats of 2 or 3 bytes fill only part of it.
        std::uint32_t pixel = 0;
        EXPECT_EQ(0, SDL_RenderReadPixels(vx_sdl_renderer(display), &r, format, &pixel, 4))
            << SDL_GetError();
        // RGB888 counts 24 bits but takes 4 bytes, so its unused top byte is masked off; the other
        // branch would shift by 32, which is undefined. RGB555 counts 15 bits in 2 bytes and keeps
        // all 16.
        const int bits = SDL_BITSPERPIXEL(format);
        return bits >= 24 ? pixel & 0xFFFFFF : pixel & ((1u << SDL_BYTESPERPIXEL(format) * 8) - 1);
    }

    // Made 32 by 32 and hidden; binding a primary is expected to resize it to the display mode.
    SDL_Window* window = nullptr;
    IDirectDraw* dd = nullptr;
    // Both surfaces hold a reference from MakeChain until ReleaseChain.
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* back = nullptr;

private:
    int m_live = 0;
};

TEST_F(Window, FlipShowsTheFrameInEveryDisplayMode) {
    struct Case {
        DWORD bpp;
        DWORD left, right;                    // pixel values drawn
        Uint32 read_as;                       // the format the window is read back in
        std::uint32_t left_seen, right_seen;  // what it shows
    };
    // In the 8-bit case the drawn values are palette indices: entry 3 is {10, 20, 30}, seen as
    // 0x0A141E, and entry 200 is {200, 50, 100}, seen as 0xC83264. Elsewhere the window must give
    // back the very values drawn.
    const Case cases[] = {
        {32, 0x123456, 0xFEDCBA, SDL_PIXELFORMAT_RGB888, 0x123456, 0xFEDCBA},
        {24, 0x123456, 0xFEDCBA, SDL_PIXELFORMAT_BGR24, 0x123456, 0xFEDCBA},
        {16, 0x8A4B, 0x07E1, SDL_PIXELFORMAT_RGB565, 0x8A4B, 0x07E1},
        {15, 0x4A4B, 0x03E1, SDL_PIXELFORMAT_RGB555, 0x4A4B, 0x03E1},
        {8, 3, 200, SDL_PIXELFORMAT_RGB888, 0x0A141E, 0xC83264},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp);
        MakeChain(20, 6, c.bpp);
        if (c.bpp == 8) {
            PALETTEENTRY entries[256] = {};
            entries[3] = PALETTEENTRY{10, 20, 30, 0};
            entries[200] = PALETTEENTRY{200, 50, 100, 0};
            IDirectDrawPalette* palette = nullptr;
            ASSERT_EQ(DD_OK, dd->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr));
            ASSERT_EQ(DD_OK, primary->SetPalette(palette));
            // The surface keeps its own reference to the palette, so the test's can go at once.
            palette->Release();
        }
        VxSdlDisplay* display = nullptr;
        ASSERT_EQ(DD_OK, vx_sdl_bind(primary, window, 0, &display)) << SDL_GetError();
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        // The window was created 32 by 32, so these sizes can only come from the binding.
        EXPECT_EQ(20, w);
        EXPECT_EQ(6, h);
        Draw(c.left, c.right);
        ASSERT_EQ(DD_OK, primary->Flip(nullptr, DDFLIP_WAIT));
        // The four points are two opposite corners and the two columns that meet at the split, 9
        // and 10, so a frame that is shifted, scaled or mirrored fails.
        EXPECT_EQ(c.left_seen, Shown(display, 0, 0, c.read_as));
        EXPECT_EQ(c.left_seen, Shown(display, 9, 5, c.read_as));
        EXPECT_EQ(c.right_seen, Shown(display, 10, 0, c.read_as));
        EXPECT_EQ(c.right_seen, Shown(display, 19, 5, c.read_as));
        // Each round binds a new primary to the same window, so the old binding ends before its
        // chain is released.
        vx_sdl_unbind(display);
        ReleaseChain();
    }
}

TEST_F(Window, AFrameThatFailsHalfWayLeavesNothingLocked) {
    MakeChain(8, 4, 32);
    VxSdlDisplay* display = nullptr;
    ASSERT_EQ(DD_OK, vx_sdl_bind(primary, window, 0, &display));
    Draw(0x0000FF, 0x0000FF);
    ASSERT_EQ(DD_OK, primary->Flip(nullptr, DDFLIP_WAIT));

    // The next frame: the back buffer locked and drawn on, then the flip fails.
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(DD_OK, back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    // Only the first pixel changes to red. It is the mark that tells this frame from the blue one
    // already in the window.
    static_cast<std::uint32_t*>(desc.lpSurface)[0] = 0xFF0000;
    ASSERT_EQ(DD_OK, back->Unlock(desc.lpSurface));
    // The failure applies to one call: the later Flip succeeds without any reset.
    softplatform::FailCall("Flip", DDERR_SURFACELOST);
    EXPECT_EQ(DDERR_SURFACELOST, primary->Flip(nullptr, DDFLIP_WAIT));
    EXPECT_EQ(0, softplatform::LockedSurfaceCount());
    EXPECT_EQ(0x0000FFu, Shown(display, 0, 0));  // the window keeps the last frame

    // A lock that fails in the middle of drawing: the frame after it is whole.
    softplatform::FailCall("Lock", DDERR_SURFACEBUSY);
    EXPECT_EQ(DDERR_SURFACEBUSY, back->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    EXPECT_EQ(0, softplatform::LockedSurfaceCount());
    ASSERT_EQ(DD_OK, primary->Flip(nullptr, DDFLIP_WAIT));
    // The red pixel was written before the failed flip and the failed lock, so seeing it now shows
    // that neither lost what had been drawn.
    EXPECT_EQ(0xFF0000u, Shown(display, 0, 0));
    EXPECT_EQ(0, softplatform::LockedSurfaceCount());

    // An Unlock of the primary shows it too.
    ASSERT_EQ(DD_OK, primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    // No flip follows; the green pixel must reach the window through Unlock alone.
    static_cast<std::uint32_t*>(desc.lpSurface)[0] = 0x00FF00;
    ASSERT_EQ(DD_OK, primary->Unlock(desc.lpSurface));
    EXPECT_EQ(0x00FF00u, Shown(display, 0, 0));
    vx_sdl_unbind(display);
    ReleaseChain();
}

TEST_F(Window, RefusedBindings) {
    MakeChain(8, 4, 32);
    // Starts as a non-null address that is never dereferenced, so the null check below proves that
    // a refused bind clears its output.
    VxSdlDisplay* display = reinterpret_cast<VxSdlDisplay*>(this);
    // A back buffer cannot be bound, only the primary of the chain.
    EXPECT_EQ(DDERR_INVALIDPARAMS, vx_sdl_bind(back, window, 0, &display));
    EXPECT_EQ(nullptr, display);
    EXPECT_EQ(DDERR_INVALIDPARAMS, vx_sdl_bind(primary, nullptr, 0, &display));
    EXPECT_EQ(DDERR_INVALIDPARAMS, vx_sdl_bind(primary, window, 0x10, &display));
    EXPECT_EQ(DDERR_INVALIDPARAMS, vx_sdl_bind(nullptr, window, 0, &display));
    // Unbinding null must do nothing.
    vx_sdl_unbind(nullptr);
    ReleaseChain();
}

TEST_F(Window, SdlSurfacesWrappedWithoutACopy) {
    struct Case {
        Uint32 format;
        int depth;
    };
    const Case shared[] = {{SDL_PIXELFORMAT_RGB888, 32},
                           {SDL_PIXELFORMAT_BGR24, 24},
                           {SDL_PIXELFORMAT_RGB565, 16},
                           {SDL_PIXELFORMAT_RGB555, 15}};
    for (const Case& c : shared) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, c.depth, c.format);
        ASSERT_NE(nullptr, surface);
        IDirectDrawSurface* wrapped = nullptr;
        ASSERT_EQ(DD_OK, vx_sdl_wrap_surface(dd, surface, &wrapped));
        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        ASSERT_EQ(DD_OK, wrapped->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
        // The same address means that drawing on the wrapper lands directly in SDL's pixels.
        EXPECT_EQ(surface->pixels, desc.lpSurface);
        // The pitch has to be SDL's own, since SDL may pad its rows: 5 pixels of 3 bytes make 15
        // bytes, which need not be the distance between rows.
        EXPECT_EQ(surface->pitch, desc.lPitch);
        EXPECT_EQ(5u, desc.dwWidth);
        EXPECT_EQ(c.format, vx_sdl_shared_format(&desc.ddpfPixelFormat));
        wrapped->Unlock(desc.lpSurface);
        // The wrapper goes before the SDL surface, because it points into memory that
        // SDL_FreeSurface gives back.
        wrapped->Release();
        SDL_FreeSurface(surface);
    }

    // An 8-bit surface takes the SDL palette's colours.
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(nullptr, indexed);
    indexed->format->palette->colors[9] = SDL_Color{1, 2, 3, 255};
    IDirectDrawSurface* wrapped = nullptr;
    ASSERT_EQ(DD_OK, vx_sdl_wrap_surface(dd, indexed, &wrapped));
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(DD_OK, wrapped->GetPalette(&palette));
    PALETTEENTRY entry{};
    // Reads a single entry, number 9, the one coloured above.
    ASSERT_EQ(DD_OK, palette->GetEntries(0, 9, 1, &entry));
    EXPECT_EQ(1, entry.peRed);
    EXPECT_EQ(2, entry.peGreen);
    EXPECT_EQ(3, entry.peBlue);
    palette->Release();
    wrapped->Release();
    SDL_FreeSurface(indexed);

    // A format DirectDraw does not share is refused with a message.
    SDL_Surface* abgr = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(nullptr, abgr);
    // Cleared so that the text searched below can only come from this refusal.
    SDL_ClearError();
    // A non-null start again, to show that the refusal sets the output to null.
    wrapped = reinterpret_cast<IDirectDrawSurface*>(this);
    EXPECT_EQ(DDERR_INVALIDPIXELFORMAT, vx_sdl_wrap_surface(dd, abgr, &wrapped));
    EXPECT_EQ(nullptr, wrapped);
    EXPECT_NE(nullptr, std::strstr(SDL_GetError(), "ABGR8888"));
    SDL_FreeSurface(abgr);
}

// A primary is bound once: a second binding is refused and the first goes on presenting
// (a second binding once took the primary over, and unbinding the first then silenced
// it); after unbinding, the primary binds again.
TEST_F(Window, ASecondBindingOfAPrimaryIsRefused) {
    MakeChain(8, 4, 32);
    VxSdlDisplay* first = nullptr;
    ASSERT_EQ(DD_OK, vx_sdl_bind(primary, window, 0, &first));
    VxSdlDisplay* second = reinterpret_cast<VxSdlDisplay*>(this);
    EXPECT_EQ(DDERR_ALREADYINITIALIZED, vx_sdl_bind(primary, window, 0, &second));
    EXPECT_EQ(nullptr, second);
    EXPECT_NE(nullptr, std::strstr(SDL_GetError(), "already bound"));
    // Two colours, checked at opposite corners, show that the first binding still presents the
    // whole frame.
    Draw(0x00FF00, 0x0000FF);
    ASSERT_EQ(DD_OK, primary->Flip(nullptr, DDFLIP_WAIT));
    EXPECT_EQ(0x00FF00u, Shown(first, 0, 0));
    EXPECT_EQ(0x0000FFu, Shown(first, 7, 3));
    vx_sdl_unbind(first);

    // `second` was left null by the refusal, so it has nothing to unbind and can take the new
    // binding.
    ASSERT_EQ(DD_OK, vx_sdl_bind(primary, window, 0, &second));
    Draw(0xFF0000, 0xFF0000);
    ASSERT_EQ(DD_OK, primary->Flip(nullptr, DDFLIP_WAIT));
    EXPECT_EQ(0xFF0000u, Shown(second, 0, 0));
    vx_sdl_unbind(second);
    ReleaseChain();
}

// The frame read back: only whole pixels of at least a row's length a row apart, and
// only formats of whole-byte pixels; a refused read writes nothing, an accepted one
// nothing but the rows' pixels.
TEST_F(Window, ReadBackPitchesOfWholePixelsOnly) {
    // A row of 5 pixels at 16 bits is 10 bytes, the smallest pitch accepted below for RGB565.
    MakeChain(5, 3, 16);
    VxSdlDisplay* display = nullptr;
    ASSERT_EQ(DD_OK, vx_sdl_bind(primary, window, 0, &display));
    Draw(0x8A4B, 0x07E1);
    ASSERT_EQ(DD_OK, primary->Flip(nullptr, DDFLIP_WAIT));
    struct Case {
        Uint32 format;
        int pitch;
        HRESULT want;
    };
    // For RGB888, 22 bytes hold the 20-byte row but make five and a half pixels, so they are
    // refused, while 24 make six. For BGR24, 16 hold the 15-byte row but are no multiple of 3,
    // while 18 are.
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGB565, 10, DD_OK},
        {SDL_PIXELFORMAT_RGB565, 14, DD_OK},
        {SDL_PIXELFORMAT_RGB565, 13, DDERR_INVALIDPARAMS},  // six and a half pixels
        {SDL_PIXELFORMAT_RGB565, 11, DDERR_INVALIDPARAMS},
        {SDL_PIXELFORMAT_RGB565, 8, DDERR_INVALIDPARAMS},  // shorter than a row
        {SDL_PIXELFORMAT_RGB565, -10, DDERR_INVALIDPARAMS},
        {SDL_PIXELFORMAT_RGB888, 22, DDERR_INVALIDPARAMS},
        {SDL_PIXELFORMAT_RGB888, 24, DD_OK},
        {SDL_PIXELFORMAT_BGR24, 16, DDERR_INVALIDPARAMS},
        {SDL_PIXELFORMAT_BGR24, 18, DD_OK},
        {SDL_PIXELFORMAT_YV12, 5, DDERR_INVALIDPIXELFORMAT},
        {SDL_PIXELFORMAT_INDEX1MSB, 1, DDERR_INVALIDPIXELFORMAT},
        {SDL_PIXELFORMAT_UNKNOWN, 10, DDERR_INVALIDPIXELFORMAT},
    };
    const int guard = 16, h = 3, w = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << SDL_GetPixelFormatName(c.format) << " pitch " << c.pitch);
        const int bytes = SDL_BYTESPERPIXEL(c.format);
        // A negative pitch cannot size the buffer, so 10 stands in for it.
        const int step = c.pitch > 0 ? c.pitch : 10;
        std::vector<std::uint8_t> memory(2 * guard + step * h + 16, 0xA5);
        std::uint8_t* first = memory.data() + guard;
        EXPECT_EQ(c.want, vx_sdl_read_pixels(display, c.format, first, c.pitch));
        for (std::size_t i = 0; i < memory.size(); ++i) {
            const std::ptrdiff_t at = std::ptrdiff_t(i) - guard;
            // The order of the tests matters: refused cases stop at the first, so the divisions
            // only see a positive pitch and an offset from 0 up. At pitch 14, bytes 0 to 9 are
            // pixels, 10 to 13 are padding, and 14 begins row 1.
            const bool pixel =
                c.want == DD_OK && at >= 0 && at / c.pitch < h && at % c.pitch < w * bytes;
            if (!pixel) {
                EXPECT_EQ(0xA5, memory[i]) << "byte " << at;
            }
        }
        if (c.format == SDL_PIXELFORMAT_RGB565 && c.want == DD_OK) {
            std::uint16_t left, right;
            // Looks at the last row, where a wrong pitch has added up the most. Byte 8 is column
            // 4, in the right half.
            std::memcpy(&left, first + c.pitch * 2, 2);
            std::memcpy(&right, first + c.pitch * 2 + 8, 2);
            EXPECT_EQ(0x8A4B, left);
            EXPECT_EQ(0x07E1, right);
        }
    }
    vx_sdl_unbind(display);
    ReleaseChain();
}

// MatchColor on a wrapped INDEX8 surface: SDL fills a new palette with white, so a palette
// set in part repeats white, and the borrowed pixel gets its own index back, not the first
// white one.
TEST_F(Window, MatchingAColourKeepsAWrappedIndex8Pixel) {
    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(nullptr, indexed);
    // Entries 0 to 2 are set; 3 to 255 stay white.
    const SDL_Color set[3] = {{0, 0, 0, 255}, {200, 10, 10, 255}, {1, 2, 3, 255}};
    ASSERT_EQ(0, SDL_SetPaletteColors(indexed->format->palette, set, 0, 3));
    // If the pixel were put back by its colour, it would come back as 3, the first white entry,
    // instead of 200.
    static_cast<std::uint8_t*>(indexed->pixels)[0] = 200;  // white, as entries 3 to 255
    static_cast<std::uint8_t*>(indexed->pixels)[1] = 1;
    IDirectDrawSurface* wrapped = nullptr;
    ASSERT_EQ(DD_OK, vx_sdl_wrap_surface(dd, indexed, &wrapped));
    IDirectDrawSurface2* wrapped2 = nullptr;
    ASSERT_EQ(DD_OK, wrapped->QueryInterface(IID_IDirectDrawSurface2,
                                             reinterpret_cast<void**>(&wrapped2)));
    {
        // The block ends the wrapper object's life before the surface it works on is released.
        CSurfaceWrapper w(wrapped2);
        EXPECT_EQ(2u, w.MatchColor(RGB(1, 2, 3)));
        EXPECT_EQ(200, static_cast<std::uint8_t*>(indexed->pixels)[0]);
        const DWORD white = w.MatchColor(RGB(255, 255, 255));
        // Entries 3 to 255 are all white, so any of them is a right answer.
        EXPECT_GE(white, 3u);
        EXPECT_EQ(200, static_cast<std::uint8_t*>(indexed->pixels)[0]);
        EXPECT_EQ(1, static_cast<std::uint8_t*>(indexed->pixels)[1]);
        RECT all = {0, 0, 4, 2};
        // This colour is entry 1, so the fill must write index 1 into all eight pixels.
        ASSERT_EQ(DD_OK, w.FillSurface(RGB(200, 10, 10), &all));
    }
    // Steps by the SDL pitch, which may exceed 4: pixel 6 is column 2 of row 1, at byte pitch + 2.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(1, static_cast<std::uint8_t*>(indexed->pixels)[i % 4 + (i / 4) * indexed->pitch]);
    // QueryInterface added a reference, so both interfaces are released, and only then the SDL
    // surface whose pixels they use.
    wrapped2->Release();
    wrapped->Release();
    SDL_FreeSurface(indexed);
}

}  // namespace
