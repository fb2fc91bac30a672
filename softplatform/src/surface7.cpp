// The third, fourth and seventh surface interfaces: their methods over the second
// version's, with their descriptions, caps and surfaces, and the methods they add.
#include <cstring>

#include "internal.h"

namespace softplatform {
namespace detail {
namespace {

// Interface pointers of the later versions are turned into the second version's pointer for the
// same surface and passed to the overload that takes it, so blits, flips and overlays keep one
// implementation. Calls that carry the larger caps or description structures work on the older,
// smaller ones and widen the result on the way out. The fourth version's GetAttachedSurface goes
// through the seventh's, and the third's through the second's. Methods with nothing behind them
// answer through Unsupported and leave their arguments untouched.
template <class Version>
IDirectDrawSurface2* Second(Version* s) {
    // Null stays null, so an omitted surface reaches the second version's method as omitted and is
    // judged there.
    return s ? Surface::From(s)->v2() : nullptr;
}

}  // namespace

HRESULT Surface::AddAttachedSurface(LPDIRECTDRAWSURFACE7 surface) {
    // The argument's type picks the overload: Second returns the second version's pointer, so this
    // call goes there and does not recurse.
    return AddAttachedSurface(Second(surface));
}
HRESULT Surface::Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE7 src, LPRECT src_rect, DWORD flags,
                     LPDDBLTFX fx) {
    return Blt(dest_rect, Second(src), src_rect, flags, fx);
}
HRESULT Surface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 src, LPRECT src_rect, DWORD trans) {
    return BltFast(x, y, Second(src), src_rect, trans);
}
HRESULT Surface::DeleteAttachedSurface(DWORD flags, LPDIRECTDRAWSURFACE7 attached) {
    return DeleteAttachedSurface(flags, Second(attached));
}
// The callback is never called; a caller must go by the result, not by having seen no surfaces.
HRESULT Surface::EnumAttachedSurfaces(LPVOID, LPDDENUMSURFACESCALLBACK7) {
    return Unsupported("EnumAttachedSurfaces");
}
HRESULT Surface::EnumOverlayZOrders(DWORD, LPVOID, LPDDENUMSURFACESCALLBACK7) {
    return Unsupported("EnumOverlayZOrders");
}
HRESULT Surface::Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags) {
    return Flip(Second(target), flags);
}
HRESULT Surface::UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE7 dest, LPRECT dest_rect,
                               DWORD flags, LPDDOVERLAYFX fx) {
    return UpdateOverlay(src_rect, Second(dest), dest_rect, flags, fx);
}
HRESULT Surface::UpdateOverlayZOrder(DWORD flags, LPDIRECTDRAWSURFACE7 reference) {
    return UpdateOverlayZOrder(flags, Second(reference));
}

HRESULT Surface::GetAttachedSurface(LPDDSCAPS2 caps, LPDIRECTDRAWSURFACE7* attached) {
    // Cleared before any check, so each failure path below leaves the caller with null and not a
    // stale pointer.
    if (attached) *attached = nullptr;
    // This argument is evaluated before the lambda has tested caps, hence its own null test.
    return RunCall("GetAttachedSurface", v7(), nullptr, caps ? caps->dwCaps : 0, [&]() -> HRESULT {
        if (!attached || !caps) return DDERR_INVALIDPARAMS;
        // A chain holds no surface with caps of the second word.
        if (caps->dwCaps2 || caps->dwCaps3 || caps->dwCaps4) return DDERR_NOTFOUND;
        // The older structure has just the first caps word; the other three are known to be zero
        // by now, so nothing is lost.
        const DDSCAPS first = {caps->dwCaps};
        Surface* s = nullptr;
        const HRESULT hr = Attached(&first, &s);
        if (SUCCEEDED(hr)) *attached = s->v7();
        return hr;
    });
}

