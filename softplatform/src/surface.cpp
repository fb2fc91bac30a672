// DirectDraw surfaces in system memory: description, locks, colour keys, palettes,
// device contexts, and the flipping chain of a primary surface. Blits are in
// surface_blt.cpp.
#include <algorithm>
#include <cstring>

#include "internal.h"

namespace softplatform {
namespace detail {

// The surface takes a reference on its DirectDraw object and gives it back in the destructor, so
// m_owner stays valid for the surface's whole life. own_pixels says whether the destructor frees
// the memory with delete[], so pixels handed over with true must come from new[].
Surface::Surface(DirectDraw* owner, DWORD width, DWORD height, const PixelLayout& layout,
                 LONG pitch, std::uint8_t* pixels, bool own_pixels)
    : m_owner(owner),
      m_width(width),
      m_height(height),
      m_layout(layout),
      m_pitch(pitch),
      m_pixels(pixels),
      m_own_pixels(own_pixels) {
    m_owner->Ref();
}

// A primary first leaves its owner and lets its back buffers go, then every surface settles the
// global counters and drops its palette, clipper and memory. The owner's reference goes last,
// because ForgetPrimary still needs the object.
Surface::~Surface() {
    if (m_caps & DDSCAPS_PRIMARYSURFACE) {
        Guard guard(Mutex());
        m_owner->ForgetPrimary(this);
        // Back buffers a host still holds stand alone from now on.
        for (int i = 0; i < m_chain_length; ++i) {
            {
                // The links are cleared before Unref, since that call may destroy the back buffer.
                // A surviving one then answers GetAttachedSurface with DDERR_NOTFOUND instead of
                // reaching into a chain that is gone.
                SpinGuard chained(m_chain[i]->m_lock);
                m_chain[i]->m_next = nullptr;
                m_chain[i]->m_front = nullptr;
            }
            m_chain[i]->Unref();
        }
    }
    // A surface may be released while still locked or with an open device context. A context
    // counts in both g_locked_surfaces and g_open_dcs, as GetDC raised both, so both come down
    // here.
    if (m_hold != Hold::None) --g_locked_surfaces;
    if (m_hold == Hold::DC) {
        --g_open_dcs;
        DeleteDeviceContext(m_dc);
    }
    if (m_palette) m_palette->Unref();
    if (Clipper* clipper = m_clipper.load()) clipper->Unref();
    // After flips m_pixels can be memory that another member of the chain started with, while
    // m_own_pixels stays with its surface. All surfaces of one chain therefore have to agree on
    // that flag, or a buffer would be leaked or freed wrongly.
    if (m_own_pixels) delete[] m_pixels;
    m_owner->Unref();
}

// Takes over the colour keys named in the creation flags; a key whose flag is missing is left as
// it was. No lock is taken, so this belongs before other threads can reach the surface.
void Surface::InitKeys(const DDSURFACEDESC& desc) {
    if (desc.dwFlags & DDSD_CKSRCBLT) {
        m_has_src_key = true;
        m_src_key = desc.ddckCKSrcBlt;
    }
    if (desc.dwFlags & DDSD_CKDESTBLT) {
        m_has_dest_key = true;
        m_dest_key = desc.ddckCKDestBlt;
    }
}

// Links the back buffers behind this primary without calling Ref: the caller's reference to each
// passes to the chain, and the destructor drops it. m_front and m_next are bare pointers that hold
// no reference. count may not exceed kMaxBackBuffers, the room FlipChain has in its arrays.
void Surface::SetChain(Surface** backs, int count) {
    m_chain_length = count;
    for (int i = 0; i < count; ++i) {
        m_chain[i] = backs[i];
        backs[i]->m_front = this;
        backs[i]->m_next = i + 1 < count ? backs[i + 1] : nullptr;
    }
}

// Falls back to the system palette of 256 entries when none is attached. The result points into
// the palette itself, which SetPalette may release, so Shown copies the entries while it still
// holds Mutex().
const PALETTEENTRY* Surface::ColourTable(int* size) const {
    if (m_palette) {
        *size = m_palette->size();
        return m_palette->entries();
    }
    *size = 256;
    return SystemPalette();
}

// Right and bottom are exclusive: on a 640 by 480 surface, {0, 0, 640, 480} is inside and {0, 0,
// 641, 480} is not. Empty rectangles are refused here, unlike in Lock.
bool Surface::Inside(const RECT& r) const {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
           r.right <= width() && r.bottom <= height();
}

// Writes the whole structure afresh, so nothing the caller put there survives. The colour keys can
// change under SetColorKey, which is why GetSurfaceDesc, Lock and Shown call this with m_lock
// held. The pixel address is left null; Lock and Shown add it together with DDSD_LPSURFACE.
void Surface::FillDesc(DDSURFACEDESC* desc) const {
    std::memset(desc, 0, sizeof(*desc));
    desc->dwSize = sizeof(DDSURFACEDESC);
    desc->dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = m_width;
    desc->dwHeight = m_height;
    desc->lPitch = m_pitch;
    desc->ddpfPixelFormat = m_layout.format;
    desc->ddsCaps.dwCaps = m_caps;
    if (m_chain_length > 0) {
        desc->dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc->dwBackBufferCount = static_cast<DWORD>(m_chain_length);
    }
    if (m_has_src_key) {
        desc->dwFlags |= DDSD_CKSRCBLT;
        desc->ddckCKSrcBlt = m_src_key;
    }
    if (m_has_dest_key) {
        desc->dwFlags |= DDSD_CKDESTBLT;
        desc->ddckCKDestBlt = m_dest_key;
    }
}

// The interfaces are views of one object with one reference count, so a single Ref() covers
// whichever is handed out. IUnknown is answered with the version 1 view whichever interface was
// asked, as COM needs one fixed IUnknown pointer to compare identities. The result is nulled
// first, so a failed call leaves no stale pointer.
HRESULT Surface::QueryInterface(REFIID riid, void** object) {
    if (object) *object = nullptr;
    return RunCall("QueryInterface", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!object) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDirectDrawSurface)
            *object = v1();
        else if (riid == IID_IDirectDrawSurface2)
            *object = v2();
        else if (riid == IID_IDirectDrawSurface3)
            *object = v3();
        else if (riid == IID_IDirectDrawSurface4)
            *object = v4();
        else if (riid == IID_IDirectDrawSurface7)
            *object = v7();
        else
            return E_NOINTERFACE;
        Ref();
        return S_OK;
    });
}

