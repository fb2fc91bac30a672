// The DirectDraw object: makes system-memory surfaces and palettes, and holds the display
// mode and the primary surface.
#include <cstdint>
#include <cstring>
#include <new>

#include "internal.h"

namespace softplatform {
namespace detail {
namespace {

// Larger sides are refused, so pitches and sizes stay far from overflow.
constexpr DWORD kMaxSide = 1u << 16;

// Whether a surface of `bytes` can be addressed: every offset into it, row times pitch,
// must fit a ptrdiff_t. On 32-bit targets the largest surfaces (65536 x 65536 x 4 bytes)
// would otherwise wrap to a small allocation.
bool FitsAddressSpace(std::uint64_t bytes) {
    // The product must reach this function in 64 bits. 65536 x 65536 x 4 is 2^34 bytes: above the
    // limit of 2^31 - 1 on a 32-bit target, within it on a 64-bit one.
    return bytes <= static_cast<std::uint64_t>(PTRDIFF_MAX);
}

// Checks a pixel format a caller describes.
HRESULT ParseFormat(const DDPIXELFORMAT* pf, PixelLayout* layout) {
    // The output is written before the checks, so after a failure *layout is only partly set and
    // must not be used.
    DDPIXELFORMAT& out = layout->format;
    std::memset(&out, 0, sizeof(out));
    out.dwSize = sizeof(DDPIXELFORMAT);
    {
        if (pf->dwSize != sizeof(DDPIXELFORMAT)) return DDERR_INVALIDPARAMS;
        const DWORD unsupported =
            DDPF_ALPHA | DDPF_FOURCC | DDPF_PALETTEINDEXED4 | DDPF_PALETTEINDEXEDTO8;
        if (pf->dwFlags & unsupported) return DDERR_INVALIDPIXELFORMAT;
        // An 8-bit palettised format is accepted with or without DDPF_RGB; everything else must be
        // RGB with 1 to 32 bits per pixel.
        if (pf->dwFlags & DDPF_PALETTEINDEXED8) {
            if (pf->dwRGBBitCount != 8) return DDERR_INVALIDPIXELFORMAT;
        } else if (!(pf->dwFlags & DDPF_RGB) || pf->dwRGBBitCount < 1 || pf->dwRGBBitCount > 32) {
            return DDERR_INVALIDPIXELFORMAT;
        }
        out = *pf;
        out.dwFourCC = 0;
    }
    // Rounds up to whole bytes: 15 bits take 2 bytes, 24 take 3, and 1 takes 1, so pixels are not
    // packed several to a byte.
    layout->bytes = static_cast<int>((out.dwRGBBitCount + 7) / 8);
    layout->palettised = (out.dwFlags & DDPF_PALETTEINDEXED8) != 0;
    layout->red = FieldOf(out.dwRBitMask);
    layout->green = FieldOf(out.dwGBitMask);
    layout->blue = FieldOf(out.dwBBitMask);
    return DD_OK;
}

// The display mode a DirectDraw object starts with and returns to.
constexpr DWORD kDefaultWidth = 640;
constexpr DWORD kDefaultHeight = 480;
constexpr DWORD kDefaultBpp = 32;

// These depths must match kDepths in EnumModes, or modes would be listed that ChangeMode refuses.
bool ModeDepth(DWORD bpp) {
    return bpp == 8 || bpp == 15 || bpp == 16 || bpp == 24 || bpp == 32;
}

}  // namespace

// Turns a mode's depth into a pixel layout. CreatePrimary, GetDisplayMode, EnumModes and surfaces
// made without a format all take it from here, so they agree on the format of a mode.
PixelLayout ModeLayout(DWORD bpp) {
    DDPIXELFORMAT pf{};
    pf.dwSize = sizeof(pf);
    pf.dwFlags = DDPF_RGB;
    // A 15-bit mode is described as 16 bits per pixel, so only the masks tell it from the real
    // 16-bit mode: red is 0x7C00 in the one and 0xF800 in the other.
    pf.dwRGBBitCount = bpp == 15 ? 16 : bpp;
    switch (bpp) {
        case 8:
            pf.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
            break;
        case 15:
            pf.dwRBitMask = 0x7C00;
            pf.dwGBitMask = 0x03E0;
            pf.dwBBitMask = 0x001F;
            break;
        case 16:
            pf.dwRBitMask = 0xF800;
            pf.dwGBitMask = 0x07E0;
            pf.dwBBitMask = 0x001F;
            break;
        // Serves 24 and 32 bits, which share their masks and differ in bytes per pixel. Another
        // depth would land here too, so callers pass depths that ModeDepth accepts.
        default:
            pf.dwRBitMask = 0xFF0000;
            pf.dwGBitMask = 0x00FF00;
            pf.dwBBitMask = 0x0000FF;
            break;
    }
    PixelLayout layout;
    // The result can be ignored, because the descriptions built above for the accepted depths pass
    // the checks of ParseFormat.
    ParseFormat(&pf, &layout);
    return layout;
}

DirectDraw::DirectDraw()
    : m_mode_width(kDefaultWidth), m_mode_height(kDefaultHeight), m_mode_bpp(kDefaultBpp) {}

HRESULT DirectDraw::QueryInterface(REFIID riid, void** object) {
    if (object) *object = nullptr;
    return RunCall("QueryInterface", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!object) return E_POINTER;
        // IUnknown and IDirectDraw yield the same pointer. COM callers compare IUnknown pointers
        // to tell whether two interfaces belong to one object, so this one must not vary.
        if (riid == IID_IUnknown || riid == IID_IDirectDraw)
            *object = v1();
        else if (riid == IID_IDirectDraw2)
            *object = v2();
        else if (riid == IID_IDirectDraw4)
            *object = v4();
        else if (riid == IID_IDirectDraw7)
            *object = v7();
        else
            return E_NOINTERFACE;
        // Reached only when an interface was found, so E_NOINTERFACE leaves the count as it was.
        // The count is the same whichever interface was asked for.
        Ref();
        return S_OK;
    });
}

