// Surface blits: colour fill, copy, nearest-sample stretch and source colour key, clipped
// to an attached clipper's rectangles.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "internal.h"

namespace softplatform {
namespace detail {
namespace {

// Pixels move here as raw values between surfaces of one format, with no conversion. Blt validates
// its flags, has BltParts work out which rectangles may be written, then takes the surface locks,
// checks for holds and hands over to ColourFill or Copy. BltFast derives its destination from a
// corner and the source size and goes to Copy with a single part. ColourFill and Copy check
// neither bounds nor holds, so callers must do that and keep the locks throughout. The shared
// mutex in BltParts is released before any surface lock is taken.
DWORD ValueMask(const PixelLayout& layout) {
    const DWORD bits = layout.format.dwRGBBitCount;
    // A shift by 32 would be undefined, so full width is a case of its own. 16 bits give 0xFFFF, 8
    // bits 0xFF.
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

// Copy moves bytes unchanged, so depth and all three masks must agree. Palette contents are not
// compared.
bool SameFormat(const PixelLayout& a, const PixelLayout& b) {
    return a.palettised == b.palettised && a.format.dwRGBBitCount == b.format.dwRGBBitCount &&
           a.format.dwRBitMask == b.format.dwRBitMask &&
           a.format.dwGBitMask == b.format.dwGBitMask && a.format.dwBBitMask == b.format.dwBBitMask;
}

// A single key matches its low value; a range (high above low) every value within it.
bool KeyMatches(const DDCOLORKEY& key, DWORD v) {
    // The first test keeps the low value matching even when high is below it: low 5, high 0
    // matches just 5, while low 5, high 9 matches 5 to 9.
    return v == key.dwColorSpaceLowValue ||
           (v >= key.dwColorSpaceLowValue && v <= key.dwColorSpaceHighValue);
}

}  // namespace

// Holds the locks of a blit's two surfaces (one when they are the same), in address order.
class Surface::BothLocked {
public:
    // With a fixed order, a blit from A to B and one from B to A at the same time cannot each hold
    // the lock the other waits for.
    BothLocked(Surface* a, Surface* b) : m_first(a < b ? a : b), m_second(a < b ? b : a) {
        m_first->m_lock.lock();
        if (m_second != m_first) m_second->m_lock.lock();
    }
    ~BothLocked() {
        if (m_second != m_first) m_second->m_lock.unlock();
        m_first->m_lock.unlock();
    }
    // A copy would release the same locks a second time.
    BothLocked(const BothLocked&) = delete;
    BothLocked& operator=(const BothLocked&) = delete;

private:
    Surface* m_first;
    Surface* m_second;
};

// Needs m_lock held and a non-empty rectangle inside the surface. The top row is written pixel by
// pixel, and the others are copied from it.
HRESULT Surface::ColourFill(const RECT& dest, DWORD value) {
    const int bytes = m_layout.bytes;
    // Bits above the format's depth are dropped: 0x12345678 on a 16-bit surface fills with 0x5678.
    value &= ValueMask(m_layout);
    const std::size_t row_bytes = static_cast<std::size_t>(dest.right - dest.left) * bytes;
    std::uint8_t* first = PixelAt(dest.left, dest.top);
    for (LONG x = 0; x < dest.right - dest.left; ++x) WritePixel(first + x * bytes, bytes, value);
    for (LONG y = dest.top + 1; y < dest.bottom; ++y)
        std::memcpy(PixelAt(dest.left, y), first, row_bytes);
    return DD_OK;
}

// The whole destination sets the scale, while parts are the pieces written. Each part must lie
// within both dest and the surface, or the source offsets below leave the source rectangle.
HRESULT Surface::Copy(const RECT& dest, const RECT* parts, std::size_t count, Surface* src,
                      const RECT& src_rect, const DDCOLORKEY* key) {
    const int bytes = m_layout.bytes;
    // A clipped destination may reach far outside the surface: its sides in 64 bits.
    const long long dw = static_cast<long long>(dest.right) - dest.left;
    const long long dh = static_cast<long long>(dest.bottom) - dest.top;
    const LONG sw = src_rect.right - src_rect.left, sh = src_rect.bottom - src_rect.top;
    const std::size_t src_row = static_cast<std::size_t>(sw) * bytes;

    // A blit within one surface reads from a copy of the source, so overlap is harmless.
    std::unique_ptr<std::uint8_t[]> copy;
    if (src == this) {
        // Allocated before any pixel is written, so running out of memory leaves the surface
        // unchanged.
        copy.reset(new (std::nothrow) std::uint8_t[src_row * static_cast<std::size_t>(sh)]);
        if (!copy) return DDERR_OUTOFMEMORY;
        for (LONG y = 0; y < sh; ++y)
            std::memcpy(copy.get() + y * src_row, src->PixelAt(src_rect.left, src_rect.top + y),
                        src_row);
    }
    auto source_row = [&](LONG sy) -> const std::uint8_t* {
        return copy ? copy.get() + sy * src_row : src->PixelAt(src_rect.left, src_rect.top + sy);
    };

    const DWORD mask = ValueMask(m_layout);
    for (std::size_t i = 0; i < count; ++i) {
        const RECT& part = parts[i];
        // With 2 source rows over 4 destination rows, offsets 0, 1, 2, 3 read rows 0, 0, 1, 1. The
        // offset stays below dh, so the row stays below sh.
        for (LONG y = part.top; y < part.bottom; ++y) {
            // Nearest sample: source row top + (y * sh) / dh, likewise for columns, y and x
            // counted from the whole destination's corner.
            const LONG sy = static_cast<LONG>((y - static_cast<long long>(dest.top)) * sh / dh);
            const std::uint8_t* in = source_row(sy);
            std::uint8_t* out = PixelAt(part.left, y);
            // Columns cut off at the left still count: dest.left -5 with part.left 0 starts at
            // column 5.
            const long long x0 = part.left - static_cast<long long>(dest.left);
            // Unkeyed rows of equal width are copied whole, even when the height is stretched.
            if (!key && dw == sw) {
                std::memcpy(out, in + x0 * bytes,
                            static_cast<std::size_t>(part.right - part.left) * bytes);
                continue;
            }
            for (LONG x = 0; x < part.right - part.left; ++x) {
                const long long dx = x0 + x;
                // Multiplying before dividing keeps the fraction: dx 5, sw 3, dw 6 gives 15 / 6 =
                // 2, the last source column.
                const LONG sx = static_cast<LONG>(dw == sw ? dx : dx * sw / dw);
                const std::uint8_t* p = in + static_cast<std::ptrdiff_t>(sx) * bytes;
                // A matching pixel is skipped, which leaves the destination's own pixel showing.
                if (key && KeyMatches(*key, ReadPixel(p, bytes) & mask)) continue;
                std::memcpy(out + static_cast<std::ptrdiff_t>(x) * bytes, p,
                            static_cast<std::size_t>(bytes));
            }
        }
    }
    return DD_OK;
}

// Without a clipper, parts stays empty and clipped is false; the caller then uses dest itself as
// the one part.
HRESULT Surface::BltParts(const RECT& dest, bool* clipped, std::vector<RECT>* parts) {
    *clipped = m_clipper.load(std::memory_order_acquire) != nullptr;
    if (!*clipped) return Inside(dest) ? DD_OK : DDERR_INVALIDRECT;
    // Clipped, a destination may lie partly or wholly outside the surface, not reversed.
    if (dest.left >= dest.right || dest.top >= dest.bottom) return DDERR_INVALIDRECT;
    try {
        std::vector<RECT> clips;
        Guard guard(Mutex());
        // Read again under the mutex, since the clipper may have been detached after the first
        // look, which took no lock.
        Clipper* clipper = m_clipper.load();
        if (!clipper) {  // detached meanwhile
            *clipped = false;
            return Inside(dest) ? DD_OK : DDERR_INVALIDRECT;
        }
        if (!clipper->Rects(RECT{0, 0, width(), height()}, &clips)) return DDERR_NOCLIPLIST;
        for (const RECT& c : clips) {
            // Clip 0 to 100 against destination -20 to 50 leaves 0 to 50. Where they do not meet,
            // left is not below right and the part is dropped.
            RECT part{std::max(c.left, dest.left), std::max(c.top, dest.top),
                      std::min(c.right, dest.right), std::min(c.bottom, dest.bottom)};
            if (part.left < part.right && part.top < part.bottom) parts->push_back(part);
        }
    } catch (const std::bad_alloc&) {
        // The list may be half built here; Blt returns on the failure without using it.
        return DDERR_OUTOFMEMORY;
    }
    return DD_OK;
}

HRESULT Surface::Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect, DWORD flags,
                     LPDDBLTFX fx) {
    return Shown(RunCall("Blt", v2(), dest_rect, flags, [&]() -> HRESULT {
        const DWORD known = DDBLT_COLORFILL | DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE | DDBLT_WAIT |
                            DDBLT_ASYNC | DDBLT_DONOTWAIT;
        // The wait and async flags are accepted but not read again in this lambda: a held surface
        // gives DDERR_SURFACEBUSY at once.
        if (flags & ~known) return DDERR_UNSUPPORTED;
        if (fx && fx->dwSize != sizeof(DDBLTFX)) return DDERR_INVALIDPARAMS;
        const RECT dest = dest_rect ? *dest_rect : RECT{0, 0, width(), height()};
        bool clipped = false;
        std::vector<RECT> clip_parts;
        const HRESULT where = BltParts(dest, &clipped, &clip_parts);
        if (FAILED(where)) return where;
        // An empty clip list may give a null pointer here, but count is then 0 and it is not read.
        const RECT* parts = clipped ? clip_parts.data() : &dest;
        const std::size_t count = clipped ? clip_parts.size() : 1;
        if (flags & DDBLT_COLORFILL) {
            if (!fx) return DDERR_INVALIDPARAMS;
            SpinGuard guard(m_lock);
            if (m_hold != Hold::None) return DDERR_SURFACEBUSY;
            for (std::size_t i = 0; i < count; ++i) ColourFill(parts[i], fx->dwFillColor);
            return DD_OK;
        }
        if (!src) return DDERR_INVALIDPARAMS;
        Surface* s = From(src);
        RECT from{0, 0, s->width(), s->height()};
        if (src_rect) {
            if (!s->Inside(*src_rect)) return DDERR_INVALIDRECT;
            from = *src_rect;
        }
        BothLocked both(this, s);
        if (m_hold != Hold::None || s->m_hold != Hold::None) return DDERR_SURFACEBUSY;
        if (!SameFormat(m_layout, s->m_layout)) return DDERR_INVALIDPIXELFORMAT;
        const DDCOLORKEY* key = nullptr;
        // The override wins when both key flags are set. A key taken from the source is read in
        // place, so its lock must last through Copy.
        if (flags & DDBLT_KEYSRCOVERRIDE) {
            if (!fx) return DDERR_INVALIDPARAMS;
            key = &fx->ddckSrcColorkey;
        } else if (flags & DDBLT_KEYSRC) {
            if (!s->m_has_src_key) return DDERR_INVALIDPARAMS;
            key = &s->m_src_key;
        }
        // A destination clipped away entirely succeeds, but only after the checks above, so bad
        // arguments are still reported.
        if (count == 0) return DD_OK;
        return Copy(dest, parts, count, s, from, key);
    }));
}

HRESULT Surface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect, DWORD trans) {
    return Shown(RunCall("BltFast", v2(), src_rect, trans, [&]() -> HRESULT {
        if (trans & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
        if (trans &
            ~static_cast<DWORD>(DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT | DDBLTFAST_DONOTWAIT))
            return DDERR_INVALIDPARAMS;
        // As DirectDraw's: BltFast does not clip, and refuses a surface with a clipper.
        if (m_clipper.load(std::memory_order_acquire)) return DDERR_UNSUPPORTED;
        if (!src) return DDERR_INVALIDPARAMS;
        Surface* s = From(src);
        RECT from{0, 0, s->width(), s->height()};
        if (src_rect) {
            if (!s->Inside(*src_rect)) return DDERR_INVALIDRECT;
            from = *src_rect;
        }
        // Summed in 64 bits: x of 0xFFFFFFFF plus a width of 10 would wrap to 9 in 32 bits and
        // pass the test below.
        const long long right = static_cast<long long>(x) + (from.right - from.left);
        const long long bottom = static_cast<long long>(y) + (from.bottom - from.top);
        if (right > width() || bottom > height()) return DDERR_INVALIDRECT;
        const RECT dest{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(right),
                        static_cast<LONG>(bottom)};
        BothLocked both(this, s);
        if (m_hold != Hold::None || s->m_hold != Hold::None) return DDERR_SURFACEBUSY;
        if (!SameFormat(m_layout, s->m_layout)) return DDERR_INVALIDPIXELFORMAT;
        // Asked for a source key the source does not have, BltFast copies plainly.
        const bool keyed = (trans & DDBLTFAST_SRCCOLORKEY) && s->m_has_src_key;
        // The destination is its own single part and has the source's size, so nothing is
        // stretched.
        return Copy(dest, &dest, 1, s, from, keyed ? &s->m_src_key : nullptr);
    }));
}

}  // namespace detail
}  // namespace softplatform
