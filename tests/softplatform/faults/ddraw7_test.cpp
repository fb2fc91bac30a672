// DirectDraw 7 on the software platform as a host written for it sees it: the object
// from DirectDrawCreateEx, surfaces described with DDSURFACEDESC2, one surface object for
// every interface version, the display's format for surfaces that name none, display
// modes and devices enumerated, and DirectDraw's failures for what the platform does not
// do. References are checked with the hooks.
#include <gtest/gtest.h>
#include <softplatform/hooks.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <ddraw.h>

namespace {

// Zeroing first makes the fields a test leaves alone read as zero, and dwSize tells DirectDraw
// which structure it was handed: CreateSurface on the seventh version fails with
// DDERR_INVALIDPARAMS when dwSize holds the first version's size. The caller still has to set
// dwFlags for the fields it fills in.
DDSURFACEDESC2 Desc2() {
    DDSURFACEDESC2 desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    return desc;
}

// The first-version counterpart of Desc2, for IDirectDraw and for the surface interfaces up to
// IDirectDrawSurface3. IDirectDrawSurface4 and IDirectDrawSurface7 take the longer structure, so
// the two helpers are not interchangeable.
DDSURFACEDESC Desc1() {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    return desc;
}

// Gives a test a fresh DirectDraw object with no display mode set, and holds it to its references.
// TearDown drops just the fixture's own reference, so a test has to release whatever it obtained
// from QueryInterface, CreateSurface, GetAttachedSurface or GetDDInterface, or the live-object
// count will not match.
class DirectDraw7 : public ::testing::Test {
protected:
    void SetUp() override {
        // The baseline is taken before the object exists, so the count in TearDown matches only if
        // the object itself is gone too.
        m_live = softplatform::LiveObjectCount();
        ASSERT_EQ(DD_OK, DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd),
                                            IID_IDirectDraw7, nullptr));
        ASSERT_NE(nullptr, dd);
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, so dd may still be null
        // here. The release has to come before the count below, or the object would be reported as
        // a leak.
        if (dd) dd->Release();
        EXPECT_EQ(m_live, softplatform::LiveObjectCount());
        EXPECT_EQ(0, softplatform::LockedSurfaceCount());
    }

    // An off-screen surface of w x h that names no format.
    IDirectDrawSurface7* Offscreen(DWORD w, DWORD h) {
        DDSURFACEDESC2 desc = Desc2();
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = w;
        desc.dwHeight = h;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        IDirectDrawSurface7* s = nullptr;
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function returning
        // void. On failure s is returned to the caller, so callers check it for null before use.
        EXPECT_EQ(DD_OK, dd->CreateSurface(&desc, &s, nullptr));
        return s;
    }

    IDirectDraw7* dd = nullptr;

private:
    int m_live = 0;
};

TEST(DirectDrawCreateEx, RefusesWhatItCannotMake) {
    // The pointer starts out non-null (its own address, not used as an object), so finding null
    // afterwards proves that the failing call cleared it.
    void* out = &out;
    EXPECT_EQ(DDERR_INVALIDPARAMS, DirectDrawCreateEx(nullptr, &out, IID_IDirectDraw2, nullptr));
    EXPECT_EQ(nullptr, out);
    // Serves merely as some non-null device GUID. The interface asked for is a valid one this
    // time, so the refusal comes from the device argument.
    GUID device = IID_IDirectDraw7;
    // Set again because the previous call left null here, which would make the next check pass
    // without proving anything.
    out = &out;
    EXPECT_EQ(DDERR_INVALIDPARAMS, DirectDrawCreateEx(&device, &out, IID_IDirectDraw7, nullptr));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(DDERR_INVALIDPARAMS, DirectDrawCreateEx(nullptr, nullptr, IID_IDirectDraw7, nullptr));
}

