// The display as a DirectDraw host sees it on the software platform: the first-version
// interfaces, display modes, the primary surface with its back buffers and Flip, and the
// presenter that shows the primary. These hold for the platform's memory display only
// (a real display's modes and flipping depend on its hardware).
#include <gtest/gtest.h>
#include <softplatform/hooks.h>
#include <softplatform/present.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <ddraw.h>

namespace {

// Zeroes the whole structure so that unset fields and flags ask for nothing. dwSize must be filled
// in: the mode test shows GetDisplayMode refusing a descriptor whose dwSize is 0.
DDSURFACEDESC EmptyDesc() {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    return desc;
}

// Names no size or format, since a primary takes both from the display mode. With back buffers it
// sets the count flag, FLIP and COMPLEX together, because RefusedRequests shows that leaving one
// of them out is refused.
DDSURFACEDESC PrimaryDesc(DWORD back_buffers) {
    DDSURFACEDESC desc = EmptyDesc();
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (back_buffers) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = back_buffers;
        desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    }
    return desc;
}

// A first-version DirectDraw object, released at the end; checks that nothing the test
// made outlives it.
class Display : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the DirectDraw object is made, so that TearDown can compare once that
        // object is gone too.
        m_live = softplatform::LiveObjectCount();
        ASSERT_EQ(DD_OK, DirectDrawCreate(nullptr, &dd, nullptr));
    }
    void TearDown() override {
        // dd is still null if DirectDrawCreate failed, as TearDown runs even after a fatal failure
        // in SetUp.
        if (dd) dd->Release();
        // A surface, palette or interface reference that a test forgets to release shows up here.
        // A test that an ASSERT ends early skips its releases, so this check may then fail as
        // well.
        EXPECT_EQ(m_live, softplatform::LiveObjectCount());
        EXPECT_EQ(0, softplatform::LockedSurfaceCount());
    }

    // A primary with `back_buffers` back buffers in full-screen exclusive mode.
    IDirectDrawSurface* Primary(DWORD back_buffers) {
        // These are EXPECTs because a gtest ASSERT needs a function returning void. A failure
        // therefore does not stop the test, and callers check the result for null. Any
        // SetDisplayMode must come before this call, as the mode is fixed while a primary exists.
        EXPECT_EQ(DD_OK, dd->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
        DDSURFACEDESC desc = PrimaryDesc(back_buffers);
        IDirectDrawSurface* primary = nullptr;
        EXPECT_EQ(DD_OK, dd->CreateSurface(&desc, &primary, nullptr));
        return primary;
    }

    IDirectDraw* dd = nullptr;

private:
    int m_live = 0;
};