HRESULT DirectDraw::CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                  IUnknown* outer) {
    if (palette) *palette = nullptr;
    return RunCall("CreatePalette", v2(), nullptr, flags, [&]() -> HRESULT {
        if (!palette || !entries || outer) return DDERR_INVALIDPARAMS;
        int size;
        // Exactly one of the two size flags must be set; both or neither is refused. `entries` has
        // to hold as many entries as the size chosen here.
        if ((flags & (DDPCAPS_4BIT | DDPCAPS_8BIT)) == DDPCAPS_8BIT)
            size = 256;
        else if ((flags & (DDPCAPS_4BIT | DDPCAPS_8BIT)) == DDPCAPS_4BIT)
            size = 16;
        else
            return DDERR_INVALIDPARAMS;
        // With this flag the entries would be one-byte indices into another palette instead of
        // PALETTEENTRY colours.
        if (flags & DDPCAPS_8BITENTRIES) return DDERR_UNSUPPORTED;
        Palette* p = new (std::nothrow) Palette(flags, size, entries);
        if (!p) return DDERR_OUTOFMEMORY;
        *palette = p;
        return DD_OK;
    });
}

HRESULT DirectDraw::CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                  IUnknown* outer) {
    if (surface) *surface = nullptr;
    return RunCall("CreateSurface", v2(), nullptr, desc ? desc->dwFlags : 0, [&]() -> HRESULT {
        if (!desc || !surface || outer || desc->dwSize != sizeof(DDSURFACEDESC))
            return DDERR_INVALIDPARAMS;
        Surface* made = nullptr;
        const HRESULT hr = MakeSurface(*desc, 1, &made);
        if (SUCCEEDED(hr)) *surface = made->v1();
        return hr;
    });
}

