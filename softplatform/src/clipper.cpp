// DirectDraw clippers: a list of rectangles, or a window whose client area the window
// system (the SDL2 bridge, through present.h) tells.
#include <algorithm>
#include <cstring>
#include <new>

#include "internal.h"

namespace softplatform {
namespace detail {
namespace {

// Guarded by the mutex.
ClientSizeFunction g_client_size = nullptr;
// Passed to g_client_size with every query. SetClientSizeFunction replaces the two under one lock,
// so a function is not called with another's context.
void* g_client_size_context = nullptr;

// A clip list of more rectangles is refused: no window system hands out more.
constexpr DWORD kMaxClipRects = 1u << 16;

// Takes the larger left and top and the smaller right and bottom: (0, 0, 10, 10) with (5, 5, 20,
// 20) gives (5, 5, 10, 10). Rectangles that merely touch share no pixel and give false; *out is
// written even then, so it means something only on true.
bool Intersect(const RECT& a, const RECT& b, RECT* out) {
    out->left = std::max(a.left, b.left);
    out->top = std::max(a.top, b.top);
    out->right = std::min(a.right, b.right);
    out->bottom = std::min(a.bottom, b.bottom);
    return out->left < out->right && out->top < out->bottom;
}

}  // namespace

// The mutex must be held. On false, *width and *height stay as they were, which ClipList relies on
// when it passes the remembered size. A size of zero is a valid answer; a negative one counts as
// unknown.
bool WindowClientSize(HWND window, LONG* width, LONG* height) {
    if (!window || !g_client_size) return false;
    LONG w = 0, h = 0;
    if (!g_client_size(g_client_size_context, window, &w, &h) || w < 0 || h < 0) return false;
    *width = w;
    *height = h;
    return true;
}

HRESULT Clipper::QueryInterface(REFIID riid, void** object) {
    if (object) *object = nullptr;
    return RunCall("QueryInterface", this, nullptr, 0, [&]() -> HRESULT {
        if (!object) return E_POINTER;
        if (riid != IID_IUnknown && riid != IID_IDirectDrawClipper) return E_NOINTERFACE;
        // The pointer handed out carries its own reference, which the caller must release.
        Ref();
        *object = static_cast<IDirectDrawClipper*>(this);
        return S_OK;
    });
}

// False means there is no list at all, which differs from true with an empty list, where
// everything is clipped away. A list set by SetClipList comes first; otherwise the window is asked
// for its size anew on each call, so a resize takes effect without any notice. The mutex must be
// held.
bool Clipper::CurrentList(std::vector<RECT>* out) {
    out->clear();
    if (m_has_list) {
        *out = m_list;
        return true;
    }
    LONG width, height;
    if (!WindowClientSize(m_window, &width, &height)) return false;
    // Compared with the size last reported by ClipList. The flag is only raised here, so a window
    // that goes back to its old size still counts as changed until the list is fetched.
    if (width != m_seen_width || height != m_seen_height) m_changed = true;
    if (width > 0 && height > 0) out->push_back(RECT{0, 0, width, height});
    return true;
}

// Gives the parts of the clip list inside `bounds`, dropping rectangles that fall outside. False
// means neither a list nor a window is set; what is drawn then is up to the caller.
bool Clipper::Rects(const RECT& bounds, std::vector<RECT>* out) {
    std::vector<RECT> list;
    if (!CurrentList(&list)) {
        if (!m_window) return false;
        list.assign(1, bounds);  // a window of unknown size: the surface
    }
    out->clear();
    RECT part;
    for (const RECT& r : list)
        if (Intersect(r, bounds, &part)) out->push_back(part);
    return true;
}

HRESULT Clipper::GetClipList(LPRECT rect, LPRGNDATA clip_list, LPDWORD size) {
    return RunCall("GetClipList", this, rect, 0, [&]() -> HRESULT {
        try {
            return ClipList(rect, clip_list, size);
        } catch (const std::bad_alloc&) {
            return DDERR_OUTOFMEMORY;
        }
    });
}

// An unknown window size gives DDERR_NOCLIPLIST here, while Rects falls back to the surface's
// bounds: this method has no surface to fall back to.
HRESULT Clipper::ClipList(const RECT* rect, RGNDATA* clip_list, DWORD* size) {
    {
        if (!size) return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        std::vector<RECT> list;
        if (!CurrentList(&list)) return DDERR_NOCLIPLIST;
        if (rect) {
            std::vector<RECT> kept;
            RECT part;
            for (const RECT& r : list)
                if (Intersect(r, *rect, &part)) kept.push_back(part);
            list.swap(kept);
        }
        // Two rectangles need 32 + 2 * 16 = 64 bytes. The size is worked out after the cut to
        // `rect`, so a size query must pass the same `rect` as the fetch that follows.
        const DWORD bytes = static_cast<DWORD>(sizeof(RGNDATAHEADER) + list.size() * sizeof(RECT));
        // A size query returns before m_changed is cleared, so asking for the size does not count
        // as having read the list.
        if (!clip_list) {
            *size = bytes;
            return DD_OK;
        }
        if (*size < bytes) return DDERR_REGIONTOOSMALL;
        RGNDATAHEADER& header = clip_list->rdh;
        header.dwSize = sizeof(RGNDATAHEADER);
        header.iType = RDH_RECTANGLES;
        header.nCount = static_cast<DWORD>(list.size());
        header.nRgnSize = static_cast<DWORD>(list.size() * sizeof(RECT));
        header.rcBound = RECT{0, 0, 0, 0};
        for (std::size_t i = 0; i < list.size(); ++i) {
            const RECT& r = list[i];
            RECT& b = header.rcBound;
            // The first rectangle replaces the zero bound. Merging it instead would pull the bound
            // to the origin: (100, 100, 200, 200) alone would give (0, 0, 200, 200).
            if (i == 0) {
                b = r;
            } else {
                b.left = std::min(b.left, r.left);
                b.top = std::min(b.top, r.top);
                b.right = std::max(b.right, r.right);
                b.bottom = std::max(b.bottom, r.bottom);
            }
        }
        if (!list.empty()) std::memcpy(clip_list->Buffer, list.data(), list.size() * sizeof(RECT));
        // Reported: the list counts as unchanged from here.
        m_changed = false;
        // Remembers the size just reported, so that CurrentList raises m_changed again only when
        // the window differs from it.
        if (!m_has_list) WindowClientSize(m_window, &m_seen_width, &m_seen_height);
        return DD_OK;
    }
}

HRESULT Clipper::GetHWnd(HWND* window) {
    return RunCall("GetHWnd", this, nullptr, 0, [&]() -> HRESULT {
        if (!window) return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        *window = m_window;
        return DD_OK;
    });
}

HRESULT Clipper::Initialize(LPDIRECTDRAW, DWORD flags) {
    return RunCall("Initialize", this, nullptr, flags,
                   []() -> HRESULT { return DDERR_ALREADYINITIALIZED; });
}

HRESULT Clipper::IsClipListChanged(BOOL* changed) {
    return RunCall("IsClipListChanged", this, nullptr, 0, [&]() -> HRESULT {
        if (!changed) return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        std::vector<RECT> list;
        try {
            CurrentList(&list);  // notices a window that changed size
        } catch (const std::bad_alloc&) {
        }
        *changed = m_changed ? TRUE : FALSE;
        return DD_OK;
    });
}

HRESULT Clipper::SetClipList(LPRGNDATA clip_list, DWORD flags) {
    return RunCall("SetClipList", this, nullptr, flags, [&]() -> HRESULT {
        if (flags != 0) return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        // A window and a list exclude each other. SetHWnd with a null window must come first to
        // free the clipper for a list.
        if (m_window) return DDERR_CLIPPERISUSINGHWND;
        if (!clip_list) {
            m_list.clear();
            m_has_list = false;
            m_changed = true;
            return DD_OK;
        }
        const RGNDATAHEADER& header = clip_list->rdh;
        // The count is checked before the buffer is sized from it, which bounds the copy to 65536
        // * 16 bytes, 1 MiB.
        if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES ||
            header.nCount > kMaxClipRects)
            return DDERR_INVALIDCLIPLIST;
        std::vector<RECT> list;
        try {
            list.resize(header.nCount);
        } catch (const std::bad_alloc&) {
            return DDERR_OUTOFMEMORY;
        }
        if (header.nCount)
            std::memcpy(list.data(), clip_list->Buffer, header.nCount * sizeof(RECT));
        // Empty or reversed rectangles hold no pixel.
        list.erase(
            std::remove_if(list.begin(), list.end(),
                           [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }),
            list.end());
        // Swapped in only once the new list is complete, so a refused or failed call leaves the
        // old list in force. A list whose rectangles were all dropped still counts as a list and
        // clips everything.
        m_list.swap(list);
        m_has_list = true;
        m_changed = true;
        return DD_OK;
    });
}

HRESULT Clipper::SetHWnd(DWORD flags, HWND window) {
    return RunCall("SetHWnd", this, nullptr, flags, [&]() -> HRESULT {
        if (flags != 0) return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        // The window's area takes the place of a list set before.
        m_window = window;
        m_list.clear();
        m_has_list = false;
        m_changed = true;
        // No window reports a negative size, so the first size learnt differs from this one and
        // counts as a change.
        m_seen_width = m_seen_height = -1;
        return DD_OK;
    });
}

}  // namespace detail

void SetClientSizeFunction(ClientSizeFunction function, void* context) {
    detail::Guard guard(detail::Mutex());
    detail::g_client_size = function;
    detail::g_client_size_context = context;
}

}  // namespace softplatform