// Writes `value` as the first byte of a surface; reads it back.
void Mark(IDirectDrawSurface* s, std::uint8_t value) {
    DDSURFACEDESC desc = EmptyDesc();
    // A failed ASSERT leaves only Mark; the calling test goes on.
    ASSERT_EQ(DD_OK, s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr));
    *static_cast<std::uint8_t*>(desc.lpSurface) = value;
    // On a primary with a presenter this unlock also shows the frame, and the presenter test
    // counts on that.
    ASSERT_EQ(DD_OK, s->Unlock(desc.lpSurface));
}
int MarkOf(IDirectDrawSurface* s) {
    DDSURFACEDESC desc = EmptyDesc();
    // -1 lies outside the 0 to 255 of a byte, so a failed lock cannot pass for an expected mark.
    if (s->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return -1;
    const int value = *static_cast<std::uint8_t*>(desc.lpSurface);
    s->Unlock(desc.lpSurface);
    return value;
}

TEST_F(Display, FirstVersionInterfacesAreTheSecondVersionsObjects) {
    IDirectDraw2* dd2 = nullptr;
    ASSERT_EQ(S_OK, dd->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd2)));
    IDirectDraw* back = nullptr;
    ASSERT_EQ(S_OK, dd2->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&back)));
    // Going to the second version and back gives the very same pointer, so both are interfaces of
    // one object. Each QueryInterface added a reference that has to be released.
    EXPECT_EQ(dd, back);
    back->Release();

    DDSURFACEDESC desc = EmptyDesc();
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = 4;
    desc.dwHeight = 2;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    IDirectDrawSurface* s1 = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &s1, nullptr));
    IDirectDrawSurface2* s2 = nullptr;
    ASSERT_EQ(S_OK, s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2)));
    // One surface: a lock through either version holds it for both.
    DDSURFACEDESC locked = EmptyDesc();
    ASSERT_EQ(DD_OK, s1->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr));
    DDSURFACEDESC again = EmptyDesc();
    // The lock is refused at once in spite of DDLOCK_WAIT. Waiting here would hang the test, as
    // the same thread holds the lock.
    EXPECT_EQ(DDERR_SURFACEBUSY, s2->Lock(nullptr, &again, DDLOCK_WAIT, nullptr));
    EXPECT_TRUE(softplatform::IsLocked(s2));
    // The lock was taken through s1 and is ended through s2, with the pointer that the first lock
    // gave.
    EXPECT_EQ(DD_OK, s2->Unlock(locked.lpSurface));

    // First-version blits take first-version surfaces.
    IDirectDrawSurface* copy = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &copy, nullptr));
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0x123456;
    ASSERT_EQ(DD_OK, s1->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx));
    ASSERT_EQ(DD_OK, copy->BltFast(0, 0, s1, nullptr, DDBLTFAST_WAIT));
    DDSURFACEDESC read = EmptyDesc();
    ASSERT_EQ(DD_OK, copy->Lock(nullptr, &read, DDLOCK_WAIT, nullptr));
    // The descriptor gave no pixel format and no mode was set, so the surface follows the default
    // display, which is 32-bit. That is why the first pixel can be read as one 32-bit value.
    EXPECT_EQ(0x123456u, *static_cast<std::uint32_t*>(read.lpSurface));
    copy->Unlock(read.lpSurface);
    copy->Release();
    s2->Release();
    s1->Release();
    dd2->Release();
}

// bpp is the depth asked for and bit_count the one reported. They differ for 15, which is stored
// in 16 bits with 5-5-5 masks.
struct ModeCase {
    DWORD bpp;
    DWORD bit_count, red, green, blue, flags;
    // Rows are rounded up to a multiple of four bytes: ten 8-bit pixels take 10 bytes and get 12,
    // ten 24-bit pixels take 30 and get 32. The other depths give 20 or 40, which need no
    // rounding.
    LONG pitch;  // for a width of 10
};