// Shared by the CreateSurface overloads; `version` records which of them made the surface. *made
// is written only on success. The mutex must not be held by the caller, since both paths take it
// here.
HRESULT DirectDraw::MakeSurface(const DDSURFACEDESC& desc, int version, Surface** made) {
    const DWORD flags = desc.dwFlags;
    // The primary branches off first, because it takes its size and format from the mode and would
    // fail the checks for width and height below. Without DDSD_CAPS the capability word is not
    // looked at.
    if ((flags & DDSD_CAPS) && (desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE)) {
        const HRESULT hr = CreatePrimary(desc, made);
        if (SUCCEEDED(hr)) (*made)->SetVersion(version);
        return hr;
    }
    // What system memory cannot be: part of a flipping chain, on show, in video memory,
    // an overlay, or what a 3-D device or video hardware uses.
    const DWORD unsupported_caps =
        DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER |
        DDSCAPS_VISIBLE | DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM | DDSCAPS_NONLOCALVIDMEM |
        DDSCAPS_OVERLAY | DDSCAPS_TEXTURE | DDSCAPS_3DDEVICE | DDSCAPS_ZBUFFER | DDSCAPS_MIPMAP |
        DDSCAPS_MODEX | DDSCAPS_VIDEOPORT | DDSCAPS_HWCODEC | DDSCAPS_LIVEVIDEO |
        DDSCAPS_PRIMARYSURFACELEFT | DDSCAPS_OPTIMIZED;
    // DDSCAPS_SYSTEMMEMORY and DDSCAPS_OFFSCREENPLAIN are not in the list and pass.
    if ((flags & DDSD_CAPS) && (desc.ddsCaps.dwCaps & unsupported_caps)) return DDERR_INVALIDCAPS;
    if (!(flags & DDSD_WIDTH) || !(flags & DDSD_HEIGHT) || desc.dwWidth == 0 ||
        desc.dwHeight == 0 || desc.dwWidth > kMaxSide || desc.dwHeight > kMaxSide)
        return DDERR_INVALIDPARAMS;
    // A format given by the caller needs no lock. Only the branch that reads the display's depth
    // takes the mutex, and it lets go before memory is allocated.
    PixelLayout layout;
    if (flags & DDSD_PIXELFORMAT) {
        HRESULT hr = ParseFormat(&desc.ddpfPixelFormat, &layout);
        if (FAILED(hr)) return hr;
    } else {
        // As DirectDraw does: the display's format.
        Guard guard(Mutex());
        layout = ModeLayout(m_mode_bpp);
    }

    // Cannot overflow: with sides up to 65536 and at most 4 bytes per pixel, a row is 262144 bytes
    // at most. This is why the size check has to come first.
    const LONG row_bytes = static_cast<LONG>(desc.dwWidth) * layout.bytes;
    LONG pitch;
    std::uint8_t* pixels;
    const bool own = !(flags & DDSD_LPSURFACE);
    // The pitch must cover a full row, which also rules out zero and negative pitches, so the cast
    // to an unsigned type for the size is sound. Unlike a pitch chosen here, it need not be a
    // multiple of 4.
    if (!own) {
        // Caller-owned memory: the caller keeps it alive and frees it.
        if (!(flags & DDSD_PITCH) || !desc.lpSurface || desc.lPitch < row_bytes ||
            !FitsAddressSpace(static_cast<std::uint64_t>(desc.lPitch) * desc.dwHeight))
            return DDERR_INVALIDPARAMS;
        pitch = desc.lPitch;
        pixels = static_cast<std::uint8_t*>(desc.lpSurface);
    } else {
        // A pitch without memory (a copied description) is ignored. The buffer is
        // exactly pitch x height bytes, so any access past the surface is caught.
        pitch = (row_bytes + 3) & ~3;
        // The pitch is rounded up to a multiple of 4: 101 pixels of 3 bytes make 303, so 304.
        // Multiplying in 64 bits keeps the product exact until it has been checked against the
        // address space.
        const std::uint64_t bytes = static_cast<std::uint64_t>(pitch) * desc.dwHeight;
        if (!FitsAddressSpace(bytes)) return DDERR_OUTOFMEMORY;
        // The trailing parentheses zero the buffer, so a new surface starts with all bytes 0.
        pixels = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)]();
        if (!pixels) return DDERR_OUTOFMEMORY;
    }
    Surface* s =
        new (std::nothrow) Surface(this, desc.dwWidth, desc.dwHeight, layout, pitch, pixels, own);
    // The surface did not come into being to take over the buffer, so it is freed here, but only
    // when it was allocated above; the caller's memory is left alone.
    if (!s) {
        if (own) delete[] pixels;
        return DDERR_OUTOFMEMORY;
    }
    s->InitKeys(desc);
    s->SetVersion(version);
    *made = s;
    return DD_OK;
}

