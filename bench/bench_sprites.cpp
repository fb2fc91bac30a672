// Sprite-sized calls: one frame of 1,000 keyed sprites drawn at alpha 160 onto a
// 640x480 surface, as a game draws them, so what each call costs besides its kernel
// (clipping, descriptions, colour key, locks) shows. Sprites are 16x16, 32x32 and
// 64x64, at 5-6-5 and 32 bits; positions come from a fixed seed and spread over the
// surface and past its edges, so some sprites are clipped and a few miss it entirely.
//
// Beside the library: SDL2 blitting a surface with a colour key and an alpha
// modulation, and pixman compositing OVER through a prepared a8 mask that holds the
// alpha on the sprite's pixels and 0 on its key-coloured ones (one call per sprite).
//
// Names: Sprites/<565|32>/<16|32|64>/<vellix2|sdl2|pixman>/real_time, counter sprites/s.
#include <cstring>
#include <string>
#include <vector>

#include <vellix2/surface_wrapper.h>

#include "bench_common.h"
#include "platform/platform.h"
#include "support/surfaces.h"

#ifdef VELLIX2_HAVE_PIXMAN
#include <pixman.h>
#endif
#ifdef VELLIX2_HAVE_SDL2
#include <SDL.h>
#endif

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kSprites = 1000;
constexpr int kAlpha = 160;
const int kSpriteSizes[] = {16, 32, 64};

// A format of the shared table, with the sprites' key colour (magenta).
struct Format {
    Format(vxsurf::Fmt format, std::uint32_t key_colour)
        : fmt(format),
          name(vxsurf::Info(format).name),
          bits(static_cast<int>(vxsurf::Info(format).bits)),
          key(key_colour) {}
    vxsurf::Fmt fmt;
    const char* name;
    int bits;
    std::uint32_t key;
};
const Format kFormats[] = {{vxsurf::Fmt::RGB565, 0xF81F}, {vxsurf::Fmt::RGB32, 0xFF00FF}};

std::uint32_t Next(std::uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

struct Position {
    int x, y;
};

// Top-left corners from -size / 2 to the far edge less size / 2: about one sprite in
// six overlaps an edge at 32x32.
std::vector<Position> Positions(int size) {
    std::vector<Position> out;
    std::uint32_t s = 20261215u;
    for (int i = 0; i < kSprites; ++i) {
        const int x = static_cast<int>(Next(s) % (kWidth + 1)) - size / 2;
        const int y = static_cast<int>(Next(s) % (kHeight + 1)) - size / 2;
        out.push_back({x, y});
    }
    return out;
}

// A round sprite: pixels outside the inscribed circle carry the key (about a fifth of
// them), the others a colour pattern that never equals it.
bool Inside(int size, int i, int j) {
    const int cx = 2 * i + 1 - size, cy = 2 * j + 1 - size;
    return cx * cx + cy * cy <= size * size;
}
std::uint32_t SpriteColour(const Format& f, int i, int j) {
    const std::uint32_t c = (i * 37u + j * 11u) * 0x010203u + 0x204060u;
    std::uint32_t v =
        f.bits == 16 ? ((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x1F) : c & 0xFFFFFF;
    if (v == f.key) v ^= 1;
    return v;
}
std::uint32_t SpritePixel(const Format& f, int size, int i, int j) {
    return Inside(size, i, j) ? SpriteColour(f, i, j) : f.key;
}
std::uint32_t BackgroundPixel(const Format& f, int i, int j) {
    const std::uint32_t c = static_cast<std::uint32_t>(i * 3 + j * 5) * 0x00010101u ^ 0x3355AAu;
    return f.bits == 16 ? c & 0xFFFF : c & 0xFFFFFF;
}

void SetItems(benchmark::State& state) {
    const double sprites = static_cast<double>(state.iterations()) * kSprites;
    state.counters["sprites/s"] = benchmark::Counter(sprites, benchmark::Counter::kIsRate);
}

std::string Name(const Format& f, int size, const char* who) {
    return std::string("Sprites/") + f.name + "/" + std::to_string(size) + "/" + who;
}

// ---- Vellix2 through the software platform ----

template <class Pixel>
bool Fill(IDirectDrawSurface2* s, const Format& f, const Pixel& pixel) {
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof d);
    d.dwSize = sizeof d;
    if (FAILED(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr))) return false;
    auto* bits = static_cast<std::uint8_t*>(d.lpSurface);
    for (DWORD j = 0; j < d.dwHeight; ++j) {
        for (DWORD i = 0; i < d.dwWidth; ++i) {
            const std::uint32_t v = pixel(static_cast<int>(i), static_cast<int>(j));
            std::memcpy(bits + j * d.lPitch + i * (f.bits / 8), &v, f.bits / 8);
        }
    }
    s->Unlock(d.lpSurface);
    return true;
}

void Vellix2Frame(benchmark::State& state, const Format& f, int size) {
    const DDPIXELFORMAT format = vxsurf::PixelFormatOf(f.fmt);
    vxsurf::SurfacePtr screen, sprite;
    if (vxsurf::MakeSurface(kWidth, kHeight, format, &screen) < 0 ||
        vxsurf::MakeSurface(size, size, format, &sprite) < 0 ||
        !Fill(screen.get(), f, [&](int i, int j) { return BackgroundPixel(f, i, j); }) ||
        !Fill(sprite.get(), f, [&](int i, int j) { return SpritePixel(f, size, i, j); }) ||
        FAILED(vxsurf::SetSourceKey(sprite.get(), f.key))) {
        state.SkipWithError("no surfaces");
        return;
    }
    const std::vector<Position> at = Positions(size);
    CSurfaceWrapper wrapper(screen.get());
    for (auto _ : state) {
        for (const Position& p : at) {
            if (FAILED(wrapper.BltAlphaConst(p.x, p.y, sprite.get(), nullptr, nullptr, kAlpha,
                                             nullptr, nullptr))) {
                state.SkipWithError("BltAlphaConst failed");
                break;
            }
        }
        benchmark::ClobberMemory();
    }
    SetItems(state);
}

