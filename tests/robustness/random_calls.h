// Random calls of every drawing function with random and extreme arguments, shared by
// the random-argument tests (surfaces of the platform, and caller-memory surfaces with
// guard bytes on the software platform).
#ifndef VELLIX2_TESTS_RANDOM_CALLS_H
#define VELLIX2_TESTS_RANDOM_CALLS_H

#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "support/test_surfaces.h"

namespace vxrandom {

using vxtest::Fmt;
using vxtest::SurfacePtr;

// Turns a seed into one call of a drawing function with random arguments. A Picker draws numbers,
// coordinates and rectangles from its seeded generator, a Pool lends the surfaces, and RandomCall
// combines both: it picks a partner and a plane for the destination, reads their sizes so that
// rectangles fall near their edges, then chooses the function. It judges nothing itself but hands
// back the name and result, and the test checks the surfaces afterwards. The compiler chooses the
// order in which function arguments are evaluated, so a seed repeats the same arguments only
// within one build.
constexpr Fmt kFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};
// Widths below, at and past the vector kernels' blocks, with ragged tails.
constexpr int kSizes[][2] = {{1, 1}, {2, 3}, {7, 5}, {33, 4}, {70, 3}};

// Every draw advances the one generator, so adding, removing or reordering a draw changes all
// later values for the same seed.
class Picker {
public:
    explicit Picker(std::uint32_t seed) : m_rng(seed) {}

    // Gives 0 to n - 1. n must be positive: 0 would divide by zero, and a negative n would turn
    // into a huge unsigned divisor.
    int Below(int n) { return static_cast<int>(m_rng.Next() % static_cast<std::uint32_t>(n)); }
    bool OneIn(int n) { return Below(n) == 0; }

    // A coordinate near a surface of `extent` pixels: often on or next to an edge,
    // sometimes one of the values that break careless arithmetic.
    int Coord(int extent) {
        // The ends of int overflow when negated or stepped by one, and the values around 32767 and
        // 70000 no longer fit 16 bits.
        static const int kExtremes[] = {INT_MIN, INT_MIN + 1, -70000, -32769,      -32768, -1, 0, 1,
                                        32767,   32768,       70000,  INT_MAX - 1, INT_MAX};
        if (OneIn(8)) return kExtremes[Below(static_cast<int>(std::size(kExtremes)))];
        if (OneIn(3)) {
            // For an extent of 7 these are -1, 0, 1, 6, 7 and 8. The 6 below must match the length
            // of this list.
            const int edges[] = {-1, 0, 1, extent - 1, extent, extent + 1};
            return edges[Below(6)];
        }
        // Runs from -(extent + 2) to 2 * extent + 2, so for an extent of 7 from -9 to 16: about a
        // surface's width outside on either side.
        return Below(3 * extent + 5) - extent - 2;
    }

    RECT Rect(int w, int h) {
        if (OneIn(2)) {  // a well-formed part of the surface, often reaching its edges
            // l may equal w, which leaves an empty rectangle. The right edge is drawn from what
            // remains: with w = 7 and l = 5, Below(3) gives 0 to 2 and r is 5 to 7, so the
            // argument of Below stays at least 1.
            const int l = OneIn(3) ? 0 : Below(w + 1), t = OneIn(3) ? 0 : Below(h + 1);
            const int r = OneIn(3) ? w : l + Below(w - l + 1);
            const int b = OneIn(3) ? h : t + Below(h - t + 1);
            return RECT{l, t, r, b};
        }
        // Four independent draws, so the rectangle can be inverted, empty, far outside or at the
        // limits of int.
        return RECT{Coord(w), Coord(h), Coord(w), Coord(h)};
    }
    // Null a quarter of the time; otherwise `storage`, filled.
    RECT* MaybeRect(RECT& storage, int w, int h) {
        if (OneIn(4)) return nullptr;
        // The result points into the caller's storage, which must outlive the call and serve one
        // argument only.
        storage = Rect(w, h);
        return &storage;
    }