// Makes the primary surface and its back buffers. The mutex is held from the first check to the
// end, so two threads cannot both find m_primary empty and the mode cannot change between the
// surfaces of a chain.
HRESULT DirectDraw::CreatePrimary(const DDSURFACEDESC& desc, Surface** primary) {
    Guard guard(Mutex());
    const DWORD flags = desc.dwFlags;
    const DWORD caps = desc.ddsCaps.dwCaps;
    // Zero stands for no level. SetCooperativeLevel cannot store it, since it insists on
    // DDSCL_NORMAL or DDSCL_EXCLUSIVE.
    if (m_cooperation == 0) return DDERR_NOCOOPERATIVELEVELSET;
    // The primary is the display: its size and format are the mode's.
    if (flags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_LPSURFACE | DDSD_PITCH))
        return DDERR_INVALIDPARAMS;
    const DWORD allowed =
        DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_SYSTEMMEMORY;
    if (caps & ~allowed) return DDERR_INVALIDCAPS;
    // DDSCAPS_FLIP, DDSCAPS_COMPLEX and DDSD_BACKBUFFERCOUNT go together: all three make a
    // flipping chain, none makes a lone primary, and any other mix is refused.
    const bool flipping = (caps & DDSCAPS_FLIP) != 0;
    if (flipping != ((caps & DDSCAPS_COMPLEX) != 0)) return DDERR_INVALIDCAPS;
    const bool counted = (flags & DDSD_BACKBUFFERCOUNT) != 0;
    if (flipping != counted) return DDERR_INVALIDPARAMS;
    const int backs = flipping ? static_cast<int>(desc.dwBackBufferCount) : 0;
    // Keeps `backs` between 1 and the maximum for a chain, which the fixed size of the array
    // `made` depends on.
    if (flipping && (desc.dwBackBufferCount == 0 ||
                     desc.dwBackBufferCount > static_cast<DWORD>(Surface::max_back_buffers())))
        return DDERR_INVALIDPARAMS;
    // A lone primary works at any level; only a flipping chain needs exclusive mode.
    if (flipping && !(m_cooperation & DDSCL_EXCLUSIVE)) return DDERR_NOEXCLUSIVEMODE;
    // One primary per DirectDraw object. It is checked before memory is allocated, so this refusal
    // has nothing to undo.
    if (m_primary) return DDERR_PRIMARYSURFACEALREADYEXISTS;

    const PixelLayout layout = ModeLayout(m_mode_bpp);
    const LONG pitch = (static_cast<LONG>(m_mode_width) * layout.bytes + 3) & ~3;
    const std::size_t bytes = static_cast<std::size_t>(pitch) * m_mode_height;
    // Index 0 is the front, 1 to `backs` the back buffers: two back buffers make three surfaces,
    // all with the same size, pitch and layout.
    Surface* made[1 + Surface::max_back_buffers()] = {};
    for (int i = 0; i <= backs; ++i) {
        auto* pixels = new (std::nothrow) std::uint8_t[bytes]();
        Surface* s = pixels ? new (std::nothrow) Surface(this, m_mode_width, m_mode_height, layout,
                                                         pitch, pixels, true)
                            : nullptr;
        // Either allocation may have failed. Deleting a null buffer does nothing, and a buffer
        // without a surface is freed here. The surfaces finished earlier are let go through Unref,
        // since each was given its own buffer.
        if (!s) {
            delete[] pixels;
            for (int k = 0; k < i; ++k) made[k]->Unref();
            return DDERR_OUTOFMEMORY;
        }
        made[i] = s;
    }
    const DWORD chain_caps = flipping ? DDSCAPS_FLIP | DDSCAPS_COMPLEX : 0;
    // These are the capabilities the platform reports, not those the caller asked for: the front
    // is marked visible, and the chain flags appear only on a flipping chain.
    made[0]->SetCaps(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE |
                     DDSCAPS_SYSTEMMEMORY | chain_caps);
    for (int i = 1; i <= backs; ++i)
        made[i]->SetCaps(DDSCAPS_BACKBUFFER | DDSCAPS_SYSTEMMEMORY | chain_caps);
    // Links the back buffers to the front, the one surface returned to the caller. Without
    // flipping the count is 0.
    made[0]->SetChain(made + 1, backs);
    // Set last, after everything that can fail. From here ChangeMode and a second CreatePrimary
    // are refused for as long as it is set.
    m_primary = made[0];
    *primary = made[0];
    return DD_OK;
}

