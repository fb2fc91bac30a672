#include "surfaces.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace vxtool {

Depth ParseDepth(const std::string& text, const std::string& argument) {
    if (text == "8") return Depth::P8;
    if (text == "555") return Depth::RGB555;
    if (text == "565") return Depth::RGB565;
    if (text == "24") return Depth::RGB24;
    if (text == "32") return Depth::RGB32;
    throw UsageError(argument, "unknown format '" + text + "' (use 8, 555, 565, 24 or 32)");
}

const char* DepthName(Depth d) {
    switch (d) {
        case Depth::P8: return "8";
        case Depth::RGB555: return "555";
        case Depth::RGB565: return "565";
        case Depth::RGB24: return "24";
        case Depth::RGB32: return "32";
    }
    return "?";
}

int DepthBits(Depth d) {
    switch (d) {
        case Depth::P8: return 8;
        case Depth::RGB555:
        case Depth::RGB565: return 16;
        case Depth::RGB24: return 24;
        case Depth::RGB32: return 32;
    }
    return 0;
}

IDirectDraw2* ToolDirectDraw() {
    static IDirectDraw2* dd = [] {
        IDirectDraw* dd1 = nullptr;
        if (DirectDrawCreate(nullptr, &dd1, nullptr) < 0 || !dd1)
            throw std::runtime_error("DirectDrawCreate failed");
        IDirectDraw2* dd2 = nullptr;
        dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd2));
        dd1->Release();
        if (!dd2) throw std::runtime_error("the DirectDraw object has no IDirectDraw2");
        dd2->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        return dd2;
    }();
    return dd;
}

namespace {

struct Lock {
    IDirectDrawSurface2* s;
    DDSURFACEDESC desc;
    Lock(IDirectDrawSurface2* surface, DWORD flags) : s(surface) {
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        if (s->Lock(nullptr, &desc, flags, nullptr) < 0)
            throw std::runtime_error("cannot lock a surface");
    }
    ~Lock() { s->Unlock(desc.lpSurface); }
    std::uint8_t* row(int y) const {
        return static_cast<std::uint8_t*>(desc.lpSurface) + static_cast<long>(y) * desc.lPitch;
    }
};

void DepthMasks(Depth d, DWORD* r, DWORD* g, DWORD* b) {
    switch (d) {
        case Depth::P8: *r = *g = *b = 0; break;
        case Depth::RGB555: *r = 0x7C00; *g = 0x03E0; *b = 0x001F; break;
        case Depth::RGB565: *r = 0xF800; *g = 0x07E0; *b = 0x001F; break;
        case Depth::RGB24:
        case Depth::RGB32: *r = 0xFF0000; *g = 0x00FF00; *b = 0x0000FF; break;
    }
}

Surface CreateRaw(int width, int height, DWORD bits, DWORD flags, DWORD r, DWORD g, DWORD b) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = flags;
    desc.ddpfPixelFormat.dwRGBBitCount = bits;
    desc.ddpfPixelFormat.dwRBitMask = r;
    desc.ddpfPixelFormat.dwGBitMask = g;
    desc.ddpfPixelFormat.dwBBitMask = b;
    IDirectDrawSurface* s1 = nullptr;
    if (ToolDirectDraw()->CreateSurface(&desc, &s1, nullptr) < 0 || !s1)
        throw std::runtime_error("cannot create a surface");
    IDirectDrawSurface2* s2 = nullptr;
    s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2));
    s1->Release();
    if (!s2) throw std::runtime_error("a surface has no IDirectDrawSurface2");
    return Surface(s2);
}

using Palette = std::array<PALETTEENTRY, 256>;

Palette FixedPalette() {
    Palette p{};
    int i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b, ++i)
                p[i] = {static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51),
                        static_cast<BYTE>(b * 51), 0};
    for (int k = 0; i < 256; ++i, ++k) {  // 40 greys between the cube's steps
        BYTE v = static_cast<BYTE>(3 + k * 250 / 39);
        p[i] = {v, v, v, 0};
    }
    return p;
}

