// Runs one effect once at 256x256 between two marker functions, for counting the
// instructions it executes under an emulator (scripts/count-arm.sh). The call runs once
// before the markers, so one-time work (tables built on first use) stays outside.
//
//   vellix2_count_rows CASE MODE
//     CASE  alpha_const/<555|565|24|32>[k|s]  (k: keyed, s: a separate second surface),
//           alpha_plane/<565|24|32>, alpha_color/<565|24|32>, shadow/<565|32>,
//           shadow_mask/<565|32>, bump/<8|565|24|32>, bump_palette/8 (bump/8 with the
//           palette's tables rebuilt), texture/<565|32>
//     MODE  vector: the gate open, the best instruction set; plain: the gate open, the
//           scalar form of the same arithmetic; closed: the gate closed (plain kernels)
//   --list prints every case.
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/surfaces.h"
#include "kernels/simd_tier.h"

extern "C" {
// The counted region lies between the calls of these two; kept out of line and apart.
__attribute__((noinline)) void vx_count_begin() {
    __asm__ volatile("" ::: "memory");
}
__attribute__((noinline)) void vx_count_end() {
    __asm__ volatile("" ::: "memory");
}
}

namespace {

constexpr int kSize = 256;
using vxsurf::Fmt;

void Fill(IDirectDrawSurface2* s, std::uint32_t seed, std::uint32_t key = 0, bool keyed = false) {
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof d);
    d.dwSize = sizeof d;
    if (FAILED(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr))) return;
    const int bpp = static_cast<int>(d.ddpfPixelFormat.dwRGBBitCount / 8);
    std::uint32_t r = seed * 2654435761u + 1;
    for (DWORD y = 0; y < d.dwHeight; ++y) {
        std::uint8_t* row = static_cast<std::uint8_t*>(d.lpSurface) + y * d.lPitch;
        for (DWORD x = 0; x < d.dwWidth; ++x) {
            r ^= r << 13, r ^= r >> 17, r ^= r << 5;
            std::uint32_t v = r;
            if (keyed && r % 4 == 0) v = key;  // about a quarter of the pixels keyed
            std::memcpy(row + x * bpp, &v, bpp);
        }
    }
    s->Unlock(nullptr);
}

vxsurf::SurfacePtr Make(Fmt f, std::uint32_t seed) {
    vxsurf::SurfacePtr s = vxsurf::CreateSurface(kSize, kSize, vxsurf::PixelFormatOf(f));
    Fill(s.get(), seed);
    return s;
}

bool FormatOf(const std::string& name, Fmt* f) {
    return vxsurf::ParseFormat(name, f);
}

std::uint32_t KeyOf(Fmt f) {
    return f == Fmt::RGB555 ? 0x7C1F : f == Fmt::RGB565 ? 0xF81F : 0xFF00FF;
}

