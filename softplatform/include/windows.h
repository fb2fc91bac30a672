// Software platform: the Win32 base types and the USER, GDI and KERNEL32 calls that
// Vellix2 and its hosts use, implemented over in-memory surfaces. Names, layouts and
// constant values are Win32's own, so host code written for Windows compiles here.
// Usable from C (C99) as from C++, as Windows' own headers are: the functions have C
// linkage, and under C the interfaces are structs of a method table (lpVtbl) with the
// same layout as the C++ abstract classes.
#ifndef SOFTPLATFORM_WINDOWS_H
#define SOFTPLATFORM_WINDOWS_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#define WINAPI
#define STDMETHODCALLTYPE
#define CALLBACK

// Nameless unions inside structs, as in Win32's structures: standard C++ and C11; GNU C
// accepts them in C99 when marked as an extension.
#if defined(__cplusplus) || !defined(__GNUC__)
#define SOFTPLATFORM_NAMELESS
#else
#define SOFTPLATFORM_NAMELESS __extension__
#endif

#ifdef __cplusplus
#define SOFTPLATFORM_EXTERN_C_BEGIN extern "C" {
#define SOFTPLATFORM_EXTERN_C_END }
#else
#define SOFTPLATFORM_EXTERN_C_BEGIN
#define SOFTPLATFORM_EXTERN_C_END
#endif

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef LONG* LPLONG;
typedef uint32_t ULONG;
typedef int32_t HRESULT;
typedef int BOOL;
typedef int INT;
typedef unsigned int UINT;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char CHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef DWORD COLORREF;
typedef DWORD* LPDWORD;
typedef void* HANDLE;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HWND__* HWND;
typedef struct HDC__* HDC;
typedef struct HMONITOR__* HMONITOR;
// Aligned to 8 on 32-bit x86 too, as Windows' compilers align it inside structures.
#if defined(__GNUC__)
typedef int64_t LONGLONG __attribute__((aligned(8)));
#else
typedef int64_t LONGLONG;
#endif
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef uintptr_t DWORD_PTR;
typedef unsigned char UCHAR;
typedef short SHORT;
typedef unsigned short USHORT;
typedef float FLOAT;
typedef BYTE* PBYTE;
typedef BYTE* LPBYTE;
typedef WORD* PWORD;
typedef WORD* LPWORD;
typedef DWORD* PDWORD;
typedef BOOL* PBOOL;
typedef BOOL* LPBOOL;
typedef int* LPINT;

// Memory, as Win32's macros over the C library.
#define ZeroMemory(dest, length) memset((dest), 0, (length))
#define FillMemory(dest, length, fill) memset((dest), (fill), (length))
#define CopyMemory(dest, src, length) memcpy((dest), (src), (length))
#define MoveMemory(dest, src, length) memmove((dest), (src), (length))

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
#define CLR_INVALID 0xFFFFFFFF

#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define BI_RGB 0L
#define BI_BITFIELDS 3L

// GetClipBox results.
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *PPOINT, *LPPOINT;

// A 64-bit integer in two halves (the halves under .u: a struct without a name is not
// standard C++).
typedef union _LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
} LARGE_INTEGER, *PLARGE_INTEGER;

typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *PSIZE, *LPSIZE;

typedef struct _GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
} GUID, IID;
typedef GUID* LPGUID;
typedef IID* LPIID;
#ifdef __cplusplus
typedef const IID& REFIID;
typedef const GUID& REFGUID;

inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
inline bool operator!=(const GUID& a, const GUID& b) {
    return !(a == b);
}
inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
#else
// C passes GUIDs by address, as Win32's C headers do.
typedef const IID* REFIID;
typedef const GUID* REFGUID;

static inline BOOL IsEqualGUID(REFGUID a, REFGUID b) {
    int i;
    if (a->Data1 != b->Data1 || a->Data2 != b->Data2 || a->Data3 != b->Data3) return FALSE;
    for (i = 0; i < 8; ++i)
        if (a->Data4[i] != b->Data4[i]) return FALSE;
    return TRUE;
}
#endif
#define IsEqualIID(a, b) IsEqualGUID(a, b)

typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *PPALETTEENTRY, *LPPALETTEENTRY;

#define PC_RESERVED 0x01
#define PC_EXPLICIT 0x02
#define PC_NOCOLLAPSE 0x04

typedef struct tagRGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
} BITMAPINFOHEADER, *PBITMAPINFOHEADER, *LPBITMAPINFOHEADER;

