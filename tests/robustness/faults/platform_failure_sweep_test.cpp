// Every platform failure, swept: each drawing call, on a table of formats and arguments,
// is run again and again with the k-th platform call failing (k = 1, 2, ... until the call
// completes without reaching k), for each failure code the call can meet. Each time the
// result must be the one documented for that failure, nothing may stay locked, no
// reference or object may be left behind, no device context may stay open, and no byte
// outside the pixels the call was asked to draw may change (surfaces over caller memory,
// with guard bytes and row padding).
#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <gtest/gtest.h>
#include <softplatform/hooks.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_surfaces.h"

namespace {

using vxtest::Fmt;
namespace sp = softplatform;

// A surface over caller memory: guard bytes before and after, one pixel of padding after
// each row, all of it random, so any stray write shows.
class Guarded {
public:
    static constexpr int kGuard = 32;

    Guarded(int w, int h, Fmt f, std::uint32_t seed)
        : m_w(w), m_h(h), m_bytes(vxtest::BytesPerPixel(f)), m_pitch((w + 1) * m_bytes) {
        m_buf.resize(2 * kGuard + std::size_t(m_pitch) * h);
        vxtest::Rng rng(seed);
        for (auto& b : m_buf) b = rng.Byte();
        EXPECT_EQ(vxsurf::MakeSurfaceOver(m_buf.data() + kGuard, w, h, m_pitch,
                                          vxsurf::PixelFormatOf(f), &m_surface),
                  S_OK);
        m_initial = m_buf;
    }

    IDirectDrawSurface2* get() const { return m_surface.get(); }
    void SetKey(DWORD key) {
        vxtest::SetSourceColorKey(get(), key);
        m_initial = m_buf;
    }
    // Fixes the present bytes as the ones to compare against.
    void Settle() { m_initial = m_buf; }

    // The first changed byte (offset from the first pixel) that is not a pixel of
    // `allowed` or `also`, or -1 when there is none.
    std::ptrdiff_t FirstChangedOutside(const RECT& allowed, const RECT& also) const {
        for (std::size_t i = 0; i < m_buf.size(); ++i) {
            if (m_buf[i] == m_initial[i]) continue;
            const std::ptrdiff_t at = std::ptrdiff_t(i) - kGuard;
            if (at >= 0 && at < std::ptrdiff_t(m_pitch) * m_h) {
                const long y = long(at / m_pitch), x = long(at % m_pitch) / m_bytes;
                if (x < m_w && (Inside(allowed, x, y) || Inside(also, x, y))) continue;
            }
            return at;
        }
        return -1;
    }

private:
    static bool Inside(const RECT& r, long x, long y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    }
    int m_w, m_h, m_bytes, m_pitch;
    std::vector<std::uint8_t> m_buf, m_initial;
    vxtest::SurfacePtr m_surface;
};

constexpr int kW = 12, kH = 8;   // destination
constexpr int kSW = 6, kSH = 4;  // source, alpha plane, mask, bump map
constexpr RECT kNothing = {0, 0, 0, 0};

// A clip rectangle argument: a fresh copy for each call, or null.
struct ClipArg {
    bool on;
    RECT rect;
    RECT* get() { return on ? &rect : nullptr; }
};

RECT Meet(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.left >= r.right || r.top >= r.bottom) return kNothing;
    return r;
}

// The box of `rect` turned by `angle` about `centre`, a pixel wider on every side.
RECT TurnedBox(const RECT& rect, double angle, POINT centre) {
    const double c = std::cos(angle), s = std::sin(angle);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (LONG x : {rect.left, rect.right})
        for (LONG y : {rect.top, rect.bottom}) {
            const double dx = x - centre.x, dy = y - centre.y;
            const double tx = centre.x + dx * c - dy * s, ty = centre.y + dx * s + dy * c;
            x0 = std::min(x0, tx), y0 = std::min(y0, ty), x1 = std::max(x1, tx),
            y1 = std::max(y1, ty);
        }
    return RECT{LONG(std::floor(x0)) - 1, LONG(std::floor(y0)) - 1, LONG(std::ceil(x1)) + 1,
                LONG(std::ceil(y1)) + 1};
}

