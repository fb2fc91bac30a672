/* A host program written in C: calls every function of the C interface through the
 * shared library and checks the pixels, numbers and reference counts against values
 * written out here. Exits with 0 when every check holds. */
#include <vellix2/vellix2_c.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

/* Number of failed checks in the whole run. The macros only add to it and carry on, so one run can
   report several failures; main turns a nonzero count into exit status 1. */
static int g_failures = 0;

/* The do/while (0) wrapper makes the macro a single statement, so it also works as the body of an
   unbraced if or for. A failure does not leave the calling function, which is why tests follow a
   pointer check with their own return. */
#define CHECK(cond)                                                            \
    do {                                                                       \
        if (!(cond)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++g_failures;                                                      \
        }                                                                      \
    } while (0)
/* Both arguments are copied to locals first, so a call such as Get locks the surface once even
   though its value is compared and then printed. An argument must not itself use the names a_ or
   b_. */
#define CHECK_EQ_HEX(a, b)                                                                      \
    do {                                                                                        \
        unsigned long a_ = (unsigned long)(a), b_ = (unsigned long)(b);                         \
        if (a_ != b_) {                                                                         \
            fprintf(stderr, "%s:%d: %s is 0x%lx, expected 0x%lx\n", __FILE__, __LINE__, #a, a_, \
                    b_);                                                                        \
            ++g_failures;                                                                       \
        }                                                                                       \
    } while (0)
/* The rectangle argument is evaluated up to four times, so pass a plain variable. A failure prints
   the whole condition and does not tell which side differed. */
#define CHECK_RECT(r, l, t, rr, b) \
    CHECK((r).left == (l) && (r).top == (t) && (r).right == (rr) && (r).bottom == (b))
/* Absolute tolerance for results that pass through sine, cosine or a division and so are not exact
   in binary. Values built from small integers and halves are compared with == instead. */
#define CHECK_NEAR(a, b) CHECK(fabs((double)(a) - (double)(b)) < 1e-6)

/* Set by main before the first test and released after the last; NewSurface cannot work without
   it. */
static IDirectDraw2* g_dd;

/* Creates an off-screen surface in system memory with an explicit pixel format, so the expected
   pixel values do not depend on the display mode. Returns NULL on failure; otherwise the caller
   owns one reference and must release it. */
static IDirectDrawSurface2* NewSurface(int w, int h, DWORD bits, DWORD r, DWORD g, DWORD b) {
    DDSURFACEDESC desc;
    IDirectDrawSurface* s1 = NULL;
    IDirectDrawSurface2* s2 = NULL;
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    /* DirectDraw reads only the members named in dwFlags, so each field filled in below needs its
       flag here. */
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = (DWORD)w;
    desc.dwHeight = (DWORD)h;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    /* Eight bits with a zero red mask, as New8 passes, selects the palette-indexed format. The 16-
       and 32-bit callers pass real masks and get DDPF_RGB. */
    desc.ddpfPixelFormat.dwFlags = bits == 8 && r == 0 ? DDPF_PALETTEINDEXED8 : DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = bits;
    desc.ddpfPixelFormat.dwRBitMask = r;
    desc.ddpfPixelFormat.dwGBitMask = g;
    desc.ddpfPixelFormat.dwBBitMask = b;
    if (IDirectDraw2_CreateSurface(g_dd, &desc, &s1, NULL) < 0 || !s1) return NULL;
    /* QueryInterface adds a reference of its own, so releasing s1 afterwards leaves the object
       alive with just the one held through s2. If the query fails, s2 is NULL and so is the
       result. */
    IDirectDrawSurface_QueryInterface(s1, &IID_IDirectDrawSurface2, (void**)&s2);
    IDirectDrawSurface_Release(s1);
    return s2;
}

/* These masks put red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so an expected pixel
   can be written as 0xRRGGBB. */
static IDirectDrawSurface2* New32(int w, int h) {
    return NewSurface(w, h, 32, 0xFF0000, 0xFF00, 0xFF);
}

/* An 8-bit plane (alpha plane, bump map): one byte per pixel, no palette needed. */
static IDirectDrawSurface2* New8(int w, int h) {
    return NewSurface(w, h, 8, 0, 0, 0);
}

/* COM has no call that only reads the count. Release returns the count after its decrement, so
   pairing it with AddRef yields the current value and changes nothing. Callers compare it with an
   earlier reading, not with a fixed number. */
static ULONG RefCount(IDirectDrawSurface2* s) {
    IDirectDrawSurface2_AddRef(s);
    return IDirectDrawSurface2_Release(s);
}

/* Reads (value 0) or writes one pixel of 1 or 4 bytes. */
static DWORD Pixel(IDirectDrawSurface2* s, int x, int y, int write, DWORD value) {
    DDSURFACEDESC d;
    /* Returned when the lock fails, so a comparison through Get then fails visibly, because no
       test expects this value. */
    DWORD result = 0xDEADBEEF;
    unsigned char* row;
    memset(&d, 0, sizeof d);
    d.dwSize = sizeof d;
    if (IDirectDrawSurface2_Lock(s, NULL, &d, DDLOCK_WAIT, NULL) < 0) return result;
    /* Rows are lPitch bytes apart, which can be more than width times pixel size, so the row
       address must come from the pitch. */
    row = (unsigned char*)d.lpSurface + (long)y * d.lPitch;
    if (d.ddpfPixelFormat.dwRGBBitCount == 8) {
        if (write) row[x] = (unsigned char)value;
        result = row[x];
    } else {
        /* Every depth other than 8 is handled as 4 bytes per pixel. A 16-bit surface must not be
           passed in: x would step too far and a write would cover two pixels. */
        DWORD* p = (DWORD*)(void*)row + x;
        if (write) *p = value;
        result = *p;
    }
    /* The surface must be unlocked before the next blit or GetDC, which fail while a lock is held. */
    IDirectDrawSurface2_Unlock(s, d.lpSurface);
    return result;
}
static DWORD Get(IDirectDrawSurface2* s, int x, int y) {
    return Pixel(s, x, y, 0, 0);
}
/* Locks and unlocks once per pixel, which is acceptable only because the test surfaces are a few
   pixels wide. The area w by h must lie inside the surface, as Pixel does no bounds check. */
static void Fill(IDirectDrawSurface2* s, int w, int h, DWORD value) {
    int x, y;
    for (y = 0; y < h; ++y)
        for (x = 0; x < w; ++x) Pixel(s, x, y, 1, value);
}

