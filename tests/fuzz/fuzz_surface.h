// Surfaces a fuzz input describes: any format and bit count the software platform
// accepts, 1x1 to 80x40, in the platform's own memory or in caller memory laid out with
// guard bytes before the first pixel, padding after every row and guard bytes after the
// last pixel, or flush against an inaccessible page on either side. After a call,
// Verify() finds any byte that is not a pixel (or, for a surface that is not drawn on,
// any byte at all) changed.
#ifndef VELLIX2_FUZZ_SURFACE_H
#define VELLIX2_FUZZ_SURFACE_H

#include <softplatform/hooks.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_input.h"
#include "support/fenced_bytes.h"
#include "support/rng.h"

namespace vxfuzz {

constexpr int kMaxWidth = 80;
constexpr int kMaxHeight = 40;
constexpr int kMaxPadding = 15;
constexpr int kGuard = 64;
// Whole pages, so an arena lies against an inaccessible page at both ends.
constexpr std::size_t kArenaBytes = 16384;
static_assert(kGuard + (kMaxWidth * 4 + kMaxPadding) * (kMaxHeight - 1) + kMaxWidth * 4 <=
                  int(kArenaBytes),
              "arena too small");

// Prints what was being done and ends the process (libFuzzer keeps the input).
[[noreturn]] inline void Fail(const char* what, const char* call) {
    std::fprintf(stderr, "vellix2 fuzz: %s\n  during: %s\n", what, call);
    std::fflush(stderr);
    std::abort();
}

inline IDirectDraw2* Ddraw() {
    static IDirectDraw2* dd = [] {
        IDirectDraw* dd1 = nullptr;
        IDirectDraw2* dd2 = nullptr;
        if (DirectDrawCreate(nullptr, &dd1, nullptr) < 0 || !dd1) Fail("no DirectDraw", "init");
        dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd2));
        dd1->Release();
        if (!dd2) Fail("no IDirectDraw2", "init");
        dd2->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        return dd2;
    }();
    return dd;
}

using vxsurf::Rng;  // the shared generator (support/rng.h)

enum class Memory { kOwn, kGuarded, kAgainstEnd, kAgainstStart };