// The surfaces of one run, made afresh each time.
struct World {
    World(Fmt f, bool keyed)
        : dest(kW, kH, f, 11),
          src(kSW, kSH, f, 12),
          second(kSW, kSH, f, 13),
          plane(kSW, kSH, Fmt::P8, 14),
          mask(kSW, kSH, Fmt::P8, 15),
          bump(kSW, kSH, Fmt::P8, 16) {
        if (keyed) src.SetKey(vxtest::GetPixelValue(src.get(), 1, 1));
        dest.SetKey(vxtest::GetPixelValue(dest.get(), 2, 2));
        mask.SetKey(vxtest::GetPixelValue(mask.get(), 0, 0));
    }
    // In the order of Role.
    std::vector<Guarded*> All() { return {&dest, &src, &second, &plane, &mask, &bump}; }

    Guarded dest, src, second, plane, mask, bump;
};

// Which object a platform call was made on: a surface of the world, or anything else
// (a temporary surface, the DirectDraw object, a device context).
enum class Role { Dest, Src, Second, Plane, Mask, Bump, Other };

// What a failure must give: the call's clean result, the injected code, E_FAIL, or any
// failure; `Ignored` for calls that report nothing. After a refused Unlock the surface
// stays locked, so a later lock of it may find it busy: `AfterUnlock` takes the clean
// result or the failure the call gives for a busy lock.
enum class Want { Clean, Code, Fail, AnyFailure, Ignored, AfterUnlock };

// A platform call of a run: its name and the object it was made on.
struct Call {
    std::string name;
    Role role;
    bool operator==(const Call& o) const { return name == o.name && role == o.role; }
};

// The failing call, with its place among the calls of the clean run (the runs agree up
// to the failing call).
struct Failure {
    std::string name;
    Role role;
    HRESULT code;
    int k;                    // 1-based
    std::vector<Call> clean;  // the calls of the clean run
    // Which occurrence of this name on this object the failing call is (1-based), and
    // whether it is the last one of the clean run.
    int Occurrence() const {
        int n = 0;
        for (int i = 0; i < k && i < int(clean.size()); ++i) n += clean[i] == Call{name, role};
        return n;
    }
    bool Last() const {
        for (int i = k; i < int(clean.size()); ++i)
            if (clean[i] == Call{name, role}) return false;
        return true;
    }
};

struct Case {
    std::string name;
    bool needs_rgb;  // refused at 8 bits before any platform call
    // Draws; returns the result (0 for calls without one).
    std::function<HRESULT(World&, CSurfaceWrapper&)> run;
    RECT region;  // the destination pixels the call may write
    // The documented result of a failure of this kind.
    std::function<Want(const Failure&)> want;
    // Matches a colour through GDI at 8 bits, borrowing the top-left pixel. Its stored
    // value is put back under a lock, so it stays changed only where the platform
    // refuses to give the device context back (the surface cannot be locked then).
    bool matches_colour = false;
};

// The rules most calls share: a Lock of the destination or a source gives `lock`, an
// unreadable source description E_FAIL (the clipping), a failed key query selects the
// unkeyed path, and results of unlocks are not examined.
std::function<Want(const Failure&)> Rules(Want lock) {
    return [lock](const Failure& f) {
        if (f.name == "Unlock" || f.name == "ReleaseDC") return Want::AfterUnlock;
        if (f.name == "Lock") return lock;
        if (f.name == "GetSurfaceDesc") return Want::Fail;
        if (f.name == "GetColorKey") return Want::Clean;
        return Want::AnyFailure;
    };
}

