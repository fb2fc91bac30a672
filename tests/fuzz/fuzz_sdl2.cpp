// Fuzz target: the SDL2 bridge (vellix2/sdl2.h). Each input makes one or two SDL
// surfaces over memory of its own: any format (the five the bridge shares and some it
// refuses), tiny, ordinary, very wide or very tall, at odd pitches, with guard bytes
// before the first row, in every row's padding and after the last row, the whole between
// inaccessible pages; some are RLE-accelerated or locked on the SDL side. It wraps them
// (vx_sdl_wrap_surface) and makes up to eight library calls on what it gets, and now and
// then binds a primary surface of the platform's display to a window: binding it twice,
// presenting, reading the frame back in any format at any pitch into guarded memory,
// unbinding and binding again.
//
// Checked: nothing outside the rows' pixels changed (nothing at all in a surface the
// bridge refused, or in a read-back it refused); a refusal is the documented one; the
// second binding of a primary is refused and the first still presents; nothing is left
// locked, on either side; no reference or platform object is left behind.
//
// Runs under SDL's dummy video driver. VX_FUZZ_TRACE=1 prints each step.
#include <SDL.h>
#include <softplatform/hooks.h>
#include <vellix2/sdl2.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_surface.h"
#include "support/fenced_bytes.h"

namespace {

using vxfuzz::Fail;
using vxfuzz::Input;

bool g_trace = false;
int g_baseline_objects = 0;
char g_steps[1024];
SDL_Window* g_window = nullptr;
IDirectDraw* g_display = nullptr;  // full-screen, for primary surfaces

void Appendf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Appendf(const char* format, ...) {
    const std::size_t used = std::strlen(g_steps);
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_steps + used, sizeof g_steps - used, format, args);
    va_end(args);
    if (g_trace) std::fprintf(stderr, "%s\n", g_steps);
}

struct Format {
    Uint32 sdl;
    bool shared;  // the bridge wraps it
};
const Format kFormats[] = {
    {SDL_PIXELFORMAT_RGB888, true},    {SDL_PIXELFORMAT_BGR24, true},
    {SDL_PIXELFORMAT_RGB565, true},    {SDL_PIXELFORMAT_RGB555, true},
    {SDL_PIXELFORMAT_INDEX8, true},    {SDL_PIXELFORMAT_ARGB8888, false},
    {SDL_PIXELFORMAT_ABGR8888, false}, {SDL_PIXELFORMAT_RGB24, false},
    {SDL_PIXELFORMAT_RGB332, false},   {SDL_PIXELFORMAT_INDEX4LSB, false},
    {SDL_PIXELFORMAT_RGBA4444, false}, {SDL_PIXELFORMAT_BGR565, false},
};

constexpr int kGuard = 48;

// Bytes that must not change: everything but [first, first + row) of each of `rows`
// rows `pitch` apart (nothing may change at all when `drawn` is false).
struct Region {
    std::uint8_t* base = nullptr;
    std::size_t size = 0, first = 0, row = 0, pitch = 0, rows = 0;
    std::unique_ptr<std::uint8_t[]> before;

    void Snapshot() {
        before.reset(new std::uint8_t[size]);
        std::memcpy(before.get(), base, size);
    }
    __attribute__((no_sanitize("coverage"))) void Verify(bool drawn, const char* what) const {
        for (std::size_t i = 0; i < size; ++i) {
            if (base[i] == before[i]) continue;
            if (drawn && i >= first && pitch > 0) {
                const std::size_t off = i - first;
                if (off / pitch < rows && off % pitch < row) continue;
            }
            char message[200];
            std::snprintf(message, sizeof message,
                          "%s: byte %ld from the first row changed (row %zu bytes, pitch %zu, "
                          "%zu rows)",
                          what, long(i) - long(first), row, pitch, rows);
            Fail(message, g_steps);
        }
    }
};

__attribute__((no_sanitize("coverage"))) void FillBytes(std::uint8_t* p, std::size_t n,
                                                        std::uint32_t seed) {
    vxfuzz::Rng rng(seed);
    for (std::size_t i = 0; i < n; ++i) p[i] = std::uint8_t(rng.Next() >> 24);
}

