/* A DirectDraw 7 host written in C (C99, warnings as errors), as such hosts are written:
 * the lpVtbl interfaces through their IDirectDraw7_, IDirectDrawSurface7_ and
 * IDirectDrawClipper_ macros. A windowed display with a clipper, an off-screen back
 * buffer in the display's format, the library drawing on it through the second version,
 * the back buffer blitted to the primary and clipped; then a flipping 8-bit primary,
 * enumeration and the layouts. Exits with 0 when every check holds. */
#include <vellix2/vellix2_c.h>

#include <stddef.h>
#include <stdio.h>
#include <string.h>

/* Failed checks are counted instead of ending the run, so one run reports them all; main turns the
   count into the exit code. */
static int g_failures = 0;

/* The do-while makes the macro a single statement, so it also works as the body of an unbraced if. */
#define CHECK(cond)                                                            \
    do {                                                                       \
        if (!(cond)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #cond); \
            ++g_failures;                                                      \
        }                                                                      \
    } while (0)
/* Both arguments are copied first, so a call such as PixelAt runs once and the value printed is
   the value compared. */
#define CHECK_EQ_HEX(a, b)                                                                      \
    do {                                                                                        \
        unsigned long a_ = (unsigned long)(a), b_ = (unsigned long)(b);                         \
        if (a_ != b_) {                                                                         \
            fprintf(stderr, "%s:%d: %s is 0x%lx, expected 0x%lx\n", __FILE__, __LINE__, #a, a_, \
                    b_);                                                                        \
            ++g_failures;                                                                       \
        }                                                                                       \
    } while (0)

/* The published layouts, checked by the C compiler too (an array of negative size
 * otherwise). */
#define LAYOUT(name, cond) typedef char layout_##name[(cond) ? 1 : -1]
/* With 8-byte pointers, lpSurface moves from offset 36 to 40 and grows by 4 bytes, so the fields
   after it sit 8 further on (72 becomes 80). Tail padding then takes the size from 132 to 136. */
#define P32 (sizeof(void*) == 4)
LAYOUT(ddscaps2, sizeof(DDSCAPS2) == 16);
LAYOUT(ddsurfacedesc2, sizeof(DDSURFACEDESC2) == (P32 ? 124 : 136));
LAYOUT(ddsd2_format, offsetof(DDSURFACEDESC2, ddpfPixelFormat) == (P32 ? 72 : 80));
LAYOUT(ddsd2_caps, offsetof(DDSURFACEDESC2, ddsCaps) == (P32 ? 104 : 112));
LAYOUT(ddsd2_stage, offsetof(DDSURFACEDESC2, dwTextureStage) == (P32 ? 120 : 128));
LAYOUT(rgndataheader, sizeof(RGNDATAHEADER) == 32);
/* Method order: the first methods after IUnknown's, and the last. */
LAYOUT(dd7_compact, offsetof(IDirectDraw7Vtbl, Compact) == 3 * sizeof(void*));
/* Slots count from 0 and IUnknown's three come first, so slot 29 is the thirtieth method. A method
   inserted or removed before it changes the offset and stops the compile. */
LAYOUT(dd7_evaluate, offsetof(IDirectDraw7Vtbl, EvaluateMode) == 29 * sizeof(void*));
LAYOUT(s7_unlock, offsetof(IDirectDrawSurface7Vtbl, Unlock) == 32 * sizeof(void*));
LAYOUT(s7_getlod, offsetof(IDirectDrawSurface7Vtbl, GetLOD) == 48 * sizeof(void*));
LAYOUT(clipper_sethwnd, offsetof(IDirectDrawClipperVtbl, SetHWnd) == 8 * sizeof(void*));
LAYOUT(dd4_identifier, offsetof(IDirectDraw4Vtbl, GetDeviceIdentifier) == 27 * sizeof(void*));
LAYOUT(s3_setdesc, offsetof(IDirectDrawSurface3Vtbl, SetSurfaceDesc) == 39 * sizeof(void*));
LAYOUT(s4_uniqueness,
       offsetof(IDirectDrawSurface4Vtbl, ChangeUniquenessValue) == 44 * sizeof(void*));

/* Created and finally released by main; Windowed and FullScreen borrow it. */
static IDirectDraw7* g_dd;

/* Returns the raw pixel, not a colour: 5-6-5 bits on a 16-bit surface. A failed lock gives
   0xDEADBEEF, which no 16-bit pixel can equal, so the caller's check fails too. The caller keeps x
   and y inside the surface. */