// The object answers every version, one reference count among them; a fourth-version
// host's surfaces come back to it through GetDDInterface.
TEST_F(DirectDraw7, ObjectAnswersEveryVersion) {
    IDirectDraw* v1 = nullptr;
    IDirectDraw2* v2 = nullptr;
    IDirectDraw4* v4 = nullptr;
    IDirectDraw7* v7 = nullptr;
    // A chain and not four queries on dd: the next version is asked of the interface just
    // obtained, so the QueryInterface of versions 1, 2, 4 and 7 is exercised once apiece.
    ASSERT_EQ(S_OK, dd->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&v1)));
    ASSERT_EQ(S_OK, v1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&v2)));
    ASSERT_EQ(S_OK, v2->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(&v4)));
    ASSERT_EQ(S_OK, v4->QueryInterface(IID_IDirectDraw7, reinterpret_cast<void**>(&v7)));
    EXPECT_EQ(dd, v7);
    // One reference from creation and four from the queries above, counted together whichever
    // interface they were taken through.
    EXPECT_EQ(5u, softplatform::RefCount(dd));
    void* other = &other;
    // Direct3D 7's identifier: no 3-D device here, and no interface reported as given.
    const IID iid_direct3d7 = {
        0xF5049E77, 0x4861, 0x11D2, {0xA4, 0x07, 0x00, 0xA0, 0xC9, 0x06, 0x29, 0xA8}};
    EXPECT_EQ(E_NOINTERFACE, dd->QueryInterface(iid_direct3d7, &other));
    EXPECT_EQ(nullptr, other);

    DDSURFACEDESC2 desc = Desc2();
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = desc.dwHeight = 2;
    IDirectDrawSurface4* s4 = nullptr;
    // Made through v4 and not dd, so that GetDDInterface below can be seen to return the interface
    // that created the surface and not simply the newest one.
    ASSERT_EQ(DD_OK, v4->CreateSurface(&desc, &s4, nullptr));
    void* owner = nullptr;
    ASSERT_EQ(DD_OK, s4->GetDDInterface(&owner));
    EXPECT_EQ(static_cast<void*>(v4), owner);
    // GetDDInterface added a reference for its caller. Without this release the count at the end
    // of the test would be 2 and not 1.
    static_cast<IDirectDraw4*>(owner)->Release();
    DDDEVICEIDENTIFIER id;
    ASSERT_EQ(DD_OK, v4->GetDeviceIdentifier(&id, 0));
    EXPECT_STREQ("display", id.szDriver);
    s4->Release();

    v1->Release();
    v2->Release();
    v4->Release();
    v7->Release();
    EXPECT_EQ(1u, softplatform::RefCount(dd));
}

// A surface that names no format takes the display mode's, in both descriptions; 32-bit
// X8R8G8B8 before any mode is set.
TEST_F(DirectDraw7, NewSurfacesTakeTheDisplaysFormat) {
    struct Case {
        DWORD bpp;  // 0: no mode set
        DWORD bits, flags, red, green, blue;
    };
    // Depths 15 and 16 both report 16 bits, so the masks alone tell them apart; 24 and 32 share
    // their masks and differ in bit count and pitch. The palette-indexed format has no masks at
    // all.
    const Case cases[] = {
        {0, 32, DDPF_RGB, 0xFF0000, 0xFF00, 0xFF},
        {8, 8, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0},
        {15, 16, DDPF_RGB, 0x7C00, 0x03E0, 0x1F},
        {16, 16, DDPF_RGB, 0xF800, 0x07E0, 0x1F},
        {24, 24, DDPF_RGB, 0xFF0000, 0xFF00, 0xFF},
        {32, 32, DDPF_RGB, 0xFF0000, 0xFF00, 0xFF},
    };
    IDirectDraw* dd1 = nullptr;
    ASSERT_EQ(S_OK, dd->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&dd1)));
    // The order matters: all cases share one DirectDraw object and a mode stays in force once set,
    // so the case without a mode has to run first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bpp);
        if (c.bpp) {
            ASSERT_EQ(DD_OK, dd->SetDisplayMode(320, 240, c.bpp, 0, 0));
        }
        IDirectDrawSurface7* s7 = Offscreen(5, 3);
        ASSERT_NE(nullptr, s7);
        DDSURFACEDESC2 got = Desc2();
        ASSERT_EQ(DD_OK, s7->GetSurfaceDesc(&got));
        EXPECT_EQ(c.bits, got.ddpfPixelFormat.dwRGBBitCount);
        EXPECT_EQ(c.flags, got.ddpfPixelFormat.dwFlags);
        EXPECT_EQ(c.red, got.ddpfPixelFormat.dwRBitMask);
        EXPECT_EQ(c.green, got.ddpfPixelFormat.dwGBitMask);
        EXPECT_EQ(c.blue, got.ddpfPixelFormat.dwBBitMask);
        // Rows are rounded up to a multiple of 4 bytes. Five pixels at 24 bits take 15 bytes and
        // give a pitch of 16; at 8 bits 5 becomes 8, at 16 bits 10 becomes 12, and at 32 bits 20
        // stays 20.
        EXPECT_EQ(static_cast<LONG>((5 * c.bits / 8 + 3) & ~3u), got.lPitch);
        s7->Release();

        DDSURFACEDESC desc = Desc1();
        desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = 5;
        desc.dwHeight = 3;
        IDirectDrawSurface* s1 = nullptr;
        // The mode was set through dd, yet the surface is made through dd1: the display mode
        // belongs to the object and not to one of its interfaces.
        ASSERT_EQ(DD_OK, dd1->CreateSurface(&desc, &s1, nullptr));
        DDPIXELFORMAT format;
        std::memset(&format, 0, sizeof(format));
        format.dwSize = sizeof(format);
        ASSERT_EQ(DD_OK, s1->GetPixelFormat(&format));
        EXPECT_EQ(c.bits, format.dwRGBBitCount);
        EXPECT_EQ(c.red, format.dwRBitMask);
        s1->Release();
    }
    dd1->Release();
}

