// A host program built against the public headers and the shared library only: every
// call below crosses the library's export table (vellix2.dll through its import
// library on Windows), so a missing or misdeclared export fails to link or to run.
#include <gtest/gtest.h>

#include <cstring>

#include <vellix2/aa_line.h>
#include <vellix2/cpu.h>
#include <vellix2/mmatrix44.h>
#include <vellix2/mvector2.h>
#include <vellix2/mvector3.h>
#include <vellix2/pixel_format.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/vellix2_c.h>

namespace {

// The host's own DirectDraw object and a 32-bit system-memory surface, as a host makes them.
struct Host {
    // Both pointers are owned references. A failed step in the constructor leaves surface null, so
    // a non-null surface means the whole setup worked and is the one thing a test has to check.
    IDirectDraw2* dd = nullptr;
    IDirectDrawSurface2* surface = nullptr;

    Host(int width, int height) {
        IDirectDraw* dd1 = nullptr;
        if (DirectDrawCreate(nullptr, &dd1, nullptr) < 0 || !dd1) return;
        // QueryInterface takes a reference of its own, so the first interface can be released at
        // once while dd keeps the object alive.
        dd1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd));
        dd1->Release();
        if (!dd) return;
        // DirectDraw refuses to create surfaces until a cooperative level is set; the normal level
        // needs no window.
        dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = static_cast<DWORD>(width);
        desc.dwHeight = static_cast<DWORD>(height);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = 32;
        // Red sits in bits 16 to 23 and blue in the lowest byte, so 0x00123456 is red 0x12, green
        // 0x34, blue 0x56. The pixel checks below rely on this order; the top byte belongs to no
        // mask.
        desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
        desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
        desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
        IDirectDrawSurface* s1 = nullptr;
        if (dd->CreateSurface(&desc, &s1, nullptr) < 0 || !s1) return;
        s1->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&surface));
        s1->Release();
    }
    ~Host() {
        // The surface goes before the object that created it; either may be null after a failed
        // setup.
        if (surface) surface->Release();
        if (dd) dd->Release();
    }
};

}  // namespace

TEST(Dll, FreeFunctionsAndMath) {
#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
    EXPECT_EQ(1, HasMMXsupport());  // every x86-64 processor has MMX
#elif defined(__aarch64__) || defined(_M_ARM64)
    EXPECT_EQ(1, HasMMXsupport());  // the NEON kernels run on every AArch64 processor
#elif defined(__wasm_simd128__)
    EXPECT_EQ(1, HasMMXsupport());  // the SIMD128 rows run wherever the module loads
#else
    EXPECT_EQ(0, HasMMXsupport());  // no vector kernels for this processor
#endif

    MVector2 v(3.0, 4.0);
    // The inputs give exact roots, here sqrt(9 + 16) = 5, so plain equality works on doubles.
    EXPECT_EQ(5.0, v.Length());
    v *= 2.0;
    EXPECT_EQ(6.0, v.x);
    MVector3 a(1.0, 2.0, 2.0);
    EXPECT_EQ(3.0, a.Length());
    EXPECT_EQ(9.0, a.Dot(a));

    MMatrix44 m;
    m.Identity();
    MMatrix44 s;
    s.Identity();
    s.Scale(2.0f, -3.0f, 1.0f);
    MVector3 p(1.0, 1.0, 5.0);
    // m is the identity, so the product is the pure scale and (1, 1, 5) becomes (2, -3, 5).
    p *= m * s;
    EXPECT_EQ(2.0, p.x);
    EXPECT_EQ(-3.0, p.y);
    EXPECT_EQ(5.0, p.z);

    POINT quad[4] = {{3, 9}, {-2, 4}, {7, -1}, {0, 5}};
    const RECT box = GetBoundingRectOfVertexList(quad);
    // The box holds the extreme coordinates themselves: right is 7, not one past it.
    EXPECT_EQ(-2, box.left);
    EXPECT_EQ(-1, box.top);
    EXPECT_EQ(7, box.right);
    EXPECT_EQ(9, box.bottom);
    const POINT centre = {10, 10};
    const POINT same = ScaleRotatePoint(POINT{14, 7}, centre, 0.0, 1.0);
    EXPECT_EQ(14, same.x);
    EXPECT_EQ(7, same.y);
}