    double Real() {
        // NaN and the infinities pass through arithmetic without a trap, 1e300 overflows when
        // squared, and 4294967296.5 is beyond any 32-bit integer.
        static const double kExtremes[] = {std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           1e300,
                                           -1e300,
                                           4294967296.5,
                                           -2147483648.5,
                                           0.0};
        if (OneIn(5)) return kExtremes[Below(static_cast<int>(std::size(kExtremes)))];
        // About -103.09 to 103.09 in steps of 1/97, so most values have a fraction.
        return (static_cast<double>(Below(20001)) - 10000.0) / 97.0;
    }

    // Two thirds of the time all 32 bits are random. Callers cast the result to DWORD for colours,
    // where -1 becomes 0xFFFFFFFF.
    int Any() { return OneIn(3) ? Coord(300) : static_cast<int>(m_rng.Next()); }
    // An alpha, strength or percentage: mostly in or near its range.
    int Level() { return OneIn(3) ? Any() : Below(301) - 20; }

private:
    vxtest::Rng m_rng;
};

// The surfaces a random call draws on and with: `all` of every format, `planes` the
// 8-bit ones used as alpha planes, bump maps and the like.
struct Pool {
    // Borrowed pointers: the pool neither adds references nor releases, so the owner must outlive
    // it. Neither list may be empty when drawn from, as Below(0) is invalid.
    std::vector<IDirectDrawSurface2*> all;
    // These surfaces may be in `all` too, so a call can get the same surface as destination and
    // plane.
    std::vector<IDirectDrawSurface2*> planes;

    IDirectDrawSurface2* Any(Picker& p) { return all[p.Below(static_cast<int>(all.size()))]; }
    IDirectDrawSurface2* Plane(Picker& p) {
        return planes[p.Below(static_cast<int>(planes.size()))];
    }
    // Another surface, usually of the same format as `like` (so the call gets past its
    // format checks), sometimes any surface, sometimes none.
    IDirectDrawSurface2* Partner(Picker& p, IDirectDrawSurface2* like) {
        // Null comes 1 time in 12, any surface 11 in 48, and one of the same bit count 11 in 16.
        // `like` itself can be returned, which gives calls whose source and destination overlap.
        if (p.OneIn(12)) return nullptr;
        if (p.OneIn(4)) return Any(p);
        std::vector<IDirectDrawSurface2*> same;
        // Only the bit count is compared, so 555 and 565 surfaces of 16 bits count as alike.
        // `same` has at least one entry as long as `like` is in `all`.
        const DWORD bits = BitCount(like);
        for (IDirectDrawSurface2* s : all)
            if (BitCount(s) == bits) same.push_back(s);
        return same[p.Below(static_cast<int>(same.size()))];
    }

    static DWORD BitCount(IDirectDrawSurface2* s) {
        DDSURFACEDESC d{};
        // DirectDraw checks dwSize, so it must be set before the description is requested.
        d.dwSize = sizeof(d);
        s->GetSurfaceDesc(&d);
        return d.ddpfPixelFormat.dwRGBBitCount;
    }
    static void Size(IDirectDrawSurface2* s, int* w, int* h) {
        DDSURFACEDESC d{};
        d.dwSize = sizeof(d);
        s->GetSurfaceDesc(&d);
        *w = static_cast<int>(d.dwWidth);
        *h = static_cast<int>(d.dwHeight);
    }
};

struct Call {
    // Points to a string literal. Tests count calls by this text, so it must match the entry in
    // kDrawingCalls.
    const char* name;
    // Failures are expected with such arguments. AALine and MatchColor leave it at S_OK.
    HRESULT result;
};

