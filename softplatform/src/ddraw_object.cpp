// The DirectDraw object: makes system-memory surfaces and palettes.
#include <cstdint>
#include <cstring>
#include <new>

#include "internal.h"

namespace softplatform {
namespace detail {
namespace {

// Larger sides are refused, so pitches and sizes stay far from overflow.
constexpr DWORD kMaxSide = 1u << 16;

// Checks a pixel format a caller describes; without one, 32-bit X8R8G8B8.
HRESULT ParseFormat(const DDPIXELFORMAT* pf, PixelLayout* layout) {
    DDPIXELFORMAT& out = layout->format;
    std::memset(&out, 0, sizeof(out));
    out.dwSize = sizeof(DDPIXELFORMAT);
    if (!pf) {
        out.dwFlags = DDPF_RGB;
        out.dwRGBBitCount = 32;
        out.dwRBitMask = 0xFF0000;
        out.dwGBitMask = 0x00FF00;
        out.dwBBitMask = 0x0000FF;
    } else {
        if (pf->dwSize != sizeof(DDPIXELFORMAT)) return DDERR_INVALIDPARAMS;
        const DWORD unsupported =
            DDPF_ALPHA | DDPF_FOURCC | DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXEDTO8;
        if (pf->dwFlags & unsupported) return DDERR_INVALIDPIXELFORMAT;
        if (pf->dwFlags & DDPF_PALETTEINDEXED8) {
            if (pf->dwRGBBitCount != 8) return DDERR_INVALIDPIXELFORMAT;
        } else if (!(pf->dwFlags & DDPF_RGB) || pf->dwRGBBitCount < 1 || pf->dwRGBBitCount > 32) {
            return DDERR_INVALIDPIXELFORMAT;
        }
        out = *pf;
        out.dwFourCC = 0;
    }
    layout->bytes = static_cast<int>((out.dwRGBBitCount + 7) / 8);
    layout->palettised = (out.dwFlags & DDPF_PALETTEINDEXED8) != 0;
    layout->red = FieldOf(out.dwRBitMask);
    layout->green = FieldOf(out.dwGBitMask);
    layout->blue = FieldOf(out.dwBBitMask);
    return DD_OK;
}

}  // namespace

HRESULT DirectDraw::QueryInterface(REFIID riid, void** object) {
    if (object) *object = nullptr;
    return RunCall("QueryInterface", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!object) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDirectDraw)
            *object = v1();
        else if (riid == IID_IDirectDraw2)
            *object = v2();
        else
            return E_NOINTERFACE;
        Ref();
        return S_OK;
    });
}

HRESULT DirectDraw::CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                  IUnknown* outer) {
    if (palette) *palette = nullptr;
    return RunCall("CreatePalette", v2(), nullptr, flags, [&]() -> HRESULT {
        if (!palette || !entries || outer) return DDERR_INVALIDPARAMS;
        int size;
        if ((flags & (DDPCAPS_4BIT | DDPCAPS_8BIT)) == DDPCAPS_8BIT)
            size = 256;
        else if ((flags & (DDPCAPS_4BIT | DDPCAPS_8BIT)) == DDPCAPS_4BIT)
            size = 16;
        else
            return DDERR_INVALIDPARAMS;
        if (flags & DDPCAPS_8BITENTRIES) return DDERR_UNSUPPORTED;
        Palette* p = new (std::nothrow) Palette(flags, size, entries);
        if (!p) return DDERR_OUTOFMEMORY;
        *palette = p;
        return DD_OK;
    });
}

HRESULT DirectDraw::CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                  IUnknown* outer) {
    if (surface) *surface = nullptr;
    return RunCall("CreateSurface", v2(), nullptr, desc ? desc->dwFlags : 0, [&]() -> HRESULT {
        if (!desc || !surface || outer || desc->dwSize != sizeof(DDSURFACEDESC))
            return DDERR_INVALIDPARAMS;
        const DWORD flags = desc->dwFlags;
        const DWORD unsupported_caps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX |
                                       DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER;
        if ((flags & DDSD_CAPS) && (desc->ddsCaps.dwCaps & unsupported_caps))
            return DDERR_INVALIDCAPS;
        if (!(flags & DDSD_WIDTH) || !(flags & DDSD_HEIGHT) || desc->dwWidth == 0 ||
            desc->dwHeight == 0 || desc->dwWidth > kMaxSide || desc->dwHeight > kMaxSide)
            return DDERR_INVALIDPARAMS;
        PixelLayout layout;
        HRESULT hr =
            ParseFormat((flags & DDSD_PIXELFORMAT) ? &desc->ddpfPixelFormat : nullptr, &layout);
        if (FAILED(hr)) return hr;

        const LONG row_bytes = static_cast<LONG>(desc->dwWidth) * layout.bytes;
        LONG pitch;
        std::uint8_t* pixels;
        const bool own = !(flags & DDSD_LPSURFACE);
        if (!own) {
            // Caller-owned memory: the caller keeps it alive and frees it.
            if (!(flags & DDSD_PITCH) || !desc->lpSurface || desc->lPitch < row_bytes)
                return DDERR_INVALIDPARAMS;
            pitch = desc->lPitch;
            pixels = static_cast<std::uint8_t*>(desc->lpSurface);
        } else {
            // A pitch without memory (a copied description) is ignored. The buffer is
            // exactly pitch x height bytes, so any access past the surface is caught.
            pitch = (row_bytes + 3) & ~3;
            const std::size_t bytes = static_cast<std::size_t>(pitch) * desc->dwHeight;
            pixels = new (std::nothrow) std::uint8_t[bytes]();
            if (!pixels) return DDERR_OUTOFMEMORY;
        }
        Surface* s = new (std::nothrow)
            Surface(this, desc->dwWidth, desc->dwHeight, layout, pitch, pixels, own);
        if (!s) {
            if (own) delete[] pixels;
            return DDERR_OUTOFMEMORY;
        }
        s->InitKeys(*desc);
        *surface = s->v1();
        return DD_OK;
    });
}