class FuzzSurface {
public:
    // Reads the description from `in` and makes the surface in arena `slot` (0..3);
    // get() is null if the platform refused it.
    FuzzSurface(Input& in, int slot) : m_slot(slot) {
        DDSURFACEDESC d{};
        d.dwSize = sizeof d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        DDPIXELFORMAT& pf = d.ddpfPixelFormat;
        pf.dwSize = sizeof(DDPIXELFORMAT);
        const int palette = in.In(0, 7);  // 0-2: palettised (8-bit, 4-bit or no palette)
        if (palette < 3) {
            pf.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
            pf.dwRGBBitCount = 8;
        } else {
            pf.dwFlags = DDPF_RGB;
            const int bits = in.In(1, 32);
            pf.dwRGBBitCount = DWORD(bits);
            Masks(in, bits, &pf.dwRBitMask, &pf.dwGBitMask, &pf.dwBBitMask);
        }
        m_bits = int(pf.dwRGBBitCount);
        m_bytes = (m_bits + 7) / 8;
        m_w = in.In(1, kMaxWidth);
        m_h = in.In(1, kMaxHeight);
        d.dwWidth = DWORD(m_w);
        d.dwHeight = DWORD(m_h);
        m_memory = static_cast<Memory>(in.In(0, 3));
        const int pad = in.In(0, kMaxPadding);
        const std::uint32_t seed = in.U32();
        const int fill = in.In(0, 3);
        const bool key = in.Bool();
        DDCOLORKEY ck{in.U32(), 0};
        ck.dwColorSpaceHighValue = in.Bool() ? ck.dwColorSpaceLowValue : in.U32();

        if (m_memory != Memory::kOwn) {
            m_pitch = m_w * m_bytes + pad;
            const std::size_t span = std::size_t(m_pitch) * (m_h - 1) + std::size_t(m_w) * m_bytes;
            m_first = m_memory == Memory::kGuarded      ? kGuard
                      : m_memory == Memory::kAgainstEnd ? kArenaBytes - span
                                                        : 0;
            m_arena = Arena(slot);
            // Only the bytes near the surface are filled and checked, to keep runs fast.
            m_lo = m_first < std::size_t(kGuard) ? 0 : m_first - kGuard;
            m_hi = std::min(kArenaBytes, m_first + span + kGuard);
            FillBytes(m_arena + m_lo, m_hi - m_lo, seed ^ 0x9E3779B9u);
            d.dwFlags |= DDSD_LPSURFACE | DDSD_PITCH;
            d.lPitch = m_pitch;
            d.lpSurface = m_arena + m_first;
        }
        IDirectDrawSurface* s1 = nullptr;
        if (Ddraw()->CreateSurface(&d, &s1, nullptr) != DD_OK || !s1) return;
        s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&m_surface));
        s1->Release();
        if (!m_surface) return;

        if (palette < 2) {
            PALETTEENTRY entries[256];
            Rng rng(seed);
            for (PALETTEENTRY& e : entries) {
                const std::uint32_t v = rng.Next();
                e = PALETTEENTRY{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), 0};
            }
            IDirectDrawPalette* pal = nullptr;
            const DWORD caps = palette == 0 ? DDPCAPS_8BIT | DDPCAPS_ALLOW256 : DDPCAPS_4BIT;
            if (Ddraw()->CreatePalette(caps, entries, &pal, nullptr) == DD_OK && pal) {
                m_surface->SetPalette(pal);
                pal->Release();
            }
        }
        if (key) m_surface->SetColorKey(DDCKEY_SRCBLT, &ck);

        DDSURFACEDESC ld{};
        ld.dwSize = sizeof ld;
        if (m_surface->Lock(nullptr, &ld, DDLOCK_WAIT, nullptr) != DD_OK)
            Fail("cannot lock a new surface", "setup");
        if (m_memory == Memory::kOwn) {
            m_pitch = ld.lPitch;
            m_own = static_cast<std::uint8_t*>(ld.lpSurface);
        }
        FillPixels(static_cast<std::uint8_t*>(ld.lpSurface), seed, fill,
                   key && fill == 3 ? &ck.dwColorSpaceLowValue : nullptr);
        m_surface->Unlock(nullptr);
    }

    ~FuzzSurface() {
        if (m_surface) m_surface->Release();
    }
    FuzzSurface(const FuzzSurface&) = delete;
    FuzzSurface& operator=(const FuzzSurface&) = delete;

    IDirectDrawSurface2* get() const { return m_surface; }
    int width() const { return m_w; }
    int height() const { return m_h; }
    int bits() const { return m_bits; }

    // Takes the state to compare against after the call.
    void Snapshot() {
        if (!m_surface) return;
        if (!m_arena) {
            m_lo = 0;
            m_hi = std::size_t(m_pitch) * m_h;
            m_first = 0;
        }
        std::memcpy(Before(m_slot), Bytes() + m_lo, m_hi - m_lo);
    }

    // Fails unless every byte but the pixels (all bytes, unless `drawn`) is as before.
    // Own memory is read through the address the platform gave at the first lock: its
    // buffer lives as long as the surface.
    void Verify(bool drawn, const char* call) {
        if (!m_surface) return;
        const std::size_t at = Compare(drawn);
        if (at == std::size_t(-1)) return;
        char what[200];
        std::snprintf(what, sizeof what,
                      "%s byte changed at offset %ld from the first pixel (%dx%d, %d bits, "
                      "pitch %d, memory %d)",
                      drawn ? "a non-pixel" : "a source", long(at) - long(m_first), m_w, m_h,
                      m_bits, m_pitch, int(m_memory));
        Fail(what, call);
    }

    void Describe(char* out, std::size_t size) const {
        if (!m_surface) {
            std::snprintf(out, size, "(none)");
            return;
        }
        DDPIXELFORMAT pf{};
        DDSURFACEDESC d{};
        d.dwSize = sizeof d;
        m_surface->GetSurfaceDesc(&d);
        pf = d.ddpfPixelFormat;
        std::snprintf(out, size, "%dx%d %u bits (%06X %06X %06X%s) pitch %d memory %d", m_w, m_h,
                      unsigned(pf.dwRGBBitCount), unsigned(pf.dwRBitMask), unsigned(pf.dwGBitMask),
                      unsigned(pf.dwBBitMask), (pf.dwFlags & DDPF_PALETTEINDEXED8) ? " pal" : "",
                      m_pitch, int(m_memory));
    }

