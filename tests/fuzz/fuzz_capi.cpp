// Fuzz target: the C interface (vellix2_c.h) called directly, up to twelve calls an
// input, on surfaces the input describes (fuzz_surface.h): wrapper lifecycles (init on a
// surface, on none, or on one whose description cannot be read; release; destroy; init
// again), null pointers wherever the header allows them, locks and device contexts the
// host holds across library calls, the struct-returning functions, and the vector,
// matrix and geometry functions with NaN, infinities and huge values.
//
// Checked after every call: exactly the locks and contexts the input holds are held;
// operations that need the format refuse a wrapper of an unread description with
// E_FAIL and draw nothing; lengths of finite vectors agree with an extended-precision
// model, and Normalize and ForceLength of a finite non-zero vector never give 0. At the
// end: no byte but the destination's pixels changed (none at all when nothing could
// draw), no reference or platform object left behind.
//
// VX_FUZZ_TRACE=1 in the environment prints each call before it is made.
#include <vellix2/vellix2_c.h>

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_surface.h"

namespace {

using vxfuzz::Fail;
using vxfuzz::FuzzSurface;
using vxfuzz::Input;

// Set once before the first input and only read afterwards.
bool g_trace = false;
// The number of platform objects alive before any input; each input that runs to its end must come
// back to it.
int g_baseline_objects = 0;
// The surfaces and calls of the current input as text. It is the context given to Fail, so a
// failure names the sequence that led to it.
char g_calls[2048];

void Appendf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Appendf(const char* format, ...) {
    const std::size_t used = std::strlen(g_calls);
    va_list args;
    va_start(args, format);
    // The size passed is what is left of the buffer, so a long sequence is cut off with its
    // terminator in place and later appends add nothing.
    std::vsnprintf(g_calls + used, sizeof g_calls - used, format, args);
    va_end(args);
}

// The values index kOpNames and are drawn from the input as 0 to kOpCount - 1, so kOpCount must
// stay last. Adding or moving an op changes what saved inputs do.
enum Op {
    kInit,
    kRelease,
    kAccessors,
    kLock,
    kUnlock,
    kGetDirectDraw,
    kMatchColor,
    kFillSurface,
    kClipRects,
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
    kSurfaceDc,
    kPixelFormat,
    kVector2,
    kVector3,
    kMatrix,
    kGeometry,
    kTextured,
    kOpCount
};

const char* const kOpNames[] = {"init",
                                "release",
                                "accessors",
                                "lock",
                                "unlock",
                                "get_direct_draw",
                                "match_color",
                                "fill_surface",
                                "clip_rects",
                                "blt_fast",
                                "blt",
                                "make_mask",
                                "alpha_const",
                                "alpha_plane",
                                "alpha_color",
                                "alpha_plane_rotate",
                                "alpha_rotate2",
                                "shadow_blt",
                                "shadow_with_mask",
                                "bump_blt",
                                "surface_dc",
                                "pixel_format",
                                "vector2",
                                "vector3",
                                "matrix",
                                "geometry",
                                "textured"};
// Only the number of names is checked here; their order has to be kept in step with the enum by
// hand.
static_assert(sizeof(kOpNames) / sizeof(kOpNames[0]) == kOpCount, "one name per op");

// The state one input builds up through its calls.
struct State {
    // Surface 0 is the destination that the wrapper and the device context work on; any others
    // serve only as sources, planes and masks. `count` is 1 to 3.
    std::unique_ptr<FuzzSurface> s[3];
    int count = 0;
    // A plain C struct that nothing destroys by itself: whoever clears `live` must have called
    // vx_surface_wrapper_destroy, and the end of the input does so for a wrapper still live.
    vx_surface_wrapper wrapper{};
    bool live = false;        // initialised and not destroyed
    bool unread = false;      // its surface's description could not be read
    bool holds_lock = false;  // the input holds a lock of surface 0
    vx_surface_dc dc{};
    // Says that `dc` was initialised. Whether a context is open is a separate matter, told by
    // dc.m_hdc, since a context can be destroyed and created again within one live object.
    bool dc_live = false;
    // Once set it stays set for the rest of the input, and it decides whether Verify accepts
    // changed pixels in surface 0.
    bool drawn = false;  // a call may have drawn on surface 0
    vx_pixel_format format{};
    // The vectors and matrices keep their values between calls, so an infinity or NaN made by one
    // op is fed to later ones.
    vx_vector2 v2[2]{};
    vx_vector3 v3[2]{};
    vx_matrix44 m[2]{};
};

// May return surface 0 as well, so a source or plane can be the destination itself, and two picks
// can give the same surface.
IDirectDrawSurface2* Pick(Input& in, State& st, int* w, int* h) {
    const int i = in.In(0, st.count);  // == count: none
    // With no surface the size is reported as 4 by 4, so the callers can still draw rectangles
    // from the input without a special case.
    if (i == st.count || !st.s[i]->get()) {
        *w = *h = 4;
        return nullptr;
    }
    *w = st.s[i]->width();
    *h = st.s[i]->height();
    return st.s[i]->get();
}

// The wrapper, or now and then null (a null object does nothing).
vx_surface_wrapper* Self(Input& in, State& st) {
    // The wrapper is handed out even when `live` is false, so calls also reach one that has
    // already been destroyed.
    return in.In(0, 15) == 0 ? nullptr : &st.wrapper;
}

// Whether a wrapper call on `self` meets a wrapper of an unread description.
bool Unread(const State& st, const vx_surface_wrapper* self) {
    // `unread` alone is not enough: it stays set after a release or destroy, so the wrapper must
    // also be live and still have its surface.
    return self && st.live && st.unread && st.wrapper.m_surface;
}

void ExpectRefused(const State& st, const vx_surface_wrapper* self, HRESULT hr) {
    // Works in one direction only. A wrapper whose description was read may return any result,
    // E_FAIL included.
    if (Unread(st, self) && hr != E_FAIL)
        Fail("an operation needing the format did not refuse an unread description", g_calls);
}

// A vector length against the extended-precision model, for finite components.
void CheckLength(double length, long double exact) {
    const long double max = std::numeric_limits<double>::max();
    // Finite components can have a length no double holds: two of 1.7e308 give about 2.4e308. The
    // largest double or infinity is then accepted, but nothing clearly smaller.
    if (exact > max) {
        // Written as a negated comparison so that NaN, which compares false with everything, fails
        // too.
        if (!(length >= max * (1 - 1e-15L))) Fail("length below range", g_calls);
        return;
    }
    // Within rounding, and within the spacing of the smallest doubles.
    const long double tolerance = exact * 1e-15L + std::numeric_limits<double>::denorm_min();
    if (!(std::fabs(static_cast<long double>(length) - exact) <= tolerance)) {
        char what[160];
        std::snprintf(what, sizeof what, "a finite vector's length is off: %.17g, want %.17Lg",
                      length, exact);
        Fail(what, g_calls);
    }
}

bool Finite(const vx_vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(const vx_vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
long double Exact(const vx_vector2& v) {
    const long double x = v.x, y = v.y;
    // The squares need the wider exponent range of long double: 1e200 squared is 1e400, which
    // overflows a double, and 1e-200 squared would become 0.
    return std::sqrt(x * x + y * y);
}
long double Exact(const vx_vector3& v) {
    const long double x = v.x, y = v.y, z = v.z;
    return std::sqrt(x * x + y * y + z * z);
}

// Length, Normalize and ForceLength of a copy of `v`, judged by the model.
template <class V, class LengthFn, class NormalizeFn, class ForceFn>
void CheckVector(const V& v, double wanted, LengthFn length, NormalizeFn normalize, ForceFn force) {
    // Vectors with NaN or infinite components are passed over: the model has no length to hold
    // them to.
    if (!Finite(v)) return;
    const long double exact = Exact(v);
    CheckLength(length(&v), exact);
    // Normalize and ForceLength change their argument, so each works on its own copy and the
    // vectors kept in State stay as the ops left them.
    V n = v;
    const int scaled = normalize(&n);
    // For finite components this means that all of them are 0. The vector must then be reported as
    // not scaled, and ForceLength is not tried.
    if (exact == 0) {
        if (scaled != 0) Fail("a zero vector was normalised", g_calls);
        return;
    }
    if (scaled != 1 || !Finite(n)) Fail("Normalize of a finite non-zero vector failed", g_calls);
    if (std::fabs(Exact(n) - 1.0L) > 2e-15L) Fail("Normalize did not give length 1", g_calls);
    V f = v;
    // Called for every `wanted`, including 0, infinities and tiny values; only the judgement below
    // is limited to a range.
    force(&f, wanted);
    // The result is judged from the smallest normal double up to 1e300, where rounding stays
    // relative and the components cannot overflow. A negative `wanted` is measured by its absolute
    // value.
    if (std::isfinite(wanted) && std::fabs(wanted) >= std::numeric_limits<double>::min() &&
        std::fabs(wanted) <= 1e300) {
        if (!Finite(f)) Fail("ForceLength gave a non-finite vector", g_calls);
        const long double got = Exact(f);
        const long double want = std::fabs(static_cast<long double>(wanted));
        if (std::fabs(got - want) > want * 2e-15L) Fail("ForceLength missed the length", g_calls);
    }
}

// The first four bytes of a surface's memory (fewer where a row is shorter).
void FirstBytes(IDirectDrawSurface2* surface, std::uint8_t out[4]) {
    DDSURFACEDESC desc{};
    // DirectDraw requires the size to be filled in before the description is passed to Lock.
    desc.dwSize = sizeof desc;
    // Needs a surface that is neither locked nor lent to a device context, which the caller has to
    // check first.
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK)
        Fail("cannot lock the destination to read it", g_calls);
    // Bytes of pixels in the first row, with the bits rounded up to whole bytes. A surface one
    // pixel wide at 16 bits has 2, so only 2 are copied and the rest of `out` keeps the caller's
    // values.
    const std::size_t row =
        std::size_t(desc.dwWidth) * ((desc.ddpfPixelFormat.dwRGBBitCount + 7) / 8);
    std::memcpy(out, desc.lpSurface, row < 4 ? row : 4);
    surface->Unlock(nullptr);
}

// Gives palette entry `other` the colour of entry `index`.
void RepeatColour(IDirectDrawSurface2* surface, unsigned index, unsigned other) {
    IDirectDrawPalette* palette = nullptr;
    // Surfaces without a palette are left alone.
    if (surface->GetPalette(&palette) != DD_OK || !palette) return;
    PALETTEENTRY entries[256] = {};
    if (palette->GetEntries(0, 0, 256, entries) == DD_OK) {
        entries[other] = entries[index];
        // Writes back just the one changed entry, starting at index `other`.
        palette->SetEntries(0, other, 1, &entries[other]);
    }
    // GetPalette adds a reference for the caller. Without this release the palette would outlive
    // its surface and show up as a leaked object.
    palette->Release();
}

double Real(Input& in) {
    // Chosen around the limits of squaring in double: 1e200 squared overflows, 1e-200 squared
    // underflows to 0, and 1e154 and 1e-154 lie close to the two edges.
    static const double kHuge[] = {1e200, -1e200, 1e-200, -1e-200, 1e308, 4.9e-324, 1e154, 1e-154};
    // The factor runs from 1 to 16/7, so it also produces infinities: 1e308 * (1 + 5/7) is still
    // finite, while 1e308 * (1 + 6/7) is above the largest double.
    if (in.In(0, 5) == 0) return kHuge[in.In(0, 7)] * (1 + in.In(0, 9) / 7.0);
    return in.Real(64);
}

void RunOp(Input& in, State& st, int op) {
    // The destination must exist; the entry point returns before the first call when it could not
    // be made.
    FuzzSurface& dst_s = *st.s[0];
    const int w = dst_s.width(), h = dst_s.height();
    int ow, oh, pw, ph;
    // Both surfaces are picked before the switch for every op, whether it uses them or not, so the
    // input is read the same way up to this point.
    IDirectDrawSurface2* other = Pick(in, st, &ow, &oh);
    IDirectDrawSurface2* plane = Pick(in, st, &pw, &ph);
    // Storage for the rectangles of one call: some are filled from the input, others are passed as
    // they are for the library to write its result into.
    RECT r1, r2, r3, r4;
    // Recorded before the call, so a Fail inside the op already names it.
    Appendf(" %s", kOpNames[op]);
    if (g_trace) std::fprintf(stderr, "%s\n", g_calls);
    switch (op) {
        case kInit: {
            // Only the wrapper ends here. `holds_lock` is left alone because a lock belongs to
            // surface 0 and stays held until a later unlock or the end of the input.
            if (st.live) vx_surface_wrapper_destroy(&st.wrapper);
            IDirectDrawSurface2* surface = in.In(0, 7) == 0 ? nullptr : dst_s.get();
            st.unread = surface && in.In(0, 3) == 0;
            // The failure is armed just before init and the hooks are reset right after it, so no
            // other GetSurfaceDesc call of the input meets it.
            if (st.unread) softplatform::FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
            vx_surface_wrapper_init(in.In(0, 31) == 0 ? nullptr : &st.wrapper, surface);
            softplatform::ResetHooks();
            st.live = true;
            // m_surface is tested because init may have been given null above, in which case this
            // wrapper was never attached to the surface.
            if (st.unread && vx_surface_wrapper_get_rgb_bit_count(&st.wrapper) != 0 &&
                st.wrapper.m_surface)
                Fail("an unread description does not read as 0", g_calls);
            break;
        }
        case kRelease:
            // A release keeps `live` set, so the wrapper is still destroyed later. Only the
            // destroy branch clears it, which keeps a second destroy from following.
            if (in.Bool())
                vx_surface_wrapper_release(Self(in, st));
            else if (st.live) {
                vx_surface_wrapper_destroy(&st.wrapper);
                st.live = false;
            }
            break;
        case kAccessors: {
            vx_surface_wrapper* self = Self(in, st);
            // The sizes are added and the masks combined so that one comparison with 0 covers each
            // group. For a wrapper that was read, the values are not judged here.
            const int sum = vx_surface_wrapper_get_width(self) +
                            vx_surface_wrapper_get_height(self) +
                            vx_surface_wrapper_get_rgb_bit_count(self) +
                            vx_surface_wrapper_get_bytes_per_pixel(self);
            const DWORD masks = vx_surface_wrapper_get_r_bit_mask(self) |
                                vx_surface_wrapper_get_g_bit_mask(self) |
                                vx_surface_wrapper_get_b_bit_mask(self);
            if (Unread(st, self) && (sum != 0 || masks != 0))
                Fail("an unread description's accessors are not 0", g_calls);
            if (!self && (sum != 0 || masks != 0 || vx_surface_wrapper_get_surface(self)))
                Fail("a null wrapper's accessors are not 0", g_calls);
            (void)vx_surface_wrapper_use_mmx();
            (void)vx_has_mmx_support();
            (void)vx_version();
            break;
        }
        case kLock: {
            DDSURFACEDESC desc{};
            // DirectDraw expects the size of the struct here; a 0 now and then tries a description
            // that breaks this rule.
            desc.dwSize = in.In(0, 15) == 0 ? 0 : sizeof desc;
            RECT* rect = in.MaybeRect(r1, w, h);
            const DWORD flags = in.Bool() ? DDLOCK_WAIT : DDLOCK_WAIT | DDLOCK_READONLY;
            vx_surface_wrapper* self = Self(in, st);
            const HRESULT hr = vx_surface_wrapper_lock(self, rect, &desc, flags, nullptr);
            // The record changes only on DD_OK, so an attempt refused because the surface is
            // already locked leaves the earlier lock on the books.
            if (hr == DD_OK) {
                if (!self || !st.wrapper.m_surface) Fail("a lock without a surface", g_calls);
                st.holds_lock = true;
                if (in.Bool()) {  // ended at once, else held across the calls that follow
                    // Unlocks with the address the lock returned, while the unlock op passes null,
                    // so both forms are used.
                    vx_surface_wrapper_unlock(self, desc.lpSurface);
                    st.holds_lock = false;
                }
            }
            break;
        }
        case kUnlock: {
            vx_surface_wrapper* self = Self(in, st);
            const HRESULT hr = vx_surface_wrapper_unlock(self, nullptr);
            // Also tried when nothing is locked. Were DD_OK returned without the lock being ended,
            // the count check at the end of RunOp would find one lock too many.
            if (hr == DD_OK) st.holds_lock = false;
            break;
        }
        case kGetDirectDraw: {
            // Starts as a non-null address that is no object, so a failing call that forgets to
            // clear the output is noticed. It must never be used as an interface.
            IDirectDraw2* dd = reinterpret_cast<IDirectDraw2*>(&st);
            const bool out = in.In(0, 7) != 0;
            const HRESULT hr =
                vx_surface_wrapper_get_direct_draw(Self(in, st), out ? &dd : nullptr);
            if (out && FAILED(hr) && dd) Fail("get_direct_draw failed but gave an object", g_calls);
            // The caller owns the reference it was given, so it is released here, or the counts at
            // the end would be off.
            if (out && dd) dd->Release();
            break;
        }
        case kMatchColor: {
            vx_surface_wrapper* self = Self(in, st);
            const DWORD colour = in.U32();
            std::uint8_t before[4] = {}, after[4] = {};
            // Reading the pixel takes a lock of its own, which is impossible while the input holds
            // a lock or an open device context on surface 0.
            const bool free = !st.holds_lock && !(st.dc_live && st.dc.m_hdc);
            if (free) FirstBytes(dst_s.get(), before);
            // Now and then the palette repeats the colour of pixel (0, 0) elsewhere, so
            // a colour put back would come back as another index.
            if (free && in.Bool()) RepeatColour(dst_s.get(), before[0], in.Int<unsigned char>());
            // `drawn` is not set for this op: the pixel is only borrowed, so an input that draws
            // nothing else must leave surface 0 unchanged to the end.
            const DWORD value = vx_surface_wrapper_match_color(self, colour);
            if (free) FirstBytes(dst_s.get(), after);
            // When the surface was not free, both arrays are still all 0 and the comparison passes
            // without saying anything.
            if (std::memcmp(before, after, sizeof before) != 0)
                Fail("match_color did not put the borrowed pixel back", g_calls);
            (void)vx_surface_wrapper_get_color_key(Self(in, st), in.U32());
            if (Unread(st, self) && value != 0)
                Fail("match_color of an unread description", g_calls);
            break;
        }
        case kFillSurface: {
            vx_surface_wrapper* self = Self(in, st);
            const HRESULT hr =
                vx_surface_wrapper_fill_surface(self, in.U32(), in.MaybeRect(r1, w, h));
            ExpectRefused(st, self, hr);
            // Set whatever the result was, since a call that fails may have drawn before it did.
            // Only the unread wrapper is held to having drawn nothing.
            st.drawn |= !Unread(st, self);
            break;
        }
        case kClipRects: {
            RECT* d = in.In(0, 7) == 0 ? nullptr : &r1;
            RECT* s = in.In(0, 7) == 0 ? nullptr : &r2;
            const int x = in.Coord(w), y = in.Coord(h);
            // Pure rectangle arithmetic, with r1 and r2 as outputs, so `drawn` stays as it is and
            // any changed pixel would count as an error.
            vx_surface_wrapper_clip_rects(Self(in, st), d, s, x, y, other, in.MaybeRect(r3, ow, oh),
                                          in.MaybeRect(r4, w, h));
            break;
        }
        case kBltFast: {
            const int x = in.Coord(w), y = in.Coord(h);
            RECT* sr = in.MaybeRect(r1, ow, oh);
            const DWORD flags = in.Bool() ? DDBLTFAST_WAIT : DDBLTFAST_SRCCOLORKEY;
            vx_surface_wrapper* self = Self(in, st);
            vx_surface_wrapper_blt_fast(self, x, y, other, sr, flags, in.MaybeRect(r2, w, h),
                                        in.Bool() ? &r3 : nullptr);
            // The result is not judged for this op, but an unread wrapper still must not have
            // drawn.
            st.drawn |= !Unread(st, self);
            break;
        }
        case kBlt: {
            RECT* target = in.MaybeRect(r1, w, h);
            RECT* sr = in.MaybeRect(r2, ow, oh);
            DDBLTFX fx{};
            fx.dwSize = sizeof fx;
            fx.dwFillColor = in.U32();
            // The last entry sets every flag at once, including combinations that make no sense
            // together.
            static const DWORD kFlags[] = {DDBLT_WAIT, DDBLT_KEYSRC | DDBLT_WAIT,
                                           DDBLT_COLORFILL | DDBLT_WAIT, 0xFFFFFFFFu};
            const DWORD flags = kFlags[in.In(0, 3)];
            vx_surface_wrapper* self = Self(in, st);
            // A colour fill gets no source, and that includes the all-bits entry. `fx` is null or
            // not regardless of the flags, so a fill may arrive without its colour.
            vx_surface_wrapper_blt(self, target, flags & DDBLT_COLORFILL ? nullptr : other, sr,
                                   flags, in.Bool() ? &fx : nullptr, in.MaybeRect(r3, w, h),
                                   in.Bool() ? &r4 : nullptr);
            st.drawn |= !Unread(st, self);
            break;
        }
        case kMakeMask: {
            vx_surface_wrapper* self = Self(in, st);
            // Non-null and not an object, for the same reason as in the get_direct_draw op: a
            // failure has to overwrite it with null.
            IDirectDrawSurface2* mask = reinterpret_cast<IDirectDrawSurface2*>(&st);
            const bool out = in.In(0, 15) != 0;
            // Borders past 64 only at the extremes: a border of thousands asks for a mask
            // of gigabytes, which is the platform's business, not the library's.
            static const int kBorders[] = {INT_MIN, -1, 65536, INT_MAX};
            const int border = in.In(0, 7) == 0 ? kBorders[in.In(0, 3)] : in.In(0, 64);
            const HRESULT hr =
                vx_surface_wrapper_make_mask(self, out ? &mask : nullptr, border,
                                             in.Int<unsigned char>(), in.Int<unsigned char>());
            if (out && FAILED(hr) && mask) Fail("make_mask failed but gave a mask", g_calls);
            if (out && SUCCEEDED(hr)) {
                if (!mask) Fail("make_mask gave no mask", g_calls);
                // The new mask must come back unlocked and with a single reference, the caller's,
                // so that the release below frees it.
                if (softplatform::IsLocked(mask) || softplatform::RefCount(mask) != 1)
                    Fail("the mask is locked or has other references", g_calls);
                mask->Release();
            }
            // The refusal is demanded only where the arguments are acceptable in themselves.
            // Without an output, or with a border of -1, INT_MIN or INT_MAX, another error may
            // come first.
            if (out && border >= 0 && border < 1 << 20) ExpectRefused(st, self, hr);
            break;
        }
        case kBltAlphaConst: {
            vx_surface_wrapper* self = Self(in, st);
            const int x = in.Coord(w), y = in.Coord(h);
            int sw, sh;
            // A third pick, made only by this op. Its size is not used, because the call takes no
            // rectangle for the second source.
            IDirectDrawSurface2* second = Pick(in, st, &sw, &sh);
            const HRESULT hr = vx_surface_wrapper_blt_alpha_const(
                self, x, y, other, in.MaybeRect(r1, ow, oh), second, in.Level(),
                in.MaybeRect(r2, w, h), in.Bool() ? &r3 : nullptr);
            // Demanded even when a source is null, so the check of the format has to come before
            // any early return for missing surfaces.
            ExpectRefused(st, self, hr);
            st.drawn |= !Unread(st, self);
            break;
        }
        case kBltAlphaPlane: {
            vx_surface_wrapper* self = Self(in, st);
            const int x = in.Coord(w), y = in.Coord(h);
            const HRESULT hr = vx_surface_wrapper_blt_alpha_plane(
                self, x, y, other, in.MaybeRect(r1, ow, oh), plane, in.MaybeRect(r2, w, h),
                in.Bool() ? &r3 : nullptr);
            // Without a plane the call is not held to E_FAIL, but it still must not draw through
            // an unread wrapper.
            if (plane) ExpectRefused(st, self, hr);
            st.drawn |= !Unread(st, self);
            break;
        }
        case kBltAlphaColor: {
            vx_surface_wrapper* self = Self(in, st);
            const int x = in.Coord(w), y = in.Coord(h);
            const HRESULT hr = vx_surface_wrapper_blt_alpha_color(
                self, x, y, in.U32(), plane, in.MaybeRect(r1, pw, ph), in.MaybeRect(r2, w, h),
                in.Bool() ? &r3 : nullptr);
            ExpectRefused(st, self, hr);
            st.drawn |= !Unread(st, self);
            break;
        }
        case kBltAlphaPlaneRotate:
        case kBltAlphaPlaneRotate2: {
            vx_surface_wrapper* self = Self(in, st);
            RECT* rect = in.MaybeRect(r1, w, h);
            const double angle = Real(in);
            POINT centre = in.Point(w, h);
            POINT* pc = in.In(0, 15) == 0 ? nullptr : &centre;
            // The two forms read different amounts of input: the second takes no source or plane
            // rectangle, only the clip.
            const HRESULT hr =
                op == kBltAlphaPlaneRotate
                    ? vx_surface_wrapper_blt_alpha_plane_rotate(
                          self, rect, angle, pc, other, in.MaybeRect(r2, ow, oh), plane,
                          in.MaybeRect(r3, pw, ph), in.MaybeRect(r4, w, h))
                    : vx_surface_wrapper_blt_alpha_plane_rotate2(self, rect, angle, pc, other,
                                                                 plane, in.MaybeRect(r2, w, h));
            // Each of these four pointers may be null by the input's choice; only a call that has
            // them all is held to E_FAIL.
            if (rect && pc && other && plane) ExpectRefused(st, self, hr);
            st.drawn |= !Unread(st, self);
            break;
        }
        case kShadowBlt: {
            vx_surface_wrapper* self = Self(in, st);
            RECT* area = in.MaybeRect(r1, w, h);
            const auto strength = static_cast<short>(in.Level());
            const HRESULT hr =
                vx_surface_wrapper_shadow_blt(self, area, strength, in.MaybeRect(r2, w, h));
            ExpectRefused(st, self, hr);
            st.drawn |= !Unread(st, self);
            break;
        }
        case kShadowBltWithMask: {
            vx_surface_wrapper* self = Self(in, st);
            const int x = in.Coord(w), y = in.Coord(h);
            const auto strength = static_cast<short>(in.Level());
            const HRESULT hr = vx_surface_wrapper_shadow_blt_with_mask(self, x, y, strength, plane,
                                                                       in.MaybeRect(r1, w, h));
            // Holds for a null mask as well: an unread description is refused with E_FAIL whether
            // or not there is something to draw.
            ExpectRefused(st, self, hr);
            st.drawn |= !Unread(st, self);
            break;
        }
        case kBumpBlt: {
            vx_surface_wrapper* self = Self(in, st);
            const int x = in.Coord(w), y = in.Coord(h);
            // The rectangle is drawn within the size of `plane`, the surface it applies to, and
            // the clip within that of the destination.
            const HRESULT hr =
                vx_surface_wrapper_bump_blt(self, x, y, plane, in.MaybeRect(r1, pw, ph), in.Level(),
                                            in.MaybeRect(r2, w, h), in.Bool() ? &r3 : nullptr);
            ExpectRefused(st, self, hr);
            st.drawn |= !Unread(st, self);
            break;
        }
        case kSurfaceDc: {
            switch (in.In(0, 3)) {
                case 0:
                    // A live object is destroyed before it is initialised again, so that a context
                    // it still has open is not lost.
                    if (st.dc_live) vx_surface_dc_destroy(&st.dc);
                    vx_surface_dc_init(&st.dc, in.In(0, 7) == 0 ? nullptr : dst_s.get(),
                                       in.MaybeRect(r1, w, h));
                    st.dc_live = true;
                    break;
                case 1:
                    // Ends only the context, so `dc_live` stays set and the create case can open a
                    // new one on the same object.
                    vx_surface_dc_destroy_context(in.In(0, 15) == 0 || !st.dc_live ? nullptr
                                                                                   : &st.dc);
                    break;
                case 2:
                    vx_surface_dc_create_context(in.In(0, 15) == 0 || !st.dc_live ? nullptr
                                                                                  : &st.dc);
                    break;
                default: {
                    const HDC hdc = vx_surface_dc_get_hdc(st.dc_live ? &st.dc : nullptr);
                    // Separate declarations read the four values in a fixed order. They can be
                    // huge or infinite, so the line has to cope with coordinates far outside the
                    // surface.
                    const double x1 = Real(in), y1 = Real(in), x2 = Real(in), y2 = Real(in);
                    if (hdc) vx_aa_line(hdc, x1, y1, x2, y2, in.U32());
                    // Set even when there was no context to draw on; that only makes the final
                    // check of surface 0 less strict.
                    st.drawn = true;
                    break;
                }
            }
            break;
        }
        case kPixelFormat: {
            DDPIXELFORMAT pf{};
            pf.dwSize = sizeof pf;
            pf.dwFlags = in.Bool() ? DDPF_RGB : DDPF_RGB | DDPF_PALETTEINDEXED8;
            // Bit counts from 0 to 39 with arbitrary masks, so empty, overlapping and broken-up
            // masks and depths that match no real format all occur.
            pf.dwRGBBitCount = in.U32() % 40;
            pf.dwRBitMask = in.U32();
            pf.dwGBitMask = in.U32();
            pf.dwBBitMask = in.U32();
            const DDPIXELFORMAT* ppf = in.In(0, 7) == 0 ? nullptr : &pf;
            switch (in.In(0, 2)) {
                case 0:
                    // st.format lives on between calls, so a later op can read a format that an
                    // earlier one set.
                    vx_pixel_format_init(in.In(0, 15) == 0 ? nullptr : &st.format);
                    break;
                case 1:
                    vx_pixel_format_init_format(in.In(0, 15) == 0 ? nullptr : &st.format, ppf);
                    break;
                default:
                    vx_pixel_format_set_format(in.In(0, 15) == 0 ? nullptr : &st.format, ppf);
                    break;
            }
            const auto r = in.Int<unsigned char>(), g = in.Int<unsigned char>(),
                       b = in.Int<unsigned char>();
            // The volatile target keeps the calls from being dropped as unused. DWORD is unsigned,
            // so the sum may wrap.
            volatile DWORD sink =
                vx_pixel_format_get_rgb(in.In(0, 15) == 0 ? nullptr : &st.format, r, g, b) +
                vx_pixel_format_get_low_component(ppf, r, g, b) +
                vx_pixel_format_get_middle_component(ppf, r, g, b) +
                vx_pixel_format_get_high_component(ppf, r, g, b);
            (void)sink;
            break;
        }
        case kVector2: {
            // With two vectors to choose from, a, b and `out` are often the same object, which
            // tests that a result is not written before its operands have been read.
            vx_vector2& a = st.v2[in.In(0, 1)];
            vx_vector2& b = st.v2[in.In(0, 1)];
            vx_vector2* out = in.In(0, 15) == 0 ? nullptr : &st.v2[in.In(0, 1)];
            POINT p = in.Point(64, 64);
            SIZE sz = {in.Coord(64), in.Coord(64)};
            switch (in.In(0, 9)) {
                case 0: {
                    const double x = Real(in), y = Real(in);
                    vx_vector2_init(in.In(0, 15) == 0 ? nullptr : &a, x, y);
                    break;
                }
                case 1:
                    vx_vector2_init_point(&a, in.Bool() ? &p : nullptr);
                    vx_vector2_init_size(&b, in.Bool() ? &sz : nullptr);
                    break;
                case 2:
                    vx_vector2_add(&a, in.Bool() ? &b : nullptr, out);
                    vx_vector2_sub(&b, &a, out);
                    if (in.Bool())
                        vx_vector2_add_assign(&a, in.Bool() ? &b : nullptr);
                    else
                        vx_vector2_sub_assign(&a, &b);
                    break;
                case 3:
                    vx_vector2_scale(&a, Real(in), out);
                    vx_vector2_scale_assign(in.Bool() ? &b : nullptr, Real(in));
                    break;
                case 4:
                    vx_vector2_rotate(&a, Real(in));
                    break;
                case 5: {
                    POINT* pp = in.In(0, 7) == 0 ? nullptr : &p;
                    vx_vector2_get_point(&a, pp);
                    // The function gets a third point even when `out` is null, so `a` stands in
                    // for it.
                    volatile int sink = vx_vector2_ccw(&a, &b, out ? out : &a) +
                                        vx_vector2_equal(&a, nullptr) + vx_vector2_less(&a, &b);
                    (void)sink;
                    break;
                }
                case 6:
                    (void)vx_vector2_normalize(in.Bool() ? &a : nullptr);
                    vx_vector2_force_length(in.In(0, 15) == 0 ? nullptr : &b, Real(in));
                    break;
                // 7 to 9 change nothing and go straight to the checks below, on whatever values
                // earlier calls left.
                default:
                    break;
            }
            volatile double sink = vx_vector2_dot(&a, &b) + vx_vector2_length(nullptr);
            (void)sink;
            const double wanted = Real(in);
            // Runs after every vector op, but only on `a`. What was done to `b` is judged when a
            // later op picks that vector as its `a`.
            CheckVector(a, wanted, vx_vector2_length, vx_vector2_normalize,
                        vx_vector2_force_length);
            break;
        }
        case kVector3: {
            vx_vector3& a = st.v3[in.In(0, 1)];
            vx_vector3& b = st.v3[in.In(0, 1)];
            vx_vector3* out = in.In(0, 15) == 0 ? nullptr : &st.v3[in.In(0, 1)];
            switch (in.In(0, 7)) {
                case 0: {
                    const double x = Real(in), y = Real(in), z = Real(in);
                    vx_vector3_init(in.In(0, 15) == 0 ? nullptr : &a, x, y, z);
                    break;
                }
                case 1:
                    vx_vector3_cross(&a, in.Bool() ? &b : nullptr, out);
                    // Half the time the vector is crossed with itself, where a version that stores
                    // x before computing y and z would read its own result.
                    vx_vector3_cross_assign(&a, in.Bool() ? &a : &b);
                    break;
                case 2:
                    vx_vector3_add(&a, &b, out);
                    vx_vector3_sub(&a, &b, out);
                    if (in.Bool())
                        vx_vector3_add_assign(&a, in.Bool() ? &b : nullptr);
                    else
                        vx_vector3_sub_assign(in.Bool() ? &a : nullptr, &b);
                    break;
                case 3:
                    vx_vector3_scale(&a, Real(in), out);
                    vx_vector3_scale_assign(&b, Real(in));
                    break;
                case 4:
                    // The matrix comes from the matrix op, so its extreme entries reach the vector
                    // checks this way.
                    vx_vector3_transform(&a, in.Bool() ? &st.m[in.In(0, 1)] : nullptr);
                    break;
                case 5:
                    (void)vx_vector3_normalize(in.Bool() ? &a : nullptr);
                    vx_vector3_force_length(in.In(0, 15) == 0 ? nullptr : &b, Real(in));
                    break;
                default:
                    break;
            }
            volatile double sink = vx_vector3_dot(&a, &b) + vx_vector3_equal(&a, &b) +
                                   vx_vector3_less(&a, &b) + vx_vector3_length(nullptr);
            (void)sink;
            const double wanted = Real(in);
            CheckVector(a, wanted, vx_vector3_length, vx_vector3_normalize,
                        vx_vector3_force_length);
            break;
        }
        case kMatrix: {
            vx_matrix44& a = st.m[in.In(0, 1)];
            vx_matrix44& b = st.m[in.In(0, 1)];
            vx_matrix44* out = in.In(0, 15) == 0 ? nullptr : &st.m[in.In(0, 1)];
            // With IEEE floats the narrowing makes infinity of 1e200 and 0 of 1e-200, so extreme
            // reals become infinite or zero entries.
            const auto f = [&in]() { return static_cast<float>(Real(in)); };
            switch (in.In(0, 6)) {
                case 0: {
                    float entries[16];
                    for (float& e : entries) e = f();
                    vx_matrix44_init(&a, in.In(0, 15) == 0 ? nullptr : entries);
                    break;
                }
                case 1:
                    vx_matrix44_identity(in.In(0, 15) == 0 ? nullptr : &a);
                    break;
                case 2:
                    vx_matrix44_add(&a, &b, out);
                    vx_matrix44_sub(&a, in.Bool() ? &b : nullptr, out);
                    vx_matrix44_add_assign(&a, &b);
                    break;
                case 3:
                    // `out` may be `a` or `b` itself, so the product must not overwrite entries it
                    // still needs. The values are not compared with a model here.
                    vx_matrix44_mul(&a, &b, out);
                    vx_matrix44_mul_assign(&a, in.Bool() ? &a : &b);
                    break;
                case 4: {
                    const float x = f(), y = f(), z = f();
                    vx_matrix44_rotate(&a, x, y, z);
                    break;
                }
                case 5: {
                    const float x = f(), y = f(), z = f();
                    vx_matrix44_translate(&a, x, y, z);
                    break;
                }
                default: {
                    const float x = f(), y = f(), z = f();
                    vx_matrix44_scale(&a, x, y, z);
                    break;
                }
            }
            break;
        }
        case kGeometry: {
            const int extent = in.In(1, 4096);
            RECT rect = in.Rect(extent, extent);
            POINT centre = in.Point(extent, extent), point = in.Point(extent, extent);
            const double angle = Real(in), scale = Real(in);
            POINT v[4];
            for (POINT& p : v) p = in.Point(extent, extent);
            const RECT* pr = in.In(0, 15) == 0 ? nullptr : &rect;
            const POINT* pc = in.In(0, 15) == 0 ? nullptr : &centre;
            POINT* pv = in.In(0, 15) == 0 ? nullptr : v;
            RECT out_rect;
            RECT* po = in.In(0, 15) == 0 ? nullptr : &out_rect;
            switch (in.In(0, 7)) {
                case 0:
                    // Input and output can be the same point, so the function has to finish
                    // reading it before it writes.
                    vx_scale_rotate_point(in.Bool() ? &point : nullptr, pc, angle, scale,
                                          in.Bool() ? &point : nullptr);
                    break;
                case 1:
                    vx_build_scaled_rotated_vertex_list(pr, pc, angle, scale, pv);
                    break;
                case 2:
                    vx_get_bounding_rect_of_vertex_list(pv, po);
                    break;
                case 3:
                    // The count goes from -2 to 4: nothing to do for 0 or less, and never more
                    // than the four points `v` holds.
                    vx_rotate_points(pv, in.In(-2, 4), angle, pc);
                    break;
                case 4: {
                    double x = Real(in), y = Real(in);
                    vx_rotate_xy(in.Bool() ? &x : nullptr, in.Bool() ? &y : nullptr, angle,
                                 Real(in), Real(in));
                    break;
                }
                case 5:
                    vx_rotate_bound_rect(pr, angle, pc, po);
                    break;
                case 6:
                    vx_rotate_rect(pv, pr, angle, pc);
                    break;
                default: {
                    const double ay = Real(in), az = Real(in);
                    vx_build_scaled_rotated_vertex_list_3d(pr, pc, angle, ay, az, scale, pv);
                    break;
                }
            }
            break;
        }
        default: {  // kTextured
            // These functions take the surface directly, not the wrapper, so an unread wrapper
            // does not stop them and no refusal is expected.
            IDirectDrawSurface2* dest = in.In(0, 15) == 0 ? nullptr : dst_s.get();
            POINT pts[4];
            for (POINT& p : pts) p = in.Point(w, h);
            POINT* pp = in.In(0, 15) == 0 ? nullptr : pts;
            RECT* clip = in.MaybeRect(r1, w, h);
            RECT* sr = in.MaybeRect(r2, ow, oh);
            const DWORD key = in.U32();
            const bool upper = in.Bool();
            switch (in.In(0, 4)) {
                case 0:
                    vx_blt_tex(dest, pp, clip, other, sr);
                    break;
                case 1:
                    vx_blt_tex_trans(dest, pp, clip, other, sr, key);
                    break;
                case 2:
                    vx_blt_tex_tri(dest, pp, clip, other, sr, upper);
                    break;
                case 3:
                    vx_blt_tex_tri_trans(dest, pp, clip, other, sr, upper, key);
                    break;
                default: {
                    RECT* rect = in.MaybeRect(r3, w, h);
                    POINT centre = in.Point(w, h);
                    vx_blt_rotate(dest, rect, Real(in), in.Bool() ? &centre : nullptr, other, sr,
                                  clip);
                    break;
                }
            }
            // Set without asking Unread, because the wrapper's state has no bearing on these
            // calls.
            st.drawn = true;
            break;
        }
    }
    // Exactly what the input holds is held: its lock, or its device context.
    const bool dc_held = st.dc_live && st.dc.m_hdc;
    // An open device context counts as a lock of its surface as well as in OpenDCCount: with only
    // a context held, both counts must be 1.
    if (softplatform::LockedSurfaceCount() != int(st.holds_lock) + int(dc_held))
        Fail("a surface left locked, or the host's lock lost", g_calls);
    if (softplatform::OpenDCCount() != int(dc_held)) Fail("a device context left open", g_calls);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_trace = std::getenv("VX_FUZZ_TRACE") != nullptr;
    // Creates the shared DirectDraw object before the baseline is taken. Created later, it would
    // look like an object leaked by the first input.
    vxfuzz::Ddraw();
    g_baseline_objects = softplatform::LiveObjectCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    g_calls[0] = '\0';
    {
        // Lives in a block of its own so that its surfaces are gone before the live objects are
        // counted below.
        State st;
        st.count = 1 + in.In(0, 2);
        for (int i = 0; i < st.count; ++i) {
            st.s[i] = std::make_unique<FuzzSurface>(in, i);
            char d[160];
            st.s[i]->Describe(d, sizeof d);
            Appendf("%s%s", i == 0 ? "dst " : " | ", d);
        }
        Appendf(" ||");
        // Without a destination there is nothing to test. State's destructor still frees the
        // surfaces that were made.
        if (!st.s[0]->get()) return 0;
        // Taken after all surfaces are set up and before the first library call, so everything
        // Verify finds changed was done by the calls.
        for (int i = 0; i < st.count; ++i) st.s[i]->Snapshot();

        // Every input starts with a wrapper on the destination; the calls may end it,
        // start another, or work on a null one.
        st.unread = in.In(0, 3) == 0;
        // As in the init op, the failure is limited to this one init by the reset that follows.
        if (st.unread) softplatform::FailCall("GetSurfaceDesc", DDERR_SURFACELOST);
        vx_surface_wrapper_init(&st.wrapper, st.s[0]->get());
        softplatform::ResetHooks();
        st.live = true;
        Appendf(st.unread ? " init(unread)" : " init");

        const int calls = in.In(1, 12);
        for (int c = 0; c < calls; ++c) RunOp(in, st, in.In(0, kOpCount - 1));

        // Unlocks through the surface itself, because by now the wrapper may have been released or
        // destroyed.
        if (st.holds_lock) st.s[0]->get()->Unlock(nullptr);
        if (st.dc_live) vx_surface_dc_destroy(&st.dc);
        if (st.live) vx_surface_wrapper_destroy(&st.wrapper);
        // Everything the input held has been given back above, so both counts must be 0 here
        // without exceptions.
        if (softplatform::LockedSurfaceCount() != 0 || softplatform::OpenDCCount() != 0)
            Fail("a surface left locked at the end", g_calls);
        for (int i = 0; i < st.count; ++i) {
            // Only surface 0 may differ, and only if something may have drawn on it. Sources,
            // planes and masks must be as they were in the snapshot.
            st.s[i]->Verify(i == 0 && st.drawn, g_calls);
            // The one reference is the harness's own; more would mean that a wrapper or device
            // context kept one, fewer that one was released too often.
            if (st.s[i]->get() && softplatform::RefCount(st.s[i]->get()) != 1)
                Fail("a surface's reference count changed", g_calls);
        }
    }
    if (softplatform::LiveObjectCount() != g_baseline_objects)
        Fail("a platform object leaked", g_calls);
    softplatform::ClearCallLog();
    return 0;
}
