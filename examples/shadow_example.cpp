// A small host program: creates a DirectDraw object and a 32-bit surface, draws a
// gradient on it, wraps it in a CSurfaceWrapper, casts shadows of four strengths with
// ShadowBlt and writes the surface as a PNG.
//   vellix2_example <output.png>
#include <png.h>
#include <vellix2/surface_wrapper.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Takes one picture from blank surface to file. main creates the surface, DrawGradient writes its
// pixels directly, a CSurfaceWrapper darkens areas of that same surface, and WritePng copies the
// result out for WriteRows to encode. The fixed width and height are shared by all these steps, so
// the loops, the gradient's scaling and the PNG header agree on the size. The exit code is 0 only
// once the PNG has been written and closed, 2 for a wrong argument count and 1 for other failures.
constexpr int kWidth = 480;
constexpr int kHeight = 270;

IDirectDrawSurface2* CreateSurface32(IDirectDraw2* dd, int width, int height) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 32;
    desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
    desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
    desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
    IDirectDrawSurface* surface1 = nullptr;
    if (dd->CreateSurface(&desc, &surface1, nullptr) < 0 || !surface1) return nullptr;
    IDirectDrawSurface2* surface = nullptr;
    // The query adds a reference of its own, so dropping the first-version interface leaves the
    // object alive for the caller, who must release it.
    surface1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&surface));
    surface1->Release();
    return surface;
}

// A diagonal colour gradient with a light grid, so the shadows' edges show.
bool DrawGradient(IDirectDrawSurface2* surface) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) < 0) return false;
    for (int y = 0; y < kHeight; ++y) {
        // Rows are stepped by lPitch, not by kWidth * 4, because a surface may pad its rows.
        auto* row = reinterpret_cast<unsigned char*>(desc.lpSurface) + y * desc.lPitch;
        for (int x = 0; x < kWidth; ++x) {
            const bool grid = x % 40 == 0 || y % 40 == 0;
            // Byte 0 is blue, since the blue mask covers the lowest bits of a little-endian pixel.
            // Multiplying before dividing keeps precision: row 135 gives 255 - 34425 / 270 = 255 -
            // 127 = 128, and the last row gives 1, so the value stays within a byte.
            row[4 * x + 0] = static_cast<unsigned char>(grid ? 255 : 255 - y * 255 / kHeight);
            row[4 * x + 1] =
                static_cast<unsigned char>(grid ? 255 : (x + y) * 255 / (kWidth + kHeight));
            row[4 * x + 2] = static_cast<unsigned char>(grid ? 255 : x * 255 / kWidth);
            row[4 * x + 3] = 0;
        }
    }
    surface->Unlock(desc.lpSurface);
    return true;
}

// libpng reports errors by longjmp: nothing here needs to survive one.
bool WriteRows(png_structp png, png_infop info, FILE* file, const std::vector<unsigned char>& rgb) {
    // A libpng error in a later call lands back here with a non-zero value. The function then
    // returns normally to WritePng, which still owns the pixels, the file and the PNG structures
    // and cleans them up.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < kHeight; ++y) png_write_row(png, &rgb[static_cast<size_t>(y) * kWidth * 3]);
    png_write_end(png, nullptr);
    return true;
}

bool WritePng(IDirectDrawSurface2* surface, const char* path) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) < 0) return false;
    // The pixels are copied to memory of their own so that the surface can be unlocked before any
    // file work; the early return for a failed fopen then has no lock to undo.
    std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(desc.lpSurface) + y * desc.lPitch;
        for (int x = 0; x < kWidth; ++x) {
            unsigned char* out = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
            // The surface holds blue, green, red and an unused byte, while the PNG rows want red,
            // green, blue, so the outer two swap and the fourth is dropped.
            out[0] = row[4 * x + 2];
            out[1] = row[4 * x + 1];
            out[2] = row[4 * x + 0];
        }
    }
    surface->Unlock(desc.lpSurface);

    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = info && WriteRows(png, info, file, rgb);
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that it runs even when encoding failed; its result counts too,
    // because buffered data may fail to reach the disk only at this point.
    return std::fclose(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    IDirectDraw* dd1 = nullptr;
    if (DirectDrawCreate(nullptr, &dd1, nullptr) < 0 || !dd1) {
        std::fprintf(stderr, "DirectDrawCreate failed\n");
        return 1;
    }
    IDirectDraw2* dd = nullptr;
    dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd));
    dd1->Release();
    IDirectDrawSurface2* surface = dd ? CreateSurface32(dd, kWidth, kHeight) : nullptr;
    int rc = 1;
    if (surface && DrawGradient(surface)) {
        CSurfaceWrapper wrapper(surface);
        // Four shadows, each partly clipped by a band: strengths 25, 50, 75 and 100.
        RECT band;
        SetRect(&band, 0, 30, kWidth, kHeight - 30);
        const short strengths[] = {25, 50, 75, 100};
        HRESULT hr = S_OK;
        // The loop ends at the first failing shadow, leaving its code in hr for the message below.
        for (int i = 0; i < 4 && hr >= 0; ++i) {
            RECT area;
            // Areas are 95 wide and start 115 apart, so they never overlap. The first spans rows
            // 10 to 170 and loses its top 20 to the band; the last spans 70 to 230, inside the
            // band's 30 to 240.
            SetRect(&area, 20 + i * 115, 10 + i * 20, 20 + i * 115 + 95, 170 + i * 20);
            hr = wrapper.ShadowBlt(&area, strengths[i], &band);
        }
        if (hr < 0)
            std::fprintf(stderr, "ShadowBlt failed: 0x%08x\n", static_cast<unsigned>(hr));
        else if (!WritePng(surface, argv[1]))
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
        else
            rc = 0;
    }
    if (surface) surface->Release();
    if (dd) dd->Release();
    return rc;
}
