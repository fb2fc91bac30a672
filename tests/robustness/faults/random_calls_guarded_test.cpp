// Random calls on surfaces over caller-owned memory, which the sanitizers cannot watch:
// each surface sits in a larger buffer with guard bytes before it, padding after every
// row but the last, and guard bytes right after the last pixel. No call may change a
// byte that is not a pixel. Formats include a 15-bit count, which only the software
// platform creates.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "robustness/guarded_surface.h"
#include "robustness/random_calls.h"

namespace {

using vxtest::Fmt;

using vxtest::GuardedFormat;
using vxtest::GuardedSurface;

constexpr GuardedFormat kGuardedFormats[] = {{8, 0, 0, 0, 1},
                                      {15, 0x7C00, 0x03E0, 0x001F, 2},
                                      {16, 0x7C00, 0x03E0, 0x001F, 2},
                                      {16, 0xF800, 0x07E0, 0x001F, 2},
                                      {24, 0xFF0000, 0x00FF00, 0x0000FF, 3},
                                      {32, 0xFF0000, 0x00FF00, 0x0000FF, 4}};

TEST(RandomCallsGuarded, TouchOnlyPixels) {
    std::vector<std::unique_ptr<GuardedSurface>> owned;
    vxrandom::Pool pool;
    std::uint32_t seed = 1;
    for (const auto& size : vxrandom::kSizes)
        for (const GuardedFormat& f : kGuardedFormats) {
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
