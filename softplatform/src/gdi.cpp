// The GDI subset: device contexts over surfaces (from GetDC) and of the display (from
// CreateDCA), pixels, device-independent bitmaps, the clip rectangle, the system palette.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <new>
#include <string>

#include "internal.h"

namespace softplatform {
namespace detail {
namespace {

// The table of device contexts: blocks of 64, 128, 256, ... contexts, made when needed
// and never freed, so a handle is checked by its address and its live flag alone.
constexpr int kBlocks = 24;
constexpr std::size_t kFirstBlock = 64;
std::atomic<HDC__*> g_blocks[kBlocks];
std::mutex g_table_mutex;  // guards the free list and the making of blocks
HDC__* g_free = nullptr;
int g_used_blocks = 0;

std::size_t BlockSize(int i) {
    return kFirstBlock << i;
}

// The frame of a GDI call: injected failure (which gives `failure`) or body, log; the
// mutex only while hooks are on. `hdc` must be a live context.
template <class T, class Body>
T RunGdi(const char* name, HDC hdc, const RECT* rect, T failure, Body body) {
    if (!HooksOn()) return LiveDeviceContext(hdc) ? body(hdc) : failure;
    Guard guard(Mutex());
    HRESULT hr = S_OK;
    T result = failure;
    if (!TakeInjectedFailure(name, &hr)) {
        if (!LiveDeviceContext(hdc))
            hr = E_INVALIDARG;
        else
            result = body(hdc);
    }
    LogCall(name, hdc, rect, 0, hr);
    return result;
}

// Whether (x, y) is a pixel of the context's surface inside its clip rectangle.
bool Drawable(HDC dc, int x, int y) {
    return dc->surface && x >= dc->clip.left && x < dc->clip.right && y >= dc->clip.top &&
           y < dc->clip.bottom;
}

// Palettised pixels go through the palette, which the mutex guards.
void Store(HDC dc, int x, int y, COLORREF colour) {
    const Surface& s = *dc->surface;
    if (s.layout().palettised) {
        Guard guard(Mutex());
        WritePixel(s.PixelAt(x, y), 1, ColourToNative(s, colour));
        return;
    }
    WritePixel(s.PixelAt(x, y), s.layout().bytes, ColourToNative(s, colour));
}

COLORREF Load(HDC dc, int x, int y) {
    const Surface& s = *dc->surface;
    if (s.layout().palettised) {
        Guard guard(Mutex());
        return NativeToColour(s, ReadPixel(s.PixelAt(x, y), 1));
    }
    return NativeToColour(s, ReadPixel(s.PixelAt(x, y), s.layout().bytes));
}

}  // namespace

HDC NewDeviceContext(Surface* surface) {
    std::lock_guard<std::mutex> guard(g_table_mutex);
    if (!g_free) {
        if (g_used_blocks == kBlocks) return nullptr;
        const std::size_t n = BlockSize(g_used_blocks);
        HDC__* block = new (std::nothrow) HDC__[n];
        if (!block) return nullptr;
        for (std::size_t i = 0; i < n; ++i) {
            block[i].live.store(false, std::memory_order_relaxed);
            block[i].next_free = i + 1 < n ? &block[i + 1] : nullptr;
        }
        g_free = block;
        g_blocks[g_used_blocks++].store(block, std::memory_order_release);
    }
    HDC dc = g_free;
    g_free = dc->next_free;
    dc->surface = surface;
    dc->clip = surface ? RECT{0, 0, surface->width(), surface->height()} : RECT{0, 0, 0, 0};
    dc->live.store(true, std::memory_order_release);
    return dc;
}

void DeleteDeviceContext(HDC dc) {
    std::lock_guard<std::mutex> guard(g_table_mutex);
    dc->live.store(false, std::memory_order_release);
    dc->next_free = g_free;
    g_free = dc;
}

bool LiveDeviceContext(HDC dc) {
    const auto address = reinterpret_cast<std::uintptr_t>(dc);
    for (int i = 0; i < kBlocks; ++i) {
        const HDC__* block = g_blocks[i].load(std::memory_order_acquire);
        if (!block) return false;
        const auto first = reinterpret_cast<std::uintptr_t>(block);
        const std::uintptr_t offset = address - first;  // wraps for addresses below
        if (offset < BlockSize(i) * sizeof(HDC__)) {
            return offset % sizeof(HDC__) == 0 && dc->live.load(std::memory_order_acquire);
        }
    }
    return false;
}

}  // namespace detail
}  // namespace softplatform

using namespace softplatform::detail;

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
    return RunGdi<COLORREF>("GetPixel", hdc, nullptr, CLR_INVALID, [&](HDC dc) -> COLORREF {
        return Drawable(dc, x, y) ? Load(dc, x, y) : CLR_INVALID;
    });
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF colour) {
    return RunGdi<COLORREF>("SetPixel", hdc, nullptr, CLR_INVALID, [&](HDC dc) -> COLORREF {
        if (!Drawable(dc, x, y)) return CLR_INVALID;
        Store(dc, x, y, colour);
        return Load(dc, x, y);
    });
}

BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF colour) {
    return RunGdi<BOOL>("SetPixelV", hdc, nullptr, FALSE, [&](HDC dc) -> BOOL {
        if (!Drawable(dc, x, y)) return FALSE;
        Store(dc, x, y, colour);
        return TRUE;
    });
}

int WINAPI SetDIBitsToDevice(HDC hdc, int x_dest, int y_dest, DWORD width, DWORD height, int x_src,
                             int y_src, UINT start_scan, UINT scan_lines, const void* bits,
                             const BITMAPINFO* info, UINT usage) {
    return RunGdi<int>("SetDIBitsToDevice", hdc, nullptr, 0, [&](HDC dc) -> int {
        if (!dc->surface || !bits || !info || usage != DIB_RGB_COLORS) return 0;
        const BITMAPINFOHEADER& h = info->bmiHeader;
        if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biCompression != BI_RGB ||
            (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth <= 0 || h.biHeight == 0 ||
            h.biHeight == -2147483647 - 1)
            return 0;
        const bool top_down = h.biHeight < 0;
        const long long dib_height = top_down ? -static_cast<long long>(h.biHeight) : h.biHeight;
        const int bytes = h.biBitCount / 8;
        // Rows are padded to four bytes.
        const long long stride = (static_cast<long long>(h.biWidth) * h.biBitCount + 31) / 32 * 4;
        if (start_scan >= dib_height) return 0;
        const long long lines = std::min<long long>(scan_lines, dib_height - start_scan);
        const auto* data = static_cast<const std::uint8_t*>(bits);
        const bool palettised = dc->surface->layout().palettised;

        for (long long j = 0; j < static_cast<long long>(height); ++j) {
            // The scan line in the DIB's own numbering: from the bottom for a bottom-up
            // DIB (whose origin is its lower-left corner), from the top for a top-down one.
            const long long scan =
                top_down ? y_src + j : y_src + (static_cast<long long>(height) - 1 - j);
            if (scan < start_scan || scan >= start_scan + lines) continue;
            const long long dy = y_dest + j;
            const std::uint8_t* row = data + (scan - start_scan) * stride;
            for (long long i = 0; i < static_cast<long long>(width); ++i) {
                const long long sx = x_src + i, dx = x_dest + i;
                if (sx < 0 || sx >= h.biWidth) continue;
                if (dx < dc->clip.left || dx >= dc->clip.right || dy < dc->clip.top ||
                    dy >= dc->clip.bottom)
                    continue;
                const std::uint8_t* p = row + sx * bytes;
                COLORREF c = RGB(p[2], p[1], p[0]);
                // Converting a DIB to palette indices, Windows matches each component
                // reduced to its top five bits (plus half a step), as from a 32k table.
                if (palettised) c = RGB((p[2] & 0xF8) | 4, (p[1] & 0xF8) | 4, (p[0] & 0xF8) | 4);
                Store(dc, static_cast<int>(dx), static_cast<int>(dy), c);
            }
        }
        return static_cast<int>(lines);
    });
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    const RECT asked{std::min(left, right), std::min(top, bottom), std::max(left, right),
                     std::max(top, bottom)};
    return RunGdi<int>("IntersectClipRect", hdc, &asked, ERROR, [&](HDC dc) -> int {
        if (!IntersectRect(&dc->clip, &dc->clip, &asked)) return NULLREGION;
        return SIMPLEREGION;
    });
}

int WINAPI GetClipBox(HDC hdc, LPRECT rect) {
    return RunGdi<int>("GetClipBox", hdc, nullptr, ERROR, [&](HDC dc) -> int {
        if (!rect) return ERROR;
        *rect = dc->clip;
        return IsRectEmpty(&dc->clip) ? NULLREGION : SIMPLEREGION;
    });
}

BOOL WINAPI GdiFlush() {
    if (!HooksOn()) return TRUE;
    Guard guard(Mutex());
    HRESULT hr = S_OK;
    const bool failed = TakeInjectedFailure("GdiFlush", &hr);
    LogCall("GdiFlush", nullptr, nullptr, 0, hr);
    return failed ? FALSE : TRUE;
}

HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR, LPCSTR, const DEVMODEA*) {
    Guard guard(Mutex());
    HRESULT hr = S_OK;
    HDC dc = nullptr;
    if (!HooksOn() || !TakeInjectedFailure("CreateDCA", &hr)) {
        std::string name = driver ? driver : "";
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name == "DISPLAY") dc = NewDeviceContext(nullptr);
        if (!dc) hr = E_FAIL;
    }
    LogCall("CreateDCA", dc, nullptr, 0, hr);
    return dc;
}

BOOL WINAPI DeleteDC(HDC hdc) {
    return RunGdi<BOOL>("DeleteDC", hdc, nullptr, FALSE, [&](HDC dc) -> BOOL {
        // Contexts from GetDC go back through ReleaseDC.
        if (dc->surface) return FALSE;
        DeleteDeviceContext(dc);
        return TRUE;
    });
}

UINT WINAPI GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries) {
    return RunGdi<UINT>("GetSystemPaletteEntries", hdc, nullptr, 0, [&](HDC) -> UINT {
        if (!entries) return 256;
        if (start >= 256) return 0;
        const UINT n = std::min(count, 256 - start);
        std::copy(SystemPalette() + start, SystemPalette() + start + n, entries);
        return n;
    });
}
