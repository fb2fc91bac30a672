// A complete host program: DirectDraw makes a 32-bit surface, a CSurfaceWrapper fills it
// and casts a shadow on a square of it, and the program reads two pixels back.
#include <vellix2/surface_wrapper.h>

#include <cstdio>

// Runs straight through from DirectDraw object to exit code, returning 1 at the first checked call
// that fails. The wrapper lives in an inner block, so its reference is gone before the surface and
// then the DirectDraw object are released. The two sampled pixels are copied into variables
// outside that block, because the locked memory may not be read after Unlock.
int main() {
    IDirectDraw* dd1 = nullptr;
    IDirectDraw2* dd = nullptr;
    if (DirectDrawCreate(nullptr, &dd1, nullptr) != DD_OK) return 1;
    dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd));
    dd1->Release();
    dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);

    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = desc.dwHeight = 64;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    DDPIXELFORMAT& format = desc.ddpfPixelFormat;  // 32-bit X8R8G8B8
    format.dwSize = sizeof(format);
    format.dwFlags = DDPF_RGB;
    format.dwRGBBitCount = 32;
    format.dwRBitMask = 0xFF0000, format.dwGBitMask = 0xFF00, format.dwBBitMask = 0xFF;
    IDirectDrawSurface* s1 = nullptr;
    IDirectDrawSurface2* surface = nullptr;
    if (dd->CreateSurface(&desc, &s1, nullptr) != DD_OK) return 1;
    s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&surface));
    s1->Release();

    DWORD inside = 0, outside = 0;
    {
        CSurfaceWrapper wrapper(surface);  // holds its own reference until destroyed
        RECT square = {16, 16, 48, 48};
        if (wrapper.FillSurface(RGB(200, 160, 80), nullptr) != DD_OK ||
            wrapper.ShadowBlt(&square, 50, nullptr) != S_OK)
            return 1;
        DDSURFACEDESC locked = {};
        locked.dwSize = sizeof(locked);
        if (wrapper.Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) != DD_OK) return 1;
        const auto* pixels = static_cast<const DWORD*>(locked.lpSurface);
        // The pitch is in bytes and the index in pixels, hence the division by 4: at pitch 256 the
        // centre pixel (32, 32) is 32 * 256 / 4 + 32 = 2080.
        inside = pixels[32 * locked.lPitch / 4 + 32];
        outside = pixels[0];
        wrapper.Unlock(locked.lpSurface);
    }
    surface->Release();
    dd->Release();
    std::printf("outside the shadow 0x%06x, inside 0x%06x\n", static_cast<unsigned>(outside),
                static_cast<unsigned>(inside));
    // RGB(200, 160, 80) must arrive as 0xC8A050, with red in the high field. Red therefore
    // dominates the numeric comparison, and a darkened red makes the inside value smaller.
    return outside == 0xC8A050 && inside < outside ? 0 : 1;
}