TEST(Dll, WrapperAndDeviceContextOnAHostSurface) {
    Host host(16, 8);
    ASSERT_NE(nullptr, host.surface);
    {
        // The enclosing block ends the wrapper and the device context before host drops its own
        // references.
        CSurfaceWrapper wrapper(host.surface);
        EXPECT_EQ(host.surface, wrapper.GetSurface());
        EXPECT_EQ(16, wrapper.GetWidth());
        EXPECT_EQ(8, wrapper.GetHeight());
        EXPECT_EQ(32, wrapper.GetRGBBitCount());
        EXPECT_EQ(4, wrapper.GetBytesPrPixel());
        EXPECT_EQ(0xFF0000u, wrapper.GetRBitMask());

        IDirectDraw2* owner = nullptr;
        ASSERT_EQ(S_OK, wrapper.GetDirectDraw(&owner));
        EXPECT_EQ(host.dd, owner);
        if (owner) owner->Release();

        DDSURFACEDESC desc;
        std::memset(&desc, 0, sizeof(desc));
        desc.dwSize = sizeof(desc);
        // Right and bottom are exclusive, so this locks pixel (5, 3) alone and lpSurface points
        // straight at it, with no pitch to add.
        RECT pixel = {5, 3, 6, 4};
        ASSERT_EQ(DD_OK, wrapper.Lock(&pixel, &desc, DDLOCK_WAIT, nullptr));
        const DWORD value = 0x00123456;
        std::memcpy(desc.lpSurface, &value, sizeof(value));
        // DirectDraw gives no device context for a locked surface, so the unlock has to come
        // before dc is created.
        ASSERT_EQ(DD_OK, wrapper.Unlock(desc.lpSurface));

        CSurfaceDC dc(host.surface, nullptr);
        ASSERT_NE(nullptr, static_cast<HDC>(dc));
        // A COLORREF keeps red in its lowest byte, the reverse of the surface, so this also proves
        // the channels are not swapped.
        EXPECT_EQ(RGB(0x12, 0x34, 0x56), GetPixel(dc, 5, 3));
        SetPixelV(dc, 1, 1, RGB(1, 2, 3));
        // The context must be given back here, since the surface cannot be locked again while one
        // is held.
        dc.Destroy();
        EXPECT_EQ(nullptr, static_cast<HDC>(dc));
    }

    PixelFormat format;
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(DD_OK, host.surface->GetSurfaceDesc(&desc));
    format.SetFormat(desc.ddpfPixelFormat);
    EXPECT_EQ(0x00102030u, format.GetRGB(0x10, 0x20, 0x30));

    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    ASSERT_EQ(DD_OK, host.surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr));
    DWORD written = 0;
    // One pitch down and four bytes in is pixel (1, 1), the one set through GDI. The pitch comes
    // from the lock because rows may be wider than 16 * 4 bytes.
    std::memcpy(&written, static_cast<const BYTE*>(desc.lpSurface) + desc.lPitch + 4, 4);
    host.surface->Unlock(desc.lpSurface);
    EXPECT_EQ(0x010203u, written & 0xFFFFFFu);
}

// The C interface's structs are the classes' data: a C function given the data of a C++
// object sees and changes what its members see.
struct ExposedWrapper : CSurfaceWrapper {
    using CSurfaceWrapper::CSurfaceWrapper;
    // The implicit conversion to the base moves the address past the table pointer; a
    // reinterpret_cast of the object would not.
    vx_surface_wrapper* Data() { return this; }
};
struct ExposedDC : CSurfaceDC {
    using CSurfaceDC::CSurfaceDC;
    vx_surface_dc* Data() { return this; }
};