TEST_F(Display, DisplayModesAndThePrimarySurfaceOfEach) {
    const ModeCase cases[] = {
        {8, 8, 0, 0, 0, DDPF_RGB | DDPF_PALETTEINDEXED8, 12},
        {15, 16, 0x7C00, 0x03E0, 0x001F, DDPF_RGB, 20},
        {16, 16, 0xF800, 0x07E0, 0x001F, DDPF_RGB, 20},
        {24, 24, 0xFF0000, 0x00FF00, 0x0000FF, DDPF_RGB, 32},
        {32, 32, 0xFF0000, 0x00FF00, 0x0000FF, DDPF_RGB, 40},
    };
    // Some cooperative level must be set before a primary can be created; the normal one is enough
    // for a primary without back buffers.
    ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL));
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.bpp);
        ASSERT_EQ(DD_OK, dd->SetDisplayMode(10, 3, c.bpp));
        DDSURFACEDESC mode = EmptyDesc();
        ASSERT_EQ(DD_OK, dd->GetDisplayMode(&mode));
        EXPECT_EQ(10u, mode.dwWidth);
        EXPECT_EQ(3u, mode.dwHeight);
        EXPECT_EQ(c.pitch, mode.lPitch);
        EXPECT_EQ(c.bit_count, mode.ddpfPixelFormat.dwRGBBitCount);
        EXPECT_EQ(c.flags, mode.ddpfPixelFormat.dwFlags);
        EXPECT_EQ(c.red, mode.ddpfPixelFormat.dwRBitMask);
        EXPECT_EQ(c.green, mode.ddpfPixelFormat.dwGBitMask);
        EXPECT_EQ(c.blue, mode.ddpfPixelFormat.dwBBitMask);

        DDSURFACEDESC desc = PrimaryDesc(0);
        IDirectDrawSurface* primary = nullptr;
        ASSERT_EQ(DD_OK, dd->CreateSurface(&desc, &primary, nullptr));
        DDSURFACEDESC got = EmptyDesc();
        ASSERT_EQ(DD_OK, primary->GetSurfaceDesc(&got));
        EXPECT_EQ(10u, got.dwWidth);
        EXPECT_EQ(3u, got.dwHeight);
        EXPECT_EQ(c.pitch, got.lPitch);
        // Compares every byte of the two formats, including fields the mode does not use. This
        // works because both descriptors were zeroed before they were filled.
        EXPECT_EQ(0,
                  std::memcmp(&mode.ddpfPixelFormat, &got.ddpfPixelFormat, sizeof(DDPIXELFORMAT)));
        EXPECT_TRUE(got.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE);
        // The mode cannot change under the primary.
        EXPECT_EQ(DDERR_PRIMARYSURFACEALREADYEXISTS, dd->SetDisplayMode(20, 3, 32));
        // Without this release the next round's SetDisplayMode would be refused, as the line above
        // shows.
        primary->Release();
    }

    IDirectDraw2* dd2 = nullptr;
    ASSERT_EQ(S_OK, dd->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd2)));
    // The second version adds a refresh rate and flags. A rate of 75 is accepted, while a nonzero
    // flags value is refused.
    EXPECT_EQ(DD_OK, dd2->SetDisplayMode(800, 600, 16, 75, 0));
    EXPECT_EQ(DDERR_INVALIDPARAMS, dd2->SetDisplayMode(800, 600, 16, 0, 1));
    for (DWORD bpp : {0u, 1u, 4u, 12u, 31u, 64u})
        EXPECT_EQ(DDERR_INVALIDMODE, dd->SetDisplayMode(800, 600, bpp)) << bpp;
    EXPECT_EQ(DDERR_INVALIDMODE, dd->SetDisplayMode(0, 600, 32));
    EXPECT_EQ(DDERR_INVALIDMODE, dd->SetDisplayMode(800, 70000, 32));
    DDSURFACEDESC mode = EmptyDesc();
    // None of the refused calls above changed the mode: it is still the 800 x 600, 16-bit one,
    // with its 5-6-5 red mask.
    ASSERT_EQ(DD_OK, dd2->GetDisplayMode(&mode));
    EXPECT_EQ(800u, mode.dwWidth);
    EXPECT_EQ(0xF800u, mode.ddpfPixelFormat.dwRBitMask);
    // Goes back to the 640 x 480, 32-bit mode, not to the mode set before the last one.
    EXPECT_EQ(DD_OK, dd->RestoreDisplayMode());
    ASSERT_EQ(DD_OK, dd->GetDisplayMode(&mode));
    EXPECT_EQ(640u, mode.dwWidth);
    EXPECT_EQ(480u, mode.dwHeight);
    EXPECT_EQ(32u, mode.ddpfPixelFormat.dwRGBBitCount);
    mode.dwSize = 0;
    EXPECT_EQ(DDERR_INVALIDPARAMS, dd->GetDisplayMode(&mode));
    EXPECT_EQ(DDERR_INVALIDPARAMS, dd->GetDisplayMode(nullptr));
    dd2->Release();
}