HRESULT DirectDraw::SetCooperativeLevel(HWND, DWORD flags) {
    return RunCall("SetCooperativeLevel", v2(), nullptr, flags, []() -> HRESULT { return DD_OK; });
}

HRESULT DirectDraw::Unsupported(const char* name) {
    return RunCall(name, v2(), nullptr, 0, []() -> HRESULT { return DDERR_UNSUPPORTED; });
}

HRESULT DirectDraw::Compact() {
    return Unsupported("Compact");
}
HRESULT DirectDraw::CreateClipper(DWORD, LPDIRECTDRAWCLIPPER* clipper, IUnknown*) {
    if (clipper) *clipper = nullptr;
    return Unsupported("CreateClipper");
}
HRESULT DirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE, LPDIRECTDRAWSURFACE* dst) {
    if (dst) *dst = nullptr;
    return Unsupported("DuplicateSurface");
}
HRESULT DirectDraw::EnumDisplayModes(DWORD, LPDDSURFACEDESC, LPVOID, LPDDENUMMODESCALLBACK) {
    return Unsupported("EnumDisplayModes");
}
HRESULT DirectDraw::EnumSurfaces(DWORD, LPDDSURFACEDESC, LPVOID, LPDDENUMSURFACESCALLBACK) {
    return Unsupported("EnumSurfaces");
}
HRESULT DirectDraw::FlipToGDISurface() {
    return Unsupported("FlipToGDISurface");
}
HRESULT DirectDraw::GetCaps(LPDDCAPS, LPDDCAPS) {
    return Unsupported("GetCaps");
}
HRESULT DirectDraw::GetDisplayMode(LPDDSURFACEDESC) {
    return Unsupported("GetDisplayMode");
}
HRESULT DirectDraw::GetFourCCCodes(LPDWORD, LPDWORD) {
    return Unsupported("GetFourCCCodes");
}
HRESULT DirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE* surface) {
    if (surface) *surface = nullptr;
    return Unsupported("GetGDISurface");
}
HRESULT DirectDraw::GetMonitorFrequency(LPDWORD) {
    return Unsupported("GetMonitorFrequency");
}
HRESULT DirectDraw::GetScanLine(LPDWORD) {
    return Unsupported("GetScanLine");
}
HRESULT DirectDraw::GetVerticalBlankStatus(BOOL*) {
    return Unsupported("GetVerticalBlankStatus");
}
HRESULT DirectDraw::Initialize(GUID*) {
    return RunCall("Initialize", v2(), nullptr, 0,
                   []() -> HRESULT { return DDERR_ALREADYINITIALIZED; });
}
HRESULT DirectDraw::RestoreDisplayMode() {
    return Unsupported("RestoreDisplayMode");
}
HRESULT DirectDraw::SetDisplayMode(DWORD, DWORD, DWORD, DWORD, DWORD) {
    return Unsupported("SetDisplayMode");
}
HRESULT DirectDraw::WaitForVerticalBlank(DWORD, HANDLE) {
    return Unsupported("WaitForVerticalBlank");
}
HRESULT DirectDraw::GetAvailableVidMem(LPDDSCAPS, LPDWORD, LPDWORD) {
    return Unsupported("GetAvailableVidMem");
}

}  // namespace detail
}  // namespace softplatform

using namespace softplatform::detail;

HRESULT WINAPI DirectDrawCreate(GUID* guid, LPDIRECTDRAW* ddraw, IUnknown* outer) {
    if (ddraw) *ddraw = nullptr;
    return RunCall("DirectDrawCreate", nullptr, nullptr, 0, [&]() -> HRESULT {
        if (!ddraw || outer) return DDERR_INVALIDPARAMS;
        if (guid) return DDERR_INVALIDPARAMS;  // only the default device exists
        DirectDraw* dd = new (std::nothrow) DirectDraw();
        if (!dd) return DDERR_OUTOFMEMORY;
        *ddraw = dd->v1();
        return DD_OK;
    });
}
