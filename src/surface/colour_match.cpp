// Colour matching, colour keys and fills of CSurfaceWrapper.
#include <vellix2/surface_wrapper.h>
#include <vellix2/vellix2_c.h>

#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "surface/cached_description.h"
#include "surface/lock_retry.h"
#include "surface/pixel_size.h"

namespace {

// A one-pixel 24-bit device-independent bitmap: the header, room for a 256-entry colour
// table, and the pixel's four bytes right after the header.
constexpr std::size_t kDibBytes = 1068;
constexpr std::size_t kDibHeaderBytes = 40;

}  // namespace

extern "C" DWORD VX_CALL vx_surface_wrapper_match_color(vx_surface_wrapper* self, DWORD colour) {
    if (!self) return 0;
    // A description that could not be read has no format to match to.
    if (!vellix2::FormatKnown(self->m_desc)) return 0;
    if (static_cast<LONG>(self->m_desc.ddpfPixelFormat.dwRGBBitCount) > 8) {
        vx_pixel_format format;
        vx_pixel_format_init_format(&format, &self->m_desc.ddpfPixelFormat);
        return vx_pixel_format_get_rgb(&format, static_cast<unsigned char>(colour),
                                       static_cast<unsigned char>(colour >> 8),
                                       static_cast<unsigned char>(colour >> 16));
    }
    if (!self->m_surface) return 0;

    // Palettised: let the display driver choose the index by writing the colour at
    // (0, 0) through GDI, read it back with a lock, and put the pixel's stored bytes
    // back under that lock. They are read under a lock of their own first: a colour
    // read through GDI would come back as the nearest palette entry, which is another
    // index where the palette holds a colour twice. Both locks share one retry bound.
    const vellix2::LockDeadline deadline = vellix2::LockRetryDeadline();
    DDSURFACEDESC desc;
    if (vellix2::LockRetrying(self->m_surface, &desc, false, deadline) != DD_OK) return 0;
    unsigned char saved[4];
    std::size_t saved_bytes = 0;
    if (desc.lpSurface && desc.dwWidth > 0 && desc.dwHeight > 0) {
        const std::uint64_t stored =
            vellix2::StoredBytesPerPixel(desc.ddpfPixelFormat.dwRGBBitCount);
        saved_bytes = stored < 1 ? 1 : stored > 4 ? 4 : static_cast<std::size_t>(stored);
        std::memcpy(saved, desc.lpSurface, saved_bytes);
    }
    self->m_surface->Unlock(nullptr);
    if (saved_bytes == 0) return 0;  // no pixel to borrow

    alignas(4) unsigned char dib[kDibBytes];
    std::memset(dib, 0, sizeof(dib));
    BITMAPINFOHEADER header;
    std::memset(&header, 0, sizeof(header));
    header.biSize = kDibHeaderBytes;
    header.biWidth = 1;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = 4;
    std::memcpy(dib, &header, sizeof(header));
    unsigned char* bits = dib + kDibHeaderBytes;
    bits[0] = static_cast<unsigned char>(colour >> 16);  // blue
    bits[1] = static_cast<unsigned char>(colour >> 8);   // green
    bits[2] = static_cast<unsigned char>(colour);        // red

    HDC hdc = nullptr;
    if (self->m_surface->GetDC(&hdc) == DD_OK) {
        SetDIBitsToDevice(hdc, 0, 0, 1, 1, 0, 0, 0, 1, bits,
                          reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
        self->m_surface->ReleaseDC(hdc);
    }

    DWORD result = 0;
    HRESULT hr = vellix2::LockRetrying(self->m_surface, &desc, false, deadline);
    if (hr == DD_OK) {
        self->m_desc = desc;  // the lock refreshes the cached description
        const DWORD count = desc.ddpfPixelFormat.dwRGBBitCount;
        const DWORD mask = count >= 8 ? 0xFFu : (1u << count) - 1u;
        if (desc.lpSurface && desc.dwWidth > 0 && desc.dwHeight > 0)
            result = *static_cast<const unsigned char*>(desc.lpSurface) & mask;
    } else {
        // The read-back failed: one more try, only to put the pixel back.
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        hr = self->m_surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    }
    if (hr == DD_OK) {
        if (desc.lpSurface && desc.dwWidth > 0 && desc.dwHeight > 0)
            std::memcpy(desc.lpSurface, saved, saved_bytes);
        self->m_surface->Unlock(nullptr);
    }
    return result;
}

extern "C" DWORD VX_CALL vx_surface_wrapper_get_color_key(vx_surface_wrapper* self, DWORD flags) {
    if (!self) return 0;
    DDCOLORKEY key = {0, 0};
    if (self->m_surface) self->m_surface->GetColorKey(flags, &key);
    return key.dwColorSpaceHighValue;
}

extern "C" HRESULT VX_CALL vx_surface_wrapper_fill_surface(vx_surface_wrapper* self, DWORD colour,
                                                           RECT* rect) {
    if (!self) return E_FAIL;
    if (!self->m_surface) return E_FAIL;
    if (!vellix2::FormatKnown(self->m_desc)) return E_FAIL;
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = vx_surface_wrapper_match_color(self, colour);
    // No DDBLT_WAIT: a busy surface reports DDERR_WASSTILLDRAWING to the caller.
    return self->m_surface->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL, &fx);
}
