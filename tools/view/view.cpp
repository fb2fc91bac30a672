/*
 * Shows animated scenes in an SDL window by drawing them on a DirectDraw flipping chain that is
 * bound to the window. RunView checks the options, opens the display and has MakeChain fill a
 * Chain, then loops: handle keys, draw the background and the effect on the back buffer, flip. A
 * change of format throws the whole Chain away and builds another, while the DirectDraw object and
 * the window stay. Missing displays return status 2; failed set-up calls and flips throw, whereas
 * a failed drawing call is only reported in the title and the closing line.
 */
#include "view.h"

#include <vellix2/sdl2.h>
#include <vellix2/surface_wrapper.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "hresult.h"
#include "support/com_ptr.h"
#include "image.h"
#include "effect_table.h"
#include "scenes.h"

namespace vxtool {

namespace {

using Clock = std::chrono::steady_clock;

// The display mode of each format, in the order the format key steps through them.
DWORD ModeBits(Depth d) {
    switch (d) {
        case Depth::P8:
            return 8;
        case Depth::RGB555:
            // 15 is what tells 5-5-5 from 5-6-5, as both store a pixel in two bytes.
            return 15;
        case Depth::RGB565:
            return 16;
        case Depth::RGB24:
            return 24;
        case Depth::RGB32:
            return 32;
    }
    return 32;
}

template <class T>
using Ref = vxsurf::ComPtr<T>;

// The primary surface, its back buffer, the scenes of its format and the window's
// binding; made again whenever the format changes.
struct Chain {
    Ref<IDirectDrawSurface> primary;
    Ref<IDirectDrawSurface> back;
    Ref<IDirectDrawSurface2> back2;  // the library draws on second-version surfaces
    std::unique_ptr<SceneSurfaces> scenes;
    VxSdlDisplay* display = nullptr;
    // The body runs before the members are released, so the window is unbound while the primary
    // still exists. The members then go in reverse order, the primary last. `display` is still
    // null if MakeChain threw before binding.
    ~Chain() { vx_sdl_unbind(display); }
};

// Expects an empty chain. Each object is handed to the chain as soon as it is obtained, so a throw
// from a later step leaks nothing obtained earlier. The mode comes first because the primary takes
// its pixel format from it.
void MakeChain(IDirectDraw* dd, SDL_Window* window, Depth depth, const ViewOptions& o,
               Chain* chain) {
    Check("IDirectDraw::SetDisplayMode",
          dd->SetDisplayMode(static_cast<DWORD>(o.width), static_cast<DWORD>(o.height),
                             ModeBits(depth)));
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    // DirectDraw checks dwSize to recognise the structure, so it must be set before the call.
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    // A complex flipping primary with a back buffer count of 1 is created together with its back
    // buffer, which is then fetched rather than created.
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface* primary = nullptr;
    Check("IDirectDraw::CreateSurface", dd->CreateSurface(&desc, &primary, nullptr));
    chain->primary.reset(primary);
    DDSCAPS caps{DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    // The returned surface carries a reference of its own, which chain->back takes over; the same
    // goes for QueryInterface below.
    Check("IDirectDrawSurface::GetAttachedSurface", primary->GetAttachedSurface(&caps, &back));
    chain->back.reset(back);
    IDirectDrawSurface2* back2 = nullptr;
    Check("IDirectDrawSurface::QueryInterface",
          back->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&back2)));
    chain->back2.reset(back2);
    chain->scenes = std::make_unique<SceneSurfaces>(depth, o.width, o.height);
    if (depth == Depth::P8) {
        // The frame's colours: the scenes' palette on the primary and the back buffer.
        Palette entries = chain->scenes->palette();
        IDirectDrawPalette* palette = nullptr;
        Check("IDirectDraw::CreatePalette", dd->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256,
                                                              entries.data(), &palette, nullptr));
        const HRESULT front_hr = primary->SetPalette(palette);
        const HRESULT back_hr = back->SetPalette(palette);
        // The surfaces hold their own references by now. Releasing before the check means that a
        // failure can't leak the palette.
        palette->Release();
        Check("IDirectDrawSurface::SetPalette", FAILED(front_hr) ? front_hr : back_hr);
    }
    // Binding comes last, when the primary already has its palette and back buffer.
    const HRESULT hr = vx_sdl_bind(primary, window, o.vsync ? VX_SDL_VSYNC : 0, &chain->display);
    if (FAILED(hr)) throw std::runtime_error(std::string("vx_sdl_bind: ") + SDL_GetError());
}

