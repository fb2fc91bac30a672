// Surface blits: colour fill, copy, nearest-sample stretch and source colour key.
#include <cstring>
#include <memory>
#include <new>

#include "internal.h"

namespace softplatform {
namespace detail {
namespace {

// Moves pixels between software surfaces, or fills them with one value, behind DirectDraw's Blt
// and BltFast calls. Both entry points check flags and rectangles first, then take the surface
// locks, and only under those locks look at the hold state, pixel formats and colour key. The work
// then goes to ColourFill or Copy, which do no locking or checking of their own and rely on the
// caller for both. Copy covers plain, stretched and keyed blits in one loop, and never converts
// between formats.
DWORD ValueMask(const PixelLayout& layout) {
    const DWORD bits = layout.format.dwRGBBitCount;
    // Shifting a 32-bit value by 32 is undefined, so full-width pixels get their mask directly; 16
    // bits give 0xFFFF.
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

bool SameFormat(const PixelLayout& a, const PixelLayout& b) {
    return a.palettised == b.palettised && a.format.dwRGBBitCount == b.format.dwRGBBitCount &&
           a.format.dwRBitMask == b.format.dwRBitMask &&
           a.format.dwGBitMask == b.format.dwGBitMask && a.format.dwBBitMask == b.format.dwBBitMask;
}

// A single key matches its low value; a range (high above low) every value within it.
bool KeyMatches(const DDCOLORKEY& key, DWORD v) {
    return v == key.dwColorSpaceLowValue ||
           (v >= key.dwColorSpaceLowValue && v <= key.dwColorSpaceHighValue);
}

}  // namespace

// Holds the locks of a blit's two surfaces (one when they are the same), in address order.
class Surface::BothLocked {
public:
    // A fixed order keeps two threads from deadlocking when one blits A to B while the other blits
    // B to A: both wait for the lower address first.
    BothLocked(Surface* a, Surface* b) : m_first(a < b ? a : b), m_second(a < b ? b : a) {
        m_first->m_lock.lock();
        if (m_second != m_first) m_second->m_lock.lock();
    }
    ~BothLocked() {
        // Must mirror the test in the constructor, or a blit within one surface would release its
        // lock twice.
        if (m_second != m_first) m_second->m_lock.unlock();
        m_first->m_lock.unlock();
    }
    // A copy would unlock the same surfaces a second time when destroyed.
    BothLocked(const BothLocked&) = delete;
    BothLocked& operator=(const BothLocked&) = delete;

private:
    Surface* m_first;
    Surface* m_second;
};

// The caller holds m_lock. The first row is written before the height is looked at, so dest needs
// at least one row.
HRESULT Surface::ColourFill(const RECT& dest, DWORD value) {
    const int bytes = m_layout.bytes;
    value &= ValueMask(m_layout);
    const std::size_t row_bytes = static_cast<std::size_t>(dest.right - dest.left) * bytes;
    std::uint8_t* first = PixelAt(dest.left, dest.top);
    // One row is built pixel by pixel and serves as the pattern for the rest: a 10 by 3 fill at 2
    // bytes does ten pixel writes, then two copies of 20 bytes.
    for (LONG x = 0; x < dest.right - dest.left; ++x) WritePixel(first + x * bytes, bytes, value);
    for (LONG y = dest.top + 1; y < dest.bottom; ++y)
        std::memcpy(PixelAt(dest.left, y), first, row_bytes);
    return DD_OK;
}

// Expects both surfaces locked and of the same format, since one pixel size and one mask serve
// source and destination. A null key means every pixel is copied.
HRESULT Surface::Copy(const RECT& dest, Surface* src, const RECT& src_rect, const DDCOLORKEY* key) {
    const int bytes = m_layout.bytes;
    const LONG dw = dest.right - dest.left, dh = dest.bottom - dest.top;
    const LONG sw = src_rect.right - src_rect.left, sh = src_rect.bottom - src_rect.top;
    const std::size_t src_row = static_cast<std::size_t>(sw) * bytes;

    // A blit within one surface reads from a copy of the source, so overlap is harmless.
    std::unique_ptr<std::uint8_t[]> copy;
    if (src == this) {
        copy.reset(new (std::nothrow) std::uint8_t[src_row * static_cast<std::size_t>(sh)]);
        // Nothing has been drawn yet at this point, so a failed allocation leaves the surface
        // unchanged.
        if (!copy) return DDERR_OUTOFMEMORY;
        for (LONG y = 0; y < sh; ++y)
            std::memcpy(copy.get() + y * src_row, src->PixelAt(src_rect.left, src_rect.top + y),
                        src_row);
    }
    // Takes a row counted from the top of src_rect, and hides from the loop whether it comes from
    // the private copy or from the surface itself.
    auto source_row = [&](LONG sy) -> const std::uint8_t* {
        return copy ? copy.get() + sy * src_row : src->PixelAt(src_rect.left, src_rect.top + sy);
    };

    const DWORD mask = ValueMask(m_layout);
    // With 2 source rows and 4 destination rows, y = 0, 1, 2, 3 reads rows 0, 0, 1, 1; with 4 and
    // 2 it reads rows 0 and 2. The product is formed in 64 bits so that large sizes can't
    // overflow.
    for (LONG y = 0; y < dh; ++y) {
        // Nearest sample: source row top + (y * sh) / dh, likewise for columns.
        const LONG sy = static_cast<LONG>(static_cast<long long>(y) * sh / dh);
        const std::uint8_t* in = source_row(sy);
        std::uint8_t* out = PixelAt(dest.left, dest.top + y);
        // Equal widths without a key allow whole rows to be copied, even when the height is
        // stretched, because the source row is already chosen.
        if (!key && dw == sw) {
            std::memcpy(out, in, src_row);
            continue;
        }
        for (LONG x = 0; x < dw; ++x) {
            const LONG sx = dw == sw ? x : static_cast<LONG>(static_cast<long long>(x) * sw / dw);
            const std::uint8_t* p = in + sx * bytes;
            // A matching pixel is skipped, so the destination keeps what it had there. The mask
            // drops bits beyond the format's bit count, which would otherwise defeat the
            // comparison.
            if (key && KeyMatches(*key, ReadPixel(p, bytes) & mask)) continue;
            std::memcpy(out + x * bytes, p, static_cast<std::size_t>(bytes));
        }
    }
    return DD_OK;
}

HRESULT Surface::Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect, DWORD flags,
                     LPDDBLTFX fx) {
    return Shown(RunCall("Blt", v2(), dest_rect, flags, [&]() -> HRESULT {
        const DWORD known =
            DDBLT_COLORFILL | DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE | DDBLT_WAIT | DDBLT_ASYNC;
        // Refuses a request outright when it carries a flag outside the supported set, before
        // anything is drawn.
        if (flags & ~known) return DDERR_UNSUPPORTED;
        if (fx && fx->dwSize != sizeof(DDBLTFX)) return DDERR_INVALIDPARAMS;
        RECT dest{0, 0, width(), height()};
        if (dest_rect) {
            if (!Inside(*dest_rect)) return DDERR_INVALIDRECT;
            dest = *dest_rect;
        }
        // A fill wins over the source: src, src_rect and the key flags are not looked at, and only
        // this surface is locked.
        if (flags & DDBLT_COLORFILL) {
            if (!fx) return DDERR_INVALIDPARAMS;
            SpinGuard guard(m_lock);
            if (m_hold != Hold::None) return DDERR_SURFACEBUSY;
            return ColourFill(dest, fx->dwFillColor);
        }
        if (!src) return DDERR_INVALIDPARAMS;
        Surface* s = From(src);
        RECT from{0, 0, s->width(), s->height()};
        if (src_rect) {
            if (!s->Inside(*src_rect)) return DDERR_INVALIDRECT;
            from = *src_rect;
        }
        // Taken after the rectangle checks, and held until Copy returns, so the hold state and the
        // source's key stay under lock while they are used.
        BothLocked both(this, s);
        if (m_hold != Hold::None || s->m_hold != Hold::None) return DDERR_SURFACEBUSY;
        if (!SameFormat(m_layout, s->m_layout)) return DDERR_INVALIDPIXELFORMAT;
        const DDCOLORKEY* key = nullptr;
        // The override takes precedence when both key flags are set; its key is read from the
        // caller's fx and not from the source surface.
        if (flags & DDBLT_KEYSRCOVERRIDE) {
            if (!fx) return DDERR_INVALIDPARAMS;
            key = &fx->ddckSrcColorkey;
        } else if (flags & DDBLT_KEYSRC) {
            if (!s->m_has_src_key) return DDERR_INVALIDPARAMS;
            key = &s->m_src_key;
        }
        return Copy(dest, s, from, key);
    }));
}

HRESULT Surface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect, DWORD trans) {
    return Shown(RunCall("BltFast", v2(), src_rect, trans, [&]() -> HRESULT {
        // Destination keying has its own error; other unknown bits fall through to the
        // invalid-parameter check below.
        if (trans & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
        if (trans & ~static_cast<DWORD>(DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT))
            return DDERR_INVALIDPARAMS;
        if (!src) return DDERR_INVALIDPARAMS;
        Surface* s = From(src);
        RECT from{0, 0, s->width(), s->height()};
        if (src_rect) {
            if (!s->Inside(*src_rect)) return DDERR_INVALIDRECT;
            from = *src_rect;
        }
        // Summed in 64 bits because x and y are unsigned: x = 0xFFFFFFFF with a width of 10 would
        // wrap to 9 in 32 bits and pass the bounds test.
        const long long right = static_cast<long long>(x) + (from.right - from.left);
        const long long bottom = static_cast<long long>(y) + (from.bottom - from.top);
        if (right > width() || bottom > height()) return DDERR_INVALIDRECT;
        // The test above bounds these values by the surface size, so the narrowing is exact. The
        // size equals that of the source rectangle, so Copy never stretches here.
        const RECT dest{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(right),
                        static_cast<LONG>(bottom)};
        BothLocked both(this, s);
        if (m_hold != Hold::None || s->m_hold != Hold::None) return DDERR_SURFACEBUSY;
        if (!SameFormat(m_layout, s->m_layout)) return DDERR_INVALIDPIXELFORMAT;
        // Asked for a source key the source does not have, BltFast copies plainly.
        const bool keyed = (trans & DDBLTFAST_SRCCOLORKEY) && s->m_has_src_key;
        return Copy(dest, s, from, keyed ? &s->m_src_key : nullptr);
    }));
}

}  // namespace detail
}  // namespace softplatform