HRESULT Surface::GetSurfaceDesc(LPDDSURFACEDESC desc) {
    return RunCall("GetSurfaceDesc", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!desc || desc->dwSize != sizeof(DDSURFACEDESC)) return DDERR_INVALIDPARAMS;
        SpinGuard guard(m_lock);
        FillDesc(desc);
        return DD_OK;
    });
}

HRESULT Surface::GetPixelFormat(LPDDPIXELFORMAT format) {
    return RunCall("GetPixelFormat", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!format) return DDERR_INVALIDPARAMS;
        *format = m_layout.format;
        return DD_OK;
    });
}

HRESULT Surface::GetCaps(LPDDSCAPS caps) {
    return RunCall("GetCaps", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!caps) return DDERR_INVALIDPARAMS;
        caps->dwCaps = m_caps;
        return DD_OK;
    });
}

// The spin lock is held only while the state changes; m_hold is what keeps the surface locked
// between this call and Unlock. A surface already held is answered with DDERR_SURFACEBUSY before
// the description is touched, and the body does not wait for the holder.
HRESULT Surface::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE) {
    return RunCall("Lock", v2(), rect, flags, [&]() -> HRESULT {
        if (!desc || desc->dwSize != sizeof(DDSURFACEDESC)) return DDERR_INVALIDPARAMS;
        // DirectDraw locks an empty rectangle (left == right or top == bottom) inside the
        // surface too; only a reversed or outlying one is refused.
        if (rect && (rect->left < 0 || rect->top < 0 || rect->left > rect->right ||
                     rect->top > rect->bottom || rect->right > width() || rect->bottom > height()))
            return DDERR_INVALIDPARAMS;
        SpinGuard guard(m_lock);
        if (m_hold != Hold::None) return DDERR_SURFACEBUSY;
        // The description keeps the whole surface's size; only the address moves.
        FillDesc(desc);
        desc->dwFlags |= DDSD_LPSURFACE;
        // With a rectangle at (10, 20) the address is that of pixel (10, 20), and lPitch still
        // steps from one row of the full surface to the next.
        desc->lpSurface = rect ? PixelAt(rect->left, rect->top) : m_pixels;
        m_hold = Hold::Lock;
        ++g_locked_surfaces;
        return DD_OK;
    });
}