std::vector<Case> Cases(bool keyed) {
    std::vector<Case> cases;
    const RECT clip = {1, 1, 11, 7};
    const RECT all = {0, 0, kW, kH};
    struct Place {
        int x, y;
        bool clipped;
    };
    const Place places[] = {{2, 1, false}, {8, -1, true}};
    const DWORD fast_flags = DDBLTFAST_WAIT | (keyed ? DDBLTFAST_SRCCOLORKEY : 0);
    const DWORD blt_flags = DDBLT_WAIT | (keyed ? DDBLT_KEYSRC : 0);

    for (const Place& p : places) {
        const std::string at =
            "(" + std::to_string(p.x) + "," + std::to_string(p.y) + (p.clipped ? ") clipped" : ")");
        const RECT placed = {p.x, p.y, p.x + kSW, p.y + kSH};
        const RECT region = Meet(Meet(placed, all), p.clipped ? clip : all);
        cases.push_back({"BltFast " + at, false,
                         [=](World& w, CSurfaceWrapper& d) {
                             RECT out;
                             return d.BltFast(p.x, p.y, w.src.get(), nullptr, fast_flags,
                                              ClipArg{p.clipped, clip}.get(), &out);
                         },
                         region,
                         [](const Failure& f) {
                             if (f.name == "BltFast") return Want::Code;
                             return Rules(Want::AnyFailure)(f);
                         }});
        const RECT target = {p.x, p.y, p.x + kSW + 3, p.y + kSH + 2};
        cases.push_back({"Blt stretched " + at, false,
                         [=](World& w, CSurfaceWrapper& d) {
                             RECT t = target, out;
                             return d.Blt(&t, w.src.get(), nullptr, blt_flags, nullptr,
                                          ClipArg{p.clipped, clip}.get(), &out);
                         },
                         Meet(Meet(target, all), p.clipped ? clip : all),
                         [](const Failure& f) {
                             if (f.name == "Blt") return Want::Code;
                             return Rules(Want::AnyFailure)(f);
                         }});
        for (bool separate : {false, true})
            cases.push_back(
                {std::string("BltAlphaConst ") + (separate ? "second surface " : "") + at, false,
                 [=](World& w, CSurfaceWrapper& d) {
                     RECT out;
                     return d.BltAlphaConst(p.x, p.y, w.src.get(), nullptr,
                                            separate ? w.second.get() : nullptr, 160,
                                            ClipArg{p.clipped, clip}.get(), &out);
                 },
                 region, Rules(Want::Code)});
        cases.push_back({"BltAlphaPlane " + at, false,
                         [=](World& w, CSurfaceWrapper& d) {
                             RECT out;
                             return d.BltAlphaPlane(p.x, p.y, w.src.get(), nullptr, w.plane.get(),
                                                    ClipArg{p.clipped, clip}.get(), &out);
                         },
                         region, Rules(Want::Code)});
        cases.push_back({"BltAlphaColor " + at, false,
                         [=](World& w, CSurfaceWrapper& d) {
                             RECT out;
                             return d.BltAlphaColor(p.x, p.y, RGB(200, 40, 90), w.plane.get(),
                                                    nullptr, ClipArg{p.clipped, clip}.get(), &out);
                         },
                         region,
                         [](const Failure& f) {
                             // The clipping reads the plane's description, the plane's own
                             // wrapper reads it again (a failure leaves it empty, unused);
                             // the colour matching reports nothing; the last locks give E_FAIL.
                             if (f.name == "GetSurfaceDesc")
                                 return f.Occurrence() == 1 ? Want::Fail : Want::Clean;
                             if (f.name == "Lock" && f.Last()) return Want::Fail;
                             if (f.name == "Unlock" || f.name == "ReleaseDC")
                                 return Want::AfterUnlock;
                             return Want::Clean;
                         }});
        cases.back().matches_colour = true;
        cases.push_back({"ShadowBltWithMask " + at, true,
                         [=](World& w, CSurfaceWrapper& d) {
                             return d.ShadowBltWithMask(p.x, p.y, 60, w.mask.get(),
                                                        ClipArg{p.clipped, clip}.get());
                         },
                         region,
                         [](const Failure& f) {
                             if (f.name == "GetColorKey") return Want::Fail;
                             return Rules(Want::Fail)(f);
                         }});
        cases.push_back({"BumpBlt " + at, false,
                         [=](World& w, CSurfaceWrapper& d) {
                             RECT out;
                             return d.BumpBlt(p.x, p.y, w.bump.get(), nullptr, 60,
                                              ClipArg{p.clipped, clip}.get(), &out);
                         },
                         region,
                         [](const Failure& f) {
                             // At 8 bits the palette is read: without one attached the
                             // system palette serves; the rest is not documented.
                             if (f.name == "GetPalette" || f.name == "DeleteDC") return Want::Clean;
                             if (f.name == "GetEntries" || f.name == "CreateDCA" ||
                                 f.name == "GetSystemPaletteEntries")
                                 return Want::AnyFailure;
                             return Rules(Want::Code)(f);
                         }});
        const RECT area = {p.x, p.y, p.x + 7, p.y + 5};
        cases.push_back({"ShadowBlt " + at, false,
                         [=](World&, CSurfaceWrapper& d) {
                             RECT a = area;
                             return d.ShadowBlt(&a, 60, ClipArg{p.clipped, clip}.get());
                         },
                         Meet(Meet(area, all), p.clipped ? clip : all),
                         [](const Failure& f) {
                             if (f.name == "Blt") return Want::Clean;  // the fill is not examined
                             return Rules(Want::Fail)(f);
                         }});
        // Rotations: the turned rectangle's box bounds what may change.
        const RECT rect = {p.x, p.y, p.x + kSW, p.y + kSH};
        const POINT centre = {p.x + 3, p.y + 2};
        const double angle = 0.4;
        const RECT turned = Meet(Meet(TurnedBox(rect, angle, centre), all), p.clipped ? clip : all);
        // The temporary plane's own fill and texturing are not examined.
        // The source's wrapper reads its description first (a failure leaves it empty:
        // nothing drawn, S_OK); without a DirectDraw object or a temporary plane, E_FAIL;
        // the fill and the texturing of the temporary plane are not examined; the blend
        // gives BltAlphaPlane's results.
        auto rotate_rules = [](bool two) {
            return [two](const Failure& f) {
                if (f.name == "GetDDInterface" || f.name == "QueryInterface" ||
                    f.name == "CreateSurface")
                    return Want::Fail;
                // Rotate2 takes the temporary plane's size from that wrapper: none, E_FAIL.
                if (f.name == "GetSurfaceDesc" && f.k == 1) return two ? Want::Fail : Want::Clean;
                int descs = 0;  // the blend starts with the second read of the source's
                for (int i = 0; i < f.k; ++i)
                    descs += f.clean[i] == Call{"GetSurfaceDesc", Role::Src};
                if (descs < 2) {
                    if (f.name == "GetSurfaceDesc") return Want::Fail;  // the plane's, for the copy
                    return f.name == "Unlock" ? Want::AfterUnlock : Want::Clean;
                }
                return Rules(Want::Code)(f);
            };
        };
        cases.push_back({"BltAlphaPlaneRotate " + at, false,
                         [=](World& w, CSurfaceWrapper& d) {
                             RECT r = rect;
                             POINT ct = centre;
                             return d.BltAlphaPlaneRotate(&r, angle, &ct, w.src.get(), nullptr,
                                                          w.plane.get(), nullptr,
                                                          ClipArg{p.clipped, clip}.get());
                         },
                         turned, rotate_rules(false)});
        cases.push_back({"BltAlphaPlaneRotate2 " + at, false,
                         [=](World& w, CSurfaceWrapper& d) {
                             RECT r = rect;
                             POINT ct = centre;
                             return d.BltAlphaPlaneRotate2(&r, angle, &ct, w.src.get(),
                                                           w.plane.get(),
                                                           ClipArg{p.clipped, clip}.get());
                         },
                         turned, rotate_rules(true)});
        // Textured blits.
        const POINT quad[4] = {
            {p.x, p.y}, {p.x + 7, p.y + 1}, {p.x + 6, p.y + 6}, {p.x - 1, p.y + 5}};
        RECT quad_box = {p.x - 1, p.y, p.x + 8, p.y + 7};
        quad_box = Meet(Meet(quad_box, all), p.clipped ? clip : all);
        const DWORD key = 0;
        cases.push_back({"BltTex " + at, false,
                         [=](World& w, CSurfaceWrapper&) {
                             POINT q[4];
                             std::copy(quad, quad + 4, q);
                             return BltTex(w.dest.get(), q, ClipArg{p.clipped, clip}.get(),
                                           w.src.get(), nullptr);
                         },
                         quad_box, Rules(Want::Code)});
        cases.push_back({"BltTexTrans " + at, false,
                         [=](World& w, CSurfaceWrapper&) {
                             POINT q[4];
                             std::copy(quad, quad + 4, q);
                             return BltTexTrans(w.dest.get(), q, ClipArg{p.clipped, clip}.get(),
                                                w.src.get(), nullptr, key);
                         },
                         quad_box, Rules(Want::Code)});
        for (bool upper : {false, true}) {
            const std::string half = upper ? " upper " : " lower ";
            cases.push_back({"BltTexTri" + half + at, false,
                             [=](World& w, CSurfaceWrapper&) {
                                 POINT t[3] = {quad[0], quad[upper ? 1 : 2], quad[upper ? 2 : 3]};
                                 return BltTexTri(w.dest.get(), t, ClipArg{p.clipped, clip}.get(),
                                                  w.src.get(), nullptr, upper);
                             },
                             quad_box, Rules(Want::Code)});
            cases.push_back({"BltTexTriTrans" + half + at, false,
                             [=](World& w, CSurfaceWrapper&) {
                                 POINT t[3] = {quad[0], quad[upper ? 1 : 2], quad[upper ? 2 : 3]};
                                 return BltTexTriTrans(w.dest.get(), t,
                                                       ClipArg{p.clipped, clip}.get(), w.src.get(),
                                                       nullptr, upper, key);
                             },
                             quad_box, Rules(Want::Code)});
        }
        cases.push_back({"BltRotate " + at, false,
                         [=](World& w, CSurfaceWrapper&) {
                             RECT r = rect;
                             POINT ct = centre;
                             return BltRotate(w.dest.get(), &r, angle, &ct, w.src.get(), nullptr,
                                              ClipArg{p.clipped, clip}.get());
                         },
                         turned, Rules(Want::Code)});
        // The device context and the line drawn through it.
        const RECT dc_region = Meet(RECT{3, 3, 4, 4}, p.clipped ? clip : all);
        cases.push_back({"CSurfaceDC " + at, false,
                         [=](World& w, CSurfaceWrapper&) {
                             CSurfaceDC dc(w.dest.get(), ClipArg{p.clipped, clip}.get());
                             SetPixelV(dc, 3, 3, RGB(10, 20, 30));
                             return S_OK;
                         },
                         dc_region, [](const Failure&) { return Want::Ignored; }});
        const double x1 = p.x + 0.3, y1 = p.y + 0.6, x2 = p.x + 9.2, y2 = p.y + 5.1;
        const RECT line_box = Meet(Meet(RECT{LONG(std::floor(x1)) - 1, LONG(std::floor(y1)) - 1,
                                             LONG(std::ceil(x2)) + 2, LONG(std::ceil(y2)) + 2},
                                        all),
                                   p.clipped ? clip : all);
        cases.push_back({"AALine " + at, false,
                         [=](World& w, CSurfaceWrapper&) {
                             CSurfaceDC dc(w.dest.get(), ClipArg{p.clipped, clip}.get());
                             AALine(dc, x1, y1, x2, y2, RGB(250, 120, 30));
                             return S_OK;
                         },
                         line_box, [](const Failure&) { return Want::Ignored; }});
        // Fills of a rectangle.
        const RECT fill = {p.x, p.y, p.x + 5, p.y + 3};
        cases.push_back({"FillSurface " + at, false,
                         [=](World&, CSurfaceWrapper& d) {
                             RECT r = Meet(fill, all);
                             return d.FillSurface(0x00123456, &r);
                         },
                         Meet(fill, all),
                         [](const Failure& f) {
                             // The colour matching reports nothing; the fill's result is given.
                             if (f.name == "Unlock" || f.name == "ReleaseDC")
                                 return Want::AfterUnlock;
                             return f.name == "Blt" ? Want::Code : Want::Clean;
                         }});
        cases.back().matches_colour = true;
    }
    cases.push_back({"FillSurface whole", false,
                     [](World&, CSurfaceWrapper& d) { return d.FillSurface(0x00ABCDEF, nullptr); },
                     RECT{0, 0, kW, kH},
                     [](const Failure& f) {
                         if (f.name == "Unlock" || f.name == "ReleaseDC") return Want::AfterUnlock;
                         return f.name == "Blt" ? Want::Code : Want::Clean;
                     }});
    cases.back().matches_colour = true;
    cases.push_back({"MakeMask", false,
                     [](World&, CSurfaceWrapper& d) {
                         IDirectDrawSurface2* out = nullptr;
                         const HRESULT hr = d.MakeMask(&out, 1, 0, 255);
                         if (FAILED(hr) && out) return HRESULT(0x7FFFFFFF);  // must be null
                         if (out) out->Release();
                         return hr;
                     },
                     kNothing,
                     [](const Failure& f) {
                         // A busy wrapped surface is tried again; the fills and the unlocks
                         // are not examined; without a key the mask is all inside.
                         const bool busy =
                             f.code == DDERR_SURFACEBUSY || f.code == DDERR_WASSTILLDRAWING;
                         if (f.name == "Lock" && f.role == Role::Dest && busy) return Want::Clean;
                         if (f.name == "Blt" || f.name == "Unlock" || f.name == "GetColorKey")
                             return Want::Clean;
                         return Want::Fail;
                     }});
    cases.push_back({"MatchColor", false,
                     [](World&, CSurfaceWrapper& d) {
                         d.MatchColor(RGB(90, 200, 17));
                         return S_OK;
                     },
                     kNothing, [](const Failure&) { return Want::Ignored; }});
    cases.back().matches_colour = true;
    cases.push_back({"GetColorKey", false,
                     [](World&, CSurfaceWrapper& d) {
                         d.GetColorKey(DDCKEY_SRCBLT);
                         return S_OK;
                     },
                     kNothing, [](const Failure&) { return Want::Ignored; }});
    cases.push_back({"Lock and Unlock", false,
                     [](World&, CSurfaceWrapper& d) {
                         DDSURFACEDESC desc{};
                         desc.dwSize = sizeof desc;
                         HRESULT hr = d.Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
                         if (SUCCEEDED(hr)) hr = d.Unlock(nullptr);
                         return hr;
                     },
                     kNothing, [](const Failure&) { return Want::Code; }});
    cases.push_back({"GetDirectDraw", false,
                     [](World&, CSurfaceWrapper& d) {
                         IDirectDraw2* dd = nullptr;
                         const HRESULT hr = d.GetDirectDraw(&dd);
                         if (FAILED(hr) && dd) return HRESULT(0x7FFFFFFF);  // must be null
                         if (dd) dd->Release();
                         return hr;
                     },
                     kNothing,
                     [](const Failure& f) {
                         if (f.name == "GetDDInterface") return Want::Fail;
                         if (f.name == "QueryInterface") return Want::Code;
                         return Want::AnyFailure;
                     }});
    return cases;
}

