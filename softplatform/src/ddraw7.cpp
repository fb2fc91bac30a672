// The DirectDraw 4 and 7 object interfaces: the methods whose arguments differ from the
// earlier versions' (DDSURFACEDESC2, DDSCAPS2, fourth- and seventh-version surfaces), and
// the ones they add.
#include <cstddef>
#include <cstring>

#include "internal.h"

namespace softplatform {
namespace detail {

// The published layouts: 32-bit x86 has DirectDraw 7's sizes; 64-bit pointers move what
// follows lpSurface by 4 and pad the end to 8.
constexpr bool kPointers32 = sizeof(void*) == 4;
// These checks stop the build if a layout drifts: callers pass these structures by address with
// dwSize set, so both sides must agree on every offset.
static_assert(sizeof(DDSCAPS2) == 16, "DDSCAPS2");
static_assert(sizeof(DDSURFACEDESC2) == (kPointers32 ? 124 : 136), "DDSURFACEDESC2");
static_assert(offsetof(DDSURFACEDESC2, dwBackBufferCount) == 20 &&
                  offsetof(DDSURFACEDESC2, dwRefreshRate) == 24 &&
                  offsetof(DDSURFACEDESC2, lpSurface) == (kPointers32 ? 36 : 40) &&
                  offsetof(DDSURFACEDESC2, ddckCKSrcBlt) == (kPointers32 ? 64 : 72) &&
                  offsetof(DDSURFACEDESC2, ddpfPixelFormat) == (kPointers32 ? 72 : 80) &&
                  offsetof(DDSURFACEDESC2, ddsCaps) == (kPointers32 ? 104 : 112) &&
                  offsetof(DDSURFACEDESC2, dwTextureStage) == (kPointers32 ? 120 : 128),
              "DDSURFACEDESC2 fields");
// Two 512-byte strings put the version at 1024. The last field ends at 1068, and the 8-byte
// alignment of the version pads the whole to 1072, on 32-bit x86 too.
static_assert(sizeof(DDDEVICEIDENTIFIER2) == 1072 &&
                  offsetof(DDDEVICEIDENTIFIER2, liDriverVersion) == 1024 &&
                  offsetof(DDDEVICEIDENTIFIER2, dwWHQLLevel) == 1064,
              "DDDEVICEIDENTIFIER2");
static_assert(sizeof(RGNDATAHEADER) == 32, "RGNDATAHEADER");
// The rectangles start straight after the header, so Clipper::ClipList can count the bytes of a
// region as header plus rectangles.
static_assert(offsetof(RGNDATA, Buffer) == 32, "RGNDATA");

// The members both descriptions have, copied from one to the other (the rest zero).
template <class From, class To>
void CopySharedDesc(const From& in, To* out) {
    // Clears the members that have no counterpart in `in`, so a callback or caller does not read
    // stack contents from them.
    std::memset(out, 0, sizeof(*out));
    out->dwSize = sizeof(To);
    out->dwFlags = in.dwFlags;
    out->dwHeight = in.dwHeight;
    out->dwWidth = in.dwWidth;
    out->lPitch = in.lPitch;
    out->dwBackBufferCount = in.dwBackBufferCount;
    // This member shares its storage with dwRefreshRate in both descriptions, so a refresh rate
    // crosses over here too, which the filter of EnumDisplayModes needs.
    out->dwMipMapCount = in.dwMipMapCount;
    out->dwAlphaBitDepth = in.dwAlphaBitDepth;
    out->lpSurface = in.lpSurface;
    out->ddckCKDestOverlay = in.ddckCKDestOverlay;
    out->ddckCKDestBlt = in.ddckCKDestBlt;
    out->ddckCKSrcOverlay = in.ddckCKSrcOverlay;
    out->ddckCKSrcBlt = in.ddckCKSrcBlt;
    out->ddpfPixelFormat = in.ddpfPixelFormat;
    // Only the first word of the capabilities exists in the older description; FromDesc2 checks
    // the other three for itself.
    out->ddsCaps.dwCaps = in.ddsCaps.dwCaps;
}

void ToDesc2(const DDSURFACEDESC& in, DDSURFACEDESC2* out) {
    CopySharedDesc(in, out);
}

// Fills *out in either case and returns false when something set in `in` has no place there.
// Making a surface treats that as an error, while enumerating modes ignores it. The further
// capability words count only when DDSD_CAPS declares them valid.
bool FromDesc2(const DDSURFACEDESC2& in, DDSURFACEDESC* out) {
    CopySharedDesc(in, out);
    const DWORD second_only = DDSD_TEXTURESTAGE | DDSD_FVF | DDSD_SRCVBHANDLE | DDSD_DEPTH;
    return !(in.dwFlags & second_only) &&
           !((in.dwFlags & DDSD_CAPS) &&
             (in.ddsCaps.dwCaps2 || in.ddsCaps.dwCaps3 || in.ddsCaps.dwCaps4));
}

HRESULT DirectDraw::MakeSurface(const DDSURFACEDESC2* desc, IUnknown* outer, int version,
                                Surface** made) {
    // dwSize is checked before anything else is read, since a caller with the shorter, older
    // structure would otherwise be read past its end.
    if (!desc || outer || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
    // Cube maps, volumes, managed textures and the like are for 3-D devices.
    DDSURFACEDESC first;
    if (!FromDesc2(*desc, &first)) return DDERR_INVALIDCAPS;
    return MakeSurface(first, version, made);
}

// The overloads differ only in the version given to MakeSurface and in the interface returned. The
// output is nulled before the arguments are checked, so a failed call leaves no stale pointer.
HRESULT DirectDraw::CreateSurface(LPDDSURFACEDESC2 desc, LPDIRECTDRAWSURFACE7* surface,
                                  IUnknown* outer) {
    if (surface) *surface = nullptr;
    return RunCall("CreateSurface", v7(), nullptr, desc ? desc->dwFlags : 0, [&]() -> HRESULT {
        if (!surface) return DDERR_INVALIDPARAMS;
        Surface* made = nullptr;
        const HRESULT hr = MakeSurface(desc, outer, 7, &made);
        if (SUCCEEDED(hr)) *surface = made->v7();
        return hr;
    });
}

HRESULT DirectDraw::CreateSurface(LPDDSURFACEDESC2 desc, LPDIRECTDRAWSURFACE4* surface,
                                  IUnknown* outer) {
    if (surface) *surface = nullptr;
    return RunCall("CreateSurface", v4(), nullptr, desc ? desc->dwFlags : 0, [&]() -> HRESULT {
        if (!surface) return DDERR_INVALIDPARAMS;
        Surface* made = nullptr;
        const HRESULT hr = MakeSurface(desc, outer, 4, &made);
        if (SUCCEEDED(hr)) *surface = made->v4();
        return hr;
    });
}

HRESULT DirectDraw::GetDisplayMode(LPDDSURFACEDESC2 desc) {
    // Bad arguments are refused here because the inner call sees only the local `first` and could
    // not notice them.
    if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2))
        return RunCall("GetDisplayMode", v7(), nullptr, 0,
                       []() -> HRESULT { return DDERR_INVALIDPARAMS; });
    DDSURFACEDESC first;
    std::memset(&first, 0, sizeof(first));
    first.dwSize = sizeof(first);
    const HRESULT hr = GetDisplayMode(&first);
    // Sets dwSize to the newer structure's size again. On failure the caller's description is left
    // untouched.
    if (SUCCEEDED(hr)) ToDesc2(first, desc);
    return hr;
}

HRESULT DirectDraw::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
                                     LPDDENUMMODESCALLBACK2 cb) {
    return RunCall("EnumDisplayModes", v7(), nullptr, flags, [&]() -> HRESULT {
        if (!cb || (flags & ~static_cast<DWORD>(DDEDM_REFRESHRATES | DDEDM_STANDARDVGAMODES)) ||
            (desc && desc->dwSize != sizeof(DDSURFACEDESC2)))
            return DDERR_INVALIDPARAMS;
        DDSURFACEDESC filter;
        // The result is ignored: conditions that the older description cannot hold simply do not
        // narrow the list. Without `desc` the filter stays unset, and null is passed in its place.
        if (desc) FromDesc2(*desc, &filter);
        // Every mode is converted into a fresh local, so the pointer is good only during the
        // callback and what the callback writes there does not reach the next mode. Its return
        // value goes back to EnumModes, which stops on DDENUMRET_CANCEL.
        return EnumModes(desc ? &filter : nullptr, [&](DDSURFACEDESC& mode) {
            DDSURFACEDESC2 second;
            ToDesc2(mode, &second);
            return cb(&second, context);
        });
    });
}

