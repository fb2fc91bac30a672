// A surface over caller-owned memory inside a larger buffer of random bytes: guard bytes
// before it, padding after every row but the last, and guard bytes right after the last
// pixel, so a test can find any byte a call changed that is not a pixel. Software
// platform only (it creates surfaces over caller memory and of any bit count).
#ifndef VELLIX2_TESTS_GUARDED_SURFACE_H
#define VELLIX2_TESTS_GUARDED_SURFACE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "support/test_surfaces.h"

namespace vxtest {

struct GuardedFormat {
    DWORD bits, r, g, b;
    int bytes;
};

class GuardedSurface {
public:
    static constexpr int kGuard = 64;

    struct PitchBytes {
        int value;
    };

    // `pad` whole pixels of padding after each row: the textured blits step rows by the
    // pitch rounded down to whole pixels, so a pitch of whole pixels keeps them on the rows.
    GuardedSurface(int w, int h, const GuardedFormat& f, int pad, std::uint32_t seed)
        : GuardedSurface(w, h, f, PitchBytes{(w + pad) * f.bytes}, seed) {}

    // Any pitch of at least a row's bytes.
    GuardedSurface(int w, int h, const GuardedFormat& f, PitchBytes pitch, std::uint32_t seed)
        : m_w(w), m_h(h), m_bytes(f.bytes), m_pitch(pitch.value) {
        m_buf.resize(2 * kGuard + std::size_t(m_pitch) * (h - 1) + std::size_t(w) * f.bytes);
        Rng rng(seed);
        for (auto& b : m_buf) b = rng.Byte();
        m_initial = m_buf;

        DDPIXELFORMAT format = vxsurf::RgbPixelFormat(f.bits, f.r, f.g, f.b);
        if (f.bits == 8) format.dwFlags |= DDPF_PALETTEINDEXED8;
        EXPECT_EQ(vxsurf::MakeSurfaceOver(m_buf.data() + kGuard, w, h, m_pitch, format, &m_surface),
                  S_OK);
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

    // The first changed byte that is not a pixel of `allowed` or of `also` (pixel
    // coordinates, right and bottom exclusive), or -1.
    std::ptrdiff_t FirstChangedOutside(const RECT& allowed, const RECT& also = RECT{}) const {
        for (std::size_t i = 0; i < m_buf.size(); ++i) {
            if (m_buf[i] == m_initial[i]) continue;
            const std::ptrdiff_t at = std::ptrdiff_t(i) - kGuard;
            if (at < 0) return at;
            const std::ptrdiff_t row = at / m_pitch, column = (at % m_pitch) / m_bytes;
            auto in = [&](const RECT& r) {
                return row >= r.top && row < r.bottom && row < m_h && column >= r.left &&
                       column < r.right && column < m_w;
            };
            if (!in(allowed) && !in(also)) return at;
        }
        return -1;
    }

    // Puts every byte back as it was made.
    void Restore() { std::copy(m_initial.begin(), m_initial.end(), m_buf.begin()); }

private:
    int m_w, m_h, m_bytes, m_pitch;
    std::vector<std::uint8_t> m_buf, m_initial;
    SurfacePtr m_surface;
};

}  // namespace vxtest

#endif  // VELLIX2_TESTS_GUARDED_SURFACE_H
