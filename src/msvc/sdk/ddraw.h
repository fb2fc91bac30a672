/* The part of the Windows SDK's <ddraw.h> that Vellix2's headers, its MSVC-ABI layer and
   its MSVC-mode test hosts need (see windows.h here): the structures with their published
   layout and tags, the interfaces with their published method order, and the constants
   the hosts use. */
#ifndef VELLIX2_MSVC_SDK_DDRAW_H
#define VELLIX2_MSVC_SDK_DDRAW_H

#include <windows.h>

/* Declares, without implementing anything, the binary contract between a caller and DirectDraw:
   plain structures passed by pointer, flag values that go in their fields or in call arguments,
   and abstract interfaces called through their virtual tables. DirectDrawCreate hands back an
   IDirectDraw, whose CreateSurface and CreatePalette give out the surface and palette objects that
   the remaining calls work on. Field order, field width and method order are all part of the
   contract, so a change that still compiles can break calls at run time. The structures are also
   visible to C, while the interfaces and the entry point are C++ only. */
typedef struct _DDCOLORKEY {
    DWORD dwColorSpaceLowValue;
    DWORD dwColorSpaceHighValue;
} DDCOLORKEY, *LPDDCOLORKEY;

typedef struct _DDSCAPS {
    DWORD dwCaps;
} DDSCAPS, *LPDDSCAPS;

/* Eight DWORD-sized slots, 32 bytes in all. The unions give one slot several names, so which name
   is meaningful depends on the kind of format described by dwFlags; writing both names of a pair
   simply overwrites the first value. */
typedef struct _DDPIXELFORMAT {
    /* By DirectDraw convention the caller stores the structure's size here before passing it, as
       it does for DDSURFACEDESC and DDBLTFX. */
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwFourCC;
    union {
        DWORD dwRGBBitCount;
        DWORD dwAlphaBitDepth;
    };
    union {
        DWORD dwRBitMask;
        DWORD dwYBitMask;
    };
    union {
        DWORD dwGBitMask;
        DWORD dwUBitMask;
    };
    union {
        DWORD dwBBitMask;
        DWORD dwVBitMask;
    };
    union {
        DWORD dwRGBAlphaBitMask;
        DWORD dwYUVAlphaBitMask;
    };
} DDPIXELFORMAT, *LPDDPIXELFORMAT;

/* With 4-byte pointers this is 108 bytes: nine DWORD-sized slots (36), lpSurface (4), four colour
   keys (32), the pixel format (32) and the caps (4). With 8-byte pointers lpSurface needs
   alignment padding and the total grows, so take the size with sizeof rather than writing a
   number. */
typedef struct _DDSURFACEDESC {
    DWORD dwSize;
    /* A mask of DDSD_ values telling which other fields carry data. A field filled in without its
       bit is not announced to the callee. */
    DWORD dwFlags;
    DWORD dwHeight;
    DWORD dwWidth;
    union {
        /* Signed, unlike its union partner, and counted in bytes from one row to the next. It can
           exceed the visible width, so row y starts at lpSurface + y * lPitch, not y * dwWidth:
           with a pitch of 104 for 100 eight-bit pixels, row 2 starts at byte 208. */
        LONG lPitch;
        DWORD dwLinearSize;
    };
    DWORD dwBackBufferCount;
    union {
        DWORD dwMipMapCount;
        DWORD dwZBufferBitDepth;
        DWORD dwRefreshRate;
    };
    DWORD dwAlphaBitDepth;
    DWORD dwReserved;
    /* The pixel address that Lock reports through its desc argument; it is meant to be used only
       until the matching Unlock. */
    LPVOID lpSurface;
    DDCOLORKEY ddckCKDestOverlay;
    DDCOLORKEY ddckCKDestBlt;
    DDCOLORKEY ddckCKSrcOverlay;
    DDCOLORKEY ddckCKSrcBlt;
    DDPIXELFORMAT ddpfPixelFormat;
    DDSCAPS ddsCaps;
} DDSURFACEDESC, *LPDDSURFACEDESC;

#ifdef __cplusplus
struct IDirectDrawSurface;
#endif
/* Needed ahead of the full interface because DDBLTFX holds surface pointers. An incomplete type is
   enough for that, and it is all that a C translation unit ever gets. */
