/*
 * Creates DirectDraw surfaces in a chosen pixel format, fills them from pictures and reads
 * surfaces back into pictures. At 8 bits SurfaceMaker settles its palette in the constructor,
 * either the fixed one or one cut from the given images; the surfaces it makes then carry that
 * palette, and colours are converted against it, so an index from one maker belongs with that
 * maker's surfaces. Pixels are reached through a Lock object, and row pointers are valid only
 * while it lives. Alpha planes take a separate path: they are 8-bit surfaces with no palette
 * attached, whose bytes are plain values instead of indices.
 */
#include "surfaces.h"

#include <vellix2/pixel_format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "hresult.h"
#include "support/mask_bits.h"

namespace vxtool {

namespace {

// Surface factory failures reported as the tool reports every failing call.
template <class Make>
auto Checked(Make make) {
    try {
        // This also works for a callable that returns nothing, as in AttachPalette. Exceptions
        // other than SurfaceError pass through unchanged.
        return make();
    } catch (const vxsurf::SurfaceError& e) {
        throw CallError(e.call, e.hr);
    }
}

// A lock of the whole surface, released on every way out.
struct Lock {
    IDirectDrawSurface2* s;
    DDSURFACEDESC desc;
    Lock(IDirectDrawSurface2* surface, DWORD flags) : s(surface) {
        // DirectDraw needs dwSize filled in before the call. If Check throws, the object was never
        // constructed, so the destructor does not run and a surface that was not locked is not
        // unlocked.
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        Check("IDirectDrawSurface2::Lock", s->Lock(nullptr, &desc, flags, nullptr));
    }
    ~Lock() { s->Unlock(desc.lpSurface); }
    // A copy would unlock the same surface a second time.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    // Rows are lPitch bytes apart, which can be more than the width times the pixel size. Widening
    // y first keeps the product from overflowing an int.
    std::uint8_t* row(int y) const {
        return static_cast<std::uint8_t*>(desc.lpSurface) +
               static_cast<std::ptrdiff_t>(y) * desc.lPitch;
    }
};

// A system-memory surface with every pixel 0.
Surface CreateSurface(int width, int height, const DDPIXELFORMAT& format) {
    Surface s = Checked([&] { return vxsurf::CreateSurface(width, height, format); });
    Lock lock(s.get(), DDLOCK_WAIT);
    // Bits are rounded up to whole bytes, so a 15-bit format counts as 2 bytes a pixel. Padding
    // beyond the row's pixels is left alone.
    const int row_bytes = width * static_cast<int>((format.dwRGBBitCount + 7) / 8);
    for (int y = 0; y < height; ++y)
        std::memset(lock.row(y), 0, static_cast<std::size_t>(row_bytes));
    return s;
}

void AttachPalette(IDirectDrawSurface2* s, const Palette& entries) {
    Checked([&] { vxsurf::AttachPalette(s, entries.data()); });
}

// Returns false when the surface has no palette or its entries cannot be read. GetPalette hands
// over a reference, hence the Release on both outcomes of GetEntries.
bool ReadPalette(IDirectDrawSurface2* s, Palette* out) {
    IDirectDrawPalette* pal = nullptr;
    if (s->GetPalette(&pal) < 0 || !pal) return false;
    bool ok = pal->GetEntries(0, 0, 256, out->data()) >= 0;
    pal->Release();
    return ok;
}

// The cube fills entries 0 to 215 at index 36r + 6g + b, so r=1, g=2, b=3 is entry 51 with the
// colour 51,102,153. The greys fill 216 to 255, running from 6 to 249.
Palette FixedPalette() {
    Palette p{};
    int i = 0;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b, ++i)
                p[i] = {static_cast<BYTE>(r * 51), static_cast<BYTE>(g * 51),
                        static_cast<BYTE>(b * 51), 0};
    for (int k = 0; i < 256; ++i, ++k) {  // 40 greys between the cube's own six
        BYTE v = static_cast<BYTE>(6 + k * 243 / 39);
        p[i] = {v, v, v, 0};
    }
    return p;
}

// Colours are packed as 0xRRGGBB with channel 0 red: channel 1 of 0x102030 is shifted down by 8
// and gives 0x20.
int Channel(std::uint32_t c, int ch) {
    return static_cast<int>((c >> (16 - 8 * ch)) & 255);
}

// Median cut: the box with the widest channel range is split at its median along that
// channel until there are 256 boxes (or none can be split); an entry is its box's mean.
// Colours are counted once each, weighted by how often they occur. Entry 0 is black, as
// in the usual system palettes (the 8-bit shadow stipples with entry 0), and each of
// `exact` (COLORREFs, at most 16) gets an entry of its own after those of the cut.
Palette MedianCutPalette(const std::vector<const Image*>& images, const std::vector<DWORD>& exact) {
    // A COLORREF keeps red in its low byte while the counts use 0xRRGGBB, so red and blue are
    // swapped to make the keys match: RGB(255, 0, 128) becomes 0xFF0080.
    auto packed = [](DWORD c) { return (c & 255) << 16 | (c & 0xFF00) | (c >> 16 & 255); };
    std::unordered_map<std::uint32_t, std::uint32_t> counts;
    // Alpha is ignored, so a transparent pixel weighs as much as an opaque one.
    for (const Image* image : images)
        for (std::size_t i = 0; i < image->rgba.size(); i += 4)
            ++counts[static_cast<std::uint32_t>(image->rgba[i]) << 16 |
                     static_cast<std::uint32_t>(image->rgba[i + 1]) << 8 | image->rgba[i + 2]];
    // The exact colours have entries of their own and must not use up boxes or pull a box's mean
    // towards them.
    for (DWORD c : exact) counts.erase(packed(c));
    const std::size_t extra = std::min<std::size_t>(exact.size(), 16);
    const std::size_t cut = 255 - extra;  // entries 1 to 255 - extra
    struct Entry {
        std::uint32_t colour, count;
    };
    std::vector<Entry> colours;
    colours.reserve(counts.size());
    for (const auto& c : counts) colours.push_back({c.first, c.second});
    // A hash map has no defined order; sorting makes the result independent of it.
    std::sort(colours.begin(), colours.end(),
              [](const Entry& a, const Entry& b) { return a.colour < b.colour; });

    struct Box {
        std::size_t begin, end;
        int channel, range;
    };
    auto measure = [&](Box& b) {
        b.channel = 0;
        // Starting at -1 lets a box of a single colour record range 0, and ties stay with the
        // lower channel. An empty box keeps -1 and is never picked for a split.
        b.range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (std::size_t i = b.begin; i < b.end; ++i) {
                lo = std::min(lo, Channel(colours[i].colour, ch));
                hi = std::max(hi, Channel(colours[i].colour, ch));
            }
            if (hi - lo > b.range) {
                b.range = hi - lo;
                b.channel = ch;
            }
        }
    };
    std::vector<Box> boxes{{0, colours.size(), 0, 0}};
    measure(boxes[0]);
    while (boxes.size() < cut) {
        // The size serves as the mark for "no box found". Among equal ranges the earliest box is
        // kept.
        std::size_t pick = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin > 1 && boxes[i].range > 0 &&
                (pick == boxes.size() || boxes[i].range > boxes[pick].range))
                pick = i;
        if (pick == boxes.size()) break;
        // This must be a copy: the slot is overwritten below while b.end is still needed.
        Box b = boxes[pick];
        const int ch = b.channel;
        // Boxes are adjacent slices of one array, so reordering inside this slice leaves the
        // others intact.
        std::sort(colours.begin() + static_cast<std::ptrdiff_t>(b.begin),
                  colours.begin() + static_cast<std::ptrdiff_t>(b.end),
                  [&](const Entry& x, const Entry& y) {
                      return Channel(x.colour, ch) < Channel(y.colour, ch);
                  });
        // The median by pixel count, kept off the box's ends so both halves hold a colour.
        std::uint64_t total = 0, running = 0;
        for (std::size_t i = b.begin; i < b.end; ++i) total += colours[i].count;
        std::size_t mid = b.begin + 1;
        // With counts 5,1,1,1 the first colour already reaches half of 8, so the split falls after
        // it. With 1,1,1,9 half of 12 is never reached, and the split falls before the last
        // colour.
        for (std::size_t i = b.begin; i < b.end - 1; ++i) {
            running += colours[i].count;
            mid = i + 1;
            if (running * 2 >= total) break;
        }
        boxes[pick] = {b.begin, mid, 0, 0};
        boxes.push_back({mid, b.end, 0, 0});
        measure(boxes[pick]);
        measure(boxes.back());
    }
    Palette p{};  // entry 0 and unused entries black
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        std::uint64_t sum[3] = {0, 0, 0}, n = 0;
        for (std::size_t k = boxes[i].begin; k < boxes[i].end; ++k) {
            for (int ch = 0; ch < 3; ++ch)
                sum[ch] +=
                    static_cast<std::uint64_t>(Channel(colours[k].colour, ch)) * colours[k].count;
            n += colours[k].count;
        }
        // Only a box with no colours has n = 0, as when the images hold nothing but exact colours.
        // Skipping it avoids a division by zero. Below, adding n / 2 rounds the mean to nearest:
        // 10 and 11 once each give 22 / 2 = 11.
        if (!n) continue;
        p[1 + i] = {static_cast<BYTE>((sum[0] + n / 2) / n),
                    static_cast<BYTE>((sum[1] + n / 2) / n),
                    static_cast<BYTE>((sum[2] + n / 2) / n), 0};
    }
    // With one exact colour the cut has 254 boxes in entries 1 to 254, and the exact colour lands
    // in entry 255.
    for (std::size_t i = 0; i < extra; ++i)
        p[1 + cut + i] = {static_cast<BYTE>(exact[i] & 255), static_cast<BYTE>(exact[i] >> 8 & 255),
                          static_cast<BYTE>(exact[i] >> 16 & 255), 0};
    return p;
}