// Makes one random call on `dst`.
inline Call RandomCall(Picker& p, Pool& pool, IDirectDrawSurface2* dst) {
    int w, h;
    Pool::Size(dst, &w, &h);
    // One storage per rectangle argument, since two sharing one would overwrite each other.
    // BltAlphaPlaneRotate needs all four.
    RECT r1, r2, r3, r4;
    CSurfaceWrapper wrapper(dst);
    IDirectDrawSurface2* other = pool.Partner(p, dst);
    // With no partner, its rectangles are drawn as for a 4 by 4 surface, so a null source also
    // arrives with a non-null rectangle.
    int ow = 4, oh = 4;
    if (other) Pool::Size(other, &ow, &oh);
    IDirectDrawSurface2* plane = p.OneIn(12) ? nullptr : pool.Plane(p);
    int pw = 4, ph = 4;
    if (plane) Pool::Size(plane, &pw, &ph);
    POINT pts[4];
    // Drawn before the choice of function, even for calls that take no points.
    for (auto& pt : pts) pt = POINT{p.Coord(w), p.Coord(h)};
    POINT centre{p.Coord(w), p.Coord(h)};
    HRESULT hr = S_OK;

    // 0 to 17 have their own case and 18 falls to the default. A new case needs a larger count
    // here, and a new drawing call also needs its name in kDrawingCalls.
    switch (p.Below(19)) {
        case 0:
            hr = wrapper.BltAlphaConst(p.Coord(w), p.Coord(h), other, p.MaybeRect(r1, ow, oh),
                                       p.OneIn(2) ? pool.Partner(p, dst) : nullptr, p.Level(),
                                       p.MaybeRect(r2, w, h), p.MaybeRect(r3, w, h));
            return {"BltAlphaConst", hr};
        case 1:
            hr = wrapper.BltAlphaPlane(p.Coord(w), p.Coord(h), other, p.MaybeRect(r1, ow, oh),
                                       plane, p.MaybeRect(r2, w, h), p.MaybeRect(r3, w, h));
            return {"BltAlphaPlane", hr};
        case 2:
            hr = wrapper.BltAlphaColor(p.Coord(w), p.Coord(h), static_cast<DWORD>(p.Any()), plane,
                                       p.MaybeRect(r1, pw, ph), p.MaybeRect(r2, w, h),
                                       p.MaybeRect(r3, w, h));
            return {"BltAlphaColor", hr};
        case 3:
            hr = wrapper.BltAlphaPlaneRotate2(p.MaybeRect(r1, w, h), p.Real(),
                                              p.OneIn(8) ? nullptr : &centre, other, plane,
                                              p.MaybeRect(r2, w, h));
            return {"BltAlphaPlaneRotate2", hr};
        case 4:
            hr = wrapper.BltAlphaPlaneRotate(
                p.MaybeRect(r1, w, h), p.Real(), p.OneIn(8) ? nullptr : &centre, other,
                p.MaybeRect(r2, ow, oh), plane, p.MaybeRect(r3, pw, ph), p.MaybeRect(r4, w, h));
            return {"BltAlphaPlaneRotate", hr};
        case 5:
            // The cast to short wraps large levels: 70000 arrives as 4464.
            hr = wrapper.ShadowBlt(p.MaybeRect(r1, w, h), static_cast<short>(p.Level()),
                                   p.MaybeRect(r2, w, h));
            return {"ShadowBlt", hr};
        case 6:
            hr = wrapper.ShadowBltWithMask(p.Coord(w), p.Coord(h), static_cast<short>(p.Level()),
                                           other, p.MaybeRect(r1, w, h));
            return {"ShadowBltWithMask", hr};
        case 7:
            hr = wrapper.BumpBlt(p.Coord(w), p.Coord(h), plane, p.MaybeRect(r1, pw, ph), p.Level(),
                                 p.MaybeRect(r2, w, h), p.MaybeRect(r3, w, h));
            return {"BumpBlt", hr};
        case 8:
            hr = wrapper.BltFast(p.Coord(w), p.Coord(h), other, p.MaybeRect(r1, ow, oh),
                                 p.OneIn(2) ? DDBLTFAST_SRCCOLORKEY : DDBLTFAST_NOCOLORKEY,
                                 p.MaybeRect(r2, w, h), p.MaybeRect(r3, w, h));
            return {"BltFast", hr};
        case 9: {
            DDBLTFX fx{};
            fx.dwSize = sizeof(fx);
            fx.dwFillColor = static_cast<DWORD>(p.Any());
            // A fill passes neither source nor source rectangle. Otherwise half the copies ask for
            // the source's colour key, whether or not one was set.
            const bool fill = p.OneIn(3);
            hr =
                wrapper.Blt(p.MaybeRect(r1, w, h), fill ? nullptr : other,
                            fill ? nullptr : p.MaybeRect(r2, ow, oh),
                            (fill ? DDBLT_COLORFILL : (p.OneIn(2) ? DDBLT_KEYSRC : 0)) | DDBLT_WAIT,
                            &fx, p.MaybeRect(r3, w, h), nullptr);
            return {"Blt", hr};
        }
        case 10:
            hr = wrapper.FillSurface(static_cast<DWORD>(p.Any()), p.MaybeRect(r1, w, h));
            return {"FillSurface", hr};
        case 11: {
            IDirectDrawSurface2* mask = nullptr;
            // Coord(3) mostly gives -5 to 8, but also the extremes. Of those, 32767 is passed on
            // as INT_MAX, while negative borders go through unchanged.
            const int border = p.OneIn(3) ? p.Coord(3) : p.Below(4);
            // Keep the borders that would make megapixel masks rare and small.
            hr = wrapper.MakeMask(&mask, border > 64 ? INT_MAX : border, 1, 2);
            // A mask that was made belongs to this call and is released here, or each such call
            // would leak a surface.
            if (mask) mask->Release();
            return {"MakeMask", hr};
        }
        case 12:
            hr = BltTex(dst, pts, p.MaybeRect(r1, w, h), other, p.MaybeRect(r2, ow, oh));
            return {"BltTex", hr};
        case 13:
            hr = BltTexTrans(dst, pts, p.MaybeRect(r1, w, h), other, p.MaybeRect(r2, ow, oh),
                             static_cast<DWORD>(p.Any()));
            return {"BltTexTrans", hr};
        case 14:
            hr = BltTexTri(dst, pts, p.MaybeRect(r1, w, h), other, p.MaybeRect(r2, ow, oh),
                           p.OneIn(2));
            return {"BltTexTri", hr};
        case 15:
            hr = BltTexTriTrans(dst, pts, p.MaybeRect(r1, w, h), other, p.MaybeRect(r2, ow, oh),
                                p.OneIn(2), static_cast<DWORD>(p.Any()));
            return {"BltTexTriTrans", hr};
        case 16:
            hr = BltRotate(dst, p.MaybeRect(r1, w, h), p.Real(), p.OneIn(8) ? nullptr : &centre,
                           other, p.MaybeRect(r2, ow, oh), p.MaybeRect(r3, w, h));
            return {"BltRotate", hr};
        case 17: {
            // Lives to the end of this case, so the device context is gone before the caller
            // inspects the surface.
            CSurfaceDC dc(dst, p.MaybeRect(r1, w, h));
            if (static_cast<HDC>(dc))
                AALine(dc, p.Real(), p.Real(), p.Real(), p.Real(), static_cast<DWORD>(p.Any()));
            return {"AALine", hr};
        }
        default:
            wrapper.MatchColor(static_cast<DWORD>(p.Any()));
            return {"MatchColor", hr};
    }
}

// The calls that draw on their destination, by the names RandomCall gives them.
inline const char* const kDrawingCalls[] = {"BltAlphaConst",
                                            "BltAlphaPlane",
                                            "BltAlphaColor",
                                            "BltAlphaPlaneRotate2",
                                            "BltAlphaPlaneRotate",
                                            "ShadowBlt",
                                            "ShadowBltWithMask",
                                            "BumpBlt",
                                            "BltFast",
                                            "Blt",
                                            "FillSurface",
                                            "BltTex",
                                            "BltTexTrans",
                                            "BltTexTri",
                                            "BltTexTriTrans",
                                            "BltRotate",
                                            "AALine"};

}  // namespace vxrandom

#endif  // VELLIX2_TESTS_RANDOM_CALLS_H