// Release returns the count left after it, so the pair reports the current number of references
// and changes nothing.
ULONG References(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

TEST(Dll, CFunctionsWorkOnTheDataOfCxxObjects) {
    Host host(6, 4);
    ASSERT_NE(nullptr, host.surface);
    // Counts are compared with this starting value, so the test does not depend on how many
    // references a new surface has.
    const ULONG before = References(host.surface);
    {
        ExposedWrapper wrapper(host.surface);
        vx_surface_wrapper* data = wrapper.Data();
        // The data follows the table pointer.
        EXPECT_EQ(sizeof(void*), static_cast<std::size_t>(reinterpret_cast<char*>(data) -
                                                          reinterpret_cast<char*>(&wrapper)));
        EXPECT_EQ(host.surface, data->m_surface);
        EXPECT_EQ(6, vx_surface_wrapper_get_width(data));
        RECT r = {1, 1, 2, 2};
        // The rectangle covers pixel (1, 1) only; its right neighbour has to stay black.
        EXPECT_EQ(DD_OK, vx_surface_wrapper_fill_surface(data, RGB(0x12, 0x34, 0x56), &r));
        {
            // The inner block ends the context before the references are counted, leaving the
            // wrapper's as the one extra.
            CSurfaceDC dc(host.surface, nullptr);
            EXPECT_EQ(RGB(0x12, 0x34, 0x56), GetPixel(dc, 1, 1));
            EXPECT_EQ(RGB(0, 0, 0), GetPixel(dc, 2, 1));
        }
        // Released through the C function: the member sees it, and the destructor does
        // not release a second time.
        EXPECT_EQ(before + 1, References(host.surface));
        vx_surface_wrapper_release(data);
        EXPECT_EQ(nullptr, wrapper.GetSurface());
        EXPECT_EQ(before, References(host.surface));
    }
    EXPECT_EQ(before, References(host.surface));

    {
        RECT clip = {0, 0, 3, 2};
        ExposedDC dc(host.surface, &clip);
        vx_surface_dc* data = dc.Data();
        EXPECT_EQ(sizeof(void*), static_cast<std::size_t>(reinterpret_cast<char*>(data) -
                                                          reinterpret_cast<char*>(&dc)));
        ASSERT_NE(nullptr, vx_surface_dc_get_hdc(data));
        EXPECT_EQ(static_cast<HDC>(dc), vx_surface_dc_get_hdc(data));
        EXPECT_EQ(3, data->m_clip.right);
        vx_surface_dc_destroy_context(data);
        EXPECT_EQ(nullptr, static_cast<HDC>(dc));
        // The C call dropped the context but not the surface association, so Create can obtain a
        // new one without arguments.
        dc.Create();
        EXPECT_NE(nullptr, vx_surface_dc_get_hdc(data));
    }

    MVector3 v(1.0, 2.0, 2.0);
    EXPECT_EQ(3.0, vx_vector3_length(&v));
    vx_vector3_scale_assign(&v, 2.0);
    EXPECT_EQ(4.0, v.y);
    MMatrix44 m;
    vx_matrix44_identity(&m);
    m.Scale(2.0f, 2.0f, 2.0f);
    EXPECT_EQ(2.0f, m.m[0]);
    DDPIXELFORMAT ddpf;
    std::memset(&ddpf, 0, sizeof(ddpf));
    ddpf.dwRGBBitCount = 16;
    ddpf.dwRBitMask = 0xF800;
    ddpf.dwGBitMask = 0x07E0;
    ddpf.dwBBitMask = 0x001F;
    PixelFormat format(ddpf);
    // Full red fills the five-bit field: 31 << 11 = 0xF800.
    EXPECT_EQ(0xF800u, vx_pixel_format_get_rgb(&format, 255, 0, 0));
    vx_pixel_format_set_format(&format, &ddpf);
    EXPECT_EQ(0x07E0u, format.GetRGB(0, 255, 0));
}

// Nothing in this test switches the gate back on, so whatever runs later in the same process finds
// it off.
TEST(Dll, MmxSwitchIsSharedWithTheLibrary) {
    // The gate lives in the library's data: switching it off here is seen there.
    CSurfaceWrapper::DisableMMX();
    EXPECT_FALSE(CSurfaceWrapper::UseMMX());
}
