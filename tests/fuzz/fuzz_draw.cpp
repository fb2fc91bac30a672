// Fuzz target: one drawing call per input — every CSurfaceWrapper drawing call, the
// textured blits and AALine — on surfaces the input describes (fuzz_surface.h), with
// arguments it chooses, under the kernel tier it chooses (plain, SSE2, AVX2 or AVX-512,
// as far as the processor has them). After the call: no byte but the destination's
// pixels changed, no surface locked, no device context open, no reference left behind.
//
// Built twice: fuzz_draw keeps the vector gate open; fuzz_draw_plain calls DisableMMX
// first. DisableMMX holds for the rest of the process, so an input cannot choose it
// without changing how every later input runs.
//
// VX_FUZZ_TRACE=1 in the environment prints each call before it is made.
#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_surface.h"
#include "kernels/simd_tier.h"

namespace {

using vxfuzz::Fail;
using vxfuzz::FuzzSurface;
using vxfuzz::Input;

// Written once in LLVMFuzzerInitialize and only read afterwards, so tracing is either on or off
// for the whole run.
bool g_trace = false;
// Live platform objects counted once at start-up. Each input that gets as far as drawing must
// bring the count back to exactly this number.
int g_baseline_objects = 0;
// Text of the current input's tier, surfaces and call. LLVMFuzzerTestOneInput starts it afresh,
// Appendf extends it, and both the trace and the Fail reports print it.
char g_call[1024];

// The attribute makes the compiler check the variadic arguments against the format: argument 1 is
// the format, and the checked values start at argument 2.
void Appendf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Appendf(const char* format, ...) {
    // The text in g_call is always terminated, so used is at most 1023 and the size passed on is
    // at least 1. With 1000 characters present, 24 bytes remain: 23 more characters and the
    // terminator. Longer text is cut there, and later appends then add nothing.
    const std::size_t used = std::strlen(g_call);
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_call + used, sizeof g_call - used, format, args);
    va_end(args);
}

void AppendRect(const char* name, const RECT* r) {
    // A null rectangle is a legitimate argument here, so it is printed as null and not
    // dereferenced. The casts to long match %ld whatever integer type the platform headers give
    // the fields.
    if (r)
        Appendf(" %s=(%ld,%ld,%ld,%ld)", name, long(r->left), long(r->top), long(r->right),
                long(r->bottom));
    else
        Appendf(" %s=null", name);
}
// p must point to at least n points. Callers test for a null array before they come here.
void AppendPoints(const char* name, const POINT* p, int n) {
    Appendf(" %s=", name);
    for (int i = 0; i < n; ++i) Appendf("(%ld,%ld)", long(p[i].x), long(p[i].y));
}

// The surfaces of one input: slot 0 is the destination, the others its partners.
struct Surfaces {
    // The surfaces are owned here, and Pick hands out borrowed pointers. Destroying the struct
    // therefore ends their life, which the leak check at the end of an input relies on.
    std::unique_ptr<FuzzSurface> s[4];
    int count = 0;
};

// A partner: one of the surfaces (possibly the destination itself) or none.
IDirectDrawSurface2* Pick(Input& in, Surfaces& ss, int* w, int* h) {
    // The range includes both ends. With count 2, a draw of 0 gives the destination, 1 the partner
    // and 2 none. A surface that could not be created also counts as none.
    const int i = in.In(0, ss.count);  // == count: none
    if (i == ss.count || !ss.s[i]->get()) {
        *w = *h = 4;
        // The caller still draws rectangles and coordinates against the size of a missing partner,
        // so it gets a small non-zero one instead of uninitialised values.
        return nullptr;
    }
    *w = ss.s[i]->width();
    *h = ss.s[i]->height();
    // No reference is added for the caller, who must not release the pointer. The count of 1
    // checked after Run depends on that.
    return ss.s[i]->get();
}

// The values run from 0 without gaps because they serve as the range of a draw, as the index into
// kNames and as the switch value. A new call goes before kCallCount and needs a name and a case;
// without a case it would land in the default branch meant for kColours.
enum Call {
    kFillSurface,
    kBltFast,
    kBlt,
    kMakeMask,
    kBltAlphaConst,
    kBltAlphaPlane,
    kBltAlphaColor,
    kBltAlphaPlaneRotate,
    kBltAlphaPlaneRotate2,
    kShadowBlt,
    kShadowBltWithMask,
    kBumpBlt,
    kBltTex,
    kBltTexTrans,
    kBltTexTri,
    kBltTexTriTrans,
    kBltRotate,
    kAALine,
    kColours,
    kCallCount
};

