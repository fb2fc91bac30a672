// Random calls on surfaces over caller-owned memory, which the sanitizers cannot watch:
// each surface sits in a larger buffer with guard bytes before it, padding after every
// row but the last, and guard bytes right after the last pixel. No call may change a
// byte that is not a pixel. Formats include a 15-bit count, which only the software
// platform creates.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "robustness/random_calls.h"

namespace {

using vxtest::Fmt;

struct Format {
    DWORD bits, r, g, b;
    int bytes;
};

constexpr Format kGuardedFormats[] = {{8, 0, 0, 0, 1},
                                      {15, 0x7C00, 0x03E0, 0x001F, 2},
                                      {16, 0x7C00, 0x03E0, 0x001F, 2},
                                      {16, 0xF800, 0x07E0, 0x001F, 2},
                                      {24, 0xFF0000, 0x00FF00, 0x0000FF, 3},
                                      {32, 0xFF0000, 0x00FF00, 0x0000FF, 4}};

class GuardedSurface {
public:
    static constexpr int kGuard = 64;

    // `pad` whole pixels of padding after each row: the textured blits step rows by the
    // pitch rounded down to whole pixels, so a pitch of whole pixels keeps them on the rows.
    GuardedSurface(int w, int h, const Format& f, int pad, std::uint32_t seed)
        : m_w(w), m_h(h), m_bytes(f.bytes), m_pitch((w + pad) * f.bytes) {
        m_buf.resize(2 * kGuard + std::size_t(m_pitch) * (h - 1) + std::size_t(w) * f.bytes);
        vxtest::Rng rng(seed);
        for (auto& b : m_buf) b = rng.Byte();
        m_initial = m_buf;

        DDSURFACEDESC d{};
        d.dwSize = sizeof d;
        d.dwFlags =
            DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_LPSURFACE | DDSD_PITCH;
        d.dwWidth = DWORD(w);
        d.dwHeight = DWORD(h);
        d.lPitch = m_pitch;
        d.lpSurface = m_buf.data() + kGuard;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        d.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        d.ddpfPixelFormat.dwFlags = f.bits == 8 ? DDPF_RGB | DDPF_PALETTEINDEXED8 : DDPF_RGB;
        d.ddpfPixelFormat.dwRGBBitCount = f.bits;
        d.ddpfPixelFormat.dwRBitMask = f.r;
        d.ddpfPixelFormat.dwGBitMask = f.g;
        d.ddpfPixelFormat.dwBBitMask = f.b;
        IDirectDrawSurface* s1 = nullptr;
        EXPECT_EQ(vxtest::TestDirectDraw()->CreateSurface(&d, &s1, nullptr), S_OK);
        IDirectDrawSurface2* s2 = nullptr;
        if (s1) {
            s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2));
            s1->Release();
        }
        m_surface.reset(s2);
    }

    IDirectDrawSurface2* get() const { return m_surface.get(); }

    // The first byte outside the pixels that changed, or -1.
    std::ptrdiff_t FirstChangedNonPixel() const {
        const std::size_t row = std::size_t(m_w) * m_bytes;
        for (std::size_t i = 0; i < m_buf.size(); ++i) {
            if (m_buf[i] == m_initial[i]) continue;
            const std::ptrdiff_t at = std::ptrdiff_t(i) - kGuard;
            const bool pixel = at >= 0 && at / m_pitch < m_h && std::size_t(at % m_pitch) < row;
            if (!pixel) return at;
        }
        return -1;
    }

private:
    int m_w, m_h, m_bytes, m_pitch;
    std::vector<std::uint8_t> m_buf, m_initial;
    vxtest::SurfacePtr m_surface;
};

TEST(RandomCallsGuarded, TouchOnlyPixels) {
    std::vector<std::unique_ptr<GuardedSurface>> owned;
    vxrandom::Pool pool;
    std::uint32_t seed = 1;
    for (const auto& size : vxrandom::kSizes)
        for (const Format& f : kGuardedFormats) {
            auto s = std::make_unique<GuardedSurface>(size[0], size[1], f, int(seed % 3), seed);
            ++seed;
            ASSERT_TRUE(s->get());
            if (seed % 2) {
                DDCOLORKEY key{0, 0};
                s->get()->SetColorKey(DDCKEY_SRCBLT, &key);
            }
            pool.all.push_back(s->get());
            if (f.bits == 8) pool.planes.push_back(s->get());
            owned.push_back(std::move(s));
        }

    std::map<std::string, int> calls;
    for (std::uint32_t n = 1; n <= 60000; ++n) {
        vxrandom::Picker p(n);
        const vxrandom::Call call = vxrandom::RandomCall(p, pool, pool.Any(p));
        ++calls[call.name];
        for (const auto& s : owned) {
            const std::ptrdiff_t at = s->FirstChangedNonPixel();
            ASSERT_EQ(at, -1) << call.name << " (seed " << n << ") changed byte " << at
                              << " outside the pixels";
            ASSERT_FALSE(vxtest::IsLocked(s->get())) << call.name << " (seed " << n << ")";
        }
    }
    for (const char* name : vxrandom::kDrawingCalls) EXPECT_GT(calls[name], 0) << name;
}

}  // namespace