HRESULT Surface::GetCaps(LPDDSCAPS2 caps) {
    return RunCall("GetCaps", v7(), nullptr, 0, [&]() -> HRESULT {
        if (!caps) return DDERR_INVALIDPARAMS;
        // Zeroing the whole structure makes the second, third and fourth caps words read as zero;
        // only the first is then filled.
        std::memset(caps, 0, sizeof(*caps));
        caps->dwCaps = m_caps;
        return DD_OK;
    });
}

HRESULT Surface::GetSurfaceDesc(LPDDSURFACEDESC2 desc) {
    return RunCall("GetSurfaceDesc", v7(), nullptr, 0, [&]() -> HRESULT {
        // The caller must set dwSize beforehand. The match is exact, so a caller that passes the
        // older, smaller structure is refused before anything is written to it.
        if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2)) return DDERR_INVALIDPARAMS;
        DDSURFACEDESC first;
        {
            // The lock covers only the reading of the surface's state; the conversion into the
            // caller's memory runs after it is released.
            SpinGuard guard(m_lock);
            FillDesc(&first);
        }
        ToDesc2(first, desc);
        return DD_OK;
    });
}

HRESULT Surface::Lock(LPRECT rect, LPDDSURFACEDESC2 desc, DWORD flags, HANDLE event) {
    // Checked before the real Lock is called: failing afterwards would leave the surface locked
    // with no description returned. The refusal still goes through RunCall, like the other
    // results.
    if (!desc || desc->dwSize != sizeof(DDSURFACEDESC2))
        return RunCall("Lock", v7(), rect, flags, []() -> HRESULT { return DDERR_INVALIDPARAMS; });
    DDSURFACEDESC first;
    // The second version's Lock gets a cleared local description with its own dwSize; nothing of
    // the caller's structure is passed in.
    std::memset(&first, 0, sizeof(first));
    first.dwSize = sizeof(first);
    const HRESULT hr = Lock(rect, &first, flags, event);
    // On failure the caller's description stays as it was.
    if (SUCCEEDED(hr)) ToDesc2(first, desc);
    return hr;
}

// The cast selects the LPVOID overload. A bare nullptr converts equally well to LPRECT, which
// would make the call ambiguous.
HRESULT Surface::Unlock(LPRECT) {
    // One lock at a time: the rectangle names nothing more than the lock itself.
    return Unlock(static_cast<LPVOID>(nullptr));
}

// The arguments are not looked at, so null ones get the same answer.
HRESULT Surface::Initialize(LPDIRECTDRAW, LPDDSURFACEDESC2) {
    return RunCall("Initialize", v7(), nullptr, 0,
                   []() -> HRESULT { return DDERR_ALREADYINITIALIZED; });
}

HRESULT Surface::SetSurfaceDesc(LPDDSURFACEDESC2, DWORD) {
    return Unsupported("SetSurfaceDesc");
}
HRESULT Surface::SetPrivateData(REFGUID, LPVOID, DWORD, DWORD) {
    return Unsupported("SetPrivateData");
}
// Neither the buffer nor the size is written, so a caller cannot learn a needed size from this
// call.
HRESULT Surface::GetPrivateData(REFGUID, LPVOID, LPDWORD) {
    return Unsupported("GetPrivateData");
}
HRESULT Surface::FreePrivateData(REFGUID) {
    return Unsupported("FreePrivateData");
}
// The value pointed to is not set; it means nothing after this call.
HRESULT Surface::GetUniquenessValue(LPDWORD) {
    return Unsupported("GetUniquenessValue");
}
HRESULT Surface::ChangeUniquenessValue() {
    return Unsupported("ChangeUniquenessValue");
}
// Priorities and levels of detail belong to managed textures, which the platform has not.
HRESULT Surface::SetPriority(DWORD) {
    return Unsupported("SetPriority");
}
HRESULT Surface::GetPriority(LPDWORD) {
    return Unsupported("GetPriority");
}
HRESULT Surface::SetLOD(DWORD) {
    return Unsupported("SetLOD");
}
HRESULT Surface::GetLOD(LPDWORD) {
    return Unsupported("GetLOD");
}