// Median cut over the image's colours: boxes split along their widest channel at the
// median until there are 256 (or no box can be split); each entry is its box's mean.
Palette MedianCutPalette(const Image& image) {
    std::vector<std::uint32_t> colours;
    colours.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            colours.push_back(static_cast<std::uint32_t>(p[0]) << 16 |
                              static_cast<std::uint32_t>(p[1]) << 8 | p[2]);
        }
    struct Box {
        std::size_t begin, end;
    };
    auto channel = [](std::uint32_t c, int ch) { return (c >> (16 - 8 * ch)) & 255; };
    auto widest = [&](const Box& b, int* range) {
        int best = 0, best_range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            std::uint32_t lo = 255, hi = 0;
            for (std::size_t i = b.begin; i < b.end; ++i) {
                std::uint32_t v = channel(colours[i], ch);
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            if (static_cast<int>(hi - lo) > best_range) {
                best_range = static_cast<int>(hi - lo);
                best = ch;
            }
        }
        *range = best_range;
        return best;
    };
    std::vector<Box> boxes{{0, colours.size()}};
    while (boxes.size() < 256) {
        int pick = -1, pick_range = 0, pick_channel = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2) continue;
            int range;
            int ch = widest(boxes[i], &range);
            if (range > pick_range) {
                pick = static_cast<int>(i);
                pick_range = range;
                pick_channel = ch;
            }
        }
        if (pick < 0) break;
        Box b = boxes[pick];
        std::sort(colours.begin() + b.begin, colours.begin() + b.end,
                  [&](std::uint32_t a, std::uint32_t c) {
                      return channel(a, pick_channel) < channel(c, pick_channel);
                  });
        std::size_t mid = b.begin + (b.end - b.begin) / 2;
        boxes[pick] = {b.begin, mid};
        boxes.push_back({mid, b.end});
    }
    Palette p{};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        std::uint64_t sum[3] = {0, 0, 0};
        for (std::size_t k = boxes[i].begin; k < boxes[i].end; ++k)
            for (int ch = 0; ch < 3; ++ch) sum[ch] += channel(colours[k], ch);
        std::size_t n = std::max<std::size_t>(1, boxes[i].end - boxes[i].begin);
        p[i] = {static_cast<BYTE>(sum[0] / n), static_cast<BYTE>(sum[1] / n),
                static_cast<BYTE>(sum[2] / n), 0};
    }
    return p;
}

void AttachPalette(IDirectDrawSurface2* s, Palette& entries) {
    IDirectDrawPalette* pal = nullptr;
    if (ToolDirectDraw()->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries.data(), &pal,
                                        nullptr) < 0 ||
        !pal)
        throw std::runtime_error("cannot create a palette");
    s->SetPalette(pal);
    pal->Release();
}

bool ReadPalette(IDirectDrawSurface2* s, Palette* out) {
    IDirectDrawPalette* pal = nullptr;
    if (!s || s->GetPalette(&pal) < 0 || !pal) return false;
    bool ok = pal->GetEntries(0, 0, 256, out->data()) >= 0;
    pal->Release();
    return ok;
}

int Nearest(const Palette& p, int r, int g, int b) {
    int best = 0;
    long best_d = -1;
    for (int i = 0; i < 256; ++i) {
        long dr = r - p[i].peRed, dg = g - p[i].peGreen, db = b - p[i].peBlue;
        long d = dr * dr + dg * dg + db * db;
        if (best_d < 0 || d < best_d) {
            best_d = d;
            best = i;
        }
    }
    return best;
}

int Shift(DWORD mask) {
    int n = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++n;
    }
    return n;
}
int Width(DWORD mask) {
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}
DWORD Pack(DWORD mask, int value) {
    int w = Width(mask);
    if (!w) return 0;
    return (static_cast<DWORD>(value) >> (8 - std::min(w, 8))) << Shift(mask) & mask;
}
int Unpack(DWORD pixel, DWORD mask) {
    int w = Width(mask);
    if (!w) return 0;
    DWORD v = (pixel & mask) >> Shift(mask);
    if (w >= 8) return static_cast<int>(v >> (w - 8));
    // Widen by bit replication so full-scale fields read as 255.
    int out = 0, have = 0;
    while (have < 8) {
        out = (out << w) | static_cast<int>(v);
        have += w;
    }
    return out >> (have - 8);
}

}  // namespace

Surface BlankSurface(int width, int height, Depth depth, IDirectDrawSurface2* palette_source) {
    DWORD r = 0, g = 0, b = 0;
    DepthMasks(depth, &r, &g, &b);
    if (depth != Depth::P8)
        return CreateRaw(width, height, static_cast<DWORD>(DepthBits(depth)), DDPF_RGB, r, g, b);
    Surface s = CreateRaw(width, height, 8, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0);
    Palette p;
    if (!ReadPalette(palette_source, &p)) p = FixedPalette();
    AttachPalette(s.get(), p);
    return s;
}