static void TestSurfaceWrapperCore(void) {
    IDirectDrawSurface2* s = New32(8, 4);
    IDirectDraw2* owner = NULL;
    vx_surface_wrapper w;
    DDSURFACEDESC d;
    ULONG before;
    CHECK(s != NULL);
    if (!s) return;
    /* Baseline for the reference checks below: init must add exactly one, and release or destroy
       must return to this number. */
    before = RefCount(s);
    vx_surface_wrapper_init(&w, s);
    CHECK(RefCount(s) == before + 1);
    CHECK(vx_surface_wrapper_get_surface(&w) == s);
    CHECK(vx_surface_wrapper_get_width(&w) == 8);
    CHECK(vx_surface_wrapper_get_height(&w) == 4);
    CHECK(vx_surface_wrapper_get_rgb_bit_count(&w) == 32);
    CHECK(vx_surface_wrapper_get_bytes_per_pixel(&w) == 4);
    CHECK_EQ_HEX(vx_surface_wrapper_get_r_bit_mask(&w), 0xFF0000);
    CHECK_EQ_HEX(vx_surface_wrapper_get_g_bit_mask(&w), 0xFF00);
    CHECK_EQ_HEX(vx_surface_wrapper_get_b_bit_mask(&w), 0xFF);

    memset(&d, 0, sizeof d);
    d.dwSize = sizeof d;
    CHECK(vx_surface_wrapper_lock(&w, NULL, &d, DDLOCK_WAIT, NULL) == DD_OK);
    CHECK(d.lpSurface != NULL);
    /* Element 1 of the first row is pixel (1, 0), so no pitch is needed. Reading it back through
       the surface itself shows that the wrapper's lock exposes the same memory. */
    if (d.lpSurface) ((DWORD*)d.lpSurface)[1] = 0x00123456;
    CHECK(vx_surface_wrapper_unlock(&w, d.lpSurface) == DD_OK);
    CHECK_EQ_HEX(Get(s, 1, 0), 0x123456);

    CHECK(vx_surface_wrapper_get_direct_draw(&w, &owner) == S_OK);
    CHECK(owner != NULL);
    /* get_direct_draw hands out a reference that the caller has to give back. */
    if (owner) IDirectDraw2_Release(owner);
    CHECK(vx_surface_wrapper_get_direct_draw(&w, NULL) == E_INVALIDARG);

    /* Release drops the reference once; the cached description stays. */
    vx_surface_wrapper_release(&w);
    CHECK(RefCount(s) == before);
    /* A second release must change nothing. If it dropped another reference, it would take the one
       this test still holds. */
    vx_surface_wrapper_release(&w);
    CHECK(RefCount(s) == before);
    CHECK(vx_surface_wrapper_get_surface(&w) == NULL);
    /* Locking needs the live surface and now fails, while the width is still answered from the
       cached description. */
    CHECK(vx_surface_wrapper_lock(&w, NULL, &d, DDLOCK_WAIT, NULL) == E_FAIL);
    CHECK(vx_surface_wrapper_unlock(&w, NULL) == E_FAIL);
    CHECK(vx_surface_wrapper_get_width(&w) == 8);
    /* Destroy after an explicit release must not release again. */
    vx_surface_wrapper_destroy(&w);
    CHECK(RefCount(s) == before);

    /* init then destroy: the reference comes back. */
    vx_surface_wrapper_init(&w, s);
    vx_surface_wrapper_destroy(&w);
    CHECK(RefCount(s) == before);

    /* A null surface: every operation fails cleanly. */
    vx_surface_wrapper_init(&w, NULL);
    /* With no surface there is no description to cache, so the width is 0 rather than a leftover
       from the struct's earlier use. */
    CHECK(vx_surface_wrapper_get_width(&w) == 0);
    CHECK(vx_surface_wrapper_fill_surface(&w, 0, NULL) == E_FAIL);
    vx_surface_wrapper_destroy(&w);
    IDirectDrawSurface2_Release(s);
}

static void TestColoursAndBlits(void) {
    IDirectDrawSurface2* dst = New32(8, 4);
    IDirectDrawSurface2* src = New32(4, 4);
    IDirectDrawSurface2* s565 = NewSurface(2, 2, 16, 0xF800, 0x07E0, 0x001F);
    vx_surface_wrapper w, w565;
    DDCOLORKEY key;
    RECT r, out, srect;
    DDBLTFX fx;
    CHECK(dst && src && s565);
    if (!dst || !src || !s565) return;
    vx_surface_wrapper_init(&w, dst);
    vx_surface_wrapper_init(&w565, s565);

    /* RGB() builds a COLORREF with red in the low byte, so the value passed is 0x563412 and has to
       be reordered to 0x123456. On the 5-6-5 surface, full red becomes the five top bits, 0xF800. */
    CHECK_EQ_HEX(vx_surface_wrapper_match_color(&w, RGB(0x12, 0x34, 0x56)), 0x123456);
    CHECK_EQ_HEX(vx_surface_wrapper_match_color(&w565, RGB(255, 0, 0)), 0xF800);
    CHECK_EQ_HEX(vx_surface_wrapper_match_color(&w565, RGB(0, 255, 0)), 0x07E0);

    key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = 0x00FF00FF;
    /* The key is set after the wrapper was initialised, so the next check passes only if the
       wrapper sees the surface's current key and not a copy taken at init. */
    CHECK(IDirectDrawSurface2_SetColorKey(dst, DDCKEY_SRCBLT, &key) == DD_OK);
    CHECK_EQ_HEX(vx_surface_wrapper_get_color_key(&w, DDCKEY_SRCBLT), 0xFF00FF);

    /* Right and bottom are exclusive: this covers only (1, 1) and (2, 1). The neighbours (3, 1)
       and (1, 0) must keep the zero they started with. */
    SetRect(&r, 1, 1, 3, 2);
    CHECK(vx_surface_wrapper_fill_surface(&w, RGB(1, 2, 3), &r) == DD_OK);
    CHECK_EQ_HEX(Get(dst, 1, 1), 0x010203);
    CHECK_EQ_HEX(Get(dst, 2, 1), 0x010203);
    CHECK_EQ_HEX(Get(dst, 3, 1), 0);
    CHECK_EQ_HEX(Get(dst, 1, 0), 0);
    /* A NULL rectangle fills the whole surface. This also clears it for the blits below, which
       expect 0 wherever they do not draw. */
    CHECK(vx_surface_wrapper_fill_surface(&w, RGB(0, 0, 0), NULL) == DD_OK);
    CHECK_EQ_HEX(Get(dst, 1, 1), 0);

    /* A 4 x 4 source at (6, -1) on the 8 x 4 surface: 2 x 3 of it is left. */
    CHECK(vx_surface_wrapper_clip_rects(&w, &out, &srect, 6, -1, src, NULL, NULL) == S_OK);
    /* The source spans x 6 to 10 and y -1 to 3; cut to the surface that is 6 to 8 and 0 to 3. The
       row lost at the top moves the source rectangle down by one, hence its top of 1. */
    CHECK_RECT(out, 6, 0, 8, 3);
    CHECK_RECT(srect, 0, 1, 2, 4);
    /* A missing output pointer is reported as E_INVALIDARG, a missing source surface as E_FAIL.
       The two codes are kept apart throughout these tests. */
    CHECK(vx_surface_wrapper_clip_rects(&w, NULL, &srect, 0, 0, src, NULL, NULL) == E_INVALIDARG);
    CHECK(vx_surface_wrapper_clip_rects(&w, &out, &srect, 0, 0, NULL, NULL, NULL) == E_FAIL);

    Fill(src, 4, 4, 0x0000FF);
    /* One red corner on a blue source shows whether the copy starts at the right source pixel. */
    Pixel(src, 0, 0, 1, 0x00FF0000);
    SetRect(&r, 0, 0, 8, 3);
    /* At (5, 1) the source would reach (9, 5). The surface cuts it at column 8 and the clip at row
       3, so (7, 2) is the last pixel drawn and (7, 3), though on the surface, stays 0. */
    CHECK(vx_surface_wrapper_blt_fast(&w, 5, 1, src, NULL, DDBLTFAST_WAIT, &r, &out) == DD_OK);
    CHECK_RECT(out, 5, 1, 8, 3);
    CHECK_EQ_HEX(Get(dst, 5, 1), 0xFF0000);
    CHECK_EQ_HEX(Get(dst, 7, 2), 0x0000FF);
    CHECK_EQ_HEX(Get(dst, 7, 3), 0);
    CHECK_EQ_HEX(Get(dst, 4, 1), 0);

    memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    /* The fill colour is a pixel value in the surface's own format, not a COLORREF as fill_surface
       takes, so it arrives in memory unchanged. */
    fx.dwFillColor = 0x00ABCDEF;
    SetRect(&r, 0, 0, 3, 2);
    /* Here srect serves as the clip rectangle. It reaches below the surface; its overlap with the
       destination (0, 0, 3, 2) is (1, 0, 3, 2), so column 0 stays black. */
    SetRect(&srect, 1, 0, 8, 8);
    CHECK(vx_surface_wrapper_blt(&w, &r, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx, &srect,
                                 &out) == DD_OK);
    CHECK_RECT(out, 1, 0, 3, 2);
    CHECK_EQ_HEX(Get(dst, 0, 0), 0);
    CHECK_EQ_HEX(Get(dst, 1, 0), 0xABCDEF);
    CHECK_EQ_HEX(Get(dst, 2, 1), 0xABCDEF);
    CHECK_EQ_HEX(Get(dst, 3, 0), 0);
    /* Without a source surface or the colour-fill flag there is nothing to draw, and the call is
       rejected. */
    CHECK(vx_surface_wrapper_blt(&w, NULL, NULL, NULL, 0, NULL, NULL, NULL) == E_INVALIDARG);

    /* Each wrapper holds its own reference, so both are destroyed before the test gives up its
       references to the surfaces. */
    vx_surface_wrapper_destroy(&w565);
    vx_surface_wrapper_destroy(&w);
    IDirectDrawSurface2_Release(s565);
    IDirectDrawSurface2_Release(src);
    IDirectDrawSurface2_Release(dst);
}

