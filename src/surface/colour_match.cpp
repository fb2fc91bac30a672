// Colour matching, colour keys and fills of CSurfaceWrapper.
#include <vellix2/pixel_format.h>
#include <vellix2/surface_wrapper.h>

#include <cstring>

#include "surface/surface_view.h"
#include "platform/platform.h"

namespace {

// A one-pixel 24-bit device-independent bitmap: the header, room for a 256-entry colour
// table, and the pixel's four bytes right after the header.
constexpr std::size_t kDibBytes = 1068;
constexpr std::size_t kDibHeaderBytes = 40;

}  // namespace

DWORD vellix2::SurfaceView::MatchColor(DWORD colour) {
    if (static_cast<LONG>(m_desc.ddpfPixelFormat.dwRGBBitCount) > 8) {
        PixelFormat format(m_desc.ddpfPixelFormat);
        return format.GetRGB(static_cast<unsigned char>(colour),
                             static_cast<unsigned char>(colour >> 8),
                             static_cast<unsigned char>(colour >> 16));
    }
    if (!m_surface) return 0;

    // Palettised: let the display driver choose the index by writing the colour at
    // (0, 0) through GDI, read it back with a lock, then put the old colour back.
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

    DWORD result = 0;
    bool saved = false;
    COLORREF saved_colour = 0;
    HDC hdc = nullptr;
    if (m_surface->GetDC(&hdc) == DD_OK) {
        saved_colour = GetPixel(hdc, 0, 0);
        saved = saved_colour != CLR_INVALID;
        SetDIBitsToDevice(hdc, 0, 0, 1, 1, 0, 0, 0, 1, bits,
                          reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
        m_surface->ReleaseDC(hdc);
    }

    DDSURFACEDESC desc;
    HRESULT hr;
    do {
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        hr = m_surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    } while (hr == DDERR_WASSTILLDRAWING);
    if (hr == DD_OK) {
        m_desc = desc;  // the lock refreshes the cached description
        const DWORD count = desc.ddpfPixelFormat.dwRGBBitCount;
        const DWORD mask = count >= 8 ? 0xFFu : (1u << count) - 1u;
        if (desc.lpSurface && desc.dwWidth > 0 && desc.dwHeight > 0)
            result = *static_cast<const unsigned char*>(desc.lpSurface) & mask;
        m_surface->Unlock(nullptr);
    }

    if (saved && m_surface->GetDC(&hdc) == DD_OK) {
        SetPixel(hdc, 0, 0, saved_colour);
        m_surface->ReleaseDC(hdc);
    }
    return result;
}

DWORD vellix2::SurfaceView::GetColorKey(DWORD flags) {
    DDCOLORKEY key = {0, 0};
    if (m_surface) m_surface->GetColorKey(flags, &key);
    return key.dwColorSpaceHighValue;
}

HRESULT vellix2::SurfaceView::FillSurface(DWORD colour, RECT* rect) {
    if (!m_surface) return E_FAIL;
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof(fx));
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = MatchColor(colour);
    // No DDBLT_WAIT: a busy surface reports DDERR_WASSTILLDRAWING to the caller.
    return m_surface->Blt(rect, nullptr, nullptr, DDBLT_COLORFILL, &fx);
}