// An SDL surface over guarded memory of the input's choosing.
class SdlSurface {
public:
    SdlSurface(Input& in, int slot) {
        const Format& f = kFormats[in.In(0, int(std::size(kFormats)) - 1)];
        m_shared = f.shared;
        int w, h;
        switch (in.In(0, 5)) {
            case 0:
                w = in.In(1, 4), h = in.In(1, 4);
                break;
            case 1:
                w = in.In(1000, 4096), h = in.In(1, 3);
                break;
            case 2:
                w = in.In(1, 3), h = in.In(1000, 3000);
                break;
            default:
                w = in.In(1, 80), h = in.In(1, 40);
                break;
        }
        const int bits = SDL_BITSPERPIXEL(f.sdl);
        const int row = bits < 8 ? (w * bits + 7) / 8 : w * SDL_BYTESPERPIXEL(f.sdl);
        // Odd paddings; now and then a pitch short of a row, which must be refused
        // somewhere before anything is drawn.
        const int pad = in.In(0, 9) == 0 ? -in.In(1, 3) : in.In(0, 15);
        const int pitch = row + pad < 1 ? 1 : row + pad;
        const std::uint32_t seed = in.U32();
        m_region.row = std::size_t(row);
        m_region.pitch = std::size_t(pitch);
        m_region.rows = std::size_t(h);
        const std::size_t span = std::size_t(pitch) * (h - 1) + std::size_t(row);
        m_region.size = span + 2 * kGuard;
        m_region.first = kGuard;
        m_memory = std::make_unique<vxtest::FencedBytes>(m_region.size, slot & 1);
        m_region.base = m_memory->get();
        FillBytes(m_region.base, m_region.size, seed);
        m_sdl =
            SDL_CreateRGBSurfaceWithFormatFrom(m_region.base + kGuard, w, h, bits, pitch, f.sdl);
        if (m_sdl && m_sdl->format->palette) {
            // A palette set in part: SDL fills the rest with white, so colours repeat.
            SDL_Color colours[256];
            const int n = in.In(0, 256);
            vxfuzz::Rng rng(seed ^ 0x51u);
            for (int i = 0; i < n; ++i) {
                const std::uint32_t v = in.Bool() ? rng.Next() : 0xFFFFFFu;
                colours[i] = SDL_Color{Uint8(v), Uint8(v >> 8), Uint8(v >> 16), 255};
            }
            const int count =
                n < m_sdl->format->palette->ncolors ? n : m_sdl->format->palette->ncolors;
            if (count > 0) SDL_SetPaletteColors(m_sdl->format->palette, colours, 0, count);
        }
        if (m_sdl && in.In(0, 7) == 0) SDL_SetSurfaceRLE(m_sdl, 1);
        if (m_sdl && in.In(0, 7) == 0) {
            if (SDL_LockSurface(m_sdl) == 0) m_sdl_locks = 1;
        }
        Appendf("%s%s %dx%d pitch %d%s%s", slot ? " | " : "", SDL_GetPixelFormatName(f.sdl), w, h,
                pitch, m_sdl && (m_sdl->flags & SDL_RLEACCEL) ? " rle" : "",
                m_sdl_locks ? " locked" : "");
        m_region.Snapshot();
    }
    ~SdlSurface() {
        if (m_wrapped) m_wrapped->Release();
        if (m_wrapped2) m_wrapped2->Release();
        if (m_sdl) {
            while (m_sdl_locks-- > 0) SDL_UnlockSurface(m_sdl);
            SDL_FreeSurface(m_sdl);
        }
    }
    SdlSurface(const SdlSurface&) = delete;
    SdlSurface& operator=(const SdlSurface&) = delete;