// One surface object: every version's interface from every other, one reference count,
// one identity, and what is drawn through one is read through another.
TEST_F(DirectDraw7, OneSurfaceAnswersEveryVersion) {
    IDirectDrawSurface7* s7 = Offscreen(4, 2);
    ASSERT_NE(nullptr, s7);
    IDirectDrawSurface* s1 = nullptr;
    IDirectDrawSurface2* s2 = nullptr;
    IDirectDrawSurface3* s3 = nullptr;
    IDirectDrawSurface4* s4 = nullptr;
    IDirectDrawSurface7* again = nullptr;
    IUnknown* id7 = nullptr;
    IUnknown* id2 = nullptr;
    ASSERT_EQ(S_OK, s7->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2)));
    ASSERT_EQ(S_OK, s2->QueryInterface(IID_IDirectDrawSurface, reinterpret_cast<void**>(&s1)));
    ASSERT_EQ(S_OK, s1->QueryInterface(IID_IDirectDrawSurface3, reinterpret_cast<void**>(&s3)));
    ASSERT_EQ(S_OK, s3->QueryInterface(IID_IDirectDrawSurface4, reinterpret_cast<void**>(&s4)));
    ASSERT_EQ(S_OK, s4->QueryInterface(IID_IDirectDrawSurface7, reinterpret_cast<void**>(&again)));
    ASSERT_EQ(S_OK, s7->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&id7)));
    // COM identifies an object by its IUnknown pointer, so the query has to give the same pointer
    // from the fourth version as from the seventh.
    ASSERT_EQ(S_OK, s4->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&id2)));
    EXPECT_EQ(s7, again);
    EXPECT_EQ(id7, id2);
    // One reference from creation plus seven successful queries: five for surface versions and two
    // for IUnknown.
    EXPECT_EQ(8u, softplatform::RefCount(s7));
    // The third and fourth versions' own forms: a description of each kind.
    DDSURFACEDESC desc3 = Desc1();
    ASSERT_EQ(DD_OK, s3->GetSurfaceDesc(&desc3));
    EXPECT_EQ(4u, desc3.dwWidth);
    DDSURFACEDESC2 desc4 = Desc2();
    ASSERT_EQ(DD_OK, s4->GetSurfaceDesc(&desc4));
    EXPECT_EQ(2u, desc4.dwHeight);

    // Written through the seventh version's Lock, read through the second's.
    DDSURFACEDESC2 lock7 = Desc2();
    // Right and bottom are exclusive, so this covers two pixels, columns 1 and 2 of row 1.
    RECT row = {1, 1, 3, 2};
    ASSERT_EQ(DD_OK, s7->Lock(&row, &lock7, DDLOCK_WAIT, nullptr));
    EXPECT_TRUE(lock7.dwFlags & DDSD_LPSURFACE);
    // The description is of the whole surface, not of the locked rectangle, so the width is 4 and
    // not 2. The pitch below is 4 pixels of 4 bytes.
    EXPECT_EQ(4u, lock7.dwWidth);
    EXPECT_EQ(16, lock7.lPitch);
    EXPECT_TRUE(softplatform::IsLocked(s2));
    const std::uint32_t written[2] = {0x123456, 0xABCDEF};
    // With a rectangle locked, lpSurface points at its top left pixel, (1, 1). The 8 bytes
    // therefore land on (1, 1) and (2, 1), which are indices 5 and 6 when the whole surface is
    // read below.
    std::memcpy(lock7.lpSurface, written, sizeof(written));
    // The seventh version's Unlock takes the rectangle that was locked, where the second version's
    // takes the surface pointer.
    ASSERT_EQ(DD_OK, s7->Unlock(&row));
    EXPECT_EQ(DDERR_NOTLOCKED, s7->Unlock(nullptr));
    DDSURFACEDESC lock2 = Desc1();
    ASSERT_EQ(DD_OK, s2->Lock(nullptr, &lock2, DDLOCK_WAIT, nullptr));
    const auto* pixels = static_cast<const std::uint32_t*>(lock2.lpSurface);
    // A pitch of 16 bytes is 4 pixels, so pixel (x, y) has index 4 * y + x. Indices 4 and 7 are
    // the neighbours on the same row and show that the write stayed inside the rectangle.
    EXPECT_EQ(0u, pixels[4]);
    EXPECT_EQ(0x123456u, pixels[5]);
    EXPECT_EQ(0xABCDEFu, pixels[6]);
    EXPECT_EQ(0u, pixels[7]);
    ASSERT_EQ(DD_OK, s2->Unlock(nullptr));

    // Blt and BltFast between seventh-version surfaces, a colour key set through one
    // version and used through another.
    IDirectDrawSurface7* src = Offscreen(4, 2);
    ASSERT_NE(nullptr, src);
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0x00FF00;
    // Green all over, then one blue pixel at (0, 0). Green becomes the key, so the two-pixel copy
    // below has one pixel to draw and one to skip.
    ASSERT_EQ(DD_OK, src->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    fx.dwFillColor = 0x0000FF;
    RECT corner = {0, 0, 1, 1};
    ASSERT_EQ(DD_OK, src->Blt(&corner, nullptr, nullptr, DDBLT_COLORFILL, &fx));
    DDCOLORKEY key = {0x00FF00, 0x00FF00};
    ASSERT_EQ(DD_OK, src->SetColorKey(DDCKEY_SRCBLT, &key));
    RECT two = {0, 0, 2, 1};
    ASSERT_EQ(DD_OK, s7->BltFast(2, 0, src, &two, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT));
    ASSERT_EQ(DD_OK, s2->Lock(nullptr, &lock2, DDLOCK_WAIT, nullptr));
    pixels = static_cast<const std::uint32_t*>(lock2.lpSurface);
    EXPECT_EQ(0x0000FFu, pixels[2]);  // the key colour at (1, 0) left (3, 0) as it was
    EXPECT_EQ(0u, pixels[3]);
    ASSERT_EQ(DD_OK, s2->Unlock(nullptr));
    DDCOLORKEY read = {};
    ASSERT_EQ(DD_OK, src->GetColorKey(DDCKEY_SRCBLT, &read));
    EXPECT_EQ(0x00FF00u, read.dwColorSpaceHighValue);
    // No key flag is given, so the key still set on src has no effect and its green pixels are
    // copied as well; the GetPixel at (1, 0) further down relies on that. Null rectangles mean the
    // whole of both surfaces, which are the same size.
    ASSERT_EQ(DD_OK, s7->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr));

    // GetDDInterface hands back the interface that made the surface: the seventh.
    void* owner = nullptr;
    ASSERT_EQ(DD_OK, s2->GetDDInterface(&owner));
    EXPECT_EQ(static_cast<void*>(dd), owner);
    static_cast<IDirectDraw7*>(owner)->Release();

    DDSCAPS2 caps;
    ASSERT_EQ(DD_OK, s7->GetCaps(&caps));
    // Offscreen asked for DDSCAPS_OFFSCREENPLAIN alone; the platform adds where the surface lives.
    EXPECT_EQ(static_cast<DWORD>(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY), caps.dwCaps);
    EXPECT_EQ(0u, caps.dwCaps2);
    HDC dc = nullptr;
    ASSERT_EQ(DD_OK, s7->GetDC(&dc));
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(dc, 0, 0));  // the source's corner, copied
    EXPECT_EQ(RGB(0, 255, 0), GetPixel(dc, 1, 0));
    ASSERT_EQ(DD_OK, s7->ReleaseDC(dc));
    EXPECT_EQ(DD_OK, s7->IsLost());
    EXPECT_EQ(DD_OK, s7->Restore());

    src->Release();
    // Returns the seven references the queries added, through the interfaces they came from. What
    // remains is the one from creation, released last.
    for (IUnknown* u :
         {static_cast<IUnknown*>(s1), static_cast<IUnknown*>(s2), static_cast<IUnknown*>(s3),
          static_cast<IUnknown*>(s4), static_cast<IUnknown*>(again), id7, id2})
        u->Release();
    EXPECT_EQ(1u, softplatform::RefCount(s7));
    s7->Release();
}