// The window is not used. The flags are stored whole, and CreatePrimary later tests them for
// DDSCL_EXCLUSIVE.
HRESULT DirectDraw::SetCooperativeLevel(HWND, DWORD flags) {
    return RunCall("SetCooperativeLevel", v2(), nullptr, flags, [&]() -> HRESULT {
        // Normal or exclusive; exclusive is full-screen, and full-screen exclusive.
        const bool normal = (flags & DDSCL_NORMAL) != 0;
        const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
        const bool fullscreen = (flags & DDSCL_FULLSCREEN) != 0;
        // Accepts DDSCL_NORMAL alone or DDSCL_EXCLUSIVE with DDSCL_FULLSCREEN. DDSCL_NORMAL with
        // DDSCL_FULLSCREEN fails the second test, and both or neither of normal and exclusive fail
        // the first.
        if (normal == exclusive || exclusive != fullscreen) return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        m_cooperation = flags;
        return DD_OK;
    });
}

// The one place where the mode changes after construction; both SetDisplayMode overloads and
// RestoreDisplayMode end here. Its limit on the sides keeps the pitch computed from m_mode_width
// within a LONG.
HRESULT DirectDraw::ChangeMode(DWORD width, DWORD height, DWORD bpp) {
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || !ModeDepth(bpp))
        return DDERR_INVALIDMODE;
    Guard guard(Mutex());
    // The primary surface keeps the memory of the mode it was made in.
    if (m_primary) return DDERR_PRIMARYSURFACEALREADYEXISTS;
    // Width, height and depth change under one lock, so readers that take the mutex do not see
    // half of an old mode and half of a new one.
    m_mode_width = width;
    m_mode_height = height;
    m_mode_bpp = bpp;
    return DD_OK;
}

HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD, DWORD flags) {
    // Any refresh rate is taken: memory has none.
    return RunCall("SetDisplayMode", v2(), nullptr, flags, [&]() -> HRESULT {
        if (flags != 0) return DDERR_INVALIDPARAMS;
        return ChangeMode(width, height, bpp);
    });
}

HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp) {
    return RunCall("SetDisplayMode", v2(), nullptr, 0,
                   [&]() -> HRESULT { return ChangeMode(width, height, bpp); });
}

// Goes back to 640 x 480 at 32 bits, whatever was set before. Since it goes through ChangeMode, it
// fails while a primary surface exists.
HRESULT DirectDraw::RestoreDisplayMode() {
    return RunCall("RestoreDisplayMode", v2(), nullptr, 0, [&]() -> HRESULT {
        return ChangeMode(kDefaultWidth, kDefaultHeight, kDefaultBpp);
    });
}

// The newer overload calls this one and converts the result. Only the members named in dwFlags are
// filled; no refresh rate is given.
HRESULT DirectDraw::GetDisplayMode(LPDDSURFACEDESC desc) {
    return RunCall("GetDisplayMode", v2(), nullptr, 0, [&]() -> HRESULT {
        if (!desc || desc->dwSize != sizeof(DDSURFACEDESC)) return DDERR_INVALIDPARAMS;
        Guard guard(Mutex());
        const PixelLayout layout = ModeLayout(m_mode_bpp);
        // Wipes dwSize as well, so it has to be set again after the check above has used it.
        std::memset(desc, 0, sizeof(*desc));
        desc->dwSize = sizeof(DDSURFACEDESC);
        desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
        desc->dwWidth = m_mode_width;
        desc->dwHeight = m_mode_height;
        // Must stay the same formula as in CreatePrimary, so that the pitch reported is that of a
        // primary made in this mode: 640 pixels of 4 bytes give 2560.
        desc->lPitch = (static_cast<LONG>(m_mode_width) * layout.bytes + 3) & ~3;
        desc->ddpfPixelFormat = layout.format;
        return DD_OK;
    });
}