typedef struct tagBITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
} BITMAPINFO, *PBITMAPINFO, *LPBITMAPINFO;

// A region as a list of rectangles (a clipper's clip list).
#define RDH_RECTANGLES 1
typedef struct _RGNDATAHEADER {
    DWORD dwSize;  // sizeof(RGNDATAHEADER)
    DWORD iType;   // RDH_RECTANGLES
    DWORD nCount;  // rectangles in Buffer
    DWORD nRgnSize;
    RECT rcBound;
} RGNDATAHEADER, *PRGNDATAHEADER;
typedef struct _RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[1];  // nCount RECTs
} RGNDATA, *PRGNDATA, *LPRGNDATA;

typedef struct tagDEVMODEA DEVMODEA;

// IUnknown: the root of every interface of the platform.
typedef struct IUnknown IUnknown;
#ifdef __cplusplus
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};
#else
typedef struct IUnknownVtbl {
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(IUnknown* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IUnknown* This);
    ULONG(STDMETHODCALLTYPE* Release)(IUnknown* This);
} IUnknownVtbl;
struct IUnknown {
    const IUnknownVtbl* lpVtbl;
};
#define IUnknown_QueryInterface(p, a, b) ((p)->lpVtbl->QueryInterface((p), (a), (b)))
#define IUnknown_AddRef(p) ((p)->lpVtbl->AddRef((p)))
#define IUnknown_Release(p) ((p)->lpVtbl->Release((p)))
#endif
typedef IUnknown* LPUNKNOWN;

SOFTPLATFORM_EXTERN_C_BEGIN

extern const IID IID_IUnknown;

// USER: rectangles.
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(LPRECT rect);
BOOL WINAPI CopyRect(LPRECT dst, const RECT* src);
BOOL WINAPI IsRectEmpty(const RECT* rect);
BOOL WINAPI EqualRect(const RECT* a, const RECT* b);
BOOL WINAPI IntersectRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL WINAPI UnionRect(LPRECT dst, const RECT* a, const RECT* b);
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
BOOL WINAPI PtInRect(const RECT* rect, POINT pt);

// GDI: device contexts over surfaces, and the display.
//
// A surface's context (IDirectDrawSurface2::GetDC) draws straight into its pixels and is
// clipped to the surface and to every IntersectClipRect since. Colours convert as a
// display driver would: on a palettised surface a COLORREF becomes the nearest palette
// entry (squared RGB distance, the lowest index on ties; a surface without a palette uses
// the system palette); on a direct-colour surface each 8-bit component is cut to its
// field's width (c >> (8 - width)) and read back by repeating the field's bits. The top
// byte of a COLORREF is ignored. SetDIBitsToDevice takes 24- and 32-bit BI_RGB DIBs,
// bottom-up or top-down.
//
// CreateDCA("DISPLAY", ...) gives the display's context, which has no pixels (drawing on
// it fails) and a fixed 256-entry system palette:
//   0-9      the Windows static colours: black, dark red, dark green, dark yellow, dark
//            blue, dark magenta, dark cyan, light grey (192), money green (192, 220, 192),
//            sky blue (166, 202, 240);
//   10-225   a 6 x 6 x 6 colour cube, entry 10 + 36 r + 6 g + b = (51 r, 51 g, 51 b);
//   226-245  twenty greys, entry 225 + k = (k * 255) / 21 for k = 1..20;
//   246-255  the Windows static colours: cream (255, 251, 240), medium grey (160, 160,
//            164), dark grey (128), red, green, yellow, blue, magenta, cyan, white.
// Every peFlags is 0. GetSystemPaletteEntries returns the number of entries copied (256
// when `entries` is null); the display's context is ended with DeleteDC.
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF colour);
BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF colour);
int WINAPI SetDIBitsToDevice(HDC hdc, int x_dest, int y_dest, DWORD width, DWORD height, int x_src,
                             int y_src, UINT start_scan, UINT scan_lines, const void* bits,
                             const BITMAPINFO* info, UINT usage);
int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int WINAPI GetClipBox(HDC hdc, LPRECT rect);
BOOL WINAPI GdiFlush();
HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* init);
BOOL WINAPI DeleteDC(HDC hdc);
UINT WINAPI GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries);

// KERNEL32.
BOOL WINAPI DisableThreadLibraryCalls(HMODULE module);

SOFTPLATFORM_EXTERN_C_END

#endif  // SOFTPLATFORM_WINDOWS_H
