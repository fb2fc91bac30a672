// Every drawing call with random and extreme arguments on small surfaces of every format.
// Under the sanitizers any read or write outside a surface's memory, any signed overflow
// and any shift out of range stops the program; here each call must also return and leave
// no surface locked. Expected pixels are the other tests' business.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "robustness/random_calls.h"

namespace {

using vxrandom::kFormats;
using vxrandom::kSizes;
using vxtest::Fmt;

// Each kind of call must also draw now and then, so that the arguments reach the
// kernels and not only the refusals.
TEST(RandomCalls, StayInsideTheSurfacesAndReleaseEveryLock) {
    std::vector<vxtest::SurfacePtr> owned;
    vxrandom::Pool pool;
    std::uint32_t seed = 1;
    for (const auto& size : kSizes)
        for (Fmt f : kFormats) {
            vxtest::SurfacePtr s = vxtest::CreateSurface(size[0], size[1], f);
            vxtest::FillRandom(s.get(), seed++);
            if (seed % 2) vxtest::SetSourceColorKey(s.get(), vxtest::GetPixelValue(s.get(), 0, 0));
            pool.all.push_back(s.get());
            if (f == Fmt::P8) pool.planes.push_back(s.get());
            owned.push_back(std::move(s));
        }

    std::map<std::string, int> drew;
    for (std::uint32_t n = 1; n <= 100000; ++n) {
        vxrandom::Picker p(n);
        IDirectDrawSurface2* dst = pool.Any(p);
        const auto before = vxtest::Snapshot(dst);
        const vxrandom::Call call = vxrandom::RandomCall(p, pool, dst);
        bool locked = false;
        for (IDirectDrawSurface2* s : pool.all) locked = locked || vxtest::IsLocked(s);
        ASSERT_FALSE(locked) << call.name << " (seed " << n << ") left a surface locked";
        drew[call.name] += call.result == S_OK && vxtest::Snapshot(dst) != before;
    }
    for (const char* name : vxrandom::kDrawingCalls)
        EXPECT_GT(drew[name], 0) << name << " never drew";
}

}  // namespace