HRESULT DirectDraw::GetAvailableVidMem(LPDDSCAPS2 caps, LPDWORD total, LPDWORD free) {
    // Null stays null on the way to the older overload, which refuses it; the zero stored here is
    // then not used.
    DDSCAPS first = {caps ? caps->dwCaps : 0};
    return GetAvailableVidMem(caps ? &first : nullptr, total, free);
}

// Like the other unsupported methods that return an object, this nulls the output first, so a
// caller that skips the result check finds null and not an old pointer.
HRESULT DirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE7, LPDIRECTDRAWSURFACE7* dst) {
    if (dst) *dst = nullptr;
    return Unsupported("DuplicateSurface");
}
// Fails without calling the callback, so no surface references are handed out.
HRESULT DirectDraw::EnumSurfaces(DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMSURFACESCALLBACK7) {
    return Unsupported("EnumSurfaces");
}
HRESULT DirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE7* surface) {
    if (surface) *surface = nullptr;
    return Unsupported("GetGDISurface");
}
HRESULT DirectDraw::GetSurfaceFromDC(HDC, LPDIRECTDRAWSURFACE7* surface) {
    if (surface) *surface = nullptr;
    return Unsupported("GetSurfaceFromDC");
}

HRESULT DirectDraw::RestoreAllSurfaces() {
    // System memory is never lost.
    return RunCall("RestoreAllSurfaces", v7(), nullptr, 0, []() -> HRESULT { return DD_OK; });
}