    // Wraps the surface (or null, or into a null out pointer) and checks the result.
    void Wrap(Input& in, IDirectDraw* dd) {
        const int how = in.In(0, 31);
        SDL_Surface* surface = how == 0 ? nullptr : m_sdl;
        IDirectDrawSurface* out = reinterpret_cast<IDirectDrawSurface*>(this);
        const HRESULT hr =
            vx_sdl_wrap_surface(how == 1 ? nullptr : dd, surface, how == 2 ? nullptr : &out);
        Appendf(" wrap=%08X", unsigned(hr));
        if (how <= 2 || !m_sdl) {
            if (hr != DDERR_INVALIDPARAMS) Fail("a null argument was not refused", g_steps);
            return;
        }
        if (FAILED(hr)) {
            if (out) Fail("a refused wrap gave a surface", g_steps);
            if (m_shared && !SDL_MUSTLOCK(m_sdl) && m_region.pitch >= m_region.row)
                Fail("a shared format was refused", g_steps);
            return;
        }
        if (!out) Fail("a wrap gave no surface", g_steps);
        if (!m_shared || SDL_MUSTLOCK(m_sdl))
            Fail("a surface the bridge refuses was wrapped", g_steps);
        m_wrapped = out;
        m_wrapped->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&m_wrapped2));
        if (!m_wrapped2) Fail("no IDirectDrawSurface2", g_steps);
    }

    IDirectDrawSurface2* get() const { return m_wrapped2; }
    SDL_Surface* sdl() const { return m_sdl; }
    int width() const { return m_sdl ? m_sdl->w : 4; }
    int height() const { return m_sdl ? m_sdl->h : 4; }
    void Verify(bool drawn) const { m_region.Verify(drawn && m_wrapped2, "surface memory"); }
    bool LocksAsSet() const { return !m_sdl || m_sdl->locked == m_sdl_locks; }

private:
    bool m_shared = false;
    Region m_region;
    std::unique_ptr<vxtest::FencedBytes> m_memory;
    SDL_Surface* m_sdl = nullptr;
    int m_sdl_locks = 0;
    IDirectDrawSurface* m_wrapped = nullptr;
    IDirectDrawSurface2* m_wrapped2 = nullptr;
};

// Library calls on the wrapped surfaces.
void Draw(Input& in, SdlSurface& dst, SdlSurface* partner) {
    IDirectDrawSurface2* other = partner && in.Bool() ? partner->get() : dst.get();
    const int w = dst.width(), h = dst.height();
    const int ow = other == dst.get() ? w : partner->width();
    const int oh = other == dst.get() ? h : partner->height();
    CSurfaceWrapper wrapper(dst.get());
    RECT r1, r2;
    const int calls = in.In(1, 8);
    for (int c = 0; c < calls; ++c) {
        const int op = in.In(0, 9);
        Appendf(" op%d", op);
        switch (op) {
            case 0: {
                // The borrowed pixel comes back exactly, repeated palette colours or not.
                const SDL_Surface* s = dst.sdl();
                std::uint8_t before[4] = {}, after[4] = {};
                const std::size_t n = std::size_t(s->format->BytesPerPixel);
                std::memcpy(before, s->pixels, n);
                wrapper.MatchColor(in.U32());
                std::memcpy(after, s->pixels, n);
                if (std::memcmp(before, after, n) != 0)
                    Fail("MatchColor changed the borrowed pixel", g_steps);
                break;
            }
            case 1:
                wrapper.FillSurface(in.U32(), in.MaybeRect(r1, w, h));
                break;
            case 2:
                wrapper.ShadowBlt(in.MaybeRect(r1, w, h), static_cast<short>(in.Level()),
                                  in.MaybeRect(r2, w, h));
                break;
            case 3: {
                const int x = in.Coord(w), y = in.Coord(h);
                wrapper.BltAlphaConst(x, y, other, in.MaybeRect(r1, ow, oh), nullptr, in.Level(),
                                      in.MaybeRect(r2, w, h), nullptr);
                break;
            }
            case 4: {
                const int x = in.Coord(w), y = in.Coord(h);
                wrapper.BltFast(x, y, other, in.MaybeRect(r1, ow, oh),
                                in.Bool() ? DDBLTFAST_WAIT : DDBLTFAST_SRCCOLORKEY,
                                in.MaybeRect(r2, w, h), nullptr);
                break;
            }
            case 5: {
                RECT target = in.Rect(w, h);
                wrapper.Blt(&target, other, in.MaybeRect(r1, ow, oh), DDBLT_WAIT, nullptr,
                            in.MaybeRect(r2, w, h), nullptr);
                break;
            }
            case 6: {
                IDirectDrawSurface2* mask = nullptr;
                wrapper.MakeMask(&mask, in.In(0, 3), 0, 255);
                if (mask) mask->Release();
                break;
            }
            case 7: {
                const int x = in.Coord(w), y = in.Coord(h);
                wrapper.BumpBlt(x, y, other, in.MaybeRect(r1, ow, oh), in.Level(),
                                in.MaybeRect(r2, w, h), nullptr);
                break;
            }
            case 8: {
                POINT quad[4];
                for (POINT& p : quad) p = in.Point(w, h);
                BltTex(dst.get(), quad, in.MaybeRect(r1, w, h), other, in.MaybeRect(r2, ow, oh));
                break;
            }
            default: {
                // SDL draws on its side too, where its own fills can: they step over
                // pixels at their alignment (odd pitches are for the library alone).
                // (SDL's clipping sums position and size in int: moderate rectangles.)
                SDL_Rect r{in.In(-4, w + 2), in.In(-4, h + 2), in.In(0, w + 4), in.In(0, h + 4)};
                const SDL_Surface* s = dst.sdl();
                const int bytes = s->format->BytesPerPixel;
                if (s->pitch % bytes == 0 &&
                    reinterpret_cast<std::uintptr_t>(s->pixels) % bytes == 0)
                    SDL_FillRect(dst.sdl(), in.Bool() ? &r : nullptr, in.U32());
                break;
            }
        }
        if (softplatform::LockedSurfaceCount() != 0) Fail("a surface left locked", g_steps);
    }
}

