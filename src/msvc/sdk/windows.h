/* The part of the Windows SDK's <windows.h> that Vellix2's headers and its MSVC-ABI
   layer need, for clang in MSVC mode: there is no SDK on the build machine, and
   mingw-w64's own headers do not parse in that mode. Every type keeps the SDK's tag
   (tagRECT, HDC__, ...), because the decorated names of the interface are made of them. */
#ifndef VELLIX2_MSVC_SDK_WINDOWS_H
#define VELLIX2_MSVC_SDK_WINDOWS_H

#define WINAPI __stdcall
#define STDMETHODCALLTYPE __stdcall

typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef unsigned long DWORD;
typedef long LONG;
typedef unsigned long ULONG;
typedef int BOOL;
typedef unsigned int UINT;
typedef long HRESULT;
typedef DWORD COLORREF;
typedef void* LPVOID;
typedef void* HANDLE;
typedef struct HDC__* HDC;
typedef struct HWND__* HWND;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;

typedef struct tagRECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
} RECT, *LPRECT;
typedef struct tagPOINT {
    LONG x;
    LONG y;
} POINT, *LPPOINT;
typedef struct tagSIZE {
    LONG cx;
    LONG cy;
} SIZE, *LPSIZE;
typedef struct tagPALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
} PALETTEENTRY, *LPPALETTEENTRY;

typedef struct _GUID {
    unsigned long Data1;
    unsigned short Data2;
    unsigned short Data3;
    unsigned char Data4[8];
} GUID, IID;
#ifdef __cplusplus
typedef const IID& REFIID;
#else
typedef const IID* REFIID;
#endif

#define TRUE 1
#define FALSE 0
#define S_OK ((HRESULT)0)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define RGB(r, g, b) \
    ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))

#ifdef __cplusplus
extern "C" {
#endif
__declspec(dllimport) COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
__declspec(dllimport) COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF colour);
#ifdef __cplusplus
}

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
};
#endif

#endif /* VELLIX2_MSVC_SDK_WINDOWS_H */