TEST_F(Display, RefusedRequests) {
    // What remains valid is DDSCL_NORMAL alone, or DDSCL_EXCLUSIVE together with DDSCL_FULLSCREEN.
    // The refusals must also leave the level unset, since the next CreateSurface expects
    // DDERR_NOCOOPERATIVELEVELSET.
    const DWORD bad_levels[] = {0, DDSCL_EXCLUSIVE, DDSCL_FULLSCREEN,
                                DDSCL_NORMAL | DDSCL_EXCLUSIVE, DDSCL_NORMAL | DDSCL_FULLSCREEN};
    for (DWORD flags : bad_levels)
        EXPECT_EQ(DDERR_INVALIDPARAMS, dd->SetCooperativeLevel(nullptr, flags)) << flags;

    // Only its address is used, as a non-null pointer that is never followed. Finding null
    // afterwards proves that the failed call cleared the output itself.
    int sentinel = 0;
    IDirectDrawSurface* s = reinterpret_cast<IDirectDrawSurface*>(&sentinel);
    DDSURFACEDESC primary = PrimaryDesc(0);
    EXPECT_EQ(DDERR_NOCOOPERATIVELEVELSET, dd->CreateSurface(&primary, &s, nullptr));
    EXPECT_EQ(nullptr, s);

    ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL));
    // Each case is a plain primary request with add_flags and caps added by OR, so a row lists
    // only what makes it wrong.
    struct Case {
        const char* what;
        DWORD add_flags, caps, count;
        HRESULT expected;
    };
    // The last row is the same request as PrimaryDesc(1), which succeeds in exclusive mode; here
    // only the normal level makes it fail.
    const Case cases[] = {
        {"a size of its own", DDSD_WIDTH | DDSD_HEIGHT, 0, 0, DDERR_INVALIDPARAMS},
        {"a format of its own", DDSD_PIXELFORMAT, 0, 0, DDERR_INVALIDPARAMS},
        {"flip without complex", DDSD_BACKBUFFERCOUNT, DDSCAPS_FLIP, 1, DDERR_INVALIDCAPS},
        {"complex without flip", DDSD_BACKBUFFERCOUNT, DDSCAPS_COMPLEX, 1, DDERR_INVALIDCAPS},
        {"flipping without a count", 0, DDSCAPS_FLIP | DDSCAPS_COMPLEX, 0, DDERR_INVALIDPARAMS},
        {"no back buffer", DDSD_BACKBUFFERCOUNT, DDSCAPS_FLIP | DDSCAPS_COMPLEX, 0,
         DDERR_INVALIDPARAMS},
        {"a count without flipping", DDSD_BACKBUFFERCOUNT, 0, 1, DDERR_INVALIDPARAMS},
        {"video memory", 0, DDSCAPS_VIDEOMEMORY, 0, DDERR_INVALIDCAPS},
        {"flipping in normal mode", DDSD_BACKBUFFERCOUNT, DDSCAPS_FLIP | DDSCAPS_COMPLEX, 1,
         DDERR_NOEXCLUSIVEMODE},
    };
    for (const Case& c : cases) {
        DDSURFACEDESC desc = PrimaryDesc(0);
        desc.dwFlags |= c.add_flags;
        // Size, count and format size are filled in for every case, but only the bits in dwFlags
        // declare them as given.
        desc.dwWidth = desc.dwHeight = 8;
        desc.ddsCaps.dwCaps |= c.caps;
        desc.dwBackBufferCount = c.count;
        desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        // Set again each round, because the previous refusal left it null.
        s = reinterpret_cast<IDirectDrawSurface*>(&sentinel);
        EXPECT_EQ(c.expected, dd->CreateSurface(&desc, &s, nullptr)) << c.what;
        EXPECT_EQ(nullptr, s) << c.what;
    }
    // An off-screen surface cannot flip.
    DDSURFACEDESC offscreen = EmptyDesc();
    offscreen.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    offscreen.dwWidth = offscreen.dwHeight = 8;
    offscreen.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_FLIP;
    EXPECT_EQ(DDERR_INVALIDCAPS, dd->CreateSurface(&offscreen, &s, nullptr));

    // One primary per DirectDraw object; a plain primary does not flip.
    IDirectDrawSurface* first = nullptr;
    ASSERT_EQ(DD_OK, dd->CreateSurface(&primary, &first, nullptr));
    EXPECT_EQ(DDERR_PRIMARYSURFACEALREADYEXISTS, dd->CreateSurface(&primary, &s, nullptr));
    EXPECT_EQ(DDERR_NOTFLIPPABLE, first->Flip(nullptr, DDFLIP_WAIT));
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    EXPECT_EQ(DDERR_NOTFOUND, first->GetAttachedSurface(&caps, &s));
    EXPECT_EQ(nullptr, s);
    first->Release();
}