// The pointer argument is ignored, as a surface has at most one lock at a time. The spin lock is
// free again by the time Shown runs, which has to take it anew.
HRESULT Surface::Unlock(LPVOID) {
    return Shown(RunCall("Unlock", v2(), nullptr, 0, [&]() -> HRESULT {
        // A device context's lock is ended by ReleaseDC only.
        SpinGuard guard(m_lock);
        if (m_hold != Hold::Lock) return DDERR_NOTLOCKED;
        m_hold = Hold::None;
        --g_locked_surfaces;
        return DD_OK;
    }));
}

// Passes the primary's new contents to the presenter after a successful Unlock, ReleaseDC or Flip.
// Other surfaces and failed calls go straight through. The call's own work is already done here,
// so an error from this point on concerns only the showing, and the presenter's result becomes the
// caller's.
HRESULT Surface::Shown(HRESULT result) {
    if (FAILED(result) || !(m_caps & DDSCAPS_PRIMARYSURFACE)) return result;
    // Mutex() is held until the presenter returns, which keeps the presenter, its context and the
    // palette in place. It is taken before m_lock, the same order as in the destructor; the
    // reverse order elsewhere could deadlock.
    Guard guard(Mutex());
    if (!m_present) return result;
    DDSURFACEDESC frame;
    PALETTEENTRY colours[256] = {};
    {
        // Held as locked while shown, so no other thread draws on it meanwhile.
        SpinGuard hold(m_lock);
        if (m_hold != Hold::None) return DDERR_SURFACEBUSY;
        FillDesc(&frame);
        frame.dwFlags |= DDSD_LPSURFACE;
        frame.lpSurface = m_pixels;
        // m_hold stands in for the spin lock during the callback: another thread's Lock gets
        // DDERR_SURFACEBUSY at once rather than spinning for as long as the presenter takes.
        m_hold = Hold::Lock;
        ++g_locked_surfaces;
    }
    const PALETTEENTRY* palette = nullptr;
    if (m_layout.palettised) {
        int size = 0;
        const PALETTEENTRY* table = ColourTable(&size);
        // The size must stay within the 256 entries of colours. A 16-entry palette fills entries 0
        // to 15 and the rest remain zero. For surfaces that are not palettised the presenter gets
        // a null palette.
        std::memcpy(colours, table, sizeof(PALETTEENTRY) * static_cast<std::size_t>(size));
        palette = colours;
    }
    const HRESULT shown = m_present(m_present_context, frame, palette);
    SpinGuard hold(m_lock);
    m_hold = Hold::None;
    --g_locked_surfaces;
    return shown;
}

// Serves both GetAttachedSurface overloads. The surface returned carries a new reference that the
// caller must release. The capabilities must name a back buffer or flip surface and nothing more:
// DDSCAPS_BACKBUFFER with DDSCAPS_VIDEOMEMORY added finds nothing.
HRESULT Surface::Attached(const DDSCAPS* caps, Surface** attached) {
    if (!caps) return DDERR_INVALIDPARAMS;
    // The chain: the primary's first back buffer, each back buffer's next.
    if (!(caps->dwCaps & (DDSCAPS_BACKBUFFER | DDSCAPS_FLIP)) ||
        (caps->dwCaps & ~static_cast<DWORD>(DDSCAPS_BACKBUFFER | DDSCAPS_FLIP)))
        return DDERR_NOTFOUND;
    Guard guard(Mutex());
    // With two back buffers the walk goes from the primary to m_chain[0], then to m_chain[1],
    // whose m_next is null and ends it with DDERR_NOTFOUND.
    Surface* next =
        (m_caps & DDSCAPS_PRIMARYSURFACE) ? (m_chain_length ? m_chain[0] : nullptr) : m_next;
    if (!next) return DDERR_NOTFOUND;
    next->Ref();
    *attached = next;
    return DD_OK;
}

HRESULT Surface::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE2* attached) {
    if (attached) *attached = nullptr;
    return RunCall("GetAttachedSurface", v2(), nullptr, caps ? caps->dwCaps : 0, [&]() -> HRESULT {
        if (!attached) return DDERR_INVALIDPARAMS;
        Surface* s = nullptr;
        const HRESULT hr = Attached(caps, &s);
        if (SUCCEEDED(hr)) *attached = s->v2();
        return hr;
    });
}