// The common answer of the methods the platform does not implement: DDERR_UNSUPPORTED, with no
// state touched. Methods that return an object null their output before calling it.
HRESULT DirectDraw::Unsupported(const char* name) {
    return RunCall(name, v2(), nullptr, 0, []() -> HRESULT { return DDERR_UNSUPPORTED; });
}

HRESULT DirectDraw::Compact() {
    return Unsupported("Compact");
}
// The clipper is built without any link to this object, just as DirectDrawCreateClipper builds it,
// and starts with neither list nor window set by this call.
HRESULT DirectDraw::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) {
    if (clipper) *clipper = nullptr;
    return RunCall("CreateClipper", v2(), nullptr, flags, [&]() -> HRESULT {
        if (!clipper || outer || flags != 0) return DDERR_INVALIDPARAMS;
        Clipper* made = new (std::nothrow) Clipper();
        if (!made) return DDERR_OUTOFMEMORY;
        *clipper = made;
        return DD_OK;
    });
}
HRESULT DirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE, LPDIRECTDRAWSURFACE* dst) {
    if (dst) *dst = nullptr;
    return Unsupported("DuplicateSurface");
}
// Calls `report` for each size at each depth that passes the filter; a null filter passes them
// all. Ten sizes at five depths make 50 modes, or 55 when the current size is not in the table.
HRESULT DirectDraw::EnumModes(const DDSURFACEDESC* filter,
                              const std::function<HRESULT(DDSURFACEDESC& mode)>& report) {
    // Common sizes at every depth SetDisplayMode takes (15 bits as 5-5-5 in 16), the
    // mode set now among them.
    static const DWORD kSizes[][2] = {{320, 200},  {320, 240},  {640, 400},  {640, 480},
                                      {800, 600},  {1024, 768}, {1280, 720}, {1280, 1024},
                                      {1600, 900}, {1920, 1080}};
    static const DWORD kDepths[] = {8, 15, 16, 24, 32};
    DWORD current_width, current_height;
    {
        // The mode is copied and the lock released before the first report. The callback is the
        // program's own code and may call methods that take the mutex; a mode it sets does not
        // alter the list being reported.
        Guard guard(Mutex());
        current_width = m_mode_width;
        current_height = m_mode_height;
    }
    const std::size_t count = sizeof(kSizes) / sizeof(kSizes[0]);
    bool current_listed = false;
    for (std::size_t i = 0; i < count; ++i)
        current_listed =
            current_listed || (kSizes[i][0] == current_width && kSizes[i][1] == current_height);
    // Runs one step past the table: the extra step stands for the current size and is skipped when
    // the table already has it. 640 x 480 is listed, while 1366 x 768 would come as an eleventh
    // size.
    for (std::size_t i = 0; i <= count; ++i) {
        if (i == count && current_listed) break;
        const DWORD width = i < count ? kSizes[i][0] : current_width;
        const DWORD height = i < count ? kSizes[i][1] : current_height;
        for (DWORD bpp : kDepths) {
            const PixelLayout layout = ModeLayout(bpp);
            if (filter) {
                const DWORD f = filter->dwFlags;
                if ((f & DDSD_WIDTH) && filter->dwWidth != width) continue;
                if ((f & DDSD_HEIGHT) && filter->dwHeight != height) continue;
                // The bit count alone cannot separate 15 from 16 bits, as both are described as
                // 16. A filter with red mask 0x7C00 gets the 5-5-5 mode, 0xF800 the 5-6-5 one, and
                // a zero mask gets both.
                if ((f & DDSD_PIXELFORMAT) &&
                    (filter->ddpfPixelFormat.dwRGBBitCount != layout.format.dwRGBBitCount ||
                     ((filter->ddpfPixelFormat.dwFlags & DDPF_RGB) &&
                      !(filter->ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8) &&
                      filter->ddpfPixelFormat.dwRBitMask != 0 &&
                      filter->ddpfPixelFormat.dwRBitMask != layout.format.dwRBitMask)))
                    continue;
                // The modes carry a refresh rate of 0, so a filter that asks for any other rate
                // matches none of them.
                if ((f & DDSD_REFRESHRATE) && filter->dwRefreshRate != 0) continue;
            }
            // Built anew for each report, because the callback receives it by non-const reference
            // and may write to it.
            DDSURFACEDESC mode;
            std::memset(&mode, 0, sizeof(mode));
            mode.dwSize = sizeof(DDSURFACEDESC);
            mode.dwFlags =
                DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
            mode.dwWidth = width;
            mode.dwHeight = height;
            mode.lPitch = (static_cast<LONG>(width) * layout.bytes + 3) & ~3;
            mode.ddpfPixelFormat = layout.format;
            // Stopping early is a success, not an error. Any other value returned by the callback
            // continues the list.
            if (report(mode) == DDENUMRET_CANCEL) return DD_OK;
        }
    }
    return DD_OK;
}