static void TestMakeMask(void) {
    IDirectDrawSurface2* s = New32(2, 2);
    IDirectDrawSurface2* mask = NULL;
    vx_surface_wrapper w;
    DDCOLORKEY key;
    int x, y;
    /* Expected mask of a 2 x 2 surface whose top-left pixel is the key, border 1. */
    static const unsigned char expected[4][4] = {
        {7, 7, 7, 7}, {7, 7, 200, 7}, {7, 200, 200, 7}, {7, 7, 7, 7}};
    CHECK(s != NULL);
    if (!s) return;
    Fill(s, 2, 2, 0x00112233);
    Pixel(s, 0, 0, 1, 0x00FF00FF);
    key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = 0x00FF00FF;
    IDirectDrawSurface2_SetColorKey(s, DDCKEY_SRCBLT, &key);
    vx_surface_wrapper_init(&w, s);
    /* A border of 1 makes the mask 2 + 2 * 1 = 4 pixels on each side and moves source pixel (x, y)
       to (x + 1, y + 1). The keyed pixel (0, 0) therefore gives 7 at (1, 1), the same value as the
       border; the other three give 200. */
    CHECK(vx_surface_wrapper_make_mask(&w, &mask, 1, 7, 200) == S_OK);
    CHECK(mask != NULL);
    if (mask) {
        for (y = 0; y < 4; ++y)
            for (x = 0; x < 4; ++x) CHECK_EQ_HEX(Get(mask, x, y), expected[y][x]);
        IDirectDrawSurface2_Release(mask);
    }
    CHECK(vx_surface_wrapper_make_mask(&w, &mask, -1, 0, 1) == E_INVALIDARG);
    /* Before the rejected call, mask still held the pointer released above, so this holds only if
       the failing call clears its output. */
    CHECK(mask == NULL);
    vx_surface_wrapper_destroy(&w);
    IDirectDrawSurface2_Release(s);
}