// A full-screen DirectDraw 7 host: an 8-bit mode, a flipping primary, its back buffer
// through DDSCAPS2, a palette, Flip with the seventh version's flags.
TEST_F(DirectDraw7, FlippingPrimary) {
    // DirectDraw wants exclusive full-screen access before a flipping primary is made, so this
    // comes ahead of the mode and the surface. The platform accepts a null window.
    ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(
                         nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT));
    ASSERT_EQ(DD_OK, dd->SetDisplayMode(64, 32, 8, 0, 0));
    DDSURFACEDESC2 desc = Desc2();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    // No width or height is named: a primary takes the display mode's size, 64 by 32 here, which
    // the Lock below confirms.
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface7* primary = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &primary, nullptr));
    DDSCAPS2 caps = {DDSCAPS_BACKBUFFER, 0, 0, {0}};
    IDirectDrawSurface7* back = nullptr;
    ASSERT_EQ(DD_OK, primary->GetAttachedSurface(&caps, &back));
    caps.dwCaps2 = DDSCAPS2_CUBEMAP;
    // Starts as a live pointer so that clearing it can be seen. It holds no reference of its own;
    // back keeps the one that is released at the end.
    IDirectDrawSurface7* none = back;
    EXPECT_EQ(DDERR_NOTFOUND, primary->GetAttachedSurface(&caps, &none));
    EXPECT_EQ(nullptr, none);

    PALETTEENTRY entries[256] = {};
    // The one entry that is not black, so a red pixel read through the device context can come
    // from index 7 alone.
    entries[7] = PALETTEENTRY{255, 0, 0, 0};
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(DD_OK,
              dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr));
    ASSERT_EQ(DD_OK, primary->SetPalette(palette));
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    // On an 8-bit surface the fill colour is a palette index, not an RGB value.
    fx.dwFillColor = 7;
    ASSERT_EQ(DD_OK, back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    // Flip exchanges the memory behind the two surfaces, not the interface pointers: primary now
    // reads what was drawn through back.
    ASSERT_EQ(DD_OK, primary->Flip(nullptr, DDFLIP_WAIT | DDFLIP_NOVSYNC));
    // A refused Flip has to leave the surfaces as they were; the reads below still expect index 7
    // on the primary.
    EXPECT_EQ(DDERR_INVALIDPARAMS, primary->Flip(nullptr, DDFLIP_EVEN));
    DDSURFACEDESC2 shown = Desc2();
    ASSERT_EQ(DD_OK, primary->Lock(nullptr, &shown, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
    EXPECT_EQ(64u, shown.dwWidth);
    // The last pixel, column 63 of row 31, shows that the fill reached the far corner. Rows are
    // stepped by lPitch, which may be larger than the width.
    EXPECT_EQ(7, static_cast<const std::uint8_t*>(shown.lpSurface)[31 * shown.lPitch + 63]);
    ASSERT_EQ(DD_OK, primary->Unlock(nullptr));
    HDC dc = nullptr;
    ASSERT_EQ(DD_OK, primary->GetDC(&dc));
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(dc, 5, 5));
    ASSERT_EQ(DD_OK, primary->ReleaseDC(dc));

    DDSURFACEDESC2 mode = Desc2();
    ASSERT_EQ(DD_OK, dd->GetDisplayMode(&mode));
    EXPECT_EQ(64u, mode.dwWidth);
    EXPECT_EQ(32u, mode.dwHeight);
    EXPECT_EQ(8u, mode.ddpfPixelFormat.dwRGBBitCount);
    EXPECT_EQ(DD_OK, dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr));
    EXPECT_EQ(DD_OK, dd->TestCooperativeLevel());
    EXPECT_EQ(DD_OK, dd->RestoreAllSurfaces());

    palette->Release();
    back->Release();
    primary->Release();
}

