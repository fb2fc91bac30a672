#include "support/test_surfaces.h"

#include <cstring>
#include <stdexcept>

namespace vxtest {

int BytesPerPixel(Fmt f) {
    switch (f) {
        case Fmt::P8: return 1;
        case Fmt::RGB555:
        case Fmt::RGB565: return 2;
        case Fmt::RGB24: return 3;
        case Fmt::RGB32: return 4;
    }
    return 0;
}

int BitCount(Fmt f) {
    switch (f) {
        case Fmt::P8: return 8;
        case Fmt::RGB555:
        case Fmt::RGB565: return 16;
        case Fmt::RGB24: return 24;
        case Fmt::RGB32: return 32;
    }
    return 0;
}

void Masks(Fmt f, DWORD* r, DWORD* g, DWORD* b) {
    switch (f) {
        case Fmt::P8: *r = *g = *b = 0; break;
        case Fmt::RGB555: *r = 0x7C00; *g = 0x03E0; *b = 0x001F; break;
        case Fmt::RGB565: *r = 0xF800; *g = 0x07E0; *b = 0x001F; break;
        case Fmt::RGB24:
        case Fmt::RGB32: *r = 0xFF0000; *g = 0x00FF00; *b = 0x0000FF; break;
    }
}

const char* FormatName(Fmt f) {
    switch (f) {
        case Fmt::P8: return "8";
        case Fmt::RGB555: return "555";
        case Fmt::RGB565: return "565";
        case Fmt::RGB24: return "24";
        case Fmt::RGB32: return "32";
    }
    return "?";
}

IDirectDraw2* TestDirectDraw() {
    static IDirectDraw2* dd = [] {
        IDirectDraw* dd1 = nullptr;
        if (DirectDrawCreate(nullptr, &dd1, nullptr) < 0 || !dd1)
            throw std::runtime_error("DirectDrawCreate failed");
        IDirectDraw2* dd2 = nullptr;
        dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd2));
        dd1->Release();
        if (!dd2) throw std::runtime_error("no IDirectDraw2");
        dd2->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        return dd2;
    }();
    return dd;
}

static SurfacePtr Create(int width, int height, DWORD bits, DWORD pf_flags, DWORD r, DWORD g,
                         DWORD b) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = pf_flags;
    desc.ddpfPixelFormat.dwRGBBitCount = bits;
    desc.ddpfPixelFormat.dwRBitMask = r;
    desc.ddpfPixelFormat.dwGBitMask = g;
    desc.ddpfPixelFormat.dwBBitMask = b;
    IDirectDrawSurface* s1 = nullptr;
    if (TestDirectDraw()->CreateSurface(&desc, &s1, nullptr) < 0 || !s1)
        throw std::runtime_error("CreateSurface failed");
    IDirectDrawSurface2* s2 = nullptr;
    s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2));
    s1->Release();
    if (!s2) throw std::runtime_error("no IDirectDrawSurface2");
    return SurfacePtr(s2);
}

SurfacePtr CreateSurfaceWithMasks(int width, int height, DWORD bits, DWORD r, DWORD g,
                                  DWORD b) {
    return Create(width, height, bits, DDPF_RGB, r, g, b);
}

SurfacePtr CreateSurface(int width, int height, Fmt f) {
    DWORD r = 0, g = 0, b = 0;
    Masks(f, &r, &g, &b);
    if (f != Fmt::P8) return Create(width, height, BitCount(f), DDPF_RGB, r, g, b);
    SurfacePtr s = Create(width, height, 8, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0);
    PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i) {
        entries[i].peRed = static_cast<BYTE>(i);
        entries[i].peGreen = static_cast<BYTE>(255 - i);
        entries[i].peBlue = static_cast<BYTE>((i * 7) & 255);
        entries[i].peFlags = 0;
    }
    IDirectDrawPalette* pal = nullptr;
    if (TestDirectDraw()->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &pal,
                                        nullptr) < 0 ||
        !pal)
        throw std::runtime_error("CreatePalette failed");
    s->SetPalette(pal);
    pal->Release();
    return s;
}

namespace {
struct WholeLock {
    IDirectDrawSurface2* s;
    DDSURFACEDESC desc;
    explicit WholeLock(IDirectDrawSurface2* surface, DWORD flags) : s(surface) {
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        if (s->Lock(nullptr, &desc, flags, nullptr) < 0)
            throw std::runtime_error("test lock failed");
    }
    ~WholeLock() { s->Unlock(desc.lpSurface); }
    int bpp() const { return static_cast<int>((desc.ddpfPixelFormat.dwRGBBitCount + 7) / 8); }
    std::uint8_t* at(int x, int y) const {
        return static_cast<std::uint8_t*>(desc.lpSurface) + static_cast<long>(y) * desc.lPitch +
               x * bpp();
    }
};
}  // namespace

DWORD GetPixelValue(IDirectDrawSurface2* s, int x, int y) {
    WholeLock lock(s, DDLOCK_WAIT | DDLOCK_READONLY);
    DWORD v = 0;
    std::memcpy(&v, lock.at(x, y), static_cast<size_t>(lock.bpp()));
    return v;
}

void SetPixelValue(IDirectDrawSurface2* s, int x, int y, DWORD value) {
    WholeLock lock(s, DDLOCK_WAIT);
    std::memcpy(lock.at(x, y), &value, static_cast<size_t>(lock.bpp()));
}

void FillRandom(IDirectDrawSurface2* s, std::uint32_t seed) {
    WholeLock lock(s, DDLOCK_WAIT);
    Rng rng(seed);
    for (DWORD y = 0; y < lock.desc.dwHeight; ++y) {
        std::uint8_t* row = lock.at(0, static_cast<int>(y));
        for (DWORD i = 0; i < lock.desc.dwWidth * static_cast<DWORD>(lock.bpp()); ++i)
            row[i] = rng.Byte();
    }
}

std::vector<std::uint8_t> Snapshot(IDirectDrawSurface2* s) {
    WholeLock lock(s, DDLOCK_WAIT | DDLOCK_READONLY);
    size_t row = lock.desc.dwWidth * static_cast<size_t>(lock.bpp());
    std::vector<std::uint8_t> out(row * lock.desc.dwHeight);
    for (DWORD y = 0; y < lock.desc.dwHeight; ++y)
        std::memcpy(out.data() + y * row, lock.at(0, static_cast<int>(y)), row);
    return out;
}

void SetSourceColorKey(IDirectDrawSurface2* s, DWORD key) {
    DDCOLORKEY ck;
    ck.dwColorSpaceLowValue = key;
    ck.dwColorSpaceHighValue = key;
    s->SetColorKey(DDCKEY_SRCBLT, &ck);
}

bool IsLocked(IDirectDrawSurface2* s) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    HRESULT hr = s->Lock(nullptr, &desc, DDLOCK_READONLY, nullptr);
    if (hr >= 0) {
        s->Unlock(desc.lpSurface);
        return false;
    }
    return true;
}

}  // namespace vxtest