// A primary of the display bound to the window: a second binding, presents, read-backs.
void Display(Input& in) {
    static const DWORD kDepths[] = {8, 15, 16, 24, 32};
    const DWORD bpp = kDepths[in.In(0, 4)];
    const DWORD w = DWORD(in.In(1, 64)), h = DWORD(in.In(1, 48));
    Appendf(" display %ux%u %u", unsigned(w), unsigned(h), unsigned(bpp));
    if (g_display->SetDisplayMode(w, h, bpp) != DD_OK) Fail("no display mode", g_steps);
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* primary = nullptr;
    if (g_display->CreateSurface(&desc, &primary, nullptr) != DD_OK || !primary)
        Fail("no primary surface", g_steps);
    VxSdlDisplay* first = nullptr;
    const HRESULT bound = vx_sdl_bind(primary, g_window, in.Bool() ? VX_SDL_VSYNC : 0, &first);
    Appendf(" bind=%08X", unsigned(bound));
    if (bound != DD_OK || !first) Fail("a primary of a shared format was not bound", g_steps);
    const int steps = in.In(1, 6);
    for (int i = 0; i < steps; ++i) {
        switch (in.In(0, 3)) {
            case 0: {  // a second binding is refused and leaves the first presenting
                VxSdlDisplay* second = reinterpret_cast<VxSdlDisplay*>(&desc);
                const HRESULT hr = vx_sdl_bind(primary, g_window, 0, &second);
                Appendf(" rebind=%08X", unsigned(hr));
                if (hr != DDERR_ALREADYINITIALIZED || second)
                    Fail("a second binding of a primary was not refused", g_steps);
                break;
            }
            case 1: {  // draw and present
                DDSURFACEDESC locked{};
                locked.dwSize = sizeof locked;
                if (primary->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr) != DD_OK)
                    Fail("cannot lock the primary", g_steps);
                FillBytes(static_cast<std::uint8_t*>(locked.lpSurface),
                          std::size_t(locked.lPitch) * (locked.dwHeight - 1) +
                              locked.dwWidth * ((locked.ddpfPixelFormat.dwRGBBitCount + 7) / 8),
                          in.U32());
                const HRESULT hr = primary->Unlock(nullptr);
                Appendf(" present=%08X", unsigned(hr));
                if (hr != DD_OK) Fail("presenting failed", g_steps);
                break;
            }
            case 2: {  // read back in any format, at any pitch, into guarded memory
                const Format& f = kFormats[in.In(0, int(std::size(kFormats)) - 1)];
                static const Uint32 kOdd[] = {SDL_PIXELFORMAT_YV12, SDL_PIXELFORMAT_YUY2,
                                              SDL_PIXELFORMAT_INDEX1MSB, SDL_PIXELFORMAT_UNKNOWN};
                const Uint32 format = in.In(0, 7) == 0 ? kOdd[in.In(0, 3)] : f.sdl;
                const int bytes = SDL_BYTESPERPIXEL(format);
                const int row = int(w) * (bytes ? bytes : 1);
                int pitch = row + in.In(-3, 13);
                if (pitch < 1) pitch = 1;
                Region r;
                r.row = std::size_t(row);
                r.pitch = std::size_t(pitch);
                r.rows = h;
                r.first = kGuard;
                r.size = std::size_t(pitch) * (h - 1) + std::size_t(row > pitch ? row : pitch) +
                         2 * kGuard;
                vxtest::FencedBytes memory(r.size, in.Bool());
                r.base = memory.get();
                FillBytes(r.base, r.size, in.U32());
                r.Snapshot();
                const HRESULT hr = vx_sdl_read_pixels(first, format, r.base + kGuard, pitch);
                Appendf(" read %s pitch %d=%08X", SDL_GetPixelFormatName(format), pitch,
                        unsigned(hr));
                const bool packed = format != SDL_PIXELFORMAT_UNKNOWN &&
                                    !SDL_ISPIXELFORMAT_FOURCC(format) && bytes >= 1 &&
                                    SDL_BITSPERPIXEL(format) >= 8;
                const bool whole = packed && pitch % bytes == 0 && pitch >= row;
                if (!packed && hr != DDERR_INVALIDPIXELFORMAT)
                    Fail("a read-back format not of whole bytes was not refused", g_steps);
                if (packed && !whole && hr != DDERR_INVALIDPARAMS)
                    Fail("a read-back pitch not of whole pixels was not refused", g_steps);
                r.Verify(hr == DD_OK, "read-back memory");
                break;
            }
            default: {  // unbound, bound again
                vx_sdl_unbind(first);
                first = nullptr;
                const HRESULT hr = vx_sdl_bind(primary, g_window, 0, &first);
                Appendf(" unbind,bind=%08X", unsigned(hr));
                if (hr != DD_OK || !first)
                    Fail("an unbound primary could not be bound again", g_steps);
                break;
            }
        }
        if (softplatform::LockedSurfaceCount() != 0) Fail("a surface left locked", g_steps);
    }
    vx_sdl_unbind(first);
    if (softplatform::RefCount(primary) != 1) Fail("the binding kept a reference", g_steps);
    primary->Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_trace = std::getenv("VX_FUZZ_TRACE") != nullptr;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("no SDL video", SDL_GetError());
    g_window = SDL_CreateWindow("fuzz", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 8, 8,
                                SDL_WINDOW_HIDDEN);
    if (!g_window) Fail("no window", SDL_GetError());
    vxfuzz::Ddraw();
    if (DirectDrawCreate(nullptr, &g_display, nullptr) != DD_OK ||
        g_display->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) != DD_OK)
        Fail("no full-screen DirectDraw object", "init");
    g_baseline_objects = softplatform::LiveObjectCount();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    g_steps[0] = '\0';
    IDirectDraw* dd = nullptr;
    vxfuzz::Ddraw()->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&dd));
    if (!dd) Fail("no IDirectDraw", "init");
    if (in.In(0, 7) == 0) {
        Display(in);
    } else {
        const int count = 1 + in.In(0, 1);
        std::unique_ptr<SdlSurface> s[2];
        for (int i = 0; i < count; ++i) {
            s[i] = std::make_unique<SdlSurface>(in, i);
            s[i]->Wrap(in, dd);
        }
        Appendf(" ||");
        const bool drawn = s[0]->get() != nullptr;
        if (drawn) Draw(in, *s[0], count > 1 && s[1]->get() ? s[1].get() : nullptr);
        for (int i = 0; i < count; ++i) {
            if (!s[i]->LocksAsSet()) Fail("an SDL surface's locks changed", g_steps);
            if (s[i]->get() && softplatform::IsLocked(s[i]->get()))
                Fail("a wrapped surface left locked", g_steps);
            // Surface 1 is drawn on only when it is also the destination's partner of a
            // blit that writes it: never, so all of it stays.
            s[i]->Verify(i == 0 && drawn);
        }
    }
    dd->Release();
    if (softplatform::LockedSurfaceCount() != 0 || softplatform::OpenDCCount() != 0)
        Fail("a surface left locked at the end", g_steps);
    if (softplatform::LiveObjectCount() != g_baseline_objects)
        Fail("a platform object leaked", g_steps);
    softplatform::ClearCallLog();
    return 0;
}