typedef struct IDirectDrawSurface* LPDIRECTDRAWSURFACE;

/* With 4-byte pointers every slot is 4 bytes and the total is 100. Several unions pair a DWORD
   with a surface pointer, so with 8-byte pointers those unions widen and later fields move. */
typedef struct _DDBLTFX {
    DWORD dwSize;
    DWORD dwDDFX;
    DWORD dwROP;
    DWORD dwDDROP;
    DWORD dwRotationAngle;
    DWORD dwZBufferOpCode;
    DWORD dwZBufferLow;
    DWORD dwZBufferHigh;
    DWORD dwZBufferBaseDest;
    DWORD dwZDestConstBitDepth;
    union {
        DWORD dwZDestConst;
        LPDIRECTDRAWSURFACE lpDDSZBufferDest;
    };
    DWORD dwZSrcConstBitDepth;
    union {
        DWORD dwZSrcConst;
        LPDIRECTDRAWSURFACE lpDDSZBufferSrc;
    };
    DWORD dwAlphaEdgeBlendBitDepth;
    DWORD dwAlphaEdgeBlend;
    DWORD dwReserved;
    DWORD dwAlphaDestConstBitDepth;
    union {
        DWORD dwAlphaDestConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaDest;
    };
    DWORD dwAlphaSrcConstBitDepth;
    union {
        DWORD dwAlphaSrcConst;
        LPDIRECTDRAWSURFACE lpDDSAlphaSrc;
    };
    union {
        /* The fill value Blt uses with DDBLT_COLORFILL. It is a raw pixel in the surface's own
           format, so on an 8-bit palettized surface it is a palette index and not a COLORREF. */
        DWORD dwFillColor;
        DWORD dwFillDepth;
        DWORD dwFillPixel;
        LPDIRECTDRAWSURFACE lpDDSPattern;
    };
    DDCOLORKEY ddckDestColorkey;
    DDCOLORKEY ddckSrcColorkey;
} DDBLTFX, *LPDDBLTFX;

#define DD_OK S_OK
/* DDSD_ values are single bits to be ORed into DDSURFACEDESC::dwFlags: caps, height and width
   together give 0x7, and adding the pixel format gives 0x1007. */
#define DDSD_CAPS 0x00000001
#define DDSD_HEIGHT 0x00000002
#define DDSD_WIDTH 0x00000004
#define DDSD_PITCH 0x00000008
#define DDSD_PIXELFORMAT 0x00001000
#define DDSCAPS_OFFSCREENPLAIN 0x00000040
#define DDSCAPS_SYSTEMMEMORY 0x00000800
/* Both DDPF_ bits can be set at once, giving 0x60 for a palettized format whose palette entries
   are RGB. */
#define DDPF_PALETTEINDEXED8 0x00000020
#define DDPF_RGB 0x00000040
#define DDSCL_NORMAL 0x00000008
/* Each prefix belongs to its own call, and the same number means different things across them:
   0x10 is read-only for Lock but wait for BltFast, and the three WAIT flags have three different
   values. */
#define DDLOCK_WAIT 0x00000001
#define DDLOCK_READONLY 0x00000010
#define DDCKEY_SRCBLT 0x00000008
#define DDBLT_COLORFILL 0x00000400
#define DDBLT_WAIT 0x01000000
/* Zero, so it cannot be tested with &; it is simply the absence of DDBLTFAST_SRCCOLORKEY. */
#define DDBLTFAST_NOCOLORKEY 0x00000000
#define DDBLTFAST_SRCCOLORKEY 0x00000001
#define DDBLTFAST_WAIT 0x00000010
#define DDPCAPS_8BIT 0x00000004
#define DDPCAPS_ALLOW256 0x00000040

#ifdef __cplusplus
/* The method signatures refer to one another's interfaces through pointers, so the names must
   exist before the first table is declared. IDirectDrawClipper stays incomplete, which suffices
   for passing pointers but not for calling methods on it. */
struct IDirectDraw;
struct IDirectDraw2;
struct IDirectDrawClipper;
struct IDirectDrawPalette;
struct IDirectDrawSurface2;

/* Methods a host does not call are declared with untyped arguments: only their place in
   the table matters. */