static void TestAlpha(void) {
    IDirectDrawSurface2* dst = New32(4, 2);
    IDirectDrawSurface2* src = New32(2, 2);
    IDirectDrawSurface2* plane = New8(2, 2);
    vx_surface_wrapper w;
    RECT out, rect;
    POINT centre;
    CHECK(dst && src && plane);
    if (!dst || !src || !plane) return;
    vx_surface_wrapper_init(&w, dst);

    /* Constant alpha: b + (s - b + 1) * alpha / 256 per byte. */
    Fill(dst, 4, 2, 0x00646464);
    Fill(src, 2, 2, 0x00C8C8C8);
    /* The 2 x 2 source at (1, 0) covers columns 1 and 2, so columns 0 and 3 must keep 0x64. */
    CHECK(vx_surface_wrapper_blt_alpha_const(&w, 1, 0, src, NULL, NULL, 128, NULL, &out) == S_OK);
    CHECK_RECT(out, 1, 0, 3, 2);
    CHECK_EQ_HEX(Get(dst, 1, 0), 0x969696); /* 100 + 101 * 128 / 256 = 150 */
    CHECK_EQ_HEX(Get(dst, 2, 1), 0x969696);
    CHECK_EQ_HEX(Get(dst, 0, 0), 0x646464);
    CHECK_EQ_HEX(Get(dst, 3, 0), 0x646464);
    CHECK(vx_surface_wrapper_blt_alpha_const(&w, 0, 0, NULL, NULL, NULL, 128, NULL, NULL) ==
          E_FAIL);

    /* Alpha plane, per byte d + floor((s - d) * a / 256): a = 255 gives
     * 100 + floor(100 * 255 / 256) = 199, a = 0 keeps the destination. */
    Fill(dst, 4, 2, 0x00646464);
    /* Opaque and clear pixels alternate, so a plane read one row or column off, or mirrored, would
       change the wrong destination pixels. */
    Pixel(plane, 0, 0, 1, 255);
    Pixel(plane, 1, 0, 1, 0);
    Pixel(plane, 0, 1, 1, 0);
    Pixel(plane, 1, 1, 1, 255);
    CHECK(vx_surface_wrapper_blt_alpha_plane(&w, 2, 0, src, NULL, plane, NULL, &out) == S_OK);
    CHECK_RECT(out, 2, 0, 4, 2);
    CHECK_EQ_HEX(Get(dst, 2, 0), 0xC7C7C7);
    CHECK_EQ_HEX(Get(dst, 3, 0), 0x646464);
    CHECK_EQ_HEX(Get(dst, 2, 1), 0x646464);
    CHECK_EQ_HEX(Get(dst, 3, 1), 0xC7C7C7);
    /* A missing alpha plane is an invalid argument, unlike the missing source above, which gives
       E_FAIL. */
    CHECK(vx_surface_wrapper_blt_alpha_plane(&w, 0, 0, src, NULL, NULL, NULL, NULL) ==
          E_INVALIDARG);

    /* One colour through the plane, as above: red 100 + floor(155 * 255 / 256) = 254,
     * green and blue 100 + floor(-100 * 255 / 256) = 0. */
    Fill(dst, 4, 2, 0x00646464);
    CHECK(vx_surface_wrapper_blt_alpha_color(&w, 0, 0, RGB(0xFF, 0, 0), plane, NULL, NULL, &out) ==
          S_OK);
    CHECK_RECT(out, 0, 0, 2, 2);
    /* The rounding direction shows in green and blue: -100 * 255 / 256 is about -99.6, and floor
       makes it -100, giving 0. Truncating toward zero would leave 1. */
    CHECK_EQ_HEX(Get(dst, 0, 0), 0xFE0000);
    CHECK_EQ_HEX(Get(dst, 1, 0), 0x646464);
    CHECK_EQ_HEX(Get(dst, 1, 1), 0xFE0000);
    CHECK_EQ_HEX(Get(dst, 2, 0), 0x646464);

    /* Turned planes at angle 0: the plane stretched over `rect`, the source at its
     * top-left. */
    Fill(dst, 4, 2, 0x00646464);
    /* The rectangle has the plane's own size, so stretching is one to one and the alternating
       pattern reappears, shifted right by one column. */
    SetRect(&rect, 1, 0, 3, 2);
    centre.x = 1;
    centre.y = 0;
    CHECK(vx_surface_wrapper_blt_alpha_plane_rotate2(&w, &rect, 0.0, &centre, src, plane, NULL) ==
          S_OK);
    CHECK_EQ_HEX(Get(dst, 1, 0), 0xC7C7C7);
    CHECK_EQ_HEX(Get(dst, 2, 0), 0x646464);
    CHECK_EQ_HEX(Get(dst, 2, 1), 0xC7C7C7);
    CHECK_EQ_HEX(Get(dst, 0, 0), 0x646464);
    CHECK_EQ_HEX(Get(dst, 3, 1), 0x646464);
    CHECK(vx_surface_wrapper_blt_alpha_plane_rotate2(&w, NULL, 0.0, &centre, src, plane, NULL) ==
          E_INVALIDARG);

    Fill(dst, 4, 2, 0x00646464);
    /* This variant takes extra rectangle arguments, left NULL here, and must give the same pixels
       as the one above. */
    CHECK(vx_surface_wrapper_blt_alpha_plane_rotate(&w, &rect, 0.0, &centre, src, NULL, plane, NULL,
                                                    NULL) == S_OK);
    CHECK_EQ_HEX(Get(dst, 1, 0), 0xC7C7C7);
    CHECK_EQ_HEX(Get(dst, 2, 0), 0x646464);
    CHECK_EQ_HEX(Get(dst, 2, 1), 0xC7C7C7);
    /* The centre is required even at angle 0, where it has no effect on the result. */
    CHECK(vx_surface_wrapper_blt_alpha_plane_rotate(&w, &rect, 0.0, NULL, src, NULL, plane, NULL,
                                                    NULL) == E_INVALIDARG);

    vx_surface_wrapper_destroy(&w);
    IDirectDrawSurface2_Release(plane);
    IDirectDrawSurface2_Release(src);
    IDirectDrawSurface2_Release(dst);
}

static void TestShadowAndBump(void) {
    IDirectDrawSurface2* dst = New32(4, 2);
    IDirectDrawSurface2* mask = New32(2, 1);
    IDirectDrawSurface2* map = New8(2, 1);
    vx_surface_wrapper w;
    DDCOLORKEY key;
    RECT area, out;
    CHECK(dst && mask && map);
    if (!dst || !mask || !map) return;
    vx_surface_wrapper_init(&w, dst);

    /* Strength 50 halves every byte: factor (50 * 256) / 100 = 128. */
    Fill(dst, 4, 2, 0x00C86432);
    /* Covers only (1, 0) and (2, 0). Each byte is halved separately: 0xC8 to 0x64, 0x64 to 0x32
       and 0x32 to 0x19. */
    SetRect(&area, 1, 0, 3, 1);
    CHECK(vx_surface_wrapper_shadow_blt(&w, &area, 50, NULL) == S_OK);
    CHECK_EQ_HEX(Get(dst, 1, 0), 0x643219);
    CHECK_EQ_HEX(Get(dst, 2, 0), 0x643219);
    CHECK_EQ_HEX(Get(dst, 0, 0), 0xC86432);
    CHECK_EQ_HEX(Get(dst, 1, 1), 0xC86432);
    /* A NULL area means the whole surface, and strength 100 takes every byte to 0. */
    CHECK(vx_surface_wrapper_shadow_blt(&w, NULL, 100, NULL) == S_OK);
    CHECK_EQ_HEX(Get(dst, 3, 1), 0);

    /* Mask: the pixel of the mask's key is left alone, the other darkened fully. */
    Fill(dst, 4, 2, 0x00C86432);
    Pixel(mask, 0, 0, 1, 0x00FF00FF);
    /* A mask pixel counts as set when it differs from the key, whatever its brightness: this
       nearly black one still darkens at full strength. */
    Pixel(mask, 1, 0, 1, 0x00000001);
    key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = 0x00FF00FF;
    /* The key belongs to the mask surface, not to the destination being darkened. */
    IDirectDrawSurface2_SetColorKey(mask, DDCKEY_SRCBLT, &key);
    /* Placed at (2, 1), the mask's two pixels fall on (2, 1) and (3, 1). */
    CHECK(vx_surface_wrapper_shadow_blt_with_mask(&w, 2, 1, 100, mask, NULL) == S_OK);
    CHECK_EQ_HEX(Get(dst, 2, 1), 0xC86432);
    CHECK_EQ_HEX(Get(dst, 3, 1), 0);
    CHECK_EQ_HEX(Get(dst, 3, 0), 0xC86432);
    CHECK(vx_surface_wrapper_shadow_blt_with_mask(&w, 0, 0, 100, NULL, NULL) == E_FAIL);

    /* Bump: 128 leaves the pixel, 192 at strength 50 adds (192 - 128) * 50 / 50 = 64 to
     * each byte, clamped. */
    Fill(dst, 4, 2, 0x00C86432);
    Pixel(map, 0, 0, 1, 128);
    Pixel(map, 1, 0, 1, 192);
    CHECK(vx_surface_wrapper_bump_blt(&w, 0, 1, map, NULL, 50, NULL, &out) == S_OK);
    CHECK_RECT(out, 0, 1, 2, 2);
    CHECK_EQ_HEX(Get(dst, 0, 1), 0xC86432);
    /* Adding 64 to 0xC8 gives 264, clamped to 0xFF; 0x64 becomes 0xA4 and 0x32 becomes 0x72.
       Without the clamp, the overflow would wrap or spill into the next channel. */
    CHECK_EQ_HEX(Get(dst, 1, 1), 0xFFA472);
    CHECK_EQ_HEX(Get(dst, 1, 0), 0xC86432);
    CHECK(vx_surface_wrapper_bump_blt(&w, 0, 0, NULL, NULL, 50, NULL, NULL) == E_FAIL);

    vx_surface_wrapper_destroy(&w);
    IDirectDrawSurface2_Release(map);
    IDirectDrawSurface2_Release(mask);
    IDirectDrawSurface2_Release(dst);
}