HRESULT Surface::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* attached) {
    if (attached) *attached = nullptr;
    return RunCall("GetAttachedSurface", v2(), nullptr, caps ? caps->dwCaps : 0, [&]() -> HRESULT {
        if (!attached) return DDERR_INVALIDPARAMS;
        Surface* s = nullptr;
        const HRESULT hr = Attached(caps, &s);
        if (SUCCEEDED(hr)) *attached = s->v1();
        return hr;
    });
}

// Rotates the pixel pointers and leaves the surface objects where they are, so interface pointers,
// keys and palettes held by the host keep their meaning. Pitch and size are not moved either, so
// all buffers of a chain must share the same layout. Only the primary can be flipped; a back
// buffer answers DDERR_NOTFLIPPABLE.
HRESULT Surface::FlipChain(Surface* target, DWORD flags) {
    if (!(m_caps & DDSCAPS_PRIMARYSURFACE) || m_chain_length == 0) return DDERR_NOTFLIPPABLE;
    // Waiting and vertical-sync choices mean nothing to memory; the rest are for overlays
    // and stereo displays.
    const DWORD interval_bits = 0x07000000;
    // The interval is a number in these bits, not a set of flags, so it is compared as a whole.
    // 0x02000000 to 0x04000000 are the intervals 2 to 4; 0x01000000 and 0x05000000 pass the mask
    // but are refused by the comparison.
    const DWORD interval = flags & interval_bits;
    const DWORD timing = DDFLIP_WAIT | DDFLIP_DONOTWAIT | DDFLIP_NOVSYNC | interval_bits;
    if ((flags & ~timing) || (interval != 0 && interval != DDFLIP_INTERVAL2 &&
                              interval != DDFLIP_INTERVAL3 && interval != DDFLIP_INTERVAL4))
        return DDERR_INVALIDPARAMS;
    // Flipping to a buffer other than the next one is not done.
    if (target && target != m_chain[0]) return DDERR_INVALIDPARAMS;
    Surface* all[1 + kMaxBackBuffers];
    const int count = 1 + m_chain_length;
    all[0] = this;
    std::copy(m_chain, m_chain + m_chain_length, all + 1);
    Surface* order[1 + kMaxBackBuffers];
    // Locked in address order, as every call on several surfaces does.
    for (int i = 0; i < count; ++i) {
        // An insertion sort by address: each surface moves down past those with higher addresses.
        // A fixed order keeps two threads that need the same surfaces from each waiting for a lock
        // the other holds.
        int k = i;
        for (; k > 0 && order[k - 1] > all[i]; --k) order[k] = order[k - 1];
        order[k] = all[i];
    }
    for (int i = 0; i < count; ++i) order[i]->m_lock.lock();
    bool busy = false;
    // One held member stops the whole flip, before any pointer has moved. Its holder has an
    // address or device context for the present memory, which would otherwise pass to another
    // surface under it.
    for (int i = 0; i < count; ++i) busy = busy || all[i]->m_hold != Hold::None;
    if (!busy) {
        // The visible memory becomes the first back buffer's; each back buffer takes its
        // successor's, and the last the old visible one.
        std::uint8_t* const shown = all[0]->m_pixels;
        // With a primary on A and back buffers on B and C, the loop gives B, C, C and the line
        // after it puts A last: B, C, A. The old visible address is saved first because the first
        // step overwrites it.
        for (int i = 0; i + 1 < count; ++i) all[i]->m_pixels = all[i + 1]->m_pixels;
        all[count - 1]->m_pixels = shown;
    }
    for (int i = count - 1; i >= 0; --i) order[i]->m_lock.unlock();
    return busy ? DDERR_SURFACEBUSY : DD_OK;
}

// Shown wraps the finished flip, so the presenter sees the memory that has just become visible,
// after FlipChain has released all its locks.
HRESULT Surface::Flip(LPDIRECTDRAWSURFACE2 target, DWORD flags) {
    return Shown(RunCall("Flip", v2(), nullptr, flags,
                         [&]() -> HRESULT { return FlipChain(From(target), flags); }));
}

HRESULT Surface::Flip(LPDIRECTDRAWSURFACE target, DWORD flags) {
    return Shown(RunCall("Flip", v2(), nullptr, flags,
                         [&]() -> HRESULT { return FlipChain(From(target), flags); }));
}