// What the platform does not do fails as DirectDraw fails, with no interface handed out.
TEST_F(DirectDraw7, RefusesVideoMemoryOverlaysAnd3D) {
    struct Case {
        const char* what;
        DWORD caps, caps2;
        HRESULT expected;
    };
    // The last row pairs a capability that is accepted by itself with a bit in dwCaps2, so that
    // its failure shows the second word is examined as well.
    const Case cases[] = {
        {"video memory", DDSCAPS_OFFSCREENPLAIN | DDSCAPS_VIDEOMEMORY, 0, DDERR_INVALIDCAPS},
        {"local video memory", DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM, 0, DDERR_INVALIDCAPS},
        {"overlay", DDSCAPS_OVERLAY, 0, DDERR_INVALIDCAPS},
        {"texture", DDSCAPS_TEXTURE, 0, DDERR_INVALIDCAPS},
        {"3-D device", DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE, 0, DDERR_INVALIDCAPS},
        {"z-buffer", DDSCAPS_ZBUFFER, 0, DDERR_INVALIDCAPS},
        {"mipmap", DDSCAPS_TEXTURE | DDSCAPS_MIPMAP | DDSCAPS_COMPLEX, 0, DDERR_INVALIDCAPS},
        {"managed texture", DDSCAPS_TEXTURE, DDSCAPS2_TEXTUREMANAGE, DDERR_INVALIDCAPS},
        {"cube map", DDSCAPS_OFFSCREENPLAIN, DDSCAPS2_CUBEMAP, DDERR_INVALIDCAPS},
    };
    for (const Case& c : cases) {
        DDSURFACEDESC2 desc = Desc2();
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = desc.dwHeight = 8;
        desc.ddsCaps.dwCaps = c.caps;
        desc.ddsCaps.dwCaps2 = c.caps2;
        // Any non-null address will do: it is there to be overwritten with null and is not used as
        // a surface.
        IDirectDrawSurface7* s = reinterpret_cast<IDirectDrawSurface7*>(&desc);
        EXPECT_EQ(c.expected, dd->CreateSurface(&desc, &s, nullptr)) << c.what;
        EXPECT_EQ(nullptr, s) << c.what;
    }
    DDSURFACEDESC2 texture_stage = Desc2();
    // The request lies in dwFlags alone, with no capabilities given, so CreateSurface has to
    // examine the flags as well as ddsCaps.
    texture_stage.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_TEXTURESTAGE;
    texture_stage.dwWidth = texture_stage.dwHeight = 8;
    IDirectDrawSurface7* s = nullptr;
    EXPECT_EQ(DDERR_INVALIDCAPS, dd->CreateSurface(&texture_stage, &s, nullptr));
    // A first-version description is not a second.
    DDSURFACEDESC2 small = Desc2();
    // The memory is a full DDSURFACEDESC2 and the rest of the request is acceptable, so the stated
    // size alone causes the refusal, and with DDERR_INVALIDPARAMS, not DDERR_INVALIDCAPS.
    small.dwSize = sizeof(DDSURFACEDESC);
    small.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    small.dwWidth = small.dwHeight = 8;
    EXPECT_EQ(DDERR_INVALIDPARAMS, dd->CreateSurface(&small, &s, nullptr));
    EXPECT_EQ(nullptr, s);

    // No video memory: none in all and none free.
    DDSCAPS2 caps = {DDSCAPS_VIDEOMEMORY, 0, 0, {0}};
    // Non-zero to begin with, so the zeros below must have been written by the call.
    DWORD total = 1, free = 1;
    ASSERT_EQ(DD_OK, dd->GetAvailableVidMem(&caps, &total, &free));
    EXPECT_EQ(0u, total);
    EXPECT_EQ(0u, free);
    EXPECT_EQ(DDERR_INVALIDPARAMS, dd->GetAvailableVidMem(nullptr, &total, &free));
    // The event form is refused, while the plain blocking wait succeeds in the FlippingPrimary
    // test.
    EXPECT_EQ(DDERR_UNSUPPORTED, dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGINEVENT, nullptr));
    IDirectDrawSurface7* gdi = reinterpret_cast<IDirectDrawSurface7*>(&caps);
    EXPECT_EQ(DDERR_UNSUPPORTED, dd->GetGDISurface(&gdi));
    EXPECT_EQ(nullptr, gdi);

    // These methods exist on any seventh-version surface, so a host can call them on a plain one;
    // they have to fail and not pretend to have worked.
    IDirectDrawSurface7* plain = Offscreen(2, 2);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(DDERR_UNSUPPORTED, plain->SetLOD(1));
    EXPECT_EQ(DDERR_UNSUPPORTED, plain->SetPriority(1));
    EXPECT_EQ(DDERR_UNSUPPORTED, plain->UpdateOverlay(nullptr, plain, nullptr, 0, nullptr));
    plain->Release();
}