struct IDirectDrawPalette : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetCaps(DWORD* caps) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetEntries(DWORD flags, DWORD base, DWORD count,
                                                 PALETTEENTRY* entries) = 0;
    virtual HRESULT STDMETHODCALLTYPE Initialize(IDirectDraw* dd, DWORD flags,
                                                 PALETTEENTRY* entries) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEntries(DWORD flags, DWORD start, DWORD count,
                                                 PALETTEENTRY* entries) = 0;
};

/* Holds the 18 methods both IDirectDraw versions share, so that their order is written once. After
   the three IUnknown slots (0 to 2) they fill slots 3 to 20; CreateSurface, for instance, is slot
   6. Inserting, removing or reordering an entry shifts every later slot in both interfaces. */
#define VELLIX2_DDRAW_COMMON_METHODS(name)                                                         \
    virtual HRESULT STDMETHODCALLTYPE Compact() = 0;                                               \
    virtual HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, IDirectDrawClipper** out,         \
                                                    IUnknown* outer) = 0;                          \
    virtual HRESULT STDMETHODCALLTYPE CreatePalette(                                               \
        DWORD flags, PALETTEENTRY* entries, IDirectDrawPalette** out, IUnknown* outer) = 0;        \
    virtual HRESULT STDMETHODCALLTYPE CreateSurface(DDSURFACEDESC* desc, IDirectDrawSurface** out, \
                                                    IUnknown* outer) = 0;                          \
    virtual HRESULT STDMETHODCALLTYPE DuplicateSurface(IDirectDrawSurface* src,                    \
                                                       IDirectDrawSurface** out) = 0;              \
    virtual HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD, DDSURFACEDESC*, void*, void*) = 0;   \
    virtual HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD, DDSURFACEDESC*, void*, void*) = 0;       \
    virtual HRESULT STDMETHODCALLTYPE FlipToGDISurface() = 0;                                      \
    virtual HRESULT STDMETHODCALLTYPE GetCaps(void*, void*) = 0;                                   \
    virtual HRESULT STDMETHODCALLTYPE GetDisplayMode(DDSURFACEDESC*) = 0;                          \
    virtual HRESULT STDMETHODCALLTYPE GetFourCCCodes(DWORD*, DWORD*) = 0;                          \
    virtual HRESULT STDMETHODCALLTYPE GetGDISurface(IDirectDrawSurface**) = 0;                     \
    virtual HRESULT STDMETHODCALLTYPE GetMonitorFrequency(DWORD*) = 0;                             \
    virtual HRESULT STDMETHODCALLTYPE GetScanLine(DWORD*) = 0;                                     \
    virtual HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(BOOL*) = 0;                           \
    virtual HRESULT STDMETHODCALLTYPE Initialize(GUID*) = 0;                                       \
    virtual HRESULT STDMETHODCALLTYPE RestoreDisplayMode() = 0;                                    \
    virtual HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) = 0;

struct IDirectDraw : public IUnknown {
    /* Must come first in the body, since the methods declared after it take slots 21 and 22. */
    VELLIX2_DDRAW_COMMON_METHODS(IDirectDraw)
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD, DWORD, DWORD) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD, HANDLE) = 0;
};

/* Derives from IUnknown and not from IDirectDraw, because SetDisplayMode takes five arguments here
   instead of three. Inheriting would append a second SetDisplayMode instead of changing slot 21.
   The two types are therefore unrelated to the compiler, and a pointer to one comes from the other
   through QueryInterface, not a cast. */
struct IDirectDraw2 : public IUnknown {
    VELLIX2_DDRAW_COMMON_METHODS(IDirectDraw2)
    virtual HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD, DWORD, DWORD, DWORD, DWORD) = 0;
    virtual HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD, HANDLE) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAvailableVidMem(DDSCAPS*, DWORD*, DWORD*) = 0;
};

/* Self is the interface being defined, so each version's Blt, BltFast and Flip accept surfaces of
   that same version only. The 33 methods fill slots 3 to 35, with Lock at 25 and Unlock at 32. */