const char* WantName(Want w) {
    switch (w) {
        case Want::Clean:
            return "the clean result";
        case Want::Code:
            return "the injected code";
        case Want::Fail:
            return "E_FAIL";
        case Want::AnyFailure:
            return "a failure";
        case Want::Ignored:
            return "anything";
        case Want::AfterUnlock:
            return "the clean result or a busy lock's";
    }
    return "?";
}

std::string Hex(HRESULT hr) {
    std::ostringstream s;
    s << "0x" << std::hex << static_cast<unsigned long>(static_cast<DWORD>(hr));
    return s.str();
}

// One run with the nth platform call failing with `code` (nth 0: none fails). Returns
// the number of platform calls the drawing call made and fills *calls with them; the
// failing one is calls[nth - 1].
int RunOnce(Fmt fmt, bool keyed, const Case& c, int nth, HRESULT code, HRESULT* result,
            std::vector<Call>* calls, const std::string& trace) {
    World w(fmt, keyed);
    std::vector<ULONG> refs;
    for (Guarded* g : w.All()) refs.push_back(sp::RefCount(g->get()));
    const int live = sp::LiveObjectCount();
    int counted = 0;
    calls->clear();
    {
        CSurfaceWrapper wrapper(w.dest.get());
        for (Guarded* g : w.All()) g->Settle();
        sp::ResetHooks();
        sp::RecordCalls(true);
        sp::FailNthCall(nth, code);
        *result = c.run(w, wrapper);
        counted = sp::CountedCalls();
        for (const sp::CallRecord& r : sp::CallLog()) {
            if (r.name == "AddRef" || r.name == "Release") continue;
            const std::vector<Guarded*> all = w.All();
            Role role = Role::Other;
            for (std::size_t i = 0; i < all.size(); ++i)
                if (r.object == all[i]->get()) role = static_cast<Role>(i);
            calls->push_back(Call{r.name, role});
        }
        sp::ResetHooks();
        sp::RecordCalls(false);
    }
    // A refused Unlock or ReleaseDC leaves that one surface held: the platform's doing.
    const std::string failed = nth > 0 && nth <= int(calls->size()) ? (*calls)[nth - 1].name : "";
    const bool refused = failed == "Unlock" || failed == "ReleaseDC";
    EXPECT_LE(sp::LockedSurfaceCount(), refused ? 1 : 0) << trace << " left a surface locked";
    EXPECT_LE(sp::OpenDCCount(), failed == "ReleaseDC" ? 1 : 0)
        << trace << " left a device context open";
    EXPECT_EQ(sp::LiveObjectCount(), live) << trace << " left objects behind";
    const RECT corner =
        c.matches_colour && fmt == Fmt::P8 && failed == "ReleaseDC" ? RECT{0, 0, 1, 1} : kNothing;
    const std::vector<Guarded*> all = w.All();
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(sp::RefCount(all[i]->get()), refs[i]) << trace << " surface " << i;
        const std::ptrdiff_t at = i == 0 ? all[i]->FirstChangedOutside(c.region, corner)
                                         : all[i]->FirstChangedOutside(kNothing, kNothing);
        EXPECT_EQ(at, -1) << trace << " changed byte " << at << " of surface " << i;
    }
    return counted;
}

