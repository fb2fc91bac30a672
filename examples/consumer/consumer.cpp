// A host program built outside the Vellix2 tree: makes a 32-bit surface, darkens two
// bands of it with ShadowBlt and checks pixels. Exits 0 when they hold what they should.
#include <vellix2/surface_wrapper.h>
#include <vellix2/version.h>
#include <ddraw.h>

#include <cstdio>
#include <cstring>

// Runs the library from a host's side and turns the outcome into an exit code. main obtains the
// second-version DirectDraw interface, CreateSurface32 builds the surface, and Check draws through
// a CSurfaceWrapper before probing single pixels with ReadPixel. A failure to get the interface or
// the surface gives exit code 1, and Check's own 0 or 1 is passed on unchanged.
static_assert(VELLIX2_VERSION_MAJOR == 1, "built against Vellix2 1.x");

namespace {

constexpr int kSize = 16;
constexpr DWORD kGrey = 0x00808080;

IDirectDrawSurface2* CreateSurface32(IDirectDraw2* dd) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = kSize;
    desc.dwHeight = kSize;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 32;
    desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
    desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
    desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
    IDirectDrawSurface* surface1 = nullptr;
    if (dd->CreateSurface(&desc, &surface1, nullptr) < 0 || !surface1) return nullptr;
    IDirectDrawSurface2* surface = nullptr;
    // The pointer starts as null, so a refused query hands null to main; a granted one carries its
    // own reference, which outlives the release below.
    surface1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&surface));
    surface1->Release();
    return surface;
}

DWORD ReadPixel(CSurfaceWrapper& wrapper, int x, int y) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    // The value for a failed lock has its top byte set, which the mask below rules out for a real
    // pixel, so it fails whichever comparison in Check receives it.
    if (wrapper.Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) < 0) return 0xFFFFFFFF;
    DWORD value;
    // lPitch counts bytes and may exceed the 64 that 16 pixels need. At pitch 64, pixel (3, 6)
    // starts at byte 6 * 64 + 4 * 3 = 396.
    std::memcpy(&value, static_cast<unsigned char*>(desc.lpSurface) + y * desc.lPitch + 4 * x,
                sizeof(value));
    wrapper.Unlock(desc.lpSurface);
    return value & 0x00FFFFFF;
}

int Check(CSurfaceWrapper& wrapper) {
    if (wrapper.FillSurface(RGB(0x80, 0x80, 0x80), nullptr) < 0) return 1;
    RECT black = {0, 0, kSize, 4};
    RECT dim = {0, 4, kSize, 8};
    if (wrapper.ShadowBlt(&black, 100, nullptr) != S_OK) return 1;
    if (wrapper.ShadowBlt(&dim, 50, nullptr) != S_OK) return 1;
    const DWORD b = ReadPixel(wrapper, 3, 2), d = ReadPixel(wrapper, 3, 6),
                u = ReadPixel(wrapper, 3, 12);
    std::printf("Vellix2 %s: black %06lx, dimmed %06lx, untouched %06lx\n", VELLIX2_VERSION_STRING,
                static_cast<unsigned long>(b), static_cast<unsigned long>(d),
                static_cast<unsigned long>(u));
    // The exact result of strength 50 is left open: 0x404040 passes because 0x40 * 0x010101 equals
    // it, while 0x404140 fails as its channels differ.
    const DWORD dim_blue = d & 0xFF;
    const bool ok =
        b == 0 && u == kGrey && dim_blue > 0 && dim_blue < 0x80 && d == dim_blue * 0x010101;
    return ok ? 0 : 1;
}

}  // namespace

int main() {
    IDirectDraw* dd1 = nullptr;
    if (DirectDrawCreate(nullptr, &dd1, nullptr) < 0 || !dd1) {
        std::fprintf(stderr, "DirectDrawCreate failed\n");
        return 1;
    }
    IDirectDraw2* dd = nullptr;
    dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd));
    dd1->Release();
    if (!dd) return 1;
    dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    IDirectDrawSurface2* surface = CreateSurface32(dd);
    int rc = 1;
    if (surface) {
        CSurfaceWrapper wrapper(surface);
        rc = Check(wrapper);
        wrapper.Release();
        surface->Release();
    }
    dd->Release();
    std::puts(rc == 0 ? "consumer: ok" : "consumer: FAILED");
    return rc;
}