// The version 1 overloads turn their surface into its version 2 view and forward, so the behaviour
// lives in one place. A null surface stays null.
HRESULT Surface::AddAttachedSurface(LPDIRECTDRAWSURFACE surface) {
    return AddAttachedSurface(surface ? From(surface)->v2() : nullptr);
}
// A null source is legitimate here, as colour fills have none, so it must reach the other overload
// as null.
HRESULT Surface::Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE src, LPRECT src_rect, DWORD flags,
                     LPDDBLTFX fx) {
    return Blt(dest_rect, src ? From(src)->v2() : nullptr, src_rect, flags, fx);
}
HRESULT Surface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE src, LPRECT src_rect, DWORD trans) {
    return BltFast(x, y, src ? From(src)->v2() : nullptr, src_rect, trans);
}
HRESULT Surface::DeleteAttachedSurface(DWORD flags, LPDIRECTDRAWSURFACE attached) {
    return DeleteAttachedSurface(flags, attached ? From(attached)->v2() : nullptr);
}
HRESULT Surface::UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE dest, LPRECT dest_rect,
                               DWORD flags, LPDDOVERLAYFX fx) {
    return UpdateOverlay(src_rect, dest ? From(dest)->v2() : nullptr, dest_rect, flags, fx);
}
HRESULT Surface::UpdateOverlayZOrder(DWORD flags, LPDIRECTDRAWSURFACE reference) {
    return UpdateOverlayZOrder(flags, reference ? From(reference)->v2() : nullptr);
}

// Yields pointers to the flag and key themselves, so callers must hold m_lock from before this
// call until they have finished with both. Exactly one kind of key may be named: DDCKEY_SRCBLT
// together with DDCKEY_DESTBLT matches neither case and gives DDERR_INVALIDPARAMS. On failure the
// outputs are not set.
HRESULT Surface::SelectKey(DWORD flags, bool** has, DDCOLORKEY** key) {
    const DWORD which = flags & ~static_cast<DWORD>(DDCKEY_COLORSPACE);
    if (which == DDCKEY_SRCBLT) {
        *has = &m_has_src_key;
        *key = &m_src_key;
        return DD_OK;
    }
    if (which == DDCKEY_DESTBLT) {
        *has = &m_has_dest_key;
        *key = &m_dest_key;
        return DD_OK;
    }
    return (which == DDCKEY_SRCOVERLAY || which == DDCKEY_DESTOVERLAY) ? DDERR_UNSUPPORTED
                                                                       : DDERR_INVALIDPARAMS;
}

HRESULT Surface::GetColorKey(DWORD flags, LPDDCOLORKEY key) {
    return RunCall("GetColorKey", v2(), nullptr, flags, [&]() -> HRESULT {
        if (!key) return DDERR_INVALIDPARAMS;
        bool* has;
        DDCOLORKEY* slot;
        SpinGuard guard(m_lock);
        HRESULT hr = SelectKey(flags, &has, &slot);
        if (FAILED(hr)) return hr;
        if (!*has) return DDERR_NOCOLORKEY;
        *key = *slot;
        return DD_OK;
    });
}

// Without DDCKEY_COLORSPACE, a key of low 5 and high 9 is stored as 5 to 5; with it, as 5 to 9.
// Removing a key clears only its flag, and the old colour stays in the slot unused.
HRESULT Surface::SetColorKey(DWORD flags, LPDDCOLORKEY key) {
    return RunCall("SetColorKey", v2(), nullptr, flags, [&]() -> HRESULT {
        bool* has;
        DDCOLORKEY* slot;
        SpinGuard guard(m_lock);
        HRESULT hr = SelectKey(flags, &has, &slot);
        if (FAILED(hr)) return hr;
        // A null key removes the key. Without DDCKEY_COLORSPACE the structure holds one
        // colour, its low value, and DirectDraw reports that as the high value too.
        *has = key != nullptr;
        if (key) {
            *slot = *key;
            if (!(flags & DDCKEY_COLORSPACE))
                slot->dwColorSpaceHighValue = key->dwColorSpaceLowValue;
        }
        return DD_OK;
    });
}