// The entry nearest by squared distance; the lowest index among equals.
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

}  // namespace

// The images are read only for an 8-bit depth with a palette cut from them; otherwise both lists
// are ignored.
SurfaceMaker::SurfaceMaker(Depth depth, PaletteMode mode, const std::vector<const Image*>& images,
                           const std::vector<DWORD>& exact)
    : m_depth(depth) {
    if (depth == Depth::P8)
        m_palette = mode == PaletteMode::Fixed ? FixedPalette() : MedianCutPalette(images, exact);
}

// Pixels start at 0, which at 8 bits is entry 0, black in both kinds of palette.
Surface SurfaceMaker::Blank(int width, int height) const {
    Surface s = CreateSurface(width, height, vxsurf::PixelFormatOf(m_depth));
    if (m_depth == Depth::P8) AttachPalette(s.get(), m_palette);
    return s;
}

DWORD SurfaceMaker::Native(DWORD colour) const {
    const int r = colour & 255, g = (colour >> 8) & 255, b = (colour >> 16) & 255;
    // At 8 bits the native value is a palette index: RGB(255, 0, 255) is in the fixed cube and
    // gives 36 * 5 + 5 = 185.
    if (m_depth == Depth::P8) return static_cast<DWORD>(Nearest(m_palette, r, g, b));
    DDPIXELFORMAT pf = vxsurf::PixelFormatOf(m_depth);
    // The library's own conversion, as MatchColor makes it.
    PixelFormat format(pf);
    return format.GetRGB(static_cast<unsigned char>(r), static_cast<unsigned char>(g),
                         static_cast<unsigned char>(b));
}