static DWORD PixelAt(IDirectDrawSurface7* s, int x, int y) {
    DDSURFACEDESC2 d;
    DWORD v = 0;
    memset(&d, 0, sizeof d);
    d.dwSize = sizeof d;
    if (IDirectDrawSurface7_Lock(s, NULL, &d, DDLOCK_WAIT | DDLOCK_READONLY, NULL) != DD_OK)
        return 0xDEADBEEF;
    /* Rows are lPitch bytes apart, which may exceed the pixels' width. On 16 bits, pixel (4, 1) is
       at lPitch + 8, and its two bytes land in the low half of the zeroed v, assuming
       little-endian order. */
    memcpy(&v,
           (const unsigned char*)d.lpSurface + y * d.lPitch +
               x * (int)(d.ddpfPixelFormat.dwRGBBitCount / 8),
           d.ddpfPixelFormat.dwRGBBitCount / 8);
    /* A surface left locked would refuse the blits that follow. */
    IDirectDrawSurface7_Unlock(s, NULL);
    return v;
}

/* The context is the caller's int counter. DDENUMRET_OK asks for the next mode, so the enumeration
   runs to its end. */
static HRESULT WINAPI CountMode(LPDDSURFACEDESC2 desc, LPVOID context) {
    if (desc->dwWidth == 640 && desc->dwHeight == 480) ++*(int*)context;
    return DDENUMRET_OK;
}

/* The primary display device is reported with a null GUID, and just that one is counted. */
static BOOL WINAPI CountDevice(GUID* guid, LPSTR description, LPSTR driver, LPVOID context) {
    (void)description;
    (void)driver;
    if (!guid) ++*(int*)context;
    return DDENUMRET_OK;
}

/* Runs the windowed case from mode setting to release. Each step uses the surfaces the one before
   it left, so the pixel checks depend on the order of the fills and blits. */
