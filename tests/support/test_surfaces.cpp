/*
 * Builds surfaces for the tests and reads or writes their pixels. Format queries and creation are
 * forwarded to the vxsurf helpers, while the pixel functions each hold one scoped lock on the
 * whole surface, dropped on every way out. As they take that lock themselves, a caller must not
 * hold its own lock on the surface when calling them.
 */
#include "support/test_surfaces.h"

#include <cstring>
#include <stdexcept>

namespace vxtest {

int BytesPerPixel(Fmt f) {
    return vxsurf::Info(f).bytes;
}

int BitCount(Fmt f) {
    return static_cast<int>(vxsurf::Info(f).bits);
}

void Masks(Fmt f, DWORD* r, DWORD* g, DWORD* b) {
    const vxsurf::FormatInfo& i = vxsurf::Info(f);
    *r = i.r;
    *g = i.g;
    *b = i.b;
}

const char* FormatName(Fmt f) {
    return vxsurf::Info(f).name;
}

IDirectDraw2* TestDirectDraw() {
    return vxsurf::SharedDirectDraw();
}

SurfacePtr CreateSurfaceWithMasks(int width, int height, DWORD bits, DWORD r, DWORD g, DWORD b) {
    return vxsurf::CreateSurface(width, height, vxsurf::RgbPixelFormat(bits, r, g, b));
}

SurfacePtr CreateSurface(int width, int height, Fmt f) {
    SurfacePtr s = vxsurf::CreateSurface(width, height, vxsurf::PixelFormatOf(f));
    if (f != Fmt::P8) return s;
    PALETTEENTRY entries[256];
    // Red equals the index, so no two entries are alike and an exact colour identifies its entry:
    // 49 gives (49, 206, 87), since 343 & 255 = 87.
    for (int i = 0; i < 256; ++i) {
        entries[i].peRed = static_cast<BYTE>(i);
        entries[i].peGreen = static_cast<BYTE>(255 - i);
        entries[i].peBlue = static_cast<BYTE>((i * 7) & 255);
        entries[i].peFlags = 0;
    }
    vxsurf::AttachPalette(s.get(), entries);
    return s;
}

namespace {
// If Lock fails, the constructor throws and the destructor does not run, so a lock that was
// refused is not unlocked.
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
    // Rounds up to whole bytes: 15 bits give (15 + 7) / 8 = 2.
    int bpp() const { return static_cast<int>((desc.ddpfPixelFormat.dwRGBBitCount + 7) / 8); }
    std::uint8_t* at(int x, int y) const {
        return static_cast<std::uint8_t*>(desc.lpSurface) + static_cast<long>(y) * desc.lPitch +
               x * bpp();
    }
};
}  // namespace

DWORD GetPixelValue(IDirectDrawSurface2* s, int x, int y) {
    WholeLock lock(s, DDLOCK_WAIT | DDLOCK_READONLY);
    // Cleared first because the copy fills just the pixel's own bytes; a 24-bit pixel leaves the
    // top byte 0. The pixel may not be wider than a DWORD.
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
        // Stops at the last pixel byte, so padding up to the pitch is left alone.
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
    vxsurf::SetSourceKey(s, key);
}

bool IsLocked(IDirectDrawSurface2* s) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    // Without DDLOCK_WAIT a busy surface answers at once. Any failure counts as locked, a lost
    // surface included.
    HRESULT hr = s->Lock(nullptr, &desc, DDLOCK_READONLY, nullptr);
    if (hr >= 0) {
        s->Unlock(desc.lpSurface);
        return false;
    }
    return true;
}

}  // namespace vxtest