static void TestSurfaceDC(void) {
    IDirectDrawSurface2* s = New32(6, 4);
    vx_surface_dc dc;
    RECT clip;
    CHECK(s != NULL);
    if (!s) return;
    /* The clip is two columns narrower than the surface, so columns 4 and 5 can show whether
       drawing is really confined to it. */
    SetRect(&clip, 0, 0, 4, 4);
    vx_surface_dc_init(&dc, s, &clip);
    CHECK(vx_surface_dc_get_hdc(&dc) != NULL);
    CHECK(dc.m_surface == s);
    CHECK_RECT(dc.m_clip, 0, 0, 4, 4);
    /* A horizontal line on pixel centres: full colour on its row, the end column and
     * everything outside the clip left alone. */
    vx_aa_line(vx_surface_dc_get_hdc(&dc), 0.0, 1.0, 5.0, 1.0, RGB(255, 255, 255));
    /* Outside the clip: not drawn (whatever the platform reports). */
    SetPixelV(vx_surface_dc_get_hdc(&dc), 5, 3, RGB(255, 0, 0));
    /* The device context must be given back before the pixels are read: while it is out, the
       surface cannot be locked and Get would return its failure value. */
    vx_surface_dc_destroy_context(&dc);
    CHECK(vx_surface_dc_get_hdc(&dc) == NULL);
    CHECK_EQ_HEX(Get(s, 0, 1), 0xFFFFFF);
    CHECK_EQ_HEX(Get(s, 3, 1), 0xFFFFFF);
    /* Column 4 lies on the line, which runs to x = 5, but outside the clip. */
    CHECK_EQ_HEX(Get(s, 4, 1), 0);
    CHECK_EQ_HEX(Get(s, 0, 0), 0);
    CHECK_EQ_HEX(Get(s, 0, 2), 0);
    CHECK_EQ_HEX(Get(s, 5, 3), 0);
    /* After destroy_context the struct is still usable: a new context is made without another
       init. */
    vx_surface_dc_create_context(&dc);
    CHECK(vx_surface_dc_get_hdc(&dc) != NULL);
    SetPixelV(vx_surface_dc_get_hdc(&dc), 2, 3, RGB(0, 0, 255));
    /* Destroy is called with a context still open and has to release it; otherwise the read of (2,
       3) below could not lock the surface. */
    vx_surface_dc_destroy(&dc);
    CHECK(vx_surface_dc_get_hdc(&dc) == NULL);
    CHECK_EQ_HEX(Get(s, 2, 3), 0x0000FF);
    IDirectDrawSurface2_Release(s);
}

static void TestTexturedBlits(void) {
    IDirectDrawSurface2* dst = New32(4, 4);
    IDirectDrawSurface2* src = New32(2, 2);
    POINT quad[4], tri[3], centre;
    RECT rect;
    CHECK(dst && src);
    if (!dst || !src) return;
    /* Values 1 to 4 in reading order let each destination pixel tell which source texel it came
       from. */
    Pixel(src, 0, 0, 1, 0x000001);
    Pixel(src, 1, 0, 1, 0x000002);
    Pixel(src, 0, 1, 1, 0x000003);
    Pixel(src, 1, 1, 1, 0x000004);

    /* The quad of the source's size at (1, 1): a copy (the quad's right and bottom edges
     * are drawn too, so only pixels off the quad are checked as untouched). */
    quad[0].x = 1, quad[0].y = 1, quad[1].x = 3, quad[1].y = 1;
    quad[2].x = 3, quad[2].y = 3, quad[3].x = 1, quad[3].y = 3;
    /* The vertices go clockwise from the top left and pair with the source's top-left, top-right,
       bottom-right and bottom-left corners. Another order would turn or mirror the copy. */
    CHECK(vx_blt_tex(dst, quad, NULL, src, NULL) == S_OK);
    CHECK_EQ_HEX(Get(dst, 1, 1), 1);
    CHECK_EQ_HEX(Get(dst, 2, 1), 2);
    CHECK_EQ_HEX(Get(dst, 1, 2), 3);
    CHECK_EQ_HEX(Get(dst, 2, 2), 4);
    CHECK_EQ_HEX(Get(dst, 0, 0), 0);
    CHECK_EQ_HEX(Get(dst, 0, 2), 0);
    CHECK(vx_blt_tex(dst, NULL, NULL, src, NULL) == E_INVALIDARG);

    /* A grey background separates a skipped pixel from one written as 0. */
    Fill(dst, 4, 4, 0x00777777);
    /* The transparent colour is passed as an argument, as a raw pixel value, so the source needs
       no colour key. Texel 2 at (2, 1) is skipped. */
    CHECK(vx_blt_tex_trans(dst, quad, NULL, src, NULL, 0x000002) == S_OK);
    CHECK_EQ_HEX(Get(dst, 1, 1), 1);
    CHECK_EQ_HEX(Get(dst, 2, 1), 0x777777);
    CHECK_EQ_HEX(Get(dst, 2, 2), 4);

    /* Rotation by 0 about any centre: a copy, keyed when the source has a key. */
    Fill(dst, 4, 4, 0);
    SetRect(&rect, 0, 2, 2, 4);
    centre.x = 0, centre.y = 0;
    CHECK(vx_blt_rotate(dst, &rect, 0.0, &centre, src, NULL, NULL) == S_OK);
    CHECK_EQ_HEX(Get(dst, 0, 2), 1);
    CHECK_EQ_HEX(Get(dst, 1, 3), 4);
    CHECK_EQ_HEX(Get(dst, 3, 2), 0);
    CHECK_EQ_HEX(Get(dst, 0, 1), 0);
    CHECK(vx_blt_rotate(dst, NULL, 0.0, &centre, src, NULL, NULL) == E_INVALIDARG);

    /* Triangles of a 4 x 4 destination square from a 2 x 2 source, scaled by 2: the
     * upper-right half takes the top-right texel at (3, 0), not the bottom-left corner. */
    Fill(dst, 4, 4, 0);
    tri[0].x = 0, tri[0].y = 0, tri[1].x = 4, tri[1].y = 0, tri[2].x = 4, tri[2].y = 4;
    /* The last argument selects the half of the source: 1 goes with top-left, top-right,
       bottom-right, and 0, used below, with top-left, bottom-right, bottom-left. At scale 2, (3,
       0) falls in texel (1, 0), whose value is 2. */
    CHECK(vx_blt_tex_tri(dst, tri, NULL, src, NULL, 1) == S_OK);
    CHECK_EQ_HEX(Get(dst, 3, 0), 2);
    CHECK_EQ_HEX(Get(dst, 0, 3), 0);
    Fill(dst, 4, 4, 0);
    /* tri[0] is still (0, 0) from above; only the other two corners change to form the lower-left
       half. */
    tri[1].x = 4, tri[1].y = 4, tri[2].x = 0, tri[2].y = 4;
    CHECK(vx_blt_tex_tri_trans(dst, tri, NULL, src, NULL, 0, 0x000003) == S_OK);
    CHECK_EQ_HEX(Get(dst, 0, 3), 0); /* the keyed texel 3 */
    CHECK_EQ_HEX(Get(dst, 3, 3), 4);
    CHECK_EQ_HEX(Get(dst, 3, 0), 0);
    CHECK(vx_blt_tex_tri(dst, NULL, NULL, src, NULL, 1) == E_INVALIDARG);

    IDirectDrawSurface2_Release(src);
    IDirectDrawSurface2_Release(dst);
}