// Plain memory images for the peers: the background and the sprite, tightly packed.
struct Pixels {
    int w, h, bytes_per_pixel;
    std::vector<std::uint8_t> data;
    template <class Pixel>
    Pixels(const Format& f, int width, int height, const Pixel& pixel)
        : w(width),
          h(height),
          bytes_per_pixel(f.bits / 8),
          data(static_cast<std::size_t>(width) * height * (f.bits / 8) + 64) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const std::uint32_t v = pixel(i, j);
                std::memcpy(data.data() + (static_cast<std::size_t>(j) * w + i) * bytes_per_pixel,
                            &v, bytes_per_pixel);
            }
    }
    int pitch() const { return w * bytes_per_pixel; }
};

#ifdef VELLIX2_HAVE_SDL2
void Sdl2Frame(benchmark::State& state, const Format& f, int size) {
    Pixels screen(f, kWidth, kHeight, [&](int i, int j) { return BackgroundPixel(f, i, j); });
    Pixels sprite(f, size, size, [&](int i, int j) { return SpritePixel(f, size, i, j); });
    const Uint32 fmt = f.bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(screen.data.data(), kWidth, kHeight,
                                                          f.bits, screen.pitch(), fmt);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(sprite.data.data(), size, size, f.bits,
                                                          sprite.pitch(), fmt);
    if (!dst || !src) {
        state.SkipWithError("no SDL surfaces");
    } else {
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceAlphaMod(src, kAlpha);
        SDL_SetColorKey(src, SDL_TRUE, f.key);
        const std::vector<Position> at = Positions(size);
        for (auto _ : state) {
            for (const Position& p : at) {
                SDL_Rect r = {p.x, p.y, size, size};  // clipped in place by the blit
                SDL_BlitSurface(src, nullptr, dst, &r);
            }
            benchmark::ClobberMemory();
        }
        SetItems(state);
    }
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
}
#endif

#ifdef VELLIX2_HAVE_PIXMAN
void PixmanFrame(benchmark::State& state, const Format& f, int size) {
    Pixels screen(f, kWidth, kHeight, [&](int i, int j) { return BackgroundPixel(f, i, j); });
    Pixels sprite(f, size, size, [&](int i, int j) { return SpritePixel(f, size, i, j); });
    // a8 rows are padded to four bytes; the sizes here are multiples of four already.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(size) * size);
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i)
            coverage[static_cast<std::size_t>(j) * size + i] = Inside(size, i, j) ? kAlpha : 0;
    const pixman_format_code_t fmt = f.bits == 16 ? PIXMAN_r5g6b5 : PIXMAN_x8r8g8b8;
    pixman_image_t* dst = pixman_image_create_bits(
        fmt, kWidth, kHeight, reinterpret_cast<uint32_t*>(screen.data.data()), screen.pitch());
    pixman_image_t* src = pixman_image_create_bits(
        fmt, size, size, reinterpret_cast<uint32_t*>(sprite.data.data()), sprite.pitch());
    pixman_image_t* mask = pixman_image_create_bits(
        PIXMAN_a8, size, size, reinterpret_cast<uint32_t*>(coverage.data()), size);
    if (!dst || !src || !mask) {
        state.SkipWithError("no pixman images");
    } else {
        const std::vector<Position> at = Positions(size);
        for (auto _ : state) {
            for (const Position& p : at) {
                pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, p.x, p.y, size,
                                         size);
            }
            benchmark::ClobberMemory();
        }
        SetItems(state);
    }
    if (mask) pixman_image_unref(mask);
    if (src) pixman_image_unref(src);
    if (dst) pixman_image_unref(dst);
}
#endif

struct Registrar {
    Registrar() {
        for (const Format& f : kFormats) {
            for (int size : kSpriteSizes) {
                benchmark::RegisterBenchmark(
                    Name(f, size, "vellix2").c_str(),
                    [&f, size](benchmark::State& st) { Vellix2Frame(st, f, size); })
                    ->UseRealTime();
#ifdef VELLIX2_HAVE_SDL2
                benchmark::RegisterBenchmark(
                    Name(f, size, "sdl2").c_str(),
                    [&f, size](benchmark::State& st) { Sdl2Frame(st, f, size); })
                    ->UseRealTime();
#endif
#ifdef VELLIX2_HAVE_PIXMAN
                benchmark::RegisterBenchmark(
                    Name(f, size, "pixman").c_str(),
                    [&f, size](benchmark::State& st) { PixmanFrame(st, f, size); })
                    ->UseRealTime();
#endif
            }
        }
        for (const Format& f : kFormats) {
            for (int size : kSpriteSizes) {
                const std::string what = std::string("sprites ") + f.name + " " +
                                         std::to_string(size) + "x" + std::to_string(size) +
                                         " keyed alpha / ";
                const std::string ours = Name(f, size, "vellix2") + "/real_time";
                const double goal = size == 32 ? 3 : size == 16 ? 2 : 0;
                vxbench::Ratios().push_back(
                    {what + "SDL2", ours, Name(f, size, "sdl2") + "/real_time", goal});
                vxbench::Ratios().push_back(
                    {what + "pixman", ours, Name(f, size, "pixman") + "/real_time", 0});
            }
        }
    }
};
const Registrar registrar;

}  // namespace