HRESULT DirectDraw::TestCooperativeLevel() {
    // Nothing takes the display away: the level set stands (DD_OK whatever it is).
    return RunCall("TestCooperativeLevel", v7(), nullptr, 0, []() -> HRESULT { return DD_OK; });
}

HRESULT DirectDraw::GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 identifier, DWORD flags) {
    return RunCall("GetDeviceIdentifier", v7(), nullptr, flags, [&]() -> HRESULT {
        // DDGDI_GETHOSTIDENTIFIER is accepted but changes nothing in the answer; any other flag is
        // refused.
        if (!identifier || (flags & ~static_cast<DWORD>(DDGDI_GETHOSTIDENTIFIER)))
            return DDERR_INVALIDPARAMS;
        // Leaves the driver version, the vendor and device numbers, the GUID and the WHQL level
        // zero. Both strings are far shorter than their 512-byte arrays.
        std::memset(identifier, 0, sizeof(*identifier));
        std::strcpy(identifier->szDriver, "display");
        std::strcpy(identifier->szDescription, "Vellix2 software platform");
        return DD_OK;
    });
}

// The older structure gets the same answer as the newer one; keep the strings of the two in step,
// and in step with those of DirectDrawEnumerateA.
HRESULT DirectDraw::GetDeviceIdentifier(LPDDDEVICEIDENTIFIER identifier, DWORD flags) {
    return RunCall("GetDeviceIdentifier", v4(), nullptr, flags, [&]() -> HRESULT {
        if (!identifier || (flags & ~static_cast<DWORD>(DDGDI_GETHOSTIDENTIFIER)))
            return DDERR_INVALIDPARAMS;
        std::memset(identifier, 0, sizeof(*identifier));
        std::strcpy(identifier->szDriver, "display");
        std::strcpy(identifier->szDescription, "Vellix2 software platform");
        return DD_OK;
    });
}

HRESULT DirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE4, LPDIRECTDRAWSURFACE4* dst) {
    if (dst) *dst = nullptr;
    return Unsupported("DuplicateSurface");
}
HRESULT DirectDraw::EnumSurfaces(DWORD, LPDDSURFACEDESC2, LPVOID, LPDDENUMSURFACESCALLBACK2) {
    return Unsupported("EnumSurfaces");
}
HRESULT DirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE4* surface) {
    if (surface) *surface = nullptr;
    return Unsupported("GetGDISurface");
}
HRESULT DirectDraw::GetSurfaceFromDC(HDC, LPDIRECTDRAWSURFACE4* surface) {
    if (surface) *surface = nullptr;
    return Unsupported("GetSurfaceFromDC");
}

HRESULT DirectDraw::StartModeTest(LPSIZE, DWORD, DWORD) {
    return Unsupported("StartModeTest");
}
HRESULT DirectDraw::EvaluateMode(DWORD, DWORD*) {
    return Unsupported("EvaluateMode");
}

}  // namespace detail
}  // namespace softplatform
