// CSurfaceWrapper::MakeMask: a one-byte-per-pixel surface recording where the wrapped
// surface is transparent (its pixel equals the source colour key).
#include <vellix2/surface_wrapper.h>

#include <cstdint>
#include <cstring>

#include <vellix2/vellix2_c.h>
#include "platform/platform.h"
#include "surface/cached_description.h"
#include "surface/com_holder.h"
#include "surface/kernels/mask_kernels.h"
#include "surface/lock_retry.h"
#include "surface/pixel_size.h"
#include "surface/surface_lock.h"

using vellix2::ComHolder;

namespace {

// Works on the 8-bit mask alone, where the fill colour is the byte stored for each pixel. A null
// `rect` fills the whole surface.
void ColourFill(IDirectDrawSurface2* surface, RECT* rect, unsigned char value) {
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = value;
    surface->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
}

}  // namespace

// Builds the mask in a new 8-bit system-memory surface, `border` pixels larger on each side than
// the wrapped one. The border is filled first; the interior is then either filled in one go, when
// there is no colour key, or written pixel by pixel with both surfaces locked. `*out` is set only
// on success, and the caller then owns that reference.
extern "C" HRESULT VX_CALL vx_surface_wrapper_make_mask(vx_surface_wrapper* self,
                                                        IDirectDrawSurface2** out, int border,
                                                        unsigned char outside_value,
                                                        unsigned char inside_value) {
    if (!self) {
        if (!out) return E_INVALIDARG;
        *out = nullptr;
        return E_FAIL;
    }
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (border < 0) return E_INVALIDARG;
    // The mask's size must be a surface size the platform can describe.
    const std::int64_t mask_width = std::int64_t{self->m_desc.dwWidth} + 2 * std::int64_t{border};
    const std::int64_t mask_height = std::int64_t{self->m_desc.dwHeight} + 2 * std::int64_t{border};
    // The sums are made in 64 bits so that a huge border is refused here instead of wrapping to a
    // small size. A 640-pixel width with border 2 gives 644.
    if (mask_width > INT32_MAX || mask_height > INT32_MAX) return E_INVALIDARG;
    if (!self->m_surface) return E_FAIL;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    // The source is read at (bits + 1) / 8 bytes a pixel.
    const DWORD bits = self->m_desc.ddpfPixelFormat.dwRGBBitCount;
    // A 15-bit format passes, as both rules give 2 bytes. A 12-bit one is refused (1 against 2),
    // and so is a 4-bit one, whose rule gives 0.
    if (!vellix2::SizeMatchesStorage(bits, (std::int64_t{bits} + 1) / 8)) return E_INVALIDARG;

    ComHolder<IDirectDraw2> ddraw;
    vx_surface_wrapper_get_direct_draw(self, ddraw.put());
    if (!ddraw) return E_FAIL;

    DDSURFACEDESC desc = self->m_desc;
    desc.dwSize = sizeof(desc);
    // The cached description is only a starting point: these flags name the members that count, so
    // the pitch or other values copied from the source have no say in the new surface.
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    desc.ddpfPixelFormat.dwRGBBitCount = 8;
    desc.dwWidth = static_cast<DWORD>(mask_width);
    desc.dwHeight = static_cast<DWORD>(mask_height);

    ComHolder<IDirectDrawSurface> created;
    ddraw->CreateSurface(&desc, created.put(), nullptr);
    if (!created) return E_FAIL;
    ComHolder<IDirectDrawSurface2> mask;
    created->QueryInterface(IID_IDirectDrawSurface2, mask.put_void());
    if (!mask) return E_FAIL;

    // The fill covers the interior too, which is overwritten below. Without a border there is
    // nothing outside the interior to fill.
    if (border > 0) ColourFill(mask.get(), nullptr, outside_value);

    // Right and bottom are exclusive. For a 640 × 480 source and border 2 the mask is 644 × 484
    // and the interior runs from (2, 2) to (642, 482), the size of the source.
    RECT interior;
    SetRect(&interior, border, border, static_cast<int>(mask_width - border),
            static_cast<int>(mask_height - border));

    DDCOLORKEY key = {0, 0};
    // With no source colour key no pixel is transparent, so the whole interior is `inside_value`
    // and the source need not be locked.
    if (self->m_surface->GetColorKey(DDCKEY_SRCBLT, &key) != 0) {
        ColourFill(mask.get(), &interior, inside_value);
        *out = mask.detach();
        return S_OK;
    }

    // A busy surface is tried again, for a bounded time: the host may hold the lock itself.
    DDSURFACEDESC src;
    if (vellix2::LockRetrying(self->m_surface, &src, true, vellix2::LockRetryDeadline()) != DD_OK)
        return E_FAIL;
    DDSURFACEDESC dst;
    std::memset(&dst, 0, sizeof(dst));
    dst.dwSize = sizeof(dst);
    // From here on the source is locked, so each failing return has to unlock it first.
    if (mask->Lock(nullptr, &dst, DDLOCK_WAIT, nullptr) != DD_OK) {
        self->m_surface->Unlock(nullptr);
        return E_FAIL;
    }

    // Checked before any row offset is computed. These are plain locks, not SurfaceLock objects,
    // so both are released by hand.
    if (!vellix2::Addressable(src) || !vellix2::Addressable(dst)) {
        self->m_surface->Unlock(nullptr);
        mask->Unlock(nullptr);
        return E_OUTOFMEMORY;
    }

    // Walk the part of the source that the mask's interior holds: the two agree unless
    // the surface changed size since the wrapper was built.
    const std::int64_t room_w = std::int64_t{dst.dwWidth} - 2 * std::int64_t{border};
    // If the source has grown from 640 to 800 pixels wide, the mask's room keeps the walk at 640;
    // if it has shrunk to 320, only 320 are read.
    const std::int64_t room_h = std::int64_t{dst.dwHeight} - 2 * std::int64_t{border};
    const std::int64_t width = room_w < std::int64_t{src.dwWidth} ? room_w : src.dwWidth;
    const std::int64_t height = room_h < std::int64_t{src.dwHeight} ? room_h : src.dwHeight;
    const int bytes = static_cast<int>((src.ddpfPixelFormat.dwRGBBitCount + 1) >> 3);
    // Bits outside the three colour fields are ignored in the comparison. With 5-5-5 masks this is
    // 0x7FFF, so the unused top bit of a pixel cannot spoil a match.
    const DWORD colour_mask = src.ddpfPixelFormat.dwRBitMask | src.ddpfPixelFormat.dwGBitMask |
                              src.ddpfPixelFormat.dwBBitMask;
    if (width > 0 && height > 0 && src.lpSurface && dst.lpSurface) {
        // Skips `border` rows and then `border` one-byte pixels: border 2 and pitch 648 give
        // offset 2 + 2 × 648 = 1298.
        unsigned char* first = static_cast<unsigned char*>(dst.lpSurface) + border +
                               static_cast<std::ptrdiff_t>(border) * dst.lPitch;
        vellix2::MaskFromKey(first, dst.lPitch, static_cast<const unsigned char*>(src.lpSurface),
                             src.lPitch, static_cast<int>(width), static_cast<int>(height), bytes,
                             colour_mask, key.dwColorSpaceHighValue, outside_value, inside_value);
    }

    // Both locks end before the mask is handed over, so the caller receives it unlocked.
    self->m_surface->Unlock(nullptr);
    mask->Unlock(nullptr);
    *out = mask.detach();
    return S_OK;
}