private:
    static void Masks(Input& in, int bits, DWORD* r, DWORD* g, DWORD* b) {
        switch (in.In(0, 3)) {
            case 0: {  // fields split over the bits, blue lowest
                if (bits == 15) {
                    *r = 0x7C00, *g = 0x03E0, *b = 0x001F;
                } else if (bits == 32) {
                    *r = 0xFF0000, *g = 0x00FF00, *b = 0x0000FF;
                } else {
                    const int nb = bits / 3, nr = bits / 3, ng = bits - nb - nr;
                    *b = (1u << nb) - 1;
                    *g = ((1u << ng) - 1) << nb;
                    *r = ((1u << nr) - 1) << (nb + ng);
                }
                break;
            }
            case 1:
                *r = 0x7C00, *g = 0x03E0, *b = 0x001F;
                break;
            case 2:
                *r = 0xFF0000, *g = 0x00FF00, *b = 0x0000FF;
                break;
            default:
                *r = in.U32(), *g = in.U32(), *b = in.U32();
                break;
        }
    }

    std::uint8_t* Bytes() const { return m_arena ? m_arena : m_own; }

    __attribute__((no_sanitize("coverage"))) static void FillBytes(std::uint8_t* p, std::size_t n,
                                                                   std::uint32_t seed) {
        Rng rng(seed);
        for (std::size_t i = 0; i < n; ++i) p[i] = std::uint8_t(rng.Next() >> 24);
    }

    // Pixels: random bytes, or bytes from a small set (so keys, alpha 0 and 255 and equal
    // neighbours are common); with `key`, some rows start with the key.
    __attribute__((no_sanitize("coverage"))) void FillPixels(std::uint8_t* first,
                                                             std::uint32_t seed, int fill,
                                                             const DWORD* key) const {
        Rng rng(seed);
        const std::uint8_t alphabet[4] = {0, 255, std::uint8_t(seed), std::uint8_t(seed >> 8)};
        for (int y = 0; y < m_h; ++y) {
            std::uint8_t* row = first + std::ptrdiff_t(y) * m_pitch;
            for (int i = 0; i < m_w * m_bytes; ++i) {
                const std::uint32_t v = rng.Next();
                row[i] = fill == 0 ? std::uint8_t(v >> 24) : alphabet[(v >> 24) % (fill + 1)];
            }
            if (key && (rng.Next() & 1)) std::memcpy(row, key, std::size_t(m_bytes));
        }
    }

    // The offset (in the arena or own buffer) of the first changed byte that is not
    // allowed to change, or -1.
    __attribute__((no_sanitize("coverage"))) std::size_t Compare(bool drawn) const {
        const std::uint8_t* before = Before(m_slot);
        const std::uint8_t* now = Bytes();
        const std::size_t row = std::size_t(m_w) * m_bytes;
        for (std::size_t i = m_lo; i < m_hi; ++i) {
            if (before[i - m_lo] == now[i]) continue;
            if (drawn && i >= m_first) {
                const std::size_t off = i - m_first;
                if (off / std::size_t(m_pitch) < std::size_t(m_h) &&
                    off % std::size_t(m_pitch) < row)
                    continue;
            }
            return i;
        }
        return std::size_t(-1);
    }

    static std::uint8_t* Before(int slot) {
        static std::uint8_t before[4][kArenaBytes];
        return before[slot];
    }

    static std::uint8_t* Arena(int slot) {
        static std::unique_ptr<vxtest::FencedBytes> arenas[4];
        if (!arenas[slot]) arenas[slot] = std::make_unique<vxtest::FencedBytes>(kArenaBytes, true);
        return arenas[slot]->get();
    }

    IDirectDrawSurface2* m_surface = nullptr;
    int m_w = 1, m_h = 1, m_bits = 8, m_bytes = 1, m_pitch = 0;
    Memory m_memory = Memory::kOwn;
    std::uint8_t* m_arena = nullptr;
    std::uint8_t* m_own = nullptr;
    std::size_t m_first = 0, m_lo = 0, m_hi = 0;
    int m_slot;
};

}  // namespace vxfuzz

#endif  // VELLIX2_FUZZ_SURFACE_H