TEST_F(DirectDraw7, DeviceIdentifier) {
    DDDEVICEIDENTIFIER2 id;
    // Filled with a non-zero pattern so that the string's terminator and the zero vendor number
    // are known to come from the call and not from cleared memory.
    std::memset(&id, 0xAB, sizeof(id));
    ASSERT_EQ(DD_OK, dd->GetDeviceIdentifier(&id, 0));
    EXPECT_STREQ("Vellix2 software platform", id.szDescription);
    EXPECT_EQ(0u, id.dwVendorId);
    EXPECT_EQ(DDERR_INVALIDPARAMS, dd->GetDeviceIdentifier(nullptr, 0));
}

// The red mask is kept because the bit count cannot separate 5-5-5 from 5-6-5: both are reported
// as 16 bits.
struct Mode {
    DWORD width, height, bits, red;
};

// The context is the vector given to EnumDisplayModes. The values are copied out of the
// description, and DDENUMRET_OK asks for the next mode.
HRESULT CALLBACK CollectMode2(LPDDSURFACEDESC2 desc, LPVOID context) {
    static_cast<std::vector<Mode>*>(context)->push_back(Mode{desc->dwWidth, desc->dwHeight,
                                                             desc->ddpfPixelFormat.dwRGBBitCount,
                                                             desc->ddpfPixelFormat.dwRBitMask});
    return DDENUMRET_OK;
}

// Gathers the same four values from the shorter description, so lists from the two interface
// versions can be compared entry by entry.
HRESULT CALLBACK CollectMode1(LPDDSURFACEDESC desc, LPVOID context) {
    static_cast<std::vector<Mode>*>(context)->push_back(Mode{desc->dwWidth, desc->dwHeight,
                                                             desc->ddpfPixelFormat.dwRGBBitCount,
                                                             desc->ddpfPixelFormat.dwRBitMask});
    return DDENUMRET_OK;
}

// Counts its calls in the int behind the context and stops at once, so a count above 1 would mean
// that DDENUMRET_CANCEL was ignored.
HRESULT CALLBACK FirstModeOnly(LPDDSURFACEDESC2, LPVOID context) {
    ++*static_cast<int*>(context);
    return DDENUMRET_CANCEL;
}