TEST(PlatformFailureSweep, EveryCallEveryFailure) {
    vxtest::TestDirectDraw();
    const HRESULT codes[] = {DDERR_SURFACEBUSY, DDERR_WASSTILLDRAWING, DDERR_GENERIC,
                             DDERR_SURFACELOST};
    long cases = 0, runs = 0;
    int max_k = 0;
    for (Fmt fmt : {Fmt::P8, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32})
        for (bool keyed : {false, true})
            for (const Case& c : Cases(keyed)) {
                if (c.needs_rgb && fmt == Fmt::P8) continue;
                ++cases;
                const std::string base =
                    c.name + " at " + vxtest::FormatName(fmt) + (keyed ? " keyed" : "");
                HRESULT clean = S_OK;
                Failure f;
                RunOnce(fmt, keyed, c, 0, S_OK, &clean, &f.clean, base + " clean");
                ++runs;
                for (HRESULT code : codes) {
                    for (int k = 1;; ++k) {
                        const std::string trace =
                            base + ", call " + std::to_string(k) + " failing with " + Hex(code);
                        HRESULT hr = S_OK;
                        std::vector<Call> calls;
                        const int counted = RunOnce(fmt, keyed, c, k, code, &hr, &calls, trace);
                        ++runs;
                        if (counted < k) break;
                        max_k = std::max(max_k, k);
                        ASSERT_LE(k, int(f.clean.size()) + 64)
                            << trace << ": the call does not end";
                        ASSERT_LE(k, int(calls.size()));
                        f.name = calls[k - 1].name;
                        f.role = calls[k - 1].role;
                        f.code = code;
                        f.k = k;
                        const Want want = c.want(f);
                        const std::string msg = trace + " (" + f.name + "): " + Hex(hr) +
                                                ", want " + WantName(want) + " (clean " +
                                                Hex(clean) + ")";
                        switch (want) {
                            case Want::Clean:
                                EXPECT_EQ(hr, clean) << msg;
                                break;
                            case Want::Code:
                                EXPECT_EQ(hr, code) << msg;
                                break;
                            case Want::Fail:
                                EXPECT_EQ(hr, E_FAIL) << msg;
                                break;
                            case Want::AnyFailure:
                                EXPECT_TRUE(FAILED(hr)) << msg;
                                break;
                            case Want::Ignored:
                                break;
                            case Want::AfterUnlock:
                                EXPECT_TRUE(hr == clean || hr == DDERR_SURFACEBUSY || hr == E_FAIL)
                                    << msg;
                                break;
                        }
                    }
                }
            }
    std::printf("platform failure sweep: %ld cases, %ld runs, k up to %d\n", cases, runs, max_k);
}

}  // namespace