// A surface that is not palettised refuses even null. The cast needs a palette made by this
// library, since any other implementation of the interface would be read as the wrong type.
HRESULT Surface::SetPalette(LPDIRECTDRAWPALETTE palette) {
    return RunCall("SetPalette", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!m_layout.palettised) return DDERR_INVALIDPIXELFORMAT;
        Guard guard(Mutex());
        auto* p = static_cast<Palette*>(palette);
        // The new reference is taken before the old one is dropped. If the same palette is set
        // again and the surface holds its last reference, the other order would destroy it before
        // it is stored.
        if (p) p->Ref();
        if (m_palette) m_palette->Unref();
        m_palette = p;
        return DD_OK;
    });
}

HRESULT Surface::GetPalette(LPDIRECTDRAWPALETTE* palette) {
    if (palette) *palette = nullptr;
    return RunCall("GetPalette", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!palette) return DDERR_INVALIDPARAMS;
        // Held across the test and the Ref, so that SetPalette on another thread cannot release
        // the palette in between.
        Guard guard(Mutex());
        if (!m_palette) return DDERR_NOPALETTEATTACHED;
        m_palette->Ref();
        *palette = m_palette;
        return DD_OK;
    });
}

// Versions other than 7 and 4 get the version 1 interface. The reference added to the owner
// belongs to the caller, who must release it.
HRESULT Surface::GetDDInterface(LPVOID* ddraw) {
    if (ddraw) *ddraw = nullptr;
    return RunCall("GetDDInterface", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!ddraw) return DDERR_INVALIDPARAMS;
        // The interface of the version that made the surface.
        m_owner->Ref();
        *ddraw = m_version == 7   ? static_cast<void*>(m_owner->v7())
                 : m_version == 4 ? static_cast<void*>(m_owner->v4())
                                  : static_cast<void*>(m_owner->v1());
        return DD_OK;
    });
}

// An open device context and a plain lock exclude each other, each with its own error code. The
// context is created before any state changes, so running out of memory leaves the surface
// unlocked and the counters as they were.
HRESULT Surface::GetDC(HDC* hdc) {
    if (hdc) *hdc = nullptr;
    return RunCall("GetDC", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!hdc) return DDERR_INVALIDPARAMS;
        SpinGuard guard(m_lock);
        if (m_hold == Hold::DC) return DDERR_DCALREADYCREATED;
        if (m_hold == Hold::Lock) return DDERR_SURFACEBUSY;
        HDC dc = NewDeviceContext(this);
        if (!dc) return DDERR_OUTOFMEMORY;
        // Like DirectDraw, the context keeps the surface locked until ReleaseDC.
        m_dc = dc;
        m_hold = Hold::DC;
        ++g_locked_surfaces;
        ++g_open_dcs;
        *hdc = dc;
        return DD_OK;
    });
}

// Only the handle that GetDC gave out ends the hold; a wrong one changes nothing and the context
// stays open. The hold must be cleared before Shown runs, or Shown would find the surface busy.
HRESULT Surface::ReleaseDC(HDC hdc) {
    return Shown(RunCall("ReleaseDC", v2(), nullptr, 0, [&]() -> HRESULT {
        SpinGuard guard(m_lock);
        if (m_hold != Hold::DC || hdc != m_dc) return DDERR_INVALIDPARAMS;
        DeleteDeviceContext(m_dc);
        m_dc = nullptr;
        m_hold = Hold::None;
        --g_locked_surfaces;
        --g_open_dcs;
        return DD_OK;
    }));
}

// DD_OK means "not lost". The pixels are in system memory, which no display mode change takes
// away, so Restore has nothing to bring back either.
HRESULT Surface::IsLost() {
    return RunCall("IsLost", v2(), nullptr, 0, []() -> HRESULT { return DD_OK; });
}

HRESULT Surface::Restore() {
    return RunCall("Restore", v2(), nullptr, 0, []() -> HRESULT { return DD_OK; });
}

HRESULT Surface::GetBltStatus(DWORD flags) {
    return RunCall("GetBltStatus", v2(), nullptr, flags, []() -> HRESULT { return DD_OK; });
}

HRESULT Surface::PageLock(DWORD flags) {
    return RunCall("PageLock", v2(), nullptr, flags, []() -> HRESULT { return DD_OK; });
}

HRESULT Surface::PageUnlock(DWORD flags) {
    return RunCall("PageUnlock", v2(), nullptr, flags, []() -> HRESULT { return DD_OK; });
}