HRESULT DirectDraw::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
                                     LPDDENUMMODESCALLBACK cb) {
    return RunCall("EnumDisplayModes", v2(), nullptr, flags, [&]() -> HRESULT {
        if (!cb || (flags & ~static_cast<DWORD>(DDEDM_REFRESHRATES | DDEDM_STANDARDVGAMODES)) ||
            (desc && desc->dwSize != sizeof(DDSURFACEDESC)))
            return DDERR_INVALIDPARAMS;
        // The flags are checked above but do not affect which modes are listed. `desc` may be
        // null, meaning no filter.
        return EnumModes(desc, [&](DDSURFACEDESC& mode) { return cb(&mode, context); });
    });
}
HRESULT DirectDraw::EnumSurfaces(DWORD, LPDDSURFACEDESC, LPVOID, LPDDENUMSURFACESCALLBACK) {
    return Unsupported("EnumSurfaces");
}
HRESULT DirectDraw::FlipToGDISurface() {
    return Unsupported("FlipToGDISurface");
}
// Fails without writing to either structure, so a caller must not read capabilities from them
// afterwards.
HRESULT DirectDraw::GetCaps(LPDDCAPS, LPDDCAPS) {
    return Unsupported("GetCaps");
}
HRESULT DirectDraw::GetFourCCCodes(LPDWORD, LPDWORD) {
    return Unsupported("GetFourCCCodes");
}
HRESULT DirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE* surface) {
    if (surface) *surface = nullptr;
    return Unsupported("GetGDISurface");
}
HRESULT DirectDraw::GetMonitorFrequency(LPDWORD) {
    return Unsupported("GetMonitorFrequency");
}
HRESULT DirectDraw::GetScanLine(LPDWORD) {
    return Unsupported("GetScanLine");
}
HRESULT DirectDraw::GetVerticalBlankStatus(BOOL*) {
    return Unsupported("GetVerticalBlankStatus");
}
// An object from DirectDrawCreate or DirectDrawCreateEx is ready for use at once, so a later call
// to initialise it is refused.
HRESULT DirectDraw::Initialize(GUID*) {
    return RunCall("Initialize", v2(), nullptr, 0,
                   []() -> HRESULT { return DDERR_ALREADYINITIALIZED; });
}
HRESULT DirectDraw::WaitForVerticalBlank(DWORD flags, HANDLE event) {
    // Memory has no refresh: the blank has always just begun or ended.
    return RunCall("WaitForVerticalBlank", v2(), nullptr, flags, [&]() -> HRESULT {
        // Waiting through an event is refused first, so an event given with otherwise valid flags
        // yields DDERR_UNSUPPORTED and not DDERR_INVALIDPARAMS.
        if (flags == DDWAITVB_BLOCKBEGINEVENT || event) return DDERR_UNSUPPORTED;
        // Compared as whole values, not bit by bit, so a combination of the two waits is refused.
        if (flags != DDWAITVB_BLOCKBEGIN && flags != DDWAITVB_BLOCKEND) return DDERR_INVALIDPARAMS;
        return DD_OK;
    });
}
HRESULT DirectDraw::GetAvailableVidMem(LPDDSCAPS caps, LPDWORD total, LPDWORD free) {
    // There is no video memory: none in all, none free.
    return RunCall("GetAvailableVidMem", v2(), nullptr, caps ? caps->dwCaps : 0, [&]() -> HRESULT {
        // Either output may be null, but not both. The DDSCAPS2 overload also ends here and passes
        // null capabilities on for this check.
        if (!caps || (!total && !free)) return DDERR_INVALIDPARAMS;
        if (total) *total = 0;
        if (free) *free = 0;
        return DD_OK;
    });
}

}  // namespace detail
}  // namespace softplatform