static void TestPixelFormat(void) {
    vx_pixel_format f;
    DDPIXELFORMAT ddpf;
    int i, zeros = 1;
    vx_pixel_format_init(&f);
    /* One flag gathers all 256 entries, so a bad table gives a single failure line. */
    for (i = 0; i < 256; ++i) zeros = zeros && f.m_red_table[i] == 0 && f.m_blue_table[i] == 0;
    CHECK(zeros && f.m_red_mask == 0 && f.m_bytes_per_pixel == 0);

    memset(&ddpf, 0, sizeof ddpf);
    ddpf.dwSize = sizeof ddpf;
    ddpf.dwRGBBitCount = 16;
    ddpf.dwRBitMask = 0xF800;
    ddpf.dwGBitMask = 0x07E0;
    ddpf.dwBBitMask = 0x001F;
    /* dwFlags stays 0 in this description; the layout is worked out from the bit count and the
       masks. */
    vx_pixel_format_init_format(&f, &ddpf);
    CHECK(f.m_bytes_per_pixel == 2);
    CHECK(f.m_red_mask == 0xF800 && f.m_green_mask == 0x07E0 && f.m_blue_mask == 0x001F);
    /* All of these follow from the masks. For green, 0x07E0 has 6 set bits starting at bit 5: 64
       levels, shift 5, lowest bit 0x0020 and highest bit 0x0400. */
    CHECK(f.m_red_bits == 5 && f.m_green_bits == 6 && f.m_blue_bits == 5);
    CHECK(f.m_red_levels == 32 && f.m_green_levels == 64 && f.m_blue_levels == 32);
    CHECK(f.m_red_shift == 11 && f.m_green_shift == 5 && f.m_blue_shift == 0);
    CHECK(f.m_red_low_bit == 0x0800 && f.m_green_low_bit == 0x0020 && f.m_blue_low_bit == 1);
    CHECK(f.m_red_high_bit == 0x8000 && f.m_green_high_bit == 0x0400 && f.m_blue_high_bit == 0x10);
    CHECK_EQ_HEX(vx_pixel_format_get_rgb(&f, 255, 255, 255), 0xFFFF);
    /* Each component keeps its top bits: 0x80 gives 16 in five bits and 32 in six, so 16 << 11 |
       32 << 5 | 16 = 0x8410. In the next check, 7 and 3 are the largest values that drop to 0 in
       five and six bits. */
    CHECK_EQ_HEX(vx_pixel_format_get_rgb(&f, 0x80, 0x80, 0x80), 0x8410);
    CHECK_EQ_HEX(vx_pixel_format_get_rgb(&f, 0x07, 0x03, 0x07), 0);
    /* Low, middle and high refer to where the masks lie in the pixel. With arguments in the order
       red, green, blue and blue lowest here, low returns the third one. */
    CHECK(vx_pixel_format_get_low_component(&ddpf, 1, 2, 3) == 3);
    CHECK(vx_pixel_format_get_middle_component(&ddpf, 1, 2, 3) == 2);
    CHECK(vx_pixel_format_get_high_component(&ddpf, 1, 2, 3) == 1);

    /* A palettised format records only its pixel size. */
    ddpf.dwRGBBitCount = 8;
    ddpf.dwRBitMask = 0xE0;
    /* The struct is reused, and the masks of the earlier 16-bit format stay even though ddpf now
       has another red mask. After an 8-bit format, only the pixel size describes the new format. */
    vx_pixel_format_set_format(&f, &ddpf);
    CHECK(f.m_bytes_per_pixel == 1 && f.m_red_mask == 0xF800);
}