TEST_F(Display, FlipRotatesTheChainsContents) {
    ASSERT_EQ(DD_OK, dd->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
    ASSERT_EQ(DD_OK, dd->SetDisplayMode(16, 8, 16));
    IDirectDrawSurface* front = Primary(2);
    ASSERT_NE(nullptr, front);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back1 = nullptr;
    IDirectDrawSurface* back2 = nullptr;
    IDirectDrawSurface* none = nullptr;
    // Each surface hands out the next one in the chain, with a reference the test must release.
    // The chain ends at back2 and does not lead round to the front.
    ASSERT_EQ(DD_OK, front->GetAttachedSurface(&caps, &back1));
    ASSERT_EQ(DD_OK, back1->GetAttachedSurface(&caps, &back2));
    EXPECT_EQ(DDERR_NOTFOUND, back2->GetAttachedSurface(&caps, &none));
    DDSCAPS other{DDSCAPS_OFFSCREENPLAIN};
    EXPECT_EQ(DDERR_NOTFOUND, front->GetAttachedSurface(&other, &none));

    DDSCAPS got{};
    ASSERT_EQ(DD_OK, front->GetCaps(&got));
    // The mask on the right also holds DDSCAPS_BACKBUFFER, which the expected value lacks, so a
    // front surface that claimed to be a back buffer would fail.
    EXPECT_EQ(static_cast<DWORD>(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_FLIP |
                                 DDSCAPS_COMPLEX),
              got.dwCaps & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_FLIP |
                            DDSCAPS_COMPLEX | DDSCAPS_BACKBUFFER));
    ASSERT_EQ(DD_OK, back1->GetCaps(&got));
    EXPECT_TRUE(got.dwCaps & DDSCAPS_BACKBUFFER);
    EXPECT_FALSE(got.dwCaps & DDSCAPS_PRIMARYSURFACE);
    DDSURFACEDESC desc = EmptyDesc();
    ASSERT_EQ(DD_OK, front->GetSurfaceDesc(&desc));
    EXPECT_TRUE(desc.dwFlags & DDSD_BACKBUFFERCOUNT);
    EXPECT_EQ(2u, desc.dwBackBufferCount);

    // The pointers keep their places and the contents move one step forward, the front's going to
    // the end. Front, back1 and back2 hold 1, 2, 3, then 2, 3, 1 after one flip and 3, 1, 2 after
    // the second.
    Mark(front, 1);
    Mark(back1, 2);
    Mark(back2, 3);
    ASSERT_EQ(DD_OK, front->Flip(nullptr, DDFLIP_WAIT));
    EXPECT_EQ(2, MarkOf(front));
    EXPECT_EQ(3, MarkOf(back1));
    EXPECT_EQ(1, MarkOf(back2));
    // Naming back1, the surface next in line, does the same as passing null.
    ASSERT_EQ(DD_OK, front->Flip(back1, DDFLIP_WAIT));
    EXPECT_EQ(3, MarkOf(front));
    EXPECT_EQ(1, MarkOf(back1));
    EXPECT_EQ(2, MarkOf(back2));

    // Refused: a busy chain, a flip of a back buffer, an unknown target or flag.
    DDSURFACEDESC locked = EmptyDesc();
    // Locking the last buffer is enough to block the flip, as the contents of the whole chain
    // move. The front still holding 3 shows that the refused flip moved nothing.
    ASSERT_EQ(DD_OK, back2->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr));
    EXPECT_EQ(DDERR_SURFACEBUSY, front->Flip(nullptr, DDFLIP_WAIT));
    back2->Unlock(locked.lpSurface);
    EXPECT_EQ(3, MarkOf(front));
    EXPECT_EQ(DDERR_NOTFLIPPABLE, back1->Flip(nullptr, DDFLIP_WAIT));
    // back2 belongs to the chain but is not next in line, so it is refused as a target.
    EXPECT_EQ(DDERR_INVALIDPARAMS, front->Flip(back2, DDFLIP_WAIT));
    EXPECT_EQ(DDERR_INVALIDPARAMS, front->Flip(nullptr, 0x2));

    // A back buffer a host still holds outlives the primary on its own.
    back2->Release();
    front->Release();
    // back1 keeps the 1 it got from the second flip, but its link to back2 went with the primary.
    EXPECT_EQ(1, MarkOf(back1));
    EXPECT_EQ(DDERR_NOTFOUND, back1->GetAttachedSurface(&caps, &none));
    back1->Release();
}

