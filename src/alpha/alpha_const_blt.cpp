// CSurfaceWrapper::BltAlphaConst and its four drivers: clip, choose plain or vector and
// keyed or not, lock, run the constant-alpha kernel over the rectangle, unlock.
#include <vellix2/vellix2_c.h>
#include "surface/mmx_gate.h"
#include "surface/cached_description.h"
#include "alpha/alpha_const_blt.h"

#include <vellix2/surface_wrapper.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "alpha/alpha_layout16.h"
#include "alpha/kernels/alpha_const_kernels.h"
#include "platform/platform.h"
#include "surface/pixel_size.h"
#include "surface/surface_lock.h"

namespace vellix2 {
namespace {

// Also the index into each driver's kernel table.
enum class Layout { None, P8, RGB555, RGB565, RGB24, RGB32 };

// The layout a driver's kernels serve, from the pixel size its own rule gives and, at
// two bytes, the masks (alpha_layout16.h).
Layout LayoutOf(int bytes, const DDPIXELFORMAT& pf) {
    // The result indexes the drivers' kernel tables, so the enum order and the order of those
    // tables must change together. None is 0 and selects a null entry.
    switch (bytes) {
        case 1:
            return Layout::P8;
        // Two-byte formats need the masks as well: 0x7C00, 0x03E0 and 0x001F OR to 0x7FFF and give
        // RGB555, while a green mask of 0x07E0 gives RGB565.
        case 2:
            switch (AlphaLayoutOf16(pf.dwRBitMask, pf.dwGBitMask, pf.dwBBitMask)) {
                case AlphaLayout16::k555:
                    return Layout::RGB555;
                case AlphaLayout16::k565:
                    return Layout::RGB565;
                default:
                    return Layout::None;
            }
        case 3:
            return Layout::RGB24;
        case 4:
            return Layout::RGB32;
        default:
            return Layout::None;
    }
}

// The plain-memory images a kernel runs on.
struct Images {
    // Points at the first pixel of the target rectangle, not of the surface. The pitches are in
    // bytes.
    std::uint8_t* dst;
    std::ptrdiff_t dst_pitch;
    const std::uint8_t* src;
    std::ptrdiff_t src_pitch;
    // Equal to dst when the second image is the destination itself; a kernel then reads a pixel's
    // old value from the place it writes to.
    const std::uint8_t* second;
    std::ptrdiff_t second_pitch;
    int width, height;
};

// Whether `bytes` per row starting `offset` bytes in lie within one pitch.
bool RowFits(std::ptrdiff_t offset, std::ptrdiff_t bytes, LONG pitch) {
    // A pitch may be negative, so its magnitude is compared. With x = 10, width 5 and 2 bytes per
    // pixel, 20 + 10 = 30 bytes fit a pitch of 32 but not one of 28.
    return offset + bytes <= std::abs(static_cast<std::ptrdiff_t>(pitch));
}

enum class PixelRule { RoundUp, Truncate };  // (bits + 1) / 8 or bits / 8

// The common driver: locks, checks, addresses, runs `run(layout, images)`, unlocks.
template <class Run>
HRESULT Drive(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
              const RECT& src_rect, IDirectDrawSurface2* second, PixelRule rule, const Run& run) {
    // Lock takes a non-const RECT pointer, hence the copy, which also serves the lock of a
    // separate second surface.
    RECT s = src_rect;
    SurfaceLock src_lock(src, &s, DDLOCK_WAIT | DDLOCK_READONLY);
    if (!src_lock.ok()) return src_lock.result();
    // Locked whole, unlike the source, so bits() is the surface's own top-left and the (x, y)
    // offset has to be added by hand below.
    SurfaceLock dst_lock(dest, nullptr, DDLOCK_WAIT);
    if (!dst_lock.ok()) return dst_lock.result();

    const DDPIXELFORMAT& pf = src_lock.desc().ddpfPixelFormat;
    const DWORD bits = pf.dwRGBBitCount;
    // The two rules part where bits + 1 is a multiple of 8: 15 bits give 2 bytes rounded up but 1
    // truncated. At 8, 16, 24 and 32 bits they agree.
    const int bytes = static_cast<int>(rule == PixelRule::RoundUp ? (bits + 1) / 8 : bits / 8);
    if (!SizeMatchesStorage(bits, bytes)) return E_INVALIDARG;
    const int width = s.right - s.left, height = s.bottom - s.top;
    // The sums below are taken in 64 bits, so a large x or y cannot wrap round and pass the
    // comparison with the locked size.
    const DDSURFACEDESC& dd = dst_lock.desc();
    // A destination of another depth would be addressed with the wrong pixel size; one
    // smaller than the wrapper's cached size would be written past its end.
    if (dd.ddpfPixelFormat.dwRGBBitCount != bits || x < 0 || y < 0 ||
        static_cast<std::int64_t>(x) + width > static_cast<std::int64_t>(dd.dwWidth) ||
        static_cast<std::int64_t>(y) + height > static_cast<std::int64_t>(dd.dwHeight) ||
        !RowFits(static_cast<std::ptrdiff_t>(x) * bytes, static_cast<std::ptrdiff_t>(width) * bytes,
                 dd.lPitch) ||
        !RowFits(0, static_cast<std::ptrdiff_t>(width) * bytes, src_lock.pitch())) {
        // No explicit unlock here: the two lock objects release their surfaces as they go out of
        // scope.
        return E_INVALIDARG;
    }

    Images im;
    im.dst = dst_lock.bits() + static_cast<std::ptrdiff_t>(y) * dd.lPitch +
             static_cast<std::ptrdiff_t>(x) * bytes;
    im.dst_pitch = dd.lPitch;
    // No offset is added, because a lock taken on a rectangle returns the address of that
    // rectangle's top-left pixel.
    im.src = src_lock.bits();
    im.src_pitch = src_lock.pitch();
    im.width = width;
    im.height = height;

    // The usual case, the destination as the second image, needs no third lock object
    // (an empty optional one was cleared on every call, a measurable cost for a sprite).
    if (second == dest) {
        // The second image is read at the destination's coordinates here, whereas a separate
        // second surface is read at the source's.
        im.second = im.dst;
        im.second_pitch = im.dst_pitch;
        run(LayoutOf(bytes, pf), im);
        dst_lock.Unlock();
        src_lock.Unlock();
        return S_OK;
    }
    // Uses the source rectangle again, so pixel (u, v) of both locked images has the same surface
    // coordinates. The caller must supply a second surface that covers it.
    SurfaceLock second_lock(second, &s, DDLOCK_WAIT | DDLOCK_READONLY);
    if (!second_lock.ok()) {
        src_lock.Unlock();
        dst_lock.Unlock();
        return second_lock.result();
    }
    if (second_lock.desc().ddpfPixelFormat.dwRGBBitCount != bits ||
        !RowFits(0, static_cast<std::ptrdiff_t>(width) * bytes, second_lock.pitch())) {
        return E_INVALIDARG;
    }
    im.second = second_lock.bits();
    im.second_pitch = second_lock.pitch();

    run(LayoutOf(bytes, pf), im);

    // Explicit calls fix the order. Left to the destructors, the second surface would be released
    // first, being the last one locked.
    dst_lock.Unlock();
    src_lock.Unlock();
    second_lock.Unlock();
    return S_OK;
}

void RunKernel(AlphaConstKernel k, const Images& im, int alpha) {
    k(im.dst, im.dst_pitch, im.src, im.src_pitch, im.second, im.second_pitch, im.width, im.height,
      alpha);
}

void RunKernel(AlphaConstKeyedKernel k, const Images& im, int alpha, DWORD key) {
    k(im.dst, im.dst_pitch, im.src, im.src_pitch, im.second, im.second_pitch, im.width, im.height,
      alpha, key);
}

// Brings the weight into 0 to 255 before a driver sees it: -5 becomes 0 and 300 becomes 255. The
// drivers pass on what they are given.
int ClampAlpha(int alpha) {
    return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

}  // namespace

HRESULT BltAlphaConstPlain(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                           const RECT& src_rect, IDirectDrawSurface2* second, int alpha) {
    // Indexed by Layout. Being static, the table is usable in the lambda without a capture.
    static const AlphaConstKernel kernels[] = {nullptr,       AlphaConst8,  AlphaConst555,
                                               AlphaConst565, AlphaConst24, AlphaConst32};
    return Drive(dest, x, y, src, src_rect, second, PixelRule::RoundUp,
                 [alpha](Layout layout, const Images& im) {
                     // A null entry skips the drawing, and Drive still returns S_OK.
                     if (AlphaConstKernel k = kernels[static_cast<int>(layout)])
                         RunKernel(k, im, alpha);
                 });
}

HRESULT BltAlphaConstPlainKeyed(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                                const RECT& src_rect, IDirectDrawSurface2* second, int alpha,
                                DWORD key) {
    static const AlphaConstKeyedKernel kernels[] = {
        nullptr,           AlphaConst8Keyed, AlphaConst555Keyed, AlphaConst565Keyed,
        AlphaConst24Keyed, AlphaConst32Keyed};
    return Drive(dest, x, y, src, src_rect, second, PixelRule::Truncate,
                 [alpha, key](Layout layout, const Images& im) {
                     if (AlphaConstKeyedKernel k = kernels[static_cast<int>(layout)])
                         RunKernel(k, im, alpha, key);
                 });
}

HRESULT BltAlphaConstMMX(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                         const RECT& src_rect, IDirectDrawSurface2* second, int alpha) {
    // The vector kernels are picked at run time, so the table is built per call. The lambda may
    // hold it by reference because Drive runs it before returning.
    const AlphaConstRows& t = ChooseAlphaConstRows();
    const AlphaConstKernel kernels[] = {
        nullptr,           nullptr,          t.AlphaConst555MMX, t.AlphaConst565MMX,
        t.AlphaConst24MMX, t.AlphaConst32MMX};
    return Drive(dest, x, y, src, src_rect, second, PixelRule::Truncate,
                 [&kernels, alpha](Layout layout, const Images& im) {
                     if (AlphaConstKernel k = kernels[static_cast<int>(layout)])
                         RunKernel(k, im, alpha);
                 });
}

HRESULT BltAlphaConstMMXKeyed(IDirectDrawSurface2* dest, int x, int y, IDirectDrawSurface2* src,
                              const RECT& src_rect, IDirectDrawSurface2* second, int alpha,
                              DWORD key) {
    const AlphaConstRows& t = ChooseAlphaConstRows();
    // The null in the RGB24 place is not a missing format: the lambda below handles that layout
    // row by row.
    const AlphaConstKeyedKernel kernels[] = {nullptr,
                                             nullptr,
                                             t.AlphaConst555KeyedMMX,
                                             t.AlphaConst565KeyedMMX,
                                             nullptr,
                                             t.AlphaConst32KeyedMMX};
    return Drive(dest, x, y, src, src_rect, second, PixelRule::Truncate,
                 [&](Layout layout, const Images& im) {
                     if (layout != Layout::RGB24) {
                         if (AlphaConstKeyedKernel k = kernels[static_cast<int>(layout)])
                             RunKernel(k, im, alpha, key);
                         return;
                     }
                     // Vector rows but the last, which takes the plain keyed arithmetic.
                     std::uint8_t* d = im.dst;
                     const std::uint8_t* s = im.src;
                     const std::uint8_t* b = im.second;
                     // For a height of 3, rows 0 and 1 go through the vector row and row 2 through
                     // the plain kernel; for a height of 1 the loop does not run. The height must
                     // be at least 1, since the call after the loop draws one row regardless.
                     for (int j = 0; j < im.height - 1; ++j) {
                         t.AlphaConst24KeyedMMXRow(d, s, b, im.width, alpha, key);
                         d += im.dst_pitch;
                         s += im.src_pitch;
                         b += im.second_pitch;
                     }
                     // The pointers have advanced height - 1 times and stand on the last row,
                     // hence the height of 1.
                     AlphaConst24Keyed(d, im.dst_pitch, s, im.src_pitch, b, im.second_pitch,
                                       im.width, 1, alpha, key);
                 });
}

}  // namespace vellix2

extern "C" HRESULT VX_CALL vx_surface_wrapper_blt_alpha_const(
    vx_surface_wrapper* self, int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
    IDirectDrawSurface2* second_surface, int alpha, RECT* clip_rect, RECT* out_dest_rect) {
    if (!self) return E_FAIL;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    RECT dest_rect, clipped_src;
    const HRESULT hr = vx_surface_wrapper_clip_rects(self, &dest_rect, &clipped_src, x, y,
                                                     src_surface, src_rect, clip_rect);
    if (hr < 0) return hr;
    // Stored before the empty test, so the caller gets the clipped rectangle even when nothing is
    // drawn.
    if (out_dest_rect) CopyRect(out_dest_rect, &dest_rect);
    if (clipped_src.right <= clipped_src.left || clipped_src.bottom <= clipped_src.top) return S_OK;
    // Tested after the empty case: a fully clipped blit succeeds even without a wrapped surface.
    if (!self->m_surface) return E_FAIL;
    // Without a second surface the source is blended with what the destination already holds, by
    // Drive's path without a third lock.
    if (!second_surface) second_surface = self->m_surface;

    // An 8-bit surface gives 9 / 8 = 1 and stays with the plain drivers, which have an 8-bit
    // kernel where the vector ones have none. Otherwise the gate must be open and the row at least
    // 4 pixels wide.
    const bool vector = (self->m_desc.ddpfPixelFormat.dwRGBBitCount + 1) / 8 != 1 &&
                        vellix2::VectorGateOpen() && dest_rect.right - dest_rect.left > 3;
    DDCOLORKEY key = {};
    // GetColorKey fails on a surface without a source key, and that failure selects the unkeyed
    // drivers.
    const bool keyed = src_surface->GetColorKey(DDCKEY_SRCBLT, &key) == 0;
    alpha = vellix2::ClampAlpha(alpha);

    // Just the corner is passed on; the size comes from clipped_src, as the blit does not scale.
    const int dx = dest_rect.left, dy = dest_rect.top;
    if (keyed) {
        // A colour key is a range of two values; the upper one alone goes to the kernels.
        const DWORD k = key.dwColorSpaceHighValue;
        return vector ? vellix2::BltAlphaConstMMXKeyed(self->m_surface, dx, dy, src_surface,
                                                       clipped_src, second_surface, alpha, k)
                      : vellix2::BltAlphaConstPlainKeyed(self->m_surface, dx, dy, src_surface,
                                                         clipped_src, second_surface, alpha, k);
    }
    return vector ? vellix2::BltAlphaConstMMX(self->m_surface, dx, dy, src_surface, clipped_src,
                                              second_surface, alpha)
                  : vellix2::BltAlphaConstPlain(self->m_surface, dx, dy, src_surface, clipped_src,
                                                second_surface, alpha);
}
