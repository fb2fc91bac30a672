/*
 * Builds pixel formats and makes DirectDraw system-memory surfaces and palettes. A request starts
 * as a description from Describe or DescribeOver and goes through Make, the one place that calls
 * CreateSurface. MakeSurface and MakeSurfaceOver hand back its HRESULT, while CreateSurface and
 * CreateSurfaceOver go through OrThrow, which turns a failure into a SurfaceError. Surfaces and
 * palettes share one DirectDraw object made on first use; if that fails, the failure is kept and
 * reported again to later callers.
 */
#include "support/surfaces.h"

#include <cstdio>
#include <cstring>

namespace vxsurf {

namespace {

// Rows must stay in the order of the Fmt enumerators, since Info indexes by value: Fmt::RGB565 is
// 2 and gets the third row.
const FormatInfo kFormats[] = {
    {"8", "8-bit palettised", 8, 1, 0, 0, 0},
    {"555", "16-bit 5-5-5", 16, 2, 0x7C00, 0x03E0, 0x001F},
    {"565", "16-bit 5-6-5", 16, 2, 0xF800, 0x07E0, 0x001F},
    {"24", "24-bit", 24, 3, 0xFF0000, 0x00FF00, 0x0000FF},
    {"32", "32-bit", 32, 4, 0xFF0000, 0x00FF00, 0x0000FF},
};

std::string Message(const char* call, HRESULT hr) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
    return std::string(call) + " failed: " + code;
}

// The DirectDraw object, or the call that failed to make it (once per process).
struct DirectDrawObject {
    IDirectDraw2* dd = nullptr;
    const char* call = nullptr;
    HRESULT hr = S_OK;
};

const DirectDrawObject& Object() {
    // The static runs the lambda once, even with concurrent first callers. DirectDrawObject has no
    // destructor, so the interface is not released at exit.
    static const DirectDrawObject object = [] {
        DirectDrawObject o;
        IDirectDraw* dd1 = nullptr;
        o.hr = DirectDrawCreate(nullptr, &dd1, nullptr);
        if (o.hr < 0 || !dd1) {
            o.call = "DirectDrawCreate";
            // A success code with a null pointer becomes a failure, because callers of Make test
            // only the sign of the result.
            if (o.hr >= 0) o.hr = E_FAIL;
            return o;
        }
        o.hr = dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&o.dd));
        // The IDirectDraw2 interface holds its own reference, so this one is dropped before the
        // check, on success and failure alike.
        dd1->Release();
        if (o.hr < 0 || !o.dd) {
            o.call = "IDirectDraw::QueryInterface(IID_IDirectDraw2)";
            if (o.hr >= 0) o.hr = E_NOINTERFACE;
            o.dd = nullptr;
            return o;
        }
        // Were this refused, CreateSurface would report it (no cooperative level set).
        o.dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        o.hr = S_OK;
        return o;
    }();
    return object;
}

// Every surface is made here: the description's caps and format, and the
// IDirectDrawSurface2 interface asked for. On failure *call names the failing call.
HRESULT Make(DDSURFACEDESC desc, SurfacePtr* out, const char** call) {
    // Emptied first, so that an early return cannot leave an older surface in *out.
    out->reset();
    const DirectDrawObject& o = Object();
    if (!o.dd) {
        *call = o.call;
        return o.hr;
    }
    desc.dwSize = sizeof(desc);
    // OR-ed in, not assigned: DescribeOver has already set DDSD_LPSURFACE and DDSD_PITCH, and
    // losing them would drop the caller's memory.
    desc.dwFlags |= DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    IDirectDrawSurface* s1 = nullptr;
    HRESULT hr = o.dd->CreateSurface(&desc, &s1, nullptr);
    if (hr < 0 || !s1) {
        *call = "IDirectDraw2::CreateSurface";
        return hr < 0 ? hr : E_FAIL;
    }
    IDirectDrawSurface2* s2 = nullptr;
    hr = s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&s2));
    s1->Release();
    if (hr < 0 || !s2) {
        *call = "IDirectDrawSurface::QueryInterface(IID_IDirectDrawSurface2)";
        return hr < 0 ? hr : E_NOINTERFACE;
    }
    out->reset(s2);
    return S_OK;
}

// Leaves dwSize and dwFlags at 0; Make fills them in.
DDSURFACEDESC Describe(int width, int height, const DDPIXELFORMAT& format) {
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddpfPixelFormat = format;
    return desc;
}