#define VELLIX2_DDRAW_SURFACE_METHODS(Self)                                                        \
    virtual HRESULT STDMETHODCALLTYPE AddAttachedSurface(Self*) = 0;                               \
    virtual HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(RECT*) = 0;                              \
    virtual HRESULT STDMETHODCALLTYPE Blt(RECT* dest_rect, Self* src, RECT* src_rect, DWORD flags, \
                                          DDBLTFX* fx) = 0;                                        \
    virtual HRESULT STDMETHODCALLTYPE BltBatch(void*, DWORD, DWORD) = 0;                           \
    virtual HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, Self* src, RECT* src_rect,         \
                                              DWORD flags) = 0;                                    \
    virtual HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD, Self*) = 0;                     \
    virtual HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(void*, void*) = 0;                      \
    virtual HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD, void*, void*) = 0;                 \
    virtual HRESULT STDMETHODCALLTYPE Flip(Self*, DWORD) = 0;                                      \
    virtual HRESULT STDMETHODCALLTYPE GetAttachedSurface(DDSCAPS*, Self**) = 0;                    \
    virtual HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD) = 0;                                     \
    virtual HRESULT STDMETHODCALLTYPE GetCaps(DDSCAPS*) = 0;                                       \
    virtual HRESULT STDMETHODCALLTYPE GetClipper(IDirectDrawClipper**) = 0;                        \
    virtual HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, DDCOLORKEY* key) = 0;               \
    virtual HRESULT STDMETHODCALLTYPE GetDC(HDC* hdc) = 0;                                         \
    virtual HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD) = 0;                                    \
    virtual HRESULT STDMETHODCALLTYPE GetOverlayPosition(LONG*, LONG*) = 0;                        \
    virtual HRESULT STDMETHODCALLTYPE GetPalette(IDirectDrawPalette** palette) = 0;                \
    virtual HRESULT STDMETHODCALLTYPE GetPixelFormat(DDPIXELFORMAT* format) = 0;                   \
    virtual HRESULT STDMETHODCALLTYPE GetSurfaceDesc(DDSURFACEDESC* desc) = 0;                     \
    virtual HRESULT STDMETHODCALLTYPE Initialize(IDirectDraw*, DDSURFACEDESC*) = 0;                \
    virtual HRESULT STDMETHODCALLTYPE IsLost() = 0;                                                \
    virtual HRESULT STDMETHODCALLTYPE Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags,           \
                                           HANDLE event) = 0;                                      \
    virtual HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) = 0;                                      \
    virtual HRESULT STDMETHODCALLTYPE Restore() = 0;                                               \
    virtual HRESULT STDMETHODCALLTYPE SetClipper(IDirectDrawClipper*) = 0;                         \
    virtual HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, DDCOLORKEY* key) = 0;               \
    virtual HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG, LONG) = 0;                          \
    virtual HRESULT STDMETHODCALLTYPE SetPalette(IDirectDrawPalette* palette) = 0;                 \
    virtual HRESULT STDMETHODCALLTYPE Unlock(void* data) = 0;                                      \
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlay(RECT*, Self*, RECT*, DWORD, void*) = 0;        \
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD) = 0;                             \
    virtual HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD, Self*) = 0;

struct IDirectDrawSurface : public IUnknown {
    VELLIX2_DDRAW_SURFACE_METHODS(IDirectDrawSurface)
};

struct IDirectDrawSurface2 : public IUnknown {
    /* Repeats the table with Self as IDirectDrawSurface2, which leaves slots 36 to 38 for the
       three methods added below. */
    VELLIX2_DDRAW_SURFACE_METHODS(IDirectDrawSurface2)
    virtual HRESULT STDMETHODCALLTYPE GetDDInterface(void** object) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageLock(DWORD) = 0;
    virtual HRESULT STDMETHODCALLTYPE PageUnlock(DWORD) = 0;
};

/* C linkage keeps the C++ parameter types out of the imported symbol's name, and WINAPI fixes the
   calling convention. On success the caller owns the reference stored in out and gives it up with
   Release. */
extern "C" __declspec(dllimport) HRESULT WINAPI
    DirectDrawCreate(GUID* driver, IDirectDraw** out, IUnknown* outer);
#endif

/* Outside the C++ guard so that C code can also name these pointers, as opaque types. */
typedef struct IDirectDraw2* LPDIRECTDRAW2;
typedef struct IDirectDrawSurface2* LPDIRECTDRAWSURFACE2;

#endif /* VELLIX2_MSVC_SDK_DDRAW_H */