// Records what a presenter was shown.
struct Shown {
    // Each call adds one entry to both vectors, so index 0 is the first frame shown.
    // lock_during_call keeps only the latest call's result.
    int calls = 0;
    std::vector<std::uint8_t> first_bytes;
    // Holds the red of palette entry 1, not of entry 0.
    std::vector<int> first_colour_red;  // -1 for an RGB frame
    HRESULT lock_during_call = DD_OK;
    // Must be set before the presenter is installed, because Record locks through it without a
    // null check.
    IDirectDrawSurface* primary = nullptr;
    HRESULT result = DD_OK;
};

HRESULT Record(void* context, const DDSURFACEDESC& frame, const PALETTEENTRY* palette) {
    auto* shown = static_cast<Shown*>(context);
    ++shown->calls;
    shown->first_bytes.push_back(*static_cast<const std::uint8_t*>(frame.lpSurface));
    shown->first_colour_red.push_back(palette ? palette[1].peRed : -1);
    DDSURFACEDESC desc = EmptyDesc();
    // Tries to lock the primary while it is being shown; the test expects DDERR_SURFACEBUSY. If
    // the lock did succeed, it is given back so that it does not upset the later checks.
    shown->lock_during_call = shown->primary->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    if (shown->lock_during_call == DD_OK) shown->primary->Unlock(desc.lpSurface);
    return shown->result;
}

TEST_F(Display, ThePresenterShowsEveryFlipAndUnlockOfThePrimary) {
    // An 8-bit mode, so that frames can come with a palette. It is set before the primary exists,
    // and needs no cooperative level.
    ASSERT_EQ(DD_OK, dd->SetDisplayMode(8, 4, 8));
    IDirectDrawSurface* front = Primary(1);
    ASSERT_NE(nullptr, front);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(DD_OK, front->GetAttachedSurface(&caps, &back));
    EXPECT_EQ(DDERR_INVALIDPARAMS, softplatform::SetPresenter(back, Record, nullptr));
    EXPECT_EQ(DDERR_INVALIDPARAMS, softplatform::SetPresenter(nullptr, Record, nullptr));

    // The platform is given the address of this local, so the presenter has to be removed before
    // the test returns.
    Shown shown;
    shown.primary = front;
    ASSERT_EQ(DD_OK, softplatform::SetPresenter(front, Record, &shown));
    Mark(back, 7);  // a back buffer is not shown
    EXPECT_EQ(0, shown.calls);
    Mark(front, 5);
    ASSERT_EQ(1, shown.calls);
    EXPECT_EQ(5, shown.first_bytes[0]);
    EXPECT_EQ(DDERR_SURFACEBUSY, shown.lock_during_call);

    PALETTEENTRY entries[256] = {};
    entries[1].peRed = 200;
    IDirectDrawPalette* palette = nullptr;
    ASSERT_EQ(DD_OK, dd->CreatePalette(DDPCAPS_8BIT, entries, &palette, nullptr));
    ASSERT_EQ(DD_OK, front->SetPalette(palette));
    // The surface holds its own reference, so the palette still reaches the presenter at the flip
    // below.
    palette->Release();
    ASSERT_EQ(DD_OK, front->Flip(nullptr, DDFLIP_WAIT));
    // Two calls in all, one for the unlock and one for this flip: SetPalette shows nothing by
    // itself. The flip brought the back buffer's 7 to the front and sent the 5 to the back.
    ASSERT_EQ(2, shown.calls);
    EXPECT_EQ(7, shown.first_bytes[1]);
    EXPECT_EQ(200, shown.first_colour_red[1]);

    // The presenter's failure is the flip's; nothing stays locked.
    shown.result = DDERR_SURFACELOST;
    EXPECT_EQ(DDERR_SURFACELOST, front->Flip(nullptr, DDFLIP_WAIT));
    EXPECT_EQ(0, softplatform::LockedSurfaceCount());
    // Before the failed flip the front held 7 and the back 5. Finding 7 in the back shows that the
    // contents had moved although the call returned an error.
    EXPECT_EQ(7, MarkOf(back));  // the flip itself was done
    // A null function removes the presenter, so nothing can reach `shown` after it goes out of
    // scope.
    ASSERT_EQ(DD_OK, softplatform::SetPresenter(front, nullptr, nullptr));
    back->Release();
    front->Release();
}

}  // namespace