// Every mode reported is one SetDisplayMode takes; the usual ones are among them, at
// every depth; a filter and a cancelling callback are honoured; both versions agree.
TEST_F(DirectDraw7, EnumDisplayModes) {
    std::vector<Mode> modes;
    ASSERT_EQ(DD_OK, dd->EnumDisplayModes(0, nullptr, &modes, CollectMode2));
    ASSERT_FALSE(modes.empty());
    int vga8 = 0, vga555 = 0, vga565 = 0;
    for (const Mode& m : modes) {
        // A comparison adds 0 or 1, so these are counts and not flags: the checks for exactly 1
        // catch a mode listed twice as well as one left out.
        vga8 += m.width == 640 && m.height == 480 && m.bits == 8;
        vga555 += m.width == 640 && m.height == 480 && m.bits == 16 && m.red == 0x7C00;
        vga565 += m.width == 640 && m.height == 480 && m.bits == 16 && m.red == 0xF800;
    }
    EXPECT_EQ(1, vga8);
    EXPECT_EQ(1, vga555);
    EXPECT_EQ(1, vga565);
    for (const Mode& m : modes) {
        // Turns a reported format back into the depth SetDisplayMode expects: 16 bits with red
        // mask 0x7C00 is requested as 15, while 16 bits with 0xF800 stays 16.
        const DWORD bpp = m.bits == 16 && m.red == 0x7C00 ? 15 : m.bits;
        EXPECT_EQ(DD_OK, dd->SetDisplayMode(m.width, m.height, bpp, 0, 0))
            << m.width << "x" << m.height << "x" << bpp;
    }

    // A mode of a size not in the list is reported too once set.
    ASSERT_EQ(DD_OK, dd->SetDisplayMode(123, 45, 16, 0, 0));
    std::vector<Mode> with_current;
    ASSERT_EQ(DD_OK, dd->EnumDisplayModes(0, nullptr, &with_current, CollectMode2));
    int current = 0;
    for (const Mode& m : with_current) current += m.width == 123 && m.height == 45;
    // Five entries, although the size was set at 16 bits alone: a size that is current is listed
    // at other depths too, not just the one in force.
    EXPECT_EQ(5, current);

    DDSURFACEDESC2 filter = Desc2();
    filter.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    filter.dwWidth = 800;
    filter.dwHeight = 600;
    // Desc2 stamps the size of the outer structure only; the pixel format nested in it carries its
    // own.
    filter.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    filter.ddpfPixelFormat.dwRGBBitCount = 32;
    std::vector<Mode> filtered;
    ASSERT_EQ(DD_OK, dd->EnumDisplayModes(0, &filter, &filtered, CollectMode2));
    ASSERT_EQ(1u, filtered.size());
    EXPECT_EQ(800u, filtered[0].width);
    EXPECT_EQ(32u, filtered[0].bits);

    int calls = 0;
    ASSERT_EQ(DD_OK, dd->EnumDisplayModes(0, nullptr, &calls, FirstModeOnly));
    // Cancelling is a normal way to end: the enumeration stops after one call and still returns
    // DD_OK.
    EXPECT_EQ(1, calls);
    EXPECT_EQ(DDERR_INVALIDPARAMS, dd->EnumDisplayModes(0, nullptr, &calls, nullptr));

    IDirectDraw* dd1 = nullptr;
    ASSERT_EQ(S_OK, dd->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&dd1)));
    std::vector<Mode> first;
    ASSERT_EQ(DD_OK, dd1->EnumDisplayModes(0, nullptr, &first, CollectMode1));
    // Compared with with_current and not with modes, because 123 x 45 is still the display mode
    // and adds its entries to this list too. The check is fatal since the loop below indexes both
    // vectors by one counter.
    ASSERT_EQ(with_current.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(with_current[i].width, first[i].width);
        EXPECT_EQ(with_current[i].bits, first[i].bits);
        EXPECT_EQ(with_current[i].red, first[i].red);
    }
    dd1->Release();
}

// Holds copies of the strings, so the entries do not depend on the callback's pointers once it has
// returned.
struct Device {
    bool null_guid;
    std::string description, driver;
    bool null_monitor;
};

// This callback form has no monitor argument, so null_monitor is filled in as true and both forms
// can go through the same checks.
BOOL WINAPI CollectDevice(GUID* guid, LPSTR description, LPSTR driver, LPVOID context) {
    static_cast<std::vector<Device>*>(context)->push_back(
        Device{guid == nullptr, description, driver, true});
    return DDENUMRET_OK;
}

BOOL WINAPI CollectDeviceEx(GUID* guid, LPSTR description, LPSTR driver, LPVOID context,
                            HMONITOR monitor) {
    static_cast<std::vector<Device>*>(context)->push_back(
        Device{guid == nullptr, description, driver, monitor == nullptr});
    return DDENUMRET_OK;
}

