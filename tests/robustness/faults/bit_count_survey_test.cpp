// Every drawing call at every bit count from 1 to 32, drawn at x = 8 with the clip
// (8, 0, 16, 4) on a 16 x 4 destination over caller memory with guard bytes and row
// padding: nothing outside the clip may change, whatever the call answers. A call whose
// own pixel-size rule does not give the bytes a surface stores per pixel refuses it with
// E_INVALIDARG and changes nothing (one whose rule gives no byte at all draws nothing). Run with the vector kernels at every tier the
// processor has, and with the plain kernels (after DisableMMX, in a child process).
#include <gtest/gtest.h>
#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "robustness/guarded_surface.h"
#include "kernels/simd_tier.h"

namespace {

using vxtest::GuardedFormat;
using vxtest::GuardedSurface;

// Three fields splitting the bit count (blue lowest), as a caller would describe an
// unusual format; 15 and 16 bits take the usual 5-5-5 and 5-6-5 masks.
GuardedFormat FormatOf(DWORD bits) {
    const int bytes = int((bits + 7) / 8);
    if (bits == 8) return {8, 0, 0, 0, 1};
    if (bits == 15) return {15, 0x7C00, 0x03E0, 0x001F, 2};
    if (bits == 16) return {16, 0xF800, 0x07E0, 0x001F, 2};
    const DWORD field = bits / 3 ? bits / 3 : 1;
    auto mask = [&](DWORD shift, DWORD width) -> DWORD {
        if (shift >= bits) return 0;
        if (shift + width > bits) width = bits - shift;
        const DWORD ones = width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1;
        return ones << shift;
    };
    const DWORD red_width = bits - 2 * field > 0 && bits > 2 * field ? bits - 2 * field : 0;
    return {bits, mask(2 * field, red_width), mask(field, field), mask(0, field), bytes};
}

// The pixel size a call derives from the bit count by its own rule, on the vector path
// or the plain one; -1 where it has none (it leaves pixels to the platform, works on
// exact depths only, or fails such a surface for a reason of its own).
using RuleFn = int (*)(DWORD bits, bool vector);

int PlusOne(DWORD bits, bool) {
    return int((bits + 1) / 8);
}
int Truncated(DWORD bits, bool) {
    return int(bits / 8);
}
int NoRule(DWORD, bool) {
    return -1;
}
// The vector drivers (chosen unless the rule gives one byte) and the plain keyed one
// truncate; the plain unkeyed driver rounds up.
int AlphaConstRule(DWORD bits, bool vector) {
    return vector && (bits + 1) / 8 != 1 ? Truncated(bits, vector) : PlusOne(bits, vector);
}
int AlphaConstKeyedRule(DWORD bits, bool vector) {
    return Truncated(bits, vector);
}
// Fewer than two or more than four bytes fail before the size is compared.
int ShadowMaskRule(DWORD bits, bool vector) {
    const int bytes = PlusOne(bits, vector);
    return bytes >= 2 && bytes <= 4 ? bytes : -1;
}

struct Scene {
    explicit Scene(DWORD bits)
        : format(FormatOf(bits)),
          dest(16, 4, format, 1, bits * 7 + 1),
          src(16, 4, format, 0, bits * 7 + 2),
          keyed(16, 4, format, 2, bits * 7 + 3),
          plane(16, 4, GuardedFormat{8, 0, 0, 0, 1}, 1, bits * 7 + 4) {
        DDCOLORKEY key{1, 1};
        keyed.get()->SetColorKey(DDCKEY_SRCBLT, &key);
        dest.get()->SetColorKey(DDCKEY_SRCBLT, &key);
    }
    GuardedFormat format;
    GuardedSurface dest, src, keyed, plane;
};

struct Call {
    const char* name;
    RuleFn rule;
    // Matching a colour on a surface of 8 bits or fewer writes it at (0, 0) through GDI
    // and puts back the nearest colour to the old one, which need not be its value.
    bool matches_colour;
    std::function<HRESULT(Scene&)> run;
};

RECT Clip() {
    return RECT{8, 0, 16, 4};
}

const std::vector<Call>& Calls() {
    static const std::vector<Call> calls = {
        {"BltFast", NoRule, false,
         [](Scene& s) {
             RECT clip = Clip();
             CSurfaceWrapper w(s.dest.get());
             return w.BltFast(8, 0, s.src.get(), nullptr, 0, &clip, nullptr);
         }},
        {"Blt", NoRule, false,
         [](Scene& s) {
             RECT clip = Clip(), target{4, 0, 16, 4};
             CSurfaceWrapper w(s.dest.get());
             return w.Blt(&target, s.src.get(), nullptr, 0, nullptr, &clip, nullptr);
         }},
        {"FillSurface", NoRule, true,
         [](Scene& s) {
             RECT rect = Clip();
             CSurfaceWrapper w(s.dest.get());
             return w.FillSurface(RGB(200, 100, 50), &rect);
         }},
        {"BltAlphaConst", AlphaConstRule, false,
         [](Scene& s) {
             RECT clip = Clip();
             CSurfaceWrapper w(s.dest.get());
             return w.BltAlphaConst(8, 0, s.src.get(), nullptr, nullptr, 160, &clip, nullptr);
         }},
        {"BltAlphaConst keyed", AlphaConstKeyedRule, false,
         [](Scene& s) {
             RECT clip = Clip();
             CSurfaceWrapper w(s.dest.get());
             return w.BltAlphaConst(8, 0, s.keyed.get(), nullptr, nullptr, 160, &clip, nullptr);
         }},
        {"BltAlphaPlane", NoRule, false,
         [](Scene& s) {
             RECT clip = Clip();
             CSurfaceWrapper w(s.dest.get());
             return w.BltAlphaPlane(8, 0, s.src.get(), nullptr, s.plane.get(), &clip, nullptr);
         }},
        {"BltAlphaColor", PlusOne, true,
         [](Scene& s) {
             RECT clip = Clip();
             CSurfaceWrapper w(s.dest.get());
             return w.BltAlphaColor(8, 0, RGB(200, 100, 50), s.plane.get(), nullptr, &clip,
                                    nullptr);
         }},
        {"BltAlphaPlaneRotate2", NoRule, false,
         [](Scene& s) {
             RECT clip = Clip(), rect{2, 0, 14, 4};
             POINT centre{8, 2};
             CSurfaceWrapper w(s.dest.get());
             return w.BltAlphaPlaneRotate2(&rect, 0.3, &centre, s.src.get(), s.plane.get(),
                                           &clip);
         }},
        {"BltAlphaPlaneRotate", NoRule, false,
         [](Scene& s) {
             RECT clip = Clip(), rect{2, 0, 14, 4};
             POINT centre{8, 2};
             CSurfaceWrapper w(s.dest.get());
             return w.BltAlphaPlaneRotate(&rect, 0.3, &centre, s.src.get(), nullptr,
                                          s.plane.get(), nullptr, &clip);
         }},
        {"ShadowBlt", NoRule, false,
         [](Scene& s) {
             RECT clip = Clip(), area{0, 0, 16, 4};
             CSurfaceWrapper w(s.dest.get());
             return w.ShadowBlt(&area, 50, &clip);
         }},
        {"ShadowBltWithMask", ShadowMaskRule, false,
         [](Scene& s) {
             RECT clip = Clip();
             CSurfaceWrapper w(s.dest.get());
             return w.ShadowBltWithMask(8, 0, 50, s.keyed.get(), &clip);
         }},
        {"BumpBlt", PlusOne, false,
         [](Scene& s) {
             RECT clip = Clip();
             CSurfaceWrapper w(s.dest.get());
             return w.BumpBlt(8, 0, s.plane.get(), nullptr, 60, &clip, nullptr);
         }},
        {"BltTex", Truncated, false,
         [](Scene& s) {
             RECT clip = Clip();
             POINT quad[4] = {{0, 0}, {16, 0}, {16, 4}, {0, 4}};
             return BltTex(s.dest.get(), quad, &clip, s.src.get(), nullptr);
         }},
        {"BltTexTrans", Truncated, false,
         [](Scene& s) {
             RECT clip = Clip();
             POINT quad[4] = {{0, 0}, {16, 0}, {16, 4}, {0, 4}};
             return BltTexTrans(s.dest.get(), quad, &clip, s.src.get(), nullptr, 1);
         }},
        {"BltTexTri", PlusOne, false,
         [](Scene& s) {
             RECT clip = Clip();
             POINT tri[3] = {{0, 0}, {16, 4}, {0, 4}};
             return BltTexTri(s.dest.get(), tri, &clip, s.src.get(), nullptr, false);
         }},
        {"BltTexTriTrans", PlusOne, false,
         [](Scene& s) {
             RECT clip = Clip();
             POINT tri[3] = {{0, 0}, {16, 0}, {16, 4}};
             return BltTexTriTrans(s.dest.get(), tri, &clip, s.src.get(), nullptr, true, 1);
         }},
        {"BltRotate", Truncated, false,
         [](Scene& s) {
             RECT clip = Clip(), rect{0, 0, 16, 4};
             POINT centre{8, 2};
             return BltRotate(s.dest.get(), &rect, 0.3, &centre, s.src.get(), nullptr, &clip);
         }},
        {"MakeMask", PlusOne, false,
         [](Scene& s) {
             IDirectDrawSurface2* mask = nullptr;
             CSurfaceWrapper w(s.dest.get());
             const HRESULT hr = w.MakeMask(&mask, 1, 0, 255);
             if (mask) mask->Release();
             return hr;
         }},
        {"AALine", NoRule, false,
         [](Scene& s) {
             RECT clip = Clip();
             CSurfaceDC dc(s.dest.get(), &clip);
             AALine(dc, 0.5, 0.5, 15.5, 3.5, RGB(250, 250, 250));
             return S_OK;
         }},
    };
    return calls;
}

// Runs the survey and describes every violation; an empty result is a pass.
std::string Survey() {
    const bool vector = CSurfaceWrapper::UseMMX();
    std::ostringstream faults;
    for (DWORD bits = 1; bits <= 32; ++bits) {
        Scene scene(bits);
        if (!scene.dest.get() || !scene.src.get() || !scene.keyed.get() || !scene.plane.get()) {
            faults << bits << " bits: the platform refused the surfaces\n";
            continue;
        }
        const int stored = scene.format.bytes;
        for (const Call& call : Calls()) {
            scene.dest.Restore();
            const HRESULT hr = call.run(scene);
            std::ostringstream where;
            where << bits << " bits, " << call.name << " (result 0x" << std::hex << hr << "): ";
            const RECT top_left =
                call.matches_colour && bits <= 8 ? RECT{0, 0, 1, 1} : RECT{0, 0, 0, 0};
            const std::ptrdiff_t at = scene.dest.FirstChangedOutside(Clip(), top_left);
            if (at != -1) faults << where.str() << "byte " << at << " outside the clip changed\n";
            if (vxtest::IsLocked(scene.dest.get()) || vxtest::IsLocked(scene.src.get()) ||
                vxtest::IsLocked(scene.keyed.get()) || vxtest::IsLocked(scene.plane.get()))
                faults << where.str() << "a surface stayed locked\n";
            const int rule = call.rule(bits, vector);
            if (rule >= 1 && rule != stored && hr != E_INVALIDARG)
                faults << where.str() << "not refused\n";
            if (rule >= 0 && rule != stored && scene.dest.FirstChangedOutside(top_left) != -1)
                faults << where.str() << "drew with " << rule << " bytes a pixel\n";
        }
    }
    return faults.str();
}

TEST(BitCountSurvey, VectorKernelsAtEveryTier) {
    using vellix2::SimdTier;
    for (int i = 1; i < vellix2::kSimdTierCount; ++i) {
        const SimdTier tier = static_cast<SimdTier>(i);
        if (!vellix2::ProcessorHas(tier)) continue;
        SCOPED_TRACE(vellix2::SimdTierName(tier));
        vellix2::CapSimdTier(tier);
        EXPECT_EQ(Survey(), "");
    }
    vellix2::CapSimdTier(vellix2::kTopSimdTier);
}

// Textured blits over caller memory whose pitch or bit count they would step wrongly:
// refused, no byte changed.
TEST(BitCountSurvey, TexturedBlitsRefuseWhatTheyWouldMisaddress) {
    const GuardedFormat rgb21{21, 0x1F0000, 0x00FF00, 0x0000FF, 3};
    const GuardedFormat rgb15{15, 0x7C00, 0x03E0, 0x001F, 2};
    const GuardedFormat rgb565{16, 0xF800, 0x07E0, 0x001F, 2};
    const GuardedFormat p8{8, 0, 0, 0, 1};
    struct Case {
        const char* what;
        int w, h;
        GuardedFormat dest_format;
        int dest_pitch;
        GuardedFormat src_format;
        int src_w, src_h;
        bool triangle;
        RECT clip;
    };
    const Case cases[] = {
        {"21 bits, pitch 9, quad", 2, 2, rgb21, 9, rgb21, 2, 2, false, {0, 0, 2, 2}},
        {"21 bits, pitch 9, triangle", 2, 2, rgb21, 9, rgb21, 2, 2, true, {0, 0, 2, 2}},
        {"15 bits, clip (2, 0, 4, 1)", 4, 1, rgb15, 8, p8, 1, 1, false, {2, 0, 4, 1}},
        {"5-6-5, pitch 5", 2, 2, rgb565, 5, rgb565, 2, 2, false, {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuardedSurface dest(c.w, c.h, c.dest_format, GuardedSurface::PitchBytes{c.dest_pitch}, 11);
        GuardedSurface src(c.src_w, c.src_h, c.src_format, 1, 12);
        ASSERT_TRUE(dest.get() && src.get());
        RECT clip = c.clip;
        HRESULT hr;
        if (c.triangle) {
            POINT tri[3] = {{0, 0}, {2, 2}, {0, 2}};
            hr = BltTexTri(dest.get(), tri, &clip, src.get(), nullptr, false);
        } else {
            POINT quad[4] = {{0, 0}, {c.w, 0}, {c.w, c.h}, {0, c.h}};
            hr = BltTex(dest.get(), quad, &clip, src.get(), nullptr);
        }
        EXPECT_EQ(hr, E_INVALIDARG);
        EXPECT_EQ(dest.FirstChangedOutside(RECT{0, 0, 0, 0}), -1);
        EXPECT_FALSE(vxtest::IsLocked(dest.get()));
        EXPECT_FALSE(vxtest::IsLocked(src.get()));
    }
}

#if GTEST_HAS_DEATH_TEST
TEST(BitCountSurveyDeathTest, PlainKernels) {
    EXPECT_EXIT(
        {
            CSurfaceWrapper::DisableMMX();
            const std::string faults = Survey();
            std::fputs(faults.c_str(), stderr);
            std::exit(faults.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