static void Windowed(void) {
    DDSURFACEDESC2 desc;
    IDirectDrawSurface7* primary = NULL;
    IDirectDrawSurface7* back = NULL;
    IDirectDrawSurface2* back2 = NULL;
    IDirectDrawClipper* clipper = NULL;
    IDirectDrawClipper* got = NULL;
    vx_surface_wrapper wrapper;
    DDBLTFX fx;
    RECT area = {0, 0, 4, 2};
    /* As large as the 8 x 4 back buffer, so the blit does not stretch. Display column x shows back
       column x + 2, and the first two back columns fall off the left edge. */
    RECT window = {-2, 0, 6, 4}; /* where the window shows on the display */
    /* RGNDATA declares a one-byte buffer, so this struct provides the room for one rectangle
       directly after the header. */
    struct {
        RGNDATAHEADER rdh;
        RECT rects[1];
    } list;

    /* DirectDraw refuses to create surfaces until a cooperative level is set. */
    CHECK(IDirectDraw7_SetCooperativeLevel(g_dd, NULL, DDSCL_NORMAL) == DD_OK);
    CHECK(IDirectDraw7_SetDisplayMode(g_dd, 16, 8, 16, 0, 0) == DD_OK);
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    CHECK(IDirectDraw7_CreateSurface(g_dd, &desc, &primary, NULL) == DD_OK);
    CHECK(IDirectDraw7_CreateClipper(g_dd, 0, &clipper, NULL) == DD_OK);
    /* The rest calls through both pointers; the failed check above has already been counted. */
    if (!primary || !clipper) return;
    /* The window's visible part as a clip list (no window system here). */
    memset(&list, 0, sizeof list);
    list.rdh.dwSize = sizeof(RGNDATAHEADER);
    list.rdh.iType = RDH_RECTANGLES;
    list.rdh.nCount = 1;
    list.rdh.nRgnSize = sizeof(RECT);
    /* The window's columns 0 to 5 and rows 0 to 3, the part of it that lies on the display. */
    SetRect(&list.rects[0], 0, 0, 6, 4);
    CHECK(IDirectDrawClipper_SetClipList(clipper, (LPRGNDATA)&list, 0) == DD_OK);
    CHECK(IDirectDrawSurface7_SetClipper(primary, clipper) == DD_OK);
    /* GetClipper adds a reference. It is given back below, or the clipper's last Release could not
       return 0. */
    CHECK(IDirectDrawSurface7_GetClipper(primary, &got) == DD_OK && got == clipper);
    if (got) IDirectDrawClipper_Release(got);

    /* The back buffer names no format: it takes the display's 5-6-5. */
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    desc.dwWidth = 8;
    desc.dwHeight = 4;
    CHECK(IDirectDraw7_CreateSurface(g_dd, &desc, &back, NULL) == DD_OK);
    if (!back) return;
    /* Reuses desc, whose dwSize is still set; the call replaces the request with the surface's
       real description. */
    CHECK(IDirectDrawSurface7_GetSurfaceDesc(back, &desc) == DD_OK);
    CHECK_EQ_HEX(desc.ddpfPixelFormat.dwRBitMask, 0xF800);

    /* The library draws on it as a second-version surface. */
    CHECK(IDirectDrawSurface7_QueryInterface(back, &IID_IDirectDrawSurface2, (void**)&back2) ==
          S_OK);
    vx_surface_wrapper_init(&wrapper, back2);
    CHECK(vx_surface_wrapper_fill_surface(&wrapper, RGB(255, 255, 255), NULL) == S_OK);
    /* Strength 50 halves white: 31, 63, 31 become 15, 31, 15, which packs to 0x7BEF. The area's
       right edge is exclusive, so column 4 stays 0xFFFF. */
    CHECK(vx_surface_wrapper_shadow_blt(&wrapper, &area, 50, NULL) == S_OK);
    vx_surface_wrapper_destroy(&wrapper);
    CHECK_EQ_HEX(PixelAt(back, 0, 0), 0x7BEF);
    CHECK_EQ_HEX(PixelAt(back, 4, 0), 0xFFFF);

    /* Shown: blitted onto the primary, clipped to the list. */
    memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    /* Differs from both back-buffer colours and from 0, so a pixel's value tells which blit, if
       any, wrote it. */
    fx.dwFillColor = 0x1234;
    CHECK(IDirectDrawSurface7_Blt(primary, NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx) ==
          DD_OK);
    CHECK(IDirectDrawSurface7_Blt(primary, &window, back, NULL, DDBLT_WAIT, NULL) == DD_OK);
    CHECK_EQ_HEX(PixelAt(primary, 0, 0), 0x7BEF); /* back (2, 0) */
    CHECK_EQ_HEX(PixelAt(primary, 2, 1), 0xFFFF); /* back (4, 1) */
    CHECK_EQ_HEX(PixelAt(primary, 6, 0), 0);      /* outside the list: neither fill nor blit */
    /* The same fill without the clipper now reaches column 6, which shows that the list was what
       held it back before. */
    CHECK(IDirectDrawSurface7_SetClipper(primary, NULL) == DD_OK);
    CHECK(IDirectDrawSurface7_Blt(primary, NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx) ==
          DD_OK);
    CHECK_EQ_HEX(PixelAt(primary, 6, 0), 0x1234);
    /* Attached again for the next check: BltFast does no clipping and is refused while a clipper
       is set. */
    CHECK(IDirectDrawSurface7_SetClipper(primary, clipper) == DD_OK);
    CHECK(IDirectDrawSurface7_BltFast(primary, 0, 0, back, NULL, DDBLTFAST_WAIT) ==
          DDERR_UNSUPPORTED);

    IDirectDrawSurface2_Release(back2);
    IDirectDrawSurface7_Release(back);
    /* Detaching drops the primary's reference to the clipper, so the Release that follows must be
       the last and return 0. */
    CHECK(IDirectDrawSurface7_SetClipper(primary, NULL) == DD_OK);
    CHECK(IDirectDrawClipper_Release(clipper) == 0);
    IDirectDrawSurface7_Release(primary);
}

/* Draws to the back buffer, flips, and reads the result through a device context, so the flip and
   the palette are checked together. */