// The call of CASE, surfaces made; empty when CASE names none.
std::function<void()> Case(const std::string& name) {
    const auto slash = name.find('/');
    if (slash == std::string::npos) return {};
    const std::string family = name.substr(0, slash);
    std::string layout = name.substr(slash + 1);
    char variant = 0;
    if (!layout.empty() && (layout.back() == 'k' || layout.back() == 's')) {
        variant = layout.back();
        layout.pop_back();
    }
    Fmt f;
    if (!FormatOf(layout, &f)) return {};
    // The surfaces live until the process ends.
    static std::vector<vxsurf::SurfacePtr> keep;
    static std::unique_ptr<CSurfaceWrapper> wrapper;
    const auto add = [](vxsurf::SurfacePtr s) {
        IDirectDrawSurface2* p = s.get();
        keep.push_back(std::move(s));
        return p;
    };
    IDirectDrawSurface2* dst = add(Make(f, 1));
    wrapper = std::make_unique<CSurfaceWrapper>(dst);
    CSurfaceWrapper* wrap = wrapper.get();
    if (family == "alpha_const" && f != Fmt::P8) {
        IDirectDrawSurface2* src = add(Make(f, 2));
        IDirectDrawSurface2* second = variant == 's' ? add(Make(f, 3)) : nullptr;
        if (variant == 'k') {
            Fill(src, 2, KeyOf(f), true);
            vxsurf::SetSourceKey(src, KeyOf(f));
        }
        return [=] { wrap->BltAlphaConst(0, 0, src, nullptr, second, 100, nullptr, nullptr); };
    }
    if (variant) return {};
    if ((family == "alpha_plane" || family == "alpha_color") && f != Fmt::P8) {
        IDirectDrawSurface2* plane = add(Make(Fmt::P8, 4));
        if (family == "alpha_color")
            return [=] { wrap->BltAlphaColor(0, 0, 0x3366CC, plane, nullptr, nullptr, nullptr); };
        IDirectDrawSurface2* src = add(Make(f, 2));
        return [=] { wrap->BltAlphaPlane(0, 0, src, nullptr, plane, nullptr, nullptr); };
    }
    if (family == "shadow" && (f == Fmt::RGB565 || f == Fmt::RGB32))
        return [=] { wrap->ShadowBlt(nullptr, 40, nullptr); };
    if (family == "shadow_mask" && (f == Fmt::RGB565 || f == Fmt::RGB32)) {
        IDirectDrawSurface2* mask = add(Make(f, 5));
        Fill(mask, 5, 0, true);
        vxsurf::SetSourceKey(mask, 0);
        return [=] { wrap->ShadowBltWithMask(0, 0, 40, mask, nullptr); };
    }
    if (family == "bump" || (family == "bump_palette" && f == Fmt::P8)) {
        IDirectDrawSurface2* map = add(Make(Fmt::P8, 6));
        if (family == "bump")
            return [=] { wrap->BumpBlt(0, 0, map, nullptr, 60, nullptr, nullptr); };
        // A strength that changes at every call: the palette's tables are built each time.
        return [=] {
            static int calls = 0;
            wrap->BumpBlt(0, 0, map, nullptr, 60 + calls++ % 2, nullptr, nullptr);
        };
    }
    if (family == "texture" && (f == Fmt::RGB565 || f == Fmt::RGB32)) {
        IDirectDrawSurface2* src = add(Make(f, 7));
        // A slightly turned quad over the destination: spans cross texel rows.
        return [=] {
            POINT quad[4] = {{4, 0}, {kSize - 1, 6}, {kSize - 5, kSize - 1}, {0, kSize - 7}};
            BltTex(dst, quad, nullptr, src, nullptr);
        };
    }
    return {};
}

const char* const kCases[] = {
    "alpha_const/555",  "alpha_const/565", "alpha_const/24",  "alpha_const/32",
    "alpha_const/565k", "alpha_const/24k", "alpha_const/32k", "alpha_const/32s",
    "alpha_plane/565",  "alpha_plane/24",  "alpha_plane/32",  "alpha_color/565",
    "alpha_color/24",   "alpha_color/32",  "shadow/565",      "shadow/32",
    "shadow_mask/565",  "shadow_mask/32",  "bump/8",          "bump_palette/8",  "bump/565",
    "bump/24",          "bump/32",         "texture/565",     "texture/32"};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const char* c : kCases) std::printf("%s\n", c);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s CASE plain|vector|closed, or --list\n", argv[0]);
        return 2;
    }
    const std::string mode = argv[2];
    if (mode == "closed") {
        CSurfaceWrapper::DisableMMX();
    } else if (mode == "plain") {
        vellix2::CapSimdTier(vellix2::SimdTier::kPlain);
    } else if (mode != "vector") {
        std::fprintf(stderr, "unknown mode %s\n", argv[2]);
        return 2;
    }
    const std::function<void()> run = Case(argv[1]);
    if (!run) {
        std::fprintf(stderr, "unknown case %s\n", argv[1]);
        return 2;
    }
    run();
    vx_count_begin();
    run();
    vx_count_end();
    std::printf("%s %s: gate %s, %d pixels\n", argv[1], mode.c_str(),
                CSurfaceWrapper::UseMMX() ? "open" : "closed", kSize * kSize);
    return 0;
}