// Uses the same conversions as Native, so pixels of the key colour get exactly the value Native
// returns and a source key set from it matches them. Alpha plays no part.
Surface SurfaceMaker::FromImage(const Image& image) const {
    Surface s = Blank(image.width, image.height);
    DDPIXELFORMAT pf = vxsurf::PixelFormatOf(m_depth);
    PixelFormat format(pf);
    const int bpp = static_cast<int>(pf.dwRGBBitCount / 8);
    // Nearest scans 256 entries, so its answer is remembered for each distinct colour.
    std::unordered_map<std::uint32_t, std::uint8_t> nearest;  // 8 bits: colour to index
    Lock lock(s.get(), DDLOCK_WAIT);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = lock.row(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            if (m_depth == Depth::P8) {
                const std::uint32_t key = static_cast<std::uint32_t>(p[0]) << 16 |
                                          static_cast<std::uint32_t>(p[1]) << 8 | p[2];
                auto found = nearest.find(key);
                if (found == nearest.end())
                    found = nearest
                                .emplace(key, static_cast<std::uint8_t>(
                                                  Nearest(m_palette, p[0], p[1], p[2])))
                                .first;
                row[x] = found->second;
                continue;
            }
            const DWORD v = format.GetRGB(p[0], p[1], p[2]);
            // Only the low bpp bytes of the value are written, so a narrow pixel does not
            // overwrite its neighbour.
            std::memcpy(row + static_cast<std::ptrdiff_t>(x) * bpp, &v,
                        static_cast<std::size_t>(bpp));
        }
    }
    return s;
}

Surface PlaneFromImage(const Image& image, bool use_alpha) {
    Surface s = CreateSurface(image.width, image.height, vxsurf::PixelFormatOf(Depth::P8));
    Lock lock(s.get(), DDLOCK_WAIT);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = lock.row(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.at(x, y);
            // The weights add up to 256, so white stays 255 after the shift and black stays 0;
            // pure red gives 19635 >> 8 = 76.
            row[x] = use_alpha
                         ? p[3]
                         : static_cast<std::uint8_t>((p[0] * 77 + p[1] * 150 + p[2] * 29) >> 8);
        }
    }
    return s;
}

Image ImageFromSurface(IDirectDrawSurface2* surface) {
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof(d));
    d.dwSize = sizeof(d);
    Check("IDirectDrawSurface2::GetSurfaceDesc", surface->GetSurfaceDesc(&d));
    const DDPIXELFORMAT& pf = d.ddpfPixelFormat;
    const int bpp = static_cast<int>((pf.dwRGBBitCount + 7) / 8);
    Palette palette;
    // Without a palette, as on a surface from PlaneFromImage, the bytes come back as greys.
    const bool paletted = bpp == 1 && ReadPalette(surface, &palette);
    Image out(static_cast<int>(d.dwWidth), static_cast<int>(d.dwHeight));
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
            // The copy may fill only the low bytes, so the rest must start at 0.
            DWORD v = 0;
            std::memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * bpp,
                        static_cast<std::size_t>(bpp));
            // The masks come from the surface's own description, so no channel layout is assumed.
            o[0] = static_cast<std::uint8_t>(vxsurf::WidenField(v, pf.dwRBitMask));
            o[1] = static_cast<std::uint8_t>(vxsurf::WidenField(v, pf.dwGBitMask));
            o[2] = static_cast<std::uint8_t>(vxsurf::WidenField(v, pf.dwBBitMask));
        }
    }
    return out;
}

}  // namespace vxtool