using namespace softplatform::detail;

// Each call makes an independent object with its own mode, cooperative level and primary surface.
// It hands out the first version's interface; callers reach the later ones through QueryInterface.
HRESULT WINAPI DirectDrawCreate(GUID* guid, LPDIRECTDRAW* ddraw, IUnknown* outer) {
    if (ddraw) *ddraw = nullptr;
    return RunCall("DirectDrawCreate", nullptr, nullptr, 0, [&]() -> HRESULT {
        if (!ddraw || outer) return DDERR_INVALIDPARAMS;
        if (guid) return DDERR_INVALIDPARAMS;  // only the default device exists
        DirectDraw* dd = new (std::nothrow) DirectDraw();
        if (!dd) return DDERR_OUTOFMEMORY;
        *ddraw = dd->v1();
        return DD_OK;
    });
}

HRESULT WINAPI DirectDrawCreateEx(GUID* guid, LPVOID* ddraw, REFIID iid, IUnknown* outer) {
    if (ddraw) *ddraw = nullptr;
    return RunCall("DirectDrawCreateEx", nullptr, nullptr, 0, [&]() -> HRESULT {
        // The interface returned is the seventh version's, so any other id is refused rather than
        // answered with a pointer of the wrong type.
        if (!ddraw || outer || guid || iid != IID_IDirectDraw7) return DDERR_INVALIDPARAMS;
        DirectDraw* dd = new (std::nothrow) DirectDraw();
        if (!dd) return DDERR_OUTOFMEMORY;
        *ddraw = dd->v7();
        return DD_OK;
    });
}

// Makes a clipper without a DirectDraw object, under the same argument rules as
// DirectDraw::CreateClipper; a change to one belongs in the other.
HRESULT WINAPI DirectDrawCreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer) {
    if (clipper) *clipper = nullptr;
    return RunCall("DirectDrawCreateClipper", nullptr, nullptr, flags, [&]() -> HRESULT {
        if (!clipper || outer || flags != 0) return DDERR_INVALIDPARAMS;
        Clipper* made = new (std::nothrow) Clipper();
        if (!made) return DDERR_OUTOFMEMORY;
        *clipper = made;
        return DD_OK;
    });
}

HRESULT WINAPI DirectDrawEnumerateA(LPDDENUMCALLBACKA callback, LPVOID context) {
    return RunCall("DirectDrawEnumerateA", nullptr, nullptr, 0, [&]() -> HRESULT {
        if (!callback) return DDERR_INVALIDPARAMS;
        // The callback's strings are its own to read (and, being LPSTR, to write).
        char description[] = "Vellix2 software platform";
        char driver[] = "display";
        // The null GUID stands for the default device and is the value that DirectDrawCreate
        // accepts. With one device to report, the callback's wish to go on or stop makes no
        // difference and is ignored.
        callback(nullptr, description, driver, context);
        return DD_OK;
    });
}

HRESULT WINAPI DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA callback, LPVOID context, DWORD flags) {
    return RunCall("DirectDrawEnumerateExA", nullptr, nullptr, flags, [&]() -> HRESULT {
        // The three known flags are accepted but add nothing to the list: the one display device
        // is reported with or without them. Unknown flags are refused before the callback runs.
        const DWORD known = DDENUM_ATTACHEDSECONDARYDEVICES | DDENUM_DETACHEDSECONDARYDEVICES |
                            DDENUM_NONDISPLAYDEVICES;
        if (!callback || (flags & ~known)) return DDERR_INVALIDPARAMS;
        char description[] = "Vellix2 software platform";
        char driver[] = "display";
        // The last argument is the monitor, null here as is the GUID.
        callback(nullptr, description, driver, context, nullptr);
        return DD_OK;
    });
}