static void TestVector2(void) {
    vx_vector2 a, b, c, r;
    POINT p = {3, -4}, q;
    SIZE s = {5, 6};
    vx_vector2_init(&a, 3.0, 4.0);
    vx_vector2_init(&b, 1.0, -2.0);
    vx_vector2_init_point(&c, &p);
    CHECK(c.x == 3.0 && c.y == -4.0);
    vx_vector2_init_size(&c, &s);
    CHECK(c.x == 5.0 && c.y == 6.0);
    CHECK(vx_vector2_dot(&a, &b) == -5.0);
    CHECK(vx_vector2_length(&a) == 5.0);
    vx_vector2_add(&a, &b, &r);
    CHECK(r.x == 4.0 && r.y == 2.0);
    vx_vector2_sub(&a, &b, &r);
    CHECK(r.x == 2.0 && r.y == 6.0);
    vx_vector2_scale(&a, 0.5, &r);
    CHECK(r.x == 1.5 && r.y == 2.0);
    r = a;
    vx_vector2_add_assign(&r, &b);
    CHECK(r.x == 4.0 && r.y == 2.0);
    vx_vector2_sub_assign(&r, &b);
    /* Exact comparison is sound here because adding and subtracting small whole numbers loses
       nothing. */
    CHECK(vx_vector2_equal(&r, &a) == 1);
    CHECK(vx_vector2_equal(&r, &b) == 0);
    vx_vector2_scale_assign(&r, -2.0);
    CHECK(r.x == -6.0 && r.y == -8.0);
    CHECK(vx_vector2_normalize(&r) == 1);
    CHECK_NEAR(r.x, -0.6);
    CHECK_NEAR(r.y, -0.8);
    vx_vector2_force_length(&r, 10.0);
    CHECK_NEAR(r.x, -6.0);
    CHECK_NEAR(r.y, -8.0);
    vx_vector2_init(&c, 0.0, 0.0);
    /* A zero vector has no direction: normalize reports 0 and leaves it unchanged, and
       force_length below also leaves it at zero instead of dividing by its length. */
    CHECK(vx_vector2_normalize(&c) == 0 && c.x == 0.0 && c.y == 0.0);
    vx_vector2_force_length(&c, 3.0);
    CHECK(c.x == 0.0 && c.y == 0.0);
    {
        vx_vector2 pair[2];
        /* The order is that of the addresses, not of the coordinates, so the elements need no
           values. Using one array gives the pointers a defined order. */
        CHECK(vx_vector2_less(&pair[0], &pair[1]) == 1);
        CHECK(vx_vector2_less(&pair[1], &pair[0]) == 0);
    }
    /* (0,0) -> (1,0) -> (1,1) turns counter-clockwise with y up. */
    vx_vector2_init(&a, 1.0, 0.0);
    vx_vector2_init(&b, 1.0, 1.0);
    /* c is still the origin from the zero-vector checks and serves as the first point. */
    CHECK(vx_vector2_ccw(&c, &a, &b) == 1);
    CHECK(vx_vector2_ccw(&c, &b, &a) == -1);
    vx_vector2_init(&b, 2.0, 0.0);
    /* Points on one line do not give 0 here: a third point farther along the same direction counts
       as counter-clockwise. */
    CHECK(vx_vector2_ccw(&c, &a, &b) == 1);
    vx_vector2_rotate(&a, 3.14159265358979323846 / 2);
    CHECK_NEAR(a.x, 0.0);
    CHECK_NEAR(a.y, 1.0);
    vx_vector2_init(&a, -2.9, 7.99);
    vx_vector2_get_point(&a, &q);
    /* Conversion truncates toward zero: -2.9 becomes -2, where floor would give -3. */
    CHECK(q.x == -2 && q.y == 7);
}