// Indexed by Call, so the order must match the enum. The assertion below compares only the counts;
// two swapped names would still compile and mislabel the reports.
const char* const kNames[] = {"FillSurface",
                              "BltFast",
                              "Blt",
                              "MakeMask",
                              "BltAlphaConst",
                              "BltAlphaPlane",
                              "BltAlphaColor",
                              "BltAlphaPlaneRotate",
                              "BltAlphaPlaneRotate2",
                              "ShadowBlt",
                              "ShadowBltWithMask",
                              "BumpBlt",
                              "BltTex",
                              "BltTexTrans",
                              "BltTexTri",
                              "BltTexTriTrans",
                              "BltRotate",
                              "AALine",
                              "MatchColor/GetColorKey"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kCallCount, "one name per call");

// Makes one call with arguments read from the input in a fixed order. That order is the input
// format: adding, dropping or moving a read changes what the bytes of stored inputs mean. Reads
// sit in separate declarations because C++ leaves the evaluation order of function arguments open.
void Run(Input& in, Surfaces& ss, int call) {
    FuzzSurface& dst_s = *ss.s[0];
    // A draw of 0 out of 64 values passes a null destination. Slot 0 still exists then, supplies
    // the sizes below and is verified afterwards.
    IDirectDrawSurface2* dst = in.In(0, 63) == 0 ? nullptr : dst_s.get();
    const int w = dst_s.width(), h = dst_s.height();
    int ow, oh, pw, ph;
    IDirectDrawSurface2* other = Pick(in, ss, &ow, &oh);
    IDirectDrawSurface2* plane = Pick(in, ss, &pw, &ph);
    // Storage for up to four rectangle arguments. Each case gives every argument its own variable,
    // so one rectangle cannot overwrite another before the call.
    RECT r1, r2, r3, r4;
    HRESULT hr = S_OK;
    Appendf("%s dst=%s other=%s plane=%s:", kNames[call], dst ? "set" : "null",
            other ? (other == dst ? "dst" : "set") : "null",
            plane ? (plane == dst ? "dst" : "set") : "null");
    // Built even for the calls that take dst directly. It lives until Run returns, which is why
    // reference counts are checked by the caller and not at the end of this function.
    CSurfaceWrapper wrapper(dst);
    switch (call) {
        case kFillSurface: {
            const DWORD colour = in.U32();
            RECT* r = in.MaybeRect(r1, w, h);
            Appendf(" colour=%08X", unsigned(colour));
            AppendRect("rect", r);
            // Printed before the call so that, if the call crashes, the last line on stderr names
            // it with its arguments. The other cases do the same.
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.FillSurface(colour, r);
            break;
        }
        case kBltFast: {
            const int x = in.Coord(w), y = in.Coord(h);
            RECT* sr = in.MaybeRect(r1, ow, oh);
            static const DWORD kFlags[] = {DDBLTFAST_NOCOLORKEY, DDBLTFAST_SRCCOLORKEY,
                                           DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT,
                                           DDBLTFAST_DESTCOLORKEY, 0xFFFFFFFFu};
            // The bounds must follow the table: five entries, so 0 to 4.
            const DWORD flags = kFlags[in.In(0, 4)];
            RECT* clip = in.MaybeRect(r2, w, h);
            // When set, r3 goes in uninitialised, and nothing here reads it after the call.
            RECT* out = in.Bool() ? &r3 : nullptr;
            Appendf(" x=%d y=%d flags=%X", x, y, unsigned(flags));
            AppendRect("src_rect", sr);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.BltFast(x, y, other, sr, flags, clip, out);
            break;
        }
        case kBlt: {
            RECT* target = in.MaybeRect(r1, w, h);
            RECT* sr = in.MaybeRect(r2, ow, oh);
            static const DWORD kFlags[] = {0,
                                           DDBLT_WAIT,
                                           DDBLT_KEYSRC | DDBLT_WAIT,
                                           DDBLT_COLORFILL | DDBLT_WAIT,
                                           DDBLT_KEYSRCOVERRIDE,
                                           DDBLT_COLORFILL | DDBLT_KEYSRC,
                                           0xFFFFFFFFu};
            const DWORD flags = kFlags[in.In(0, 6)];
            DDBLTFX fx{};
            fx.dwSize = in.In(0, 7) == 0 ? 0 : sizeof fx;
            fx.dwFillColor = in.U32();
            fx.ddckSrcColorkey.dwColorSpaceLowValue = in.U32();
            fx.ddckSrcColorkey.dwColorSpaceHighValue = in.U32();
            // The structure is filled in before this choice, so a null pointer uses up the same
            // reads as a real one.
            DDBLTFX* pfx = in.In(0, 7) == 0 ? nullptr : &fx;
            RECT* clip = in.MaybeRect(r3, w, h);
            RECT* out = in.Bool() ? &r4 : nullptr;
            Appendf(" flags=%X fx=%s fill=%08X", unsigned(flags), pfx ? "set" : "null",
                    unsigned(fx.dwFillColor));
            AppendRect("target", target);
            AppendRect("src_rect", sr);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.Blt(target, other, sr, flags, pfx, clip, out);
            break;
        }
        case kMakeMask: {
            // Borders past 64 are only the extremes: a border of thousands would ask
            // for a mask of gigabytes, which is the platform's business, not the library's.
            static const int kBorders[] = {INT_MIN, -1, 65536, INT_MAX};
            // The first draw picks the source and the second the value: 0 then 2 gives the extreme
            // 65536, while 1 then 10 gives an ordinary border of 10.
            const int border = in.In(0, 3) == 0 ? kBorders[in.In(0, 3)] : in.In(0, 64);
            const auto outside = in.Int<unsigned char>(), inside = in.Int<unsigned char>();
            IDirectDrawSurface2* mask = nullptr;
            Appendf(" border=%d outside=%u inside=%u", border, outside, inside);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.MakeMask(in.In(0, 15) == 0 ? nullptr : &mask, border, outside, inside);
            // A mask is a new surface outside Surfaces, so the later loops never see it. Its lock
            // and count are checked here, and it must be released or the live object count would
            // not return to the baseline.
            if (mask) {
                if (softplatform::IsLocked(mask)) Fail("mask left locked", g_call);
                if (softplatform::RefCount(mask) != 1) Fail("mask reference count not 1", g_call);
                mask->Release();
            }
            break;
        }
        case kBltAlphaConst: {
            const int x = in.Coord(w), y = in.Coord(h);
            RECT* sr = in.MaybeRect(r1, ow, oh);
            int sw, sh;
            // A third partner, drawn only here because no other call takes a second source. Its
            // size is not needed.
            IDirectDrawSurface2* second = Pick(in, ss, &sw, &sh);
            const int alpha = in.Level();
            RECT* clip = in.MaybeRect(r2, w, h);
            RECT* out = in.Bool() ? &r3 : nullptr;
            Appendf(" x=%d y=%d second=%s alpha=%d", x, y, second ? "set" : "null", alpha);
            AppendRect("src_rect", sr);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.BltAlphaConst(x, y, other, sr, second, alpha, clip, out);
            break;
        }
        case kBltAlphaPlane: {
            const int x = in.Coord(w), y = in.Coord(h);
            RECT* sr = in.MaybeRect(r1, ow, oh);
            RECT* clip = in.MaybeRect(r2, w, h);
            RECT* out = in.Bool() ? &r3 : nullptr;
            Appendf(" x=%d y=%d", x, y);
            AppendRect("src_rect", sr);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.BltAlphaPlane(x, y, other, sr, plane, clip, out);
            break;
        }
        case kBltAlphaColor: {
            const int x = in.Coord(w), y = in.Coord(h);
            const DWORD colour = in.U32();
            // Measured against the plane's size, since this rectangle selects from the alpha plane
            // and not from the source.
            RECT* ar = in.MaybeRect(r1, pw, ph);
            RECT* clip = in.MaybeRect(r2, w, h);
            RECT* out = in.Bool() ? &r3 : nullptr;
            Appendf(" x=%d y=%d colour=%08X", x, y, unsigned(colour));
            AppendRect("alpha_rect", ar);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.BltAlphaColor(x, y, colour, plane, ar, clip, out);
            break;
        }
        case kBltAlphaPlaneRotate:
        case kBltAlphaPlaneRotate2: {
            RECT* rect = in.MaybeRect(r1, w, h);
            const double angle = in.Real(w);
            POINT centre = in.Point(w, h);
            POINT* pc = in.In(0, 15) == 0 ? nullptr : &centre;
            // Both rectangles are read for either variant, though only BltAlphaPlaneRotate takes
            // them. The two calls thus decode the same bytes alike.
            RECT* sr = in.MaybeRect(r2, ow, oh);
            RECT* ar = in.MaybeRect(r3, pw, ph);
            RECT* clip = in.MaybeRect(r4, w, h);
            // Seventeen significant digits are enough to restore a finite double exactly, so the
            // printed angle can be used to repeat the call.
            Appendf(" angle=%.17g", angle);
            AppendRect("rect", rect);
            if (pc) AppendPoints("centre", pc, 1);
            if (call == kBltAlphaPlaneRotate) {
                AppendRect("src_rect", sr);
                AppendRect("alpha_rect", ar);
            }
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            if (call == kBltAlphaPlaneRotate)
                hr = wrapper.BltAlphaPlaneRotate(rect, angle, pc, other, sr, plane, ar, clip);
            else
                hr = wrapper.BltAlphaPlaneRotate2(rect, angle, pc, other, plane, clip);
            break;
        }
        case kShadowBlt: {
            RECT* area = in.MaybeRect(r1, w, h);
            // Narrowed before it is printed, so the text shows the value the call receives.
            const auto strength = static_cast<short>(in.Level());
            RECT* clip = in.MaybeRect(r2, w, h);
            Appendf(" strength=%d", strength);
            AppendRect("area", area);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.ShadowBlt(area, strength, clip);
            break;
        }
        case kShadowBltWithMask: {
            const int x = in.Coord(w), y = in.Coord(h);
            const auto strength = static_cast<short>(in.Level());
            RECT* clip = in.MaybeRect(r1, w, h);
            Appendf(" x=%d y=%d strength=%d", x, y, strength);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.ShadowBltWithMask(x, y, strength, plane, clip);
            break;
        }
        case kBumpBlt: {
            const int x = in.Coord(w), y = in.Coord(h);
            // The source of this call is plane, not other, so its rectangle is drawn against pw
            // and ph.
            RECT* sr = in.MaybeRect(r1, pw, ph);
            const int strength = in.Level();
            RECT* clip = in.MaybeRect(r2, w, h);
            RECT* out = in.Bool() ? &r3 : nullptr;
            Appendf(" x=%d y=%d strength=%d", x, y, strength);
            AppendRect("src_rect", sr);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = wrapper.BumpBlt(x, y, plane, sr, strength, clip, out);
            break;
        }
        case kBltTex:
        case kBltTexTrans:
        case kBltTexTri:
        case kBltTexTriTrans: {
            POINT pts[4];
            // Four points, the key and the corner flag are read for all four calls, so they share
            // one input layout. Triangles use the first three points, and only those are printed.
            for (POINT& p : pts) p = in.Point(w, h);
            POINT* pp = in.In(0, 31) == 0 ? nullptr : pts;
            RECT* clip = in.MaybeRect(r1, w, h);
            RECT* sr = in.MaybeRect(r2, ow, oh);
            const DWORD key = in.U32();
            const bool upper = in.Bool();
            const bool tri = call == kBltTexTri || call == kBltTexTriTrans;
            if (pp) AppendPoints("points", pts, tri ? 3 : 4);
            AppendRect("clip", clip);
            AppendRect("src_rect", sr);
            Appendf(" key=%08X upper_right=%d", unsigned(key), int(upper));
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            if (call == kBltTex)
                hr = BltTex(dst, pp, clip, other, sr);
            else if (call == kBltTexTrans)
                hr = BltTexTrans(dst, pp, clip, other, sr, key);
            else if (call == kBltTexTri)
                hr = BltTexTri(dst, pp, clip, other, sr, upper);
            else
                hr = BltTexTriTrans(dst, pp, clip, other, sr, upper, key);
            break;
        }
        case kBltRotate: {
            RECT* rect = in.MaybeRect(r1, w, h);
            const double angle = in.Real(w);
            POINT centre = in.Point(w, h);
            POINT* pc = in.In(0, 15) == 0 ? nullptr : &centre;
            RECT* sr = in.MaybeRect(r2, ow, oh);
            RECT* clip = in.MaybeRect(r3, w, h);
            Appendf(" angle=%.17g", angle);
            AppendRect("dest_rect", rect);
            if (pc) AppendPoints("centre", pc, 1);
            AppendRect("src_rect", sr);
            AppendRect("clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            hr = BltRotate(dst, rect, angle, pc, other, sr, clip);
            break;
        }
        case kAALine: {
            RECT* clip = in.MaybeRect(r1, w, h);
            const double x1 = in.Real(w), y1 = in.Real(h), x2 = in.Real(w), y2 = in.Real(h);
            const DWORD colour = in.U32();
            Appendf(" (%.17g,%.17g)-(%.17g,%.17g) colour=%08X", x1, y1, x2, y2, unsigned(colour));
            AppendRect("dc_clip", clip);
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            // The clip goes to the device context, not to AALine. The object must end with this
            // block, because the check for open contexts below runs while Run is still active.
            // Without a handle, the line is not drawn.
            CSurfaceDC dc(dst, clip);
            if (static_cast<HDC>(dc)) AALine(dc, x1, y1, x2, y2, colour);
            break;
        }
        default: {
            const DWORD colour = in.U32(), flags = in.U32();
            Appendf(" colour=%08X flags=%X", unsigned(colour), unsigned(flags));
            if (g_trace) std::fprintf(stderr, "%s\n", g_call);
            wrapper.MatchColor(colour);
            wrapper.GetColorKey(flags);
            break;
        }
    }
    (void)hr;
    // The result is ignored, so these checks apply to a call that reports failure just as to one
    // that succeeds.
    if (softplatform::LockedSurfaceCount() != 0) Fail("a surface left locked", g_call);
    if (softplatform::OpenDCCount() != 0) Fail("a device context left open", g_call);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
#ifdef VX_FUZZ_PLAIN
    CSurfaceWrapper::DisableMMX();
#endif
    // Only the presence of the variable counts: setting it to 0 also turns tracing on.
    g_trace = std::getenv("VX_FUZZ_TRACE") != nullptr;
    // Called before the count is taken, so that whatever it leaves alive belongs to the baseline
    // and is not reported as a leak.
    vxfuzz::Ddraw();
    g_baseline_objects = softplatform::LiveObjectCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    // Tier and call are the first two draws, ahead of the surfaces. The tier is set anew for each
    // input, so none depends on the one before it. Adding a call widens the range of the second
    // draw and can change which call a stored input selects.
    const int tier = in.In(0, 3);
    vellix2::CapSimdTier(static_cast<vellix2::SimdTier>(tier));
    const int call = in.In(0, kCallCount - 1);
    // Overwrites the previous input's text, so it must come before the first Appendf.
    std::snprintf(g_call, sizeof g_call, "[%s] ",
                  vellix2::SimdTierName(static_cast<vellix2::SimdTier>(tier)));
    {
        Surfaces ss;
        // One to three surfaces, which fits the four slots: the destination and up to two
        // partners.
        ss.count = 1 + in.In(0, 2);
        for (int i = 0; i < ss.count; ++i) {
            ss.s[i] = std::make_unique<FuzzSurface>(in, i);
            char d[160];
            ss.s[i]->Describe(d, sizeof d);
            Appendf("%s%s", i == 0 ? "dst " : " | ", d);
        }
        Appendf(" || ");
        // Without a destination there is nothing to draw on. A partner that failed is tolerated,
        // since Pick treats it as none.
        if (!ss.s[0]->get()) return 0;
        // Taken once all surfaces exist and right before the call, so any later difference comes
        // from Run.
        for (int i = 0; i < ss.count; ++i) ss.s[i]->Snapshot();

        Run(in, ss, call);

        for (int i = 0; i < ss.count; ++i) {
            // Only slot 0 is verified as the destination, whose pixels may change. A partner must
            // come back unchanged, unless Pick returned the destination itself, which is slot 0
            // anyway.
            ss.s[i]->Verify(i == 0, g_call);
            if (ss.s[i]->get() && softplatform::RefCount(ss.s[i]->get()) != 1)
                Fail("a surface's reference count changed", g_call);
        }
    }
    // Has to stay outside the block above: the surfaces are destroyed at its closing brace, and
    // inside it they would still be counted as live.
    if (softplatform::LiveObjectCount() != g_baseline_objects)
        Fail("a platform object leaked", g_call);
    // Emptied after each completed input, so that recorded calls do not pile up over a long run.
    softplatform::ClearCallLog();
    return 0;
}