// This overload takes the older description; the one above takes the larger. Keep their answers
// alike.
HRESULT Surface::SetSurfaceDesc(LPDDSURFACEDESC, DWORD) {
    return Unsupported("SetSurfaceDesc");
}

HRESULT Surface::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE3* attached) {
    if (attached) *attached = nullptr;
    LPDIRECTDRAWSURFACE2 s = nullptr;
    // A null attached is passed on as null. The next line dereferences attached on success, so it
    // relies on that call failing for null.
    const HRESULT hr = GetAttachedSurface(caps, attached ? &s : nullptr);
    if (SUCCEEDED(hr)) *attached = From(s)->v3();
    return hr;
}
HRESULT Surface::GetAttachedSurface(LPDDSCAPS2 caps, LPDIRECTDRAWSURFACE4* attached) {
    if (attached) *attached = nullptr;
    LPDIRECTDRAWSURFACE7 s = nullptr;
    // The type of s selects the seventh version's method, which returns DDERR_INVALIDPARAMS for a
    // null attached or caps; so attached is not null when the call succeeds.
    const HRESULT hr = GetAttachedSurface(caps, attached ? &s : nullptr);
    if (SUCCEEDED(hr)) *attached = From(s)->v4();
    return hr;
}

// The rest forward to the second version's.
#define SOFTPLATFORM_SURFACE_FORWARDERS(V)                                                      \
    HRESULT Surface::AddAttachedSurface(V surface) {                                            \
        return AddAttachedSurface(Second(surface));                                             \
    }                                                                                           \
    HRESULT Surface::Blt(LPRECT dest_rect, V src, LPRECT src_rect, DWORD flags, LPDDBLTFX fx) { \
        return Blt(dest_rect, Second(src), src_rect, flags, fx);                                \
    }                                                                                           \
    HRESULT Surface::BltFast(DWORD x, DWORD y, V src, LPRECT src_rect, DWORD trans) {           \
        return BltFast(x, y, Second(src), src_rect, trans);                                     \
    }                                                                                           \
    HRESULT Surface::DeleteAttachedSurface(DWORD flags, V attached) {                           \
        return DeleteAttachedSurface(flags, Second(attached));                                  \
    }                                                                                           \
    HRESULT Surface::Flip(V target, DWORD flags) {                                              \
        return Flip(Second(target), flags);                                                     \
    }                                                                                           \
    HRESULT Surface::UpdateOverlay(LPRECT src_rect, V dest, LPRECT dest_rect, DWORD flags,      \
                                   LPDDOVERLAYFX fx) {                                          \
        return UpdateOverlay(src_rect, Second(dest), dest_rect, flags, fx);                     \
    }                                                                                           \
    HRESULT Surface::UpdateOverlayZOrder(DWORD flags, V reference) {                            \
        return UpdateOverlayZOrder(flags, Second(reference));                                   \
    }
// Each use defines seven overloads that differ only in the pointer type. A change in the macro
// body changes both versions, while the seventh's are written out above and must be changed
// separately.
SOFTPLATFORM_SURFACE_FORWARDERS(LPDIRECTDRAWSURFACE3)
SOFTPLATFORM_SURFACE_FORWARDERS(LPDIRECTDRAWSURFACE4)
#undef SOFTPLATFORM_SURFACE_FORWARDERS

HRESULT Surface::EnumAttachedSurfaces(LPVOID, LPDDENUMSURFACESCALLBACK2) {
    return Unsupported("EnumAttachedSurfaces");
}
HRESULT Surface::EnumOverlayZOrders(DWORD, LPVOID, LPDDENUMSURFACESCALLBACK2) {
    return Unsupported("EnumOverlayZOrders");
}

}  // namespace detail
}  // namespace softplatform