static void TestVector3AndMatrix(void) {
    vx_vector3 a, b, r;
    vx_matrix44 m, n, o;
    static const float entries[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    int i, ok;
    vx_vector3_init(&a, 1.0, 0.0, 0.0);
    vx_vector3_init(&b, 0.0, 1.0, 0.0);
    vx_vector3_cross(&a, &b, &r);
    CHECK(r.x == 0.0 && r.y == 0.0 && r.z == 1.0);
    r = a;
    /* Each component of the product needs the old values of the other two, so the in-place form
       must not overwrite them before they are used. */
    vx_vector3_cross_assign(&r, &b);
    CHECK(r.z == 1.0 && r.x == 0.0);
    vx_vector3_init(&a, 1.0, 2.0, 2.0);
    CHECK(vx_vector3_length(&a) == 3.0);
    CHECK(vx_vector3_dot(&a, &b) == 2.0);
    vx_vector3_add(&a, &b, &r);
    CHECK(r.x == 1.0 && r.y == 3.0 && r.z == 2.0);
    vx_vector3_sub(&a, &b, &r);
    CHECK(r.x == 1.0 && r.y == 1.0 && r.z == 2.0);
    vx_vector3_add_assign(&r, &b);
    CHECK(vx_vector3_equal(&r, &a) == 1);
    vx_vector3_sub_assign(&r, &a);
    CHECK(r.x == 0.0 && r.y == 0.0 && r.z == 0.0);
    vx_vector3_scale(&a, 2.0, &r);
    CHECK(r.x == 2.0 && r.y == 4.0 && r.z == 4.0);
    vx_vector3_scale_assign(&r, 0.5);
    CHECK(vx_vector3_equal(&r, &a) == 1 && vx_vector3_equal(&a, &b) == 0);
    CHECK(vx_vector3_normalize(&r) == 1);
    CHECK_NEAR(r.x, 1.0 / 3.0);
    vx_vector3_force_length(&r, 6.0);
    CHECK_NEAR(r.z, 4.0);
    /* As with the 2D vectors, the order is that of the addresses, so the result is compared with
       the pointers' own order. */
    CHECK(vx_vector3_less(&a, &b) == (&a < &b) || vx_vector3_less(&b, &a) == (&b < &a));
    {
        vx_vector3 pair[2];
        CHECK(vx_vector3_less(&pair[0], &pair[1]) == 1);
    }

    vx_matrix44_init(&m, entries);
    CHECK(m.m[0] == 1.0f && m.m[15] == 16.0f);
    vx_matrix44_identity(&n);
    vx_matrix44_mul(&m, &n, &o);
    for (i = 0, ok = 1; i < 16; ++i) ok = ok && o.m[i] == entries[i];
    CHECK(ok);
    vx_matrix44_add(&m, &n, &o);
    CHECK(o.m[0] == 2.0f && o.m[1] == 2.0f && o.m[15] == 17.0f);
    /* The output is also the first operand, so this checks that the operation works in place. */
    vx_matrix44_sub(&o, &n, &o);
    CHECK(o.m[0] == 1.0f && o.m[15] == 16.0f);
    vx_matrix44_add_assign(&o, &m);
    CHECK(o.m[5] == 12.0f);
    /* Row 0 of M * M: (1 2 3 4) times the columns = 90 100 110 120. */
    o = m;
    vx_matrix44_mul_assign(&o, &m);
    /* The first entry is 1 * 1 + 2 * 5 + 3 * 9 + 4 * 13 = 90. The result replaces the left
       operand, whose old rows are needed until every column is done. */
    CHECK(o.m[0] == 90.0f && o.m[1] == 100.0f && o.m[2] == 110.0f && o.m[3] == 120.0f);
    /* o held the product M * M, yet m[0] and m[1] come out as 1 and 0: translate overwrites the
       matrix with a pure translation and does not combine with what was there. The offsets sit in
       the last row. */
    vx_matrix44_translate(&o, 1.0f, 2.0f, 3.0f);
    CHECK(o.m[12] == 1.0f && o.m[13] == 2.0f && o.m[14] == 3.0f && o.m[0] == 1.0f &&
          o.m[1] == 0.0f);
    vx_matrix44_identity(&o);
    vx_matrix44_scale(&o, 2.0f, 3.0f, 4.0f);
    CHECK(o.m[0] == 2.0f && o.m[5] == 3.0f && o.m[10] == 4.0f && o.m[15] == 1.0f);
    vx_vector3_init(&r, 1.0, 1.0, 1.0);
    vx_vector3_transform(&r, &o);
    CHECK(r.x == 2.0 && r.y == 3.0 && r.z == 4.0);
    /* A quarter turn about z takes x towards y. */
    vx_matrix44_identity(&o);
    /* The angle is pi / 2 as the nearest float, so x is only close to 0 and needs the tolerance,
       while z is untouched and can be compared exactly. */
    vx_matrix44_rotate(&o, 0.0f, 0.0f, 1.5707963705062866f);
    vx_vector3_init(&r, 1.0, 0.0, 0.0);
    vx_vector3_transform(&r, &o);
    CHECK(fabs(r.x) < 1e-6 && fabs(r.y - 1.0) < 1e-6 && r.z == 0.0);
}

static void TestGeometry(void) {
    const double quarter = 3.14159265358979323846 / 2;
    POINT p = {10, 0}, c = {0, 0}, out, v[4];
    RECT rect = {0, 0, 4, 2}, b;
    double x = 1.0, y = 0.0;
    vx_scale_rotate_point(&p, &c, 0.0, 2.0, &out);
    CHECK(out.x == 20 && out.y == 0);
    /* Screen y grows downward, so a positive quarter turn takes (10, 0) to (0, 10). */
    vx_scale_rotate_point(&p, &c, quarter, 1.0, &out); /* clockwise on screen */
    CHECK(out.x == 0 && out.y == 10);

    vx_build_scaled_rotated_vertex_list(&rect, &c, 0.0, 1.0, v);
    CHECK(v[0].x == 0 && v[0].y == 0 && v[1].x == 4 && v[1].y == 0);
    CHECK(v[2].x == 4 && v[2].y == 2 && v[3].x == 0 && v[3].y == 2);
    v[1].x = 9, v[3].y = -5;
    /* The altered corners are (0, 0), (9, 0), (4, 2) and (0, -5); the box takes the smallest and
       largest value of each coordinate. */
    vx_get_bounding_rect_of_vertex_list(v, &b);
    CHECK_RECT(b, 0, -5, 9, 2);

    /* Rounding adds 0.5 and truncates toward zero: -3 becomes -2. */
    v[0].x = 2, v[0].y = 0, v[1].x = 0, v[1].y = 3;
    vx_rotate_points(v, 2, quarter, &c);
    /* (0, 3) turns to (-3, 0), and -3 + 0.5 = -2.5 truncates to -2. Positive results round as
       expected, so only negative coordinates show the shift. */
    CHECK(v[0].x == 0 && v[0].y == 2 && v[1].x == -2 && v[1].y == 0);
    /* The turn is about (0, 1): the offset (1, -1) becomes (1, 1), and adding the centre back
       gives (1, 2). These are doubles, so no rounding step applies. */
    vx_rotate_xy(&x, &y, quarter, 0.0, 1.0);
    CHECK_NEAR(x, 1.0);
    CHECK_NEAR(y, 2.0);

    vx_rotate_bound_rect(&rect, 0.0, &c, &b);
    CHECK_RECT(b, 0, 0, 4, 2);
    vx_rotate_bound_rect(&rect, quarter, &c, &b);
    CHECK_RECT(b, -1, 0, 0, 4); /* corner (4, 2) turns to (-2, 4), rounded to (-1, 4) */
    vx_rotate_rect(v, &rect, quarter, &c);
    /* The vertices keep the order of the unturned corners: v[1] is the old top-right corner (4,
       0), now at (0, 4). */
    CHECK(v[0].x == 0 && v[0].y == 0 && v[1].x == 0 && v[1].y == 4);
    CHECK(v[2].x == -1 && v[2].y == 4 && v[3].x == -1 && v[3].y == 0);

    c.x = 2, c.y = 1;
    vx_build_scaled_rotated_vertex_list_3d(&rect, &c, 0.0, 0.0, 0.0, 2.0, v);
    /* The centre is now the middle of the rectangle and each offset from it doubles: x goes from 0
       to (0 - 2) * 2 + 2 = -2 and from 4 to 6, y from 0 to -1 and from 2 to 3. */
    CHECK(v[0].x == -2 && v[0].y == -1 && v[1].x == 6 && v[1].y == -1);
    CHECK(v[2].x == 6 && v[2].y == 3 && v[3].x == -2 && v[3].y == 3);
}

int main(void) {
    IDirectDraw* dd1 = NULL;
    /* Compares the version in the header this program was compiled with against the one the loaded
       library reports, which catches a mismatched pair. */
    CHECK(vx_version() == VELLIX2_VERSION);
    CHECK(vx_version() >= 10100);
    if (DirectDrawCreate(NULL, &dd1, NULL) < 0 || !dd1) {
        fprintf(stderr, "DirectDrawCreate failed\n");
        return 1;
    }
    /* g_dd gets its own reference, so dd1 can be released at once. If the query fails, g_dd is
       NULL and the run ends with status 1. */
    IDirectDraw_QueryInterface(dd1, &IID_IDirectDraw2, (void**)&g_dd);
    IDirectDraw_Release(dd1);
    if (!g_dd) return 1;
    /* DirectDraw refuses to create surfaces until a cooperative level is set, so this must come
       before the tests. DDSCL_NORMAL accepts a NULL window. */
    IDirectDraw2_SetCooperativeLevel(g_dd, NULL, DDSCL_NORMAL);

    /* The vector kernels may round otherwise; the values here are the plain kernels'. */
    CHECK(vx_has_mmx_support() == 0 || vx_has_mmx_support() == 1);
    /* Must run before the disable call below, as it checks the initial setting: the MMX kernels
       are in use exactly when the processor supports them. */
    CHECK(vx_surface_wrapper_use_mmx() == vx_has_mmx_support());
    vx_surface_wrapper_disable_mmx();
    CHECK(vx_surface_wrapper_use_mmx() == 0);

    /* The tests up to TestTexturedBlits create surfaces through g_dd; the last four are plain
       calculations and do not touch DirectDraw. */
    TestSurfaceWrapperCore();
    TestColoursAndBlits();
    TestMakeMask();
    TestAlpha();
    TestShadowAndBump();
    TestSurfaceDC();
    TestTexturedBlits();
    TestPixelFormat();
    TestVector2();
    TestVector3AndMatrix();
    TestGeometry();

    IDirectDraw2_Release(g_dd);
    if (g_failures) {
        fprintf(stderr, "%d checks failed\n", g_failures);
        return 1;
    }
    printf("C interface: all checks passed\n");
    return 0;
}