// The constructor leaves a surface ready for use, so a later Initialize gets the error COM callers
// expect for an object already set up.
HRESULT Surface::Initialize(LPDIRECTDRAW, LPDDSURFACEDESC) {
    return RunCall("Initialize", v2(), nullptr, 0,
                   []() -> HRESULT { return DDERR_ALREADYINITIALIZED; });
}

// The common answer for calls that are not offered. They still go through RunCall under their own
// name, like the calls that do real work.
HRESULT Surface::Unsupported(const char* name) {
    return RunCall(name, v2(), nullptr, 0, []() -> HRESULT { return DDERR_UNSUPPORTED; });
}

HRESULT Surface::AddAttachedSurface(LPDIRECTDRAWSURFACE2) {
    return Unsupported("AddAttachedSurface");
}
HRESULT Surface::AddOverlayDirtyRect(LPRECT) {
    return Unsupported("AddOverlayDirtyRect");
}
HRESULT Surface::BltBatch(LPDDBLTBATCH, DWORD, DWORD) {
    return Unsupported("BltBatch");
}
HRESULT Surface::DeleteAttachedSurface(DWORD, LPDIRECTDRAWSURFACE2) {
    return Unsupported("DeleteAttachedSurface");
}
HRESULT Surface::EnumAttachedSurfaces(LPVOID, LPDDENUMSURFACESCALLBACK) {
    return Unsupported("EnumAttachedSurfaces");
}
HRESULT Surface::EnumOverlayZOrders(DWORD, LPVOID, LPDDENUMSURFACESCALLBACK) {
    return Unsupported("EnumOverlayZOrders");
}
// The caller receives its own reference, taken under Mutex() so that SetClipper cannot drop the
// clipper between the load and the Ref.
HRESULT Surface::GetClipper(LPDIRECTDRAWCLIPPER* clipper) {
    if (clipper) *clipper = nullptr;
    return RunCall("GetClipper", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!clipper) return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        Clipper* attached = m_clipper.load();
        if (!attached) return DDERR_NOCLIPPERATTACHED;
        attached->Ref();
        *clipper = attached;
        return DD_OK;
    });
}
HRESULT Surface::GetFlipStatus(DWORD) {
    return Unsupported("GetFlipStatus");
}
HRESULT Surface::GetOverlayPosition(LPLONG, LPLONG) {
    return Unsupported("GetOverlayPosition");
}
HRESULT Surface::SetClipper(LPDIRECTDRAWCLIPPER clipper) {
    return RunCall("SetClipper", v2(), nullptr, 0, [&]() -> HRESULT {
        // The surface holds a reference to its clipper; null detaches it.
        Guard guard(Mutex());
        auto* c = static_cast<Clipper*>(clipper);
        if (c) c->Ref();
        // exchange stores the new clipper and yields the old one in a single step, so the old
        // reference is dropped once. As in SetPalette, Ref comes first so that setting the same
        // clipper again does not destroy it.
        if (Clipper* old = m_clipper.exchange(c)) old->Unref();
        return DD_OK;
    });
}
HRESULT Surface::SetOverlayPosition(LONG, LONG) {
    return Unsupported("SetOverlayPosition");
}
HRESULT Surface::UpdateOverlay(LPRECT, LPDIRECTDRAWSURFACE2, LPRECT, DWORD, LPDDOVERLAYFX) {
    return Unsupported("UpdateOverlay");
}
HRESULT Surface::UpdateOverlayDisplay(DWORD) {
    return Unsupported("UpdateOverlayDisplay");
}
HRESULT Surface::UpdateOverlayZOrder(DWORD, LPDIRECTDRAWSURFACE2) {
    return Unsupported("UpdateOverlayZOrder");
}

}  // namespace detail

// Accepts only a primary surface, and one made by this library, since From relies on that. A null
// function turns showing off, as Shown then returns early.
HRESULT SetPresenter(IDirectDrawSurface* primary, PresentFunction present, void* context) {
    if (!primary) return DDERR_INVALIDPARAMS;
    detail::Surface* s = detail::Surface::From(primary);
    if (!(s->caps() & DDSCAPS_PRIMARYSURFACE)) return DDERR_INVALIDPARAMS;
    // Shown keeps this mutex while the presenter runs, so the change waits for a frame in progress
    // on another thread. Once it is made, the old function and context are no longer used for this
    // surface.
    detail::Guard guard(detail::Mutex());
    s->SetPresenter(present, context);
    return DD_OK;
}

}  // namespace softplatform
