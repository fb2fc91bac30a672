// DirectDraw palettes: 16 or 256 entries in memory.
#include <cstring>

#include "internal.h"

namespace softplatform {
namespace detail {

// Holds a palette's entries in the object's own array and copies ranges of them in and out. The
// constructor copies size entries from the caller, whose array isn't needed afterwards. Calls do
// their work in a lambda handed to RunCall, and GetEntries and SetEntries copy under the shared
// Mutex, so a reader can't see a half-written range.
Palette::Palette(DWORD caps, int size, const PALETTEENTRY* entries)
    : m_caps(caps), m_size(size), m_entries() {
    std::memcpy(m_entries, entries, sizeof(PALETTEENTRY) * static_cast<std::size_t>(size));
}

HRESULT Palette::QueryInterface(REFIID riid, void** object) {
    if (object) *object = nullptr;
    return RunCall("QueryInterface", this, nullptr, 0, [&]() -> HRESULT {
        if (!object) return E_POINTER;
        if (riid != IID_IUnknown && riid != IID_IDirectDrawPalette) return E_NOINTERFACE;
        Ref();
        *object = static_cast<IDirectDrawPalette*>(this);
        return S_OK;
    });
}

HRESULT Palette::GetCaps(LPDWORD caps) {
    return RunCall("GetCaps", this, nullptr, 0, [&]() -> HRESULT {
        if (!caps) return DDERR_INVALIDPARAMS;
        *caps = m_caps;
        return DD_OK;
    });
}

HRESULT Palette::GetEntries(DWORD flags, DWORD base, DWORD count, LPPALETTEENTRY entries) {
    return RunCall("GetEntries", this, nullptr, flags, [&]() -> HRESULT {
        // Base is tested first, so the subtraction can't go below zero, and base + count is never
        // formed, as it could wrap. With 256 entries and base 250, a count of 6 passes and 7 is
        // refused; a count of 0 copies nothing.
        if (flags != 0 || !entries || base >= static_cast<DWORD>(m_size) ||
            count > static_cast<DWORD>(m_size) - base)
            return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        std::memcpy(entries, m_entries + base, sizeof(PALETTEENTRY) * count);
        return DD_OK;
    });
}

HRESULT Palette::Initialize(LPDIRECTDRAW, DWORD flags, LPPALETTEENTRY) {
    return RunCall("Initialize", this, nullptr, flags,
                   []() -> HRESULT { return DDERR_ALREADYINITIALIZED; });
}

HRESULT Palette::SetEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries) {
    return RunCall("SetEntries", this, nullptr, flags, [&]() -> HRESULT {
        if (flags != 0 || !entries || start >= static_cast<DWORD>(m_size) ||
            count > static_cast<DWORD>(m_size) - start)
            return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        std::memcpy(m_entries + start, entries, sizeof(PALETTEENTRY) * count);
        return DD_OK;
    });
}

}  // namespace detail
}  // namespace softplatform