static void FullScreen(void) {
    DDSURFACEDESC2 desc;
    DDSCAPS2 caps;
    IDirectDrawSurface7* primary = NULL;
    IDirectDrawSurface7* back = NULL;
    IDirectDrawPalette* palette = NULL;
    PALETTEENTRY entries[256];
    HDC dc = NULL;
    DDBLTFX fx;

    /* A flipping primary needs exclusive full-screen mode, so this comes before the mode change
       and the surface. */
    CHECK(IDirectDraw7_SetCooperativeLevel(g_dd, NULL, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) ==
          DD_OK);
    CHECK(IDirectDraw7_SetDisplayMode(g_dd, 8, 4, 8, 0, 0) == DD_OK);
    memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    /* No size or format is given: a primary surface takes both from the display mode. */
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    CHECK(IDirectDraw7_CreateSurface(g_dd, &desc, &primary, NULL) == DD_OK);
    if (!primary) return;
    ZeroMemory(&caps, sizeof caps); /* Win32's own macros, as hosts write it */
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    /* The attached surface comes back with a reference of its own, released at the end of the
       function. */
    CHECK(IDirectDrawSurface7_GetAttachedSurface(primary, &caps, &back) == DD_OK);
    if (!back) return;
    memset(entries, 0, sizeof entries);
    /* Entry 5 is green and all others are black, so green on the screen can come from index 5
       alone. */
    entries[5].peGreen = 255;
    CHECK(IDirectDraw7_CreatePalette(g_dd, DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette,
                                     NULL) == DD_OK);
    CHECK(IDirectDrawSurface7_SetPalette(primary, palette) == DD_OK);
    memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 5;
    CHECK(IDirectDrawSurface7_Blt(back, NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx) ==
          DD_OK);
    /* Flip swaps the memory behind the two surfaces, not the pointers: primary still names the
       front and now holds the fill. */
    CHECK(IDirectDrawSurface7_Flip(primary, NULL, DDFLIP_WAIT) == DD_OK);
    CHECK(IDirectDrawSurface7_GetDC(primary, &dc) == DD_OK);
    /* The last pixel of the 8 x 4 screen: index 5 looked up in the palette gives pure green. */
    CHECK_EQ_HEX(GetPixel(dc, 7, 3), RGB(0, 255, 0));
    /* The surface stays locked while its device context is out, so it goes back before further
       use. */
    CHECK(IDirectDrawSurface7_ReleaseDC(primary, dc) == DD_OK);
    CHECK(IDirectDrawSurface7_IsLost(primary) == DD_OK);
    CHECK(IDirectDraw7_WaitForVerticalBlank(g_dd, DDWAITVB_BLOCKBEGIN, NULL) == DD_OK);
    {
        /* The fourth version's C form on the same surface. */
        IDirectDrawSurface4* back4 = NULL;
        DDSURFACEDESC2 d4;
        memset(&d4, 0, sizeof d4);
        d4.dwSize = sizeof d4;
        CHECK(IDirectDrawSurface7_QueryInterface(back, &IID_IDirectDrawSurface4, (void**)&back4) ==
              S_OK);
        if (back4) {
            CHECK(IDirectDrawSurface4_GetSurfaceDesc(back4, &d4) == DD_OK);
            CHECK(d4.dwWidth == 8 && d4.ddpfPixelFormat.dwRGBBitCount == 8);
            IDirectDrawSurface4_Release(back4);
        }
    }
    /* The primary holds its own reference to the palette, so the local one can go first. */
    IDirectDrawPalette_Release(palette);
    IDirectDrawSurface7_Release(back);
    IDirectDrawSurface7_Release(primary);
    CHECK(IDirectDraw7_RestoreDisplayMode(g_dd) == DD_OK);
}

int main(void) {
    int modes = 0, devices = 0;
    /* Both start at 1, so the later checks for 0 show that the call wrote them. */
    DWORD total = 1, free_memory = 1;
    DDSCAPS2 caps;
    IDirectDraw* dd1 = NULL;

    CHECK(DirectDrawCreateEx(NULL, (void**)&g_dd, &IID_IDirectDraw7, NULL) == DD_OK);
    /* Everything after this calls through g_dd, so there is nothing left to test without it. */
    if (!g_dd) return 1;
    Windowed();
    FullScreen();

    CHECK(IDirectDraw7_EnumDisplayModes(g_dd, 0, NULL, &modes, CountMode) == DD_OK);
    CHECK(modes == 5); /* 640 x 480 at 8, 15, 16, 24 and 32 bits */
    CHECK(DirectDrawEnumerate(CountDevice, &devices) == DD_OK);
    CHECK(devices == 1);
    memset(&caps, 0, sizeof caps);
    caps.dwCaps = DDSCAPS_VIDEOMEMORY;
    CHECK(IDirectDraw7_GetAvailableVidMem(g_dd, &caps, &total, &free_memory) == DD_OK);
    CHECK(total == 0 && free_memory == 0);
    CHECK(IDirectDraw7_QueryInterface(g_dd, &IID_IDirectDraw, (void**)&dd1) == S_OK);
    if (dd1) IDirectDraw_Release(dd1);
    /* A count of 0 shows that no reference to the object was left behind, including the one
       QueryInterface added. */
    CHECK(IDirectDraw7_Release(g_dd) == 0);
    if (g_failures) fprintf(stderr, "%d checks failed\n", g_failures);
    /* The count itself is not returned: exit codes are often cut to 8 bits, and 256 failures would
       then read as success. */
    return g_failures ? 1 : 0;
}