DDSURFACEDESC DescribeOver(void* bits, int width, int height, LONG pitch,
                           const DDPIXELFORMAT& format) {
    DDSURFACEDESC desc = Describe(width, height, format);
    desc.dwFlags = DDSD_LPSURFACE | DDSD_PITCH;
    desc.lPitch = pitch;
    desc.lpSurface = bits;
    return desc;
}

SurfacePtr OrThrow(const DDSURFACEDESC& desc) {
    SurfacePtr s;
    const char* call = nullptr;
    const HRESULT hr = Make(desc, &s, &call);
    // Make sets call on each failing path, so the message is never built from a null pointer.
    if (hr < 0) throw SurfaceError(call, hr);
    return s;
}

}  // namespace

const FormatInfo& Info(Fmt f) {
    return kFormats[static_cast<int>(f)];
}

bool ParseFormat(const std::string& name, Fmt* out) {
    for (Fmt f : kAllFormats)
        if (name == Info(f).name) {
            *out = f;
            return true;
        }
    return false;
}

DDPIXELFORMAT RgbPixelFormat(DWORD bits, DWORD r, DWORD g, DWORD b) {
    DDPIXELFORMAT pf;
    std::memset(&pf, 0, sizeof(pf));
    pf.dwSize = sizeof(pf);
    pf.dwFlags = DDPF_RGB;
    pf.dwRGBBitCount = bits;
    pf.dwRBitMask = r;
    pf.dwGBitMask = g;
    pf.dwBBitMask = b;
    return pf;
}

DDPIXELFORMAT PixelFormatOf(Fmt f) {
    const FormatInfo& i = Info(f);
    DDPIXELFORMAT pf = RgbPixelFormat(i.bits, i.r, i.g, i.b);
    if (f == Fmt::P8) pf.dwFlags |= DDPF_PALETTEINDEXED8;
    return pf;
}

// Keeps the pointer c, not a copy, so it must outlive the exception; the callers here pass string
// literals.
SurfaceError::SurfaceError(const char* c, HRESULT h)
    : std::runtime_error(Message(c, h)), call(c), hr(h) {}

// The pointer is borrowed: no reference is added, so callers must not Release it.
IDirectDraw2* SharedDirectDraw() {
    const DirectDrawObject& o = Object();
    if (!o.dd) throw SurfaceError(o.call, o.hr);
    return o.dd;
}

HRESULT MakeSurface(int width, int height, const DDPIXELFORMAT& format, SurfacePtr* out) {
    const char* call = nullptr;
    return Make(Describe(width, height, format), out, &call);
}

SurfacePtr CreateSurface(int width, int height, const DDPIXELFORMAT& format) {
    return OrThrow(Describe(width, height, format));
}

HRESULT MakeSurfaceOver(void* bits, int width, int height, LONG pitch, const DDPIXELFORMAT& format,
                        SurfacePtr* out) {
    const char* call = nullptr;
    return Make(DescribeOver(bits, width, height, pitch, format), out, &call);
}

SurfacePtr CreateSurfaceOver(void* bits, int width, int height, LONG pitch,
                             const DDPIXELFORMAT& format) {
    return OrThrow(DescribeOver(bits, width, height, pitch, format));
}

void AttachPalette(IDirectDrawSurface2* s, const PALETTEENTRY* entries) {
    PALETTEENTRY copy[256];
    // Reads all 256 entries, so a shorter array is not allowed. CreatePalette wants a non-const
    // pointer, hence the copy.
    std::memcpy(copy, entries, sizeof(copy));
    IDirectDrawPalette* pal = nullptr;
    HRESULT hr =
        SharedDirectDraw()->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, copy, &pal, nullptr);
    if (hr < 0 || !pal) throw SurfaceError("IDirectDraw2::CreatePalette", hr < 0 ? hr : E_FAIL);
    hr = s->SetPalette(pal);
    // The surface holds its own reference once the palette is set; releasing before the check
    // avoids a leak when throwing.
    pal->Release();
    if (hr < 0) throw SurfaceError("IDirectDrawSurface2::SetPalette", hr);
}

// The key is a raw pixel value in the surface's format: pure red on 5-6-5 is 0xF800, not RGB(255,
// 0, 0).
HRESULT SetSourceKey(IDirectDrawSurface2* s, DWORD key) {
    DDCOLORKEY ck;
    ck.dwColorSpaceLowValue = key;
    ck.dwColorSpaceHighValue = key;
    return s->SetColorKey(DDCKEY_SRCBLT, &ck);
}

}  // namespace vxsurf