const char* PathName() {
    return CSurfaceWrapper::UseMMX() ? "vector path" : "plain path";
}

void SaveScreenshot(VxSdlDisplay* display, int w, int h, const std::string& path) {
    Image image(w, h);
    // Bytes red, green, blue, alpha in memory.
    if (vx_sdl_read_pixels(display, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), w * 4) != DD_OK)
        throw std::runtime_error(std::string("SDL_RenderReadPixels: ") + SDL_GetError());
    // Alpha is every fourth byte, at 3, 7, 11 and so on. It is set to opaque so that the picture
    // doesn't depend on what the renderer left there.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    SavePng(path, image, "--screenshot");
}

}  // namespace

int RunView(const ViewOptions& o) {
    // Bad option values throw before SDL is started.
    int effect = FindScene(o.effect);
    if (effect < 0) throw UsageError("--effect", "'" + o.effect + "' is not an effect");
    Depth depth;
    if (!ParseDepth(o.format, &depth)) throw UsageError("--format", "'" + o.format + "'");
    // Must come before the first drawing and the first title, which names the path in use.
    if (o.no_simd) CSurfaceWrapper::DisableMMX();

    // Without a display SDL falls back to drawing nowhere: unless a driver was asked for
    // (SDL_VIDEODRIVER), that is no display.
    const bool driver_asked = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driver_asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "vellix2 view: no display (DISPLAY and WAYLAND_DISPLAY are not set)\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vellix2 view: no display (%s)\n", SDL_GetError());
        return 2;
    }
    // Locals are destroyed in reverse order, so declaring this first makes SDL_Quit run after the
    // window, the DirectDraw object and the chain are gone, on every way out including exceptions.
    struct Quit {
        ~Quit() { SDL_Quit(); }
    } quit;
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!driver_asked && (driver == "offscreen" || driver == "dummy")) {
        std::fprintf(stderr, "vellix2 view: no display (SDL found only its %s driver)\n",
                     driver.c_str());
        return 2;
    }
    SDL_Window* window = SDL_CreateWindow("vellix2 view", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, o.width, o.height, 0);
    if (!window) {
        std::fprintf(stderr, "vellix2 view: no display (%s)\n", SDL_GetError());
        return 2;
    }
    struct Window {
        SDL_Window* w;
        ~Window() { SDL_DestroyWindow(w); }
    } window_owner{window};

    IDirectDraw* raw = nullptr;
    Check("DirectDrawCreate", DirectDrawCreate(nullptr, &raw, nullptr));
    Ref<IDirectDraw> dd(raw);
    // DirectDraw allows mode changes and a flipping primary only in exclusive mode.
    Check("IDirectDraw::SetCooperativeLevel",
          dd->SetCooperativeLevel(nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
    // Declared after `dd` and the window owner, so the chain is unbound and released before either
    // of them.
    auto chain = std::make_unique<Chain>();
    MakeChain(dd.get(), window, depth, o, chain.get());

    // Keeps counting across changes of effect and format, so a new scene carries on at the current
    // frame number instead of starting at 0.
    long frame = 0;  // the next frame to draw
    long shown = 0;  // frames drawn and flipped in this run
    bool paused = false;
    HRESULT last = S_OK;
    // Totals over the run: the background copy, the library call, the presentation.
    double background_s = 0, library_s = 0, present_s = 0;
    // The window title's figures, over the last half second.
    long window_frames = 0;
    double window_library = 0;
    Clock::time_point window_start = Clock::now();
    const Clock::time_point run_start = window_start;
    std::string figures = "";

    // Captures by reference, so each call shows the current effect, format, pause state and last
    // result. A failure takes the place of the figures.
    auto title = [&] {
        const Variant& e = *Scenes()[static_cast<std::size_t>(effect)].variant;
        std::string t = "vellix2 view: " + e.id + ": " + e.call + ", " + DepthLabel(depth) + ", " +
                        PathName() + ", ";
        if (FAILED(last))
            t += e.call + " failed: " + DescribeHResult(last);
        else
            t += figures;
        if (paused) t += " [paused]";
        SDL_SetWindowTitle(window, t.c_str());
    };
    title();

    bool running = true;
    while (running) {
        SDL_Event event;
        // Empties the queue before drawing, so several key presses can take effect between two
        // frames.
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            if (event.type != SDL_KEYDOWN) continue;
            const int count = static_cast<int>(Scenes().size());
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_q:
                    running = false;
                    break;
                case SDLK_RIGHT:
                case SDLK_n:
                    effect = (effect + 1) % count;
                    break;
                case SDLK_LEFT:
                case SDLK_p:
                    // Adding `count` keeps the left side of % from going negative: with 10 scenes,
                    // effect 0 steps back to (0 + 10 - 1) % 10 = 9.
                    effect = (effect + count - 1) % count;
                    break;
                case SDLK_f:
                case SDLK_UP:
                case SDLK_DOWN: {
                    const int step = event.key.keysym.sym == SDLK_DOWN ? -1 : 1;
                    const int n = static_cast<int>(kAllDepths.size());
                    // The search has no end test and relies on `depth` being in kAllDepths. With 5
                    // formats, stepping down from index 0 gives (0 - 1 + 5) % 5 = 4.
                    int at = 0;
                    while (kAllDepths[static_cast<std::size_t>(at)] != depth) ++at;
                    depth = kAllDepths[static_cast<std::size_t>((at + step + n) % n)];
                    chain.reset();  // the primary goes before the mode changes
                    chain = std::make_unique<Chain>();
                    MakeChain(dd.get(), window, depth, o, chain.get());
                    break;
                }
                case SDLK_SPACE:
                    paused = !paused;
                    break;
                default:
                    break;
            }
            title();
        }
        if (!running) break;
        if (paused) {
            // Sleeps so that a paused viewer doesn't spin, yet still answers keys within about 15
            // ms.
            SDL_Delay(15);
            continue;
        }
        const Clock::time_point tb = Clock::now();
        last = chain->scenes->DrawBackground(chain->back2.get());
        const Clock::time_point t0 = Clock::now();
        // Skipped when the background failed, so `last` keeps that first error.
        if (SUCCEEDED(last)) last = chain->scenes->DrawEffect(effect, frame, chain->back2.get());
        const Clock::time_point t1 = Clock::now();
        // Flips even after a failed drawing call. The flip exchanges the memory behind the
        // surfaces, not the objects, so back2 is again the buffer to draw on next.
        Check("IDirectDrawSurface::Flip", chain->primary->Flip(nullptr, DDFLIP_WAIT));
        const Clock::time_point t2 = Clock::now();
        const double lib = std::chrono::duration<double>(t1 - t0).count();
        library_s += lib;
        background_s += std::chrono::duration<double>(t0 - tb).count();
        present_s += std::chrono::duration<double>(t2 - t1).count();
        window_library += lib;
        ++frame;
        ++shown;
        ++window_frames;
        const double span = std::chrono::duration<double>(t2 - window_start).count();
        // For example, 30 frames in 0.5 s with 0.06 s spent in the library give "60 fps, library
        // 2.00 ms a frame".
        if (span >= 0.5) {
            char text[96];
            std::snprintf(text, sizeof(text), "%.0f fps, library %.2f ms a frame",
                          window_frames / span, 1000 * window_library / window_frames);
            figures = text;
            window_frames = 0;
            window_library = 0;
            window_start = t2;
            title();
        }
        // Tested after the flip, so exactly o.frames frames are shown unless the user quits
        // sooner.
        if (o.frames > 0 && shown >= o.frames) running = false;
    }

    // Reads through the binding, so it must happen while the chain is alive.
    if (!o.screenshot.empty() && shown > 0)
        SaveScreenshot(chain->display, o.width, o.height, o.screenshot);
    // Includes pauses and chain rebuilding, which lower the printed frame rate but not the
    // per-frame times.
    const double total = std::chrono::duration<double>(Clock::now() - run_start).count();
    // The scene (the effect's name, with its variant for an effect's further scenes) and
    // its call first.
    const Variant& e = *Scenes()[static_cast<std::size_t>(effect)].variant;
    // `shown` can be 0 when the user quits at once, hence the guards on the divisions. The
    // temporary failure string lives until printf returns.
    std::printf(
        "%s %s %s %dx%d %s: %ld frames, %.1f fps, library %.3f ms, background %.3f ms, "
        "presentation %.3f ms a frame%s\n",
        e.id.c_str(), e.call.c_str(), DepthName(depth), o.width, o.height, PathName(), shown,
        total > 0 ? shown / total : 0.0, shown ? 1000 * library_s / shown : 0.0,
        shown ? 1000 * background_s / shown : 0.0, shown ? 1000 * present_s / shown : 0.0,
        FAILED(last) ? (std::string("; ") + e.call + " failed: " + DescribeHResult(last)).c_str()
                     : "");
    return 0;
}

}  // namespace vxtool