TEST(DirectDrawEnumerate, ReportsTheOneSoftwareDevice) {
    std::vector<Device> devices;
    ASSERT_EQ(DD_OK, DirectDrawEnumerate(CollectDevice, &devices));
    // Appends to the vector the first call filled. The flags ask for secondary and non-display
    // devices as well, yet the total is 2, one device from each call.
    ASSERT_EQ(DD_OK, DirectDrawEnumerateEx(CollectDeviceEx, &devices,
                                           DDENUM_ATTACHEDSECONDARYDEVICES |
                                               DDENUM_DETACHEDSECONDARYDEVICES |
                                               DDENUM_NONDISPLAYDEVICES));
    ASSERT_EQ(2u, devices.size());
    for (const Device& d : devices) {
        EXPECT_TRUE(d.null_guid);  // the null GUID: what DirectDrawCreate(Ex) takes
        EXPECT_EQ("Vellix2 software platform", d.description);
        EXPECT_EQ("display", d.driver);
        EXPECT_TRUE(d.null_monitor);
    }
    EXPECT_EQ(DDERR_INVALIDPARAMS, DirectDrawEnumerateA(nullptr, nullptr));
    // 0x80 is a flag value the platform does not accept. The context is null and CollectDeviceEx
    // would write through it, so the refusal has to come before any callback.
    EXPECT_EQ(DDERR_INVALIDPARAMS, DirectDrawEnumerateExA(CollectDeviceEx, nullptr, 0x80));
}

// A first-version host as DirectX 3's samples are written: an 8-bit full-screen mode, a
// flipping primary, off-screen surfaces made without a format and blitted onto the back
// buffer with a source colour key.
TEST(FirstVersionHost, EightBitModeOffscreenSurfacesWithoutAFormat) {
    // This test makes its object with DirectDrawCreate and does without the fixture, so it keeps
    // its own baseline and compares it after the last release.
    const int live = softplatform::LiveObjectCount();
    IDirectDraw* dd = nullptr;
    ASSERT_EQ(DD_OK, DirectDrawCreate(nullptr, &dd, nullptr));
    ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
    ASSERT_EQ(DD_OK, dd->SetDisplayMode(32, 16, 8));
    DDSURFACEDESC desc = Desc1();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface* primary = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &primary, nullptr));
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(DD_OK, primary->GetAttachedSurface(&caps, &back));

    DDSURFACEDESC sprite_desc = Desc1();
    // DDSD_PIXELFORMAT is left out, so the sprite takes the 8-bit indexed format of the mode set
    // above. The mode therefore has to be set before the sprite is made.
    sprite_desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    sprite_desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    sprite_desc.dwWidth = 4;
    sprite_desc.dwHeight = 2;
    IDirectDrawSurface* sprite = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&sprite_desc, &sprite, nullptr));
    // The sprite: index 0 (the key) with a 2 x 1 bar of index 9 at (1, 0).
    DDSURFACEDESC lock = Desc1();
    ASSERT_EQ(DD_OK, sprite->Lock(nullptr, &lock, DDLOCK_WAIT, nullptr));
    EXPECT_EQ(8u, lock.ddpfPixelFormat.dwRGBBitCount);
    EXPECT_TRUE(lock.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8);
    auto* bytes = static_cast<std::uint8_t*>(lock.lpSurface);
    // Columns 1 and 2 of the first row. The other bytes are not written: the test counts on a new
    // surface holding zeros, which is the key index.
    bytes[1] = bytes[2] = 9;
    ASSERT_EQ(DD_OK, sprite->Unlock(nullptr));
    DDCOLORKEY key = {0, 0};
    ASSERT_EQ(DD_OK, sprite->SetColorKey(DDCKEY_SRCBLT, &key));

    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 3;
    ASSERT_EQ(DD_OK, back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    // A null source rectangle takes the whole 4 x 2 sprite, which covers columns 10 to 13 of rows
    // 5 and 6. Its first row is 0, 9, 9, 0, so columns 11 and 12 become 9 while 10 and 13 keep the
    // background 3.
    ASSERT_EQ(DD_OK, back->BltFast(10, 5, sprite, nullptr, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT));
    ASSERT_EQ(DD_OK, primary->Flip(nullptr, DDFLIP_WAIT));
    ASSERT_EQ(DD_OK, primary->Lock(nullptr, &lock, DDLOCK_WAIT, nullptr));
    bytes = static_cast<std::uint8_t*>(lock.lpSurface);
    const std::uint8_t expected_row5[] = {3, 9, 9, 3, 3};  // columns 10 to 14
    for (int x = 0; x < 5; ++x) EXPECT_EQ(expected_row5[x], bytes[5 * lock.lPitch + 10 + x]) << x;
    // Row 6 lies under the sprite's second row, which is key colour throughout, so the background
    // shows even in a column where the bar was drawn one row higher.
    EXPECT_EQ(3, bytes[6 * lock.lPitch + 11]);
    ASSERT_EQ(DD_OK, primary->Unlock(nullptr));

    sprite->Release();
    back->Release();
    primary->Release();
    dd->Release();
    EXPECT_EQ(live, softplatform::LiveObjectCount());
}

}  // namespace
