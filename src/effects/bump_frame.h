// The frame every bump kernel runs in: lock the whole destination, lock the bump map at
// the clipped source rectangle (read-only), point at the first pixel and byte, run the
// pass, unlock the map and then the destination on every way out.
#ifndef VELLIX2_BUMP_FRAME_H
#define VELLIX2_BUMP_FRAME_H

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "surface/surface_lock.h"

namespace vellix2 {

// Bytes per pixel as the bump blit counts them: (bit count + 1) / 8.
inline int BumpBytesPerPixel(DWORD bit_count) {
    return static_cast<int>((static_cast<std::uint64_t>(bit_count) + 1) / 8);
}

// `pass(dest_desc, dst, dst_pitch, map, map_pitch, width, height)` returns the call's
// result; it runs only when both locks are held and the rectangle lies inside both.
template <class Pass>
HRESULT RunBumpFrame(IDirectDrawSurface2* dest, int left, int top, IDirectDrawSurface2* bump,
                     const RECT* src, int bpp, Pass&& pass) {
    if (!dest || !bump || !src) return E_FAIL;
    const std::int64_t w = static_cast<std::int64_t>(src->right) - src->left;
    const std::int64_t h = static_cast<std::int64_t>(src->bottom) - src->top;
    if (w <= 0 || h <= 0) return S_OK;

    SurfaceLock d(dest, nullptr, DDLOCK_WAIT);
    if (!d.ok()) return d.result();
    RECT map_rect = *src;
    SurfaceLock m(bump, &map_rect, DDLOCK_WAIT | DDLOCK_READONLY);
    if (!m.ok()) {
        d.Unlock();
        return m.result();
    }

    // The clipped rectangle came from the wrapper's cached description; check it against
    // what the locks report before touching memory. A map with pixels narrower than a
    // byte would hold fewer than `w` bytes per row.
    const DDSURFACEDESC& dd = d.desc();
    const DDSURFACEDESC& md = m.desc();
    if (BumpBytesPerPixel(dd.ddpfPixelFormat.dwRGBBitCount) != bpp || left < 0 || top < 0 ||
        left + w > static_cast<std::int64_t>(dd.dwWidth) ||
        top + h > static_cast<std::int64_t>(dd.dwHeight) ||
        dd.lPitch < static_cast<std::int64_t>(dd.dwWidth) * bpp || !d.bits()) {
        return E_FAIL;
    }
    if (md.ddpfPixelFormat.dwRGBBitCount < 8 || md.lPitch < w || !m.bits()) return E_INVALIDARG;

    std::uint8_t* dst = d.bits() + static_cast<std::ptrdiff_t>(top) * dd.lPitch +
                        static_cast<std::ptrdiff_t>(left) * bpp;
    return pass(dd, dst, static_cast<std::ptrdiff_t>(dd.lPitch), m.bits(),
                static_cast<std::ptrdiff_t>(md.lPitch), static_cast<int>(w), static_cast<int>(h));
}

}  // namespace vellix2

#endif  // VELLIX2_BUMP_FRAME_H