Surface SurfaceFromImage(const Image& image, Depth depth, PaletteMode mode,
                         IDirectDrawSurface2* palette_source) {
    Surface s = depth == Depth::P8 ? CreateRaw(image.width, image.height, 8,
                                               DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0)
                                   : BlankSurface(image.width, image.height, depth);
    Palette palette{};
    if (depth == Depth::P8) {
        if (!ReadPalette(palette_source, &palette))
            palette = mode == PaletteMode::Fixed ? FixedPalette() : MedianCutPalette(image);
        AttachPalette(s.get(), palette);
    }
    DWORD rm = 0, gm = 0, bm = 0;
    DepthMasks(depth, &rm, &gm, &bm);
    const int bpp = (DepthBits(depth) + 7) / 8;
    Lock lock(s.get(), DDLOCK_WAIT);
    std::vector<int> cache(1 << 15, -1);  // nearest index per 5-5-5 colour
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = lock.row(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            if (depth == Depth::P8) {
                int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
                if (cache[key] < 0) cache[key] = Nearest(palette, p[0], p[1], p[2]);
                row[x] = static_cast<std::uint8_t>(cache[key]);
                continue;
            }
            DWORD v = Pack(rm, p[0]) | Pack(gm, p[1]) | Pack(bm, p[2]);
            std::memcpy(row + x * bpp, &v, static_cast<std::size_t>(bpp));
        }
    }
    return s;
}

Surface PlaneFromImage(const Image& image, bool use_alpha) {
    Surface s = CreateRaw(image.width, image.height, 8, DDPF_RGB | DDPF_PALETTEINDEXED8, 0, 0, 0);
    Lock lock(s.get(), DDLOCK_WAIT);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = lock.row(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            row[x] = use_alpha ? p[3]
                               : static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
        }
    }
    return s;
}

Image ImageFromSurface(IDirectDrawSurface2* surface) {
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    surface->GetSurfaceDesc(&d);
    Image out(static_cast<int>(d.dwWidth), static_cast<int>(d.dwHeight));
    const DDPIXELFORMAT& pf = d.ddpfPixelFormat;
    const int bpp = static_cast<int>((pf.dwRGBBitCount + 7) / 8);
    Palette palette;
    bool paletted = pf.dwRGBBitCount == 8 && ReadPalette(surface, &palette);
    Lock lock(surface, DDLOCK_WAIT | DDLOCK_READONLY);
    for (int y = 0; y < out.height; ++y) {
        const std::uint8_t* row = lock.row(y);
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* o = out.at(x, y);
            if (bpp == 1) {
                if (paletted) {
                    const PALETTEENTRY& e = palette[row[x]];
                    o[0] = e.peRed;
                    o[1] = e.peGreen;
                    o[2] = e.peBlue;
                } else {
                    o[0] = o[1] = o[2] = row[x];
                }
                continue;
            }
            DWORD v = 0;
            std::memcpy(&v, row + x * bpp, static_cast<std::size_t>(bpp));
            o[0] = static_cast<std::uint8_t>(Unpack(v, pf.dwRBitMask));
            o[1] = static_cast<std::uint8_t>(Unpack(v, pf.dwGBitMask));
            o[2] = static_cast<std::uint8_t>(Unpack(v, pf.dwBBitMask));
        }
    }
    return out;
}

DWORD ParseColour(const std::string& text, const std::string& argument) {
    unsigned r, g, b;
    char tail;
    if (text.size() != 7 || text[0] != '#' ||
        std::sscanf(text.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &tail) != 3 ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        throw UsageError(argument, "'" + text + "' is not a colour of the form #rrggbb");
    return RGB(r, g, b);
}

RECT ParseRect(const std::string& text, const std::string& argument) {
    long v[4];
    char tail;
    if (std::sscanf(text.c_str(), "%ld,%ld,%ld,%ld%c", &v[0], &v[1], &v[2], &v[3], &tail) != 4)
        throw UsageError(argument, "'" + text + "' is not a rectangle left,top,right,bottom");
    for (long x : v)
        if (x < -1000000 || x > 1000000)
            throw UsageError(argument, "'" + text + "' has a coordinate out of range");
    RECT r;
    SetRect(&r, static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
            static_cast<int>(v[3]));
    return r;
}

}  // namespace vxtool
