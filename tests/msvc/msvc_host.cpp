// A host program built as Microsoft's compiler builds one (clang in MSVC mode, RTTI and
// exceptions on, the library's classes imported from vellix2.dll through vellix2.lib):
// it uses every exported member and free function of the C++ interface under the MSVC
// ABI and checks pixels, reference counts and the object model against Wine's
// DirectDraw. Expected pixels are worked out here from the arithmetic the library
// documents, with the vector kernels disabled.
#include <vellix2/aa_line.h>
#include <vellix2/cpu.h>
#include <vellix2/mmatrix44.h>
#include <vellix2/mvector2.h>
#include <vellix2/mvector3.h>
#include <vellix2/pixel_format.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

// Starts DirectDraw, makes three small system-memory surfaces, wraps each in a HostSurface and
// runs the whole set of tests on them through RunRound, on 32-bit x86 once for each of four stack
// offsets. A failed check prints and is counted in g_failures but doesn't stop the test it is in;
// the total decides the exit code. The tests share the three surfaces, so each one fills the
// pixels it later reads and allows for colour keys left by earlier tests. After each round main
// compares references, locks and device contexts with their values before it, which catches a leak
// that no single test looks for.
extern "C" __declspec(dllimport) int __cdecl printf(const char* format, ...);
extern "C" __declspec(dllimport) void* __cdecl malloc(size_t size);
extern "C" __declspec(dllimport) void __cdecl free(void* memory);
extern "C" __declspec(dllimport) void __cdecl abort();

#if defined(_M_IX86)
// On 32-bit x86 a member function takes its object in a register, so a raw table entry cast to a
// function pointer must name that convention or the callee would read a wrong object. Elsewhere
// there is one convention and nothing to name.
#define THISCALL __thiscall
#else
#define THISCALL
#endif

namespace {

// Counted up by Check, CHECK_EQ and the catch in RunRound, and not reset between rounds: main
// stops after the first round that leaves it non-zero.
int g_failures = 0;

// Returns normally after a failure, so code that goes on to use a pointer it has just checked
// needs its own test, as with dd and mask below.
void Check(bool ok, const char* what, int line) {
    if (!ok) {
        printf("msvc_host.cpp:%d: failed: %s\n", line, what);
        ++g_failures;
    }
}
#define CHECK(cond) Check((cond), #cond, __LINE__)
// Both sides are evaluated once and widened to long long, so signed and unsigned operands compare
// by value: a DWORD of 16 equals an int of 16. A float loses its fraction on the way (1.9 would
// equal 1), so use Near where fractions matter.
#define CHECK_EQ(a, b)                                                                     \
    do {                                                                                   \
        long long check_a = (long long)(a), check_b = (long long)(b);                      \
        if (check_a != check_b) {                                                          \
            printf("msvc_host.cpp:%d: %s is %lld, expected %lld\n", __LINE__, #a, check_a, \
                   check_b);                                                               \
            ++g_failures;                                                                  \
        }                                                                                  \
    } while (0)

// The tolerance is absolute and both differences must be below it. A NaN on either side makes both
// comparisons false, so it counts as not near.
bool Near(double a, double b) {
    return a - b < 1e-9 && b - a < 1e-9;
}

// The host's own global allocator: a bump arena that counts its calls and knows its
// memory. The library's objects must never come from it or be freed into it.
alignas(16) unsigned char g_arena[1 << 16];
// Bytes handed out so far. It stays a multiple of 16 and does not go down, since operator delete
// gives nothing back.
size_t g_arena_used = 0;
// Tests note this before creating library objects and compare afterwards: an unchanged count means
// the objects did not come from here.
int g_global_news = 0;
// Non-null pointers given to the global delete that lie outside the arena, which would mean memory
// from another allocator was freed here. main expects 0 for the whole run.
int g_foreign_deletes = 0;

}  // namespace

// Nothing is reused, so the requests of all rounds together must fit in the 65536 bytes of the
// arena; when they do not, the program aborts instead of returning null.
void* operator new(size_t size) {
    ++g_global_news;
    // Rounding up to a multiple of 16 keeps the next block as aligned as the arena itself: 4
    // becomes 19 & ~15 = 16, and 17 becomes 32.
    size = (size + 15) & ~size_t(15);
    if (g_arena_used + size > sizeof(g_arena)) abort();
    void* p = g_arena + g_arena_used;
    g_arena_used += size;
    return p;
}
// Frees nothing and just classifies the pointer. Null is ignored, as delete of null must be
// allowed; the arena's end address already counts as outside.
void operator delete(void* p) noexcept {
    if (p && (static_cast<unsigned char*>(p) < g_arena ||
              static_cast<unsigned char*>(p) >= g_arena + sizeof(g_arena)))
        ++g_foreign_deletes;
}
// The compiler may choose this sized form for a delete expression; forwarding keeps the foreign
// count right whichever one it picks.
void operator delete(void* p, size_t) noexcept {
    operator delete(p);
}

namespace {

// HostSurface::QueryInterface answers this identifier and the IDirectDrawSurface2 one with itself,
// and hands other identifiers on to DirectDraw.
const IID kIID_IUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID kIID_IDirectDraw2 = {
    0xB3A6F3E0, 0x2B43, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
const IID kIID_IDirectDrawSurface2 = {
    0x57805885, 0x6EEC, 0x11CF, {0x94, 0x41, 0xA8, 0x23, 0x03, 0xC1, 0x0E, 0x27}};

// Set by main before the first MakeSurface, which uses it without a check, and released after the
// surfaces are gone.
IDirectDraw2* g_dd = nullptr;

// Release returns the count left after it, which is the count from before the AddRef: 1 goes to 2
// and back to 1. The caller must hold a reference, and the count is unchanged afterwards.
ULONG Refs(IUnknown* object) {
    object->AddRef();
    return object->Release();
}

// A system-memory surface: 32-bit RGB (0x00RRGGBB) or 8-bit.
IDirectDrawSurface2* MakeSurface(int width, int height, int bits) {
    DDSURFACEDESC desc = {};
    // DirectDraw reads the size first to tell which version of the structure it was given, and
    // rejects one left at zero.
    desc.dwSize = sizeof(desc);
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof(DDPIXELFORMAT);
    if (bits == 8) {
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
        desc.ddpfPixelFormat.dwRGBBitCount = 8;
    } else {
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = 32;
        desc.ddpfPixelFormat.dwRBitMask = 0xFF0000;
        desc.ddpfPixelFormat.dwGBitMask = 0x00FF00;
        desc.ddpfPixelFormat.dwBBitMask = 0x0000FF;
    }
    IDirectDrawSurface* surface1 = nullptr;
    if (g_dd->CreateSurface(&desc, &surface1, nullptr) != DD_OK || !surface1) return nullptr;
    void* surface2 = nullptr;
    // The newer interface carries its own reference, so the first one can be released straight
    // away. If the query fails, surface2 stays null and the caller gets null. Otherwise the caller
    // owns one reference.
    surface1->QueryInterface(kIID_IDirectDrawSurface2, &surface2);
    surface1->Release();
    return static_cast<IDirectDrawSurface2*>(surface2);
}

// Every pixel of a 32-bit surface, or every byte of an 8-bit one, set to a value.
void Fill(IDirectDrawSurface2* surface, DWORD value) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof(desc);
    // A refused lock leaves the surface as it was and reports nothing. The Pixel check that
    // follows a Fill is what brings it to light.
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return;
    const DWORD bytes = desc.ddpfPixelFormat.dwRGBBitCount / 8;
    for (DWORD y = 0; y < desc.dwHeight; ++y) {
        // The pitch is the distance between rows in bytes and may exceed the visible width, so the
        // row is found with a byte pointer before any cast to DWORD.
        unsigned char* row = static_cast<unsigned char*>(desc.lpSurface) + y * desc.lPitch;
        for (DWORD x = 0; x < desc.dwWidth; ++x) {
            if (bytes == 4)
                reinterpret_cast<DWORD*>(row)[x] = value;
            else
                row[x] = static_cast<unsigned char>(value);
        }
    }
    surface->Unlock(desc.lpSurface);
}

// A failed lock yields 0xDEADBEEF, whose top byte is set, so it can't equal an expected 0x00RRGGBB
// value or an 8-bit one. Coordinates are not checked against the surface.
DWORD Pixel(IDirectDrawSurface2* surface, int x, int y) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof(desc);
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr) != DD_OK)
        return 0xDEADBEEF;
    const unsigned char* row = static_cast<const unsigned char*>(desc.lpSurface) + y * desc.lPitch;
    // Read before Unlock, because the pointer in the description is valid just while the lock is
    // held.
    const DWORD value =
        desc.ddpfPixelFormat.dwRGBBitCount == 8 ? row[x] : reinterpret_cast<const DWORD*>(row)[x];
    surface->Unlock(desc.lpSurface);
    return value;
}

// For 32-bit surfaces: x is scaled by four bytes whatever the format. As in Fill, a refused lock
// changes nothing.
void SetPixel32(IDirectDrawSurface2* surface, int x, int y, DWORD value) {
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof(desc);
    if (surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr) != DD_OK) return;
    unsigned char* row = static_cast<unsigned char*>(desc.lpSurface) + y * desc.lPitch;
    reinterpret_cast<DWORD*>(row)[x] = value;
    surface->Unlock(desc.lpSurface);
}

// Per component of 0x00RRGGBB pixels.
DWORD PerComponent(DWORD a, DWORD b, int (*f)(int, int)) {
    // Works from blue at shift 0 to red at shift 16 and leaves the top byte zero. The result of f
    // is cut to 8 bits, not clamped, so f has to stay within 0 to 255 for the answer to make
    // sense.
    DWORD r = 0;
    for (int shift = 0; shift < 24; shift += 8)
        r |= static_cast<DWORD>(f((a >> shift) & 0xFF, (b >> shift) & 0xFF) & 0xFF) << shift;
    return r;
}
// Rounds toward minus infinity, where C++ division truncates toward zero. For -8160 it gives
// -((8160 + 255) / 256) = -32, while plain division gives -31.
int FloorDiv256(int v) {
    return v >= 0 ? v / 256 : -((-v + 255) / 256);
}

// A surface of the host's own: a COM object (its methods __stdcall on 32-bit x86, as
// Windows' are) that hands every call to a DirectDraw surface and keeps count of the
// references it holds and of the locks and device contexts still out, so every
// library call can be checked to give back what it took. A source surface passed on to
// DirectDraw is the one it stands for.
class HostSurface final : public IDirectDrawSurface2 {
public:
    // Holds a reference of its own to the surface it stands for.
    explicit HostSurface(IDirectDrawSurface2* inner) : m_inner(inner) {
        // This reference is separate from m_refs: it is taken once here and given back once, when
        // m_refs reaches 0.
        if (inner) inner->AddRef();
    }

    // What DirectDraw is given for a surface: the one a host surface (told by its table
    // of virtual operations) stands for.
    IDirectDrawSurface2* Inner(IDirectDrawSurface2* s) const {
        // The first word of each object is the address of its table. The class is final, so an
        // equal address means the object is a HostSurface and the cast is valid. Null (a colour
        // fill has no source) and DirectDraw's own surfaces pass through unchanged.
        if (s && *reinterpret_cast<void* const*>(s) == *reinterpret_cast<void* const*>(this))
            return static_cast<HostSurface*>(s)->m_inner;
        return s;
    }
    // Includes the creator's own reference, so main expects 1, not 0, when the library has given
    // back what it took.
    ULONG refs() const { return m_refs; }
    int locks() const { return m_locks; }
    int dcs() const { return m_dcs; }
    // Not all forwarding methods add to this count, so it shows that traffic went through the
    // object and is no exact tally.
    int calls() const { return m_calls; }

    // Answering with this object keeps the caller on the counting surface. For other identifiers
    // the pointer is DirectDraw's own and its references bypass m_refs; main's comparison of the
    // inner surfaces' counts covers those.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        ++m_calls;
        if (Same(iid, kIID_IUnknown) || Same(iid, kIID_IDirectDrawSurface2)) {
            AddRef();
            *out = static_cast<IDirectDrawSurface2*>(this);
            return S_OK;
        }
        return m_inner->QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    // A call at zero is recorded instead of wrapping the unsigned count to a huge value, so main
    // can report one release too many. The last reference also ends the one held on the inner
    // surface. The object isn't deleted, as it lives on main's stack.
    ULONG STDMETHODCALLTYPE Release() override {
        if (m_refs == 0) {
            ++m_over_released;
            return 0;
        }
        if (--m_refs == 0) m_inner->Release();
        return m_refs;
    }
    int over_released() const { return m_over_released; }

    HRESULT STDMETHODCALLTYPE AddAttachedSurface(IDirectDrawSurface2* s) override {
        return m_inner->AddAttachedSurface(Inner(s));
    }
    HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(RECT* r) override {
        return m_inner->AddOverlayDirtyRect(r);
    }
    // The source must go through Inner, because DirectDraw works on the internals of its own
    // surfaces and can't use this object as one.
    HRESULT STDMETHODCALLTYPE Blt(RECT* dest_rect, IDirectDrawSurface2* src, RECT* src_rect,
                                  DWORD flags, DDBLTFX* fx) override {
        ++m_calls;
        return m_inner->Blt(dest_rect, Inner(src), src_rect, flags, fx);
    }
    HRESULT STDMETHODCALLTYPE BltBatch(void* a, DWORD b, DWORD c) override {
        return m_inner->BltBatch(a, b, c);
    }
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, IDirectDrawSurface2* src, RECT* src_rect,
                                      DWORD flags) override {
        ++m_calls;
        return m_inner->BltFast(x, y, Inner(src), src_rect, flags);
    }
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD f, IDirectDrawSurface2* s) override {
        return m_inner->DeleteAttachedSurface(f, Inner(s));
    }
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(void* a, void* b) override {
        return m_inner->EnumAttachedSurfaces(a, b);
    }
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD f, void* a, void* b) override {
        return m_inner->EnumOverlayZOrders(f, a, b);
    }
    HRESULT STDMETHODCALLTYPE Flip(IDirectDrawSurface2* s, DWORD f) override {
        return m_inner->Flip(Inner(s), f);
    }
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(DDSCAPS* c, IDirectDrawSurface2** s) override {
        return m_inner->GetAttachedSurface(c, s);
    }
    HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD f) override { return m_inner->GetBltStatus(f); }
    HRESULT STDMETHODCALLTYPE GetCaps(DDSCAPS* c) override { return m_inner->GetCaps(c); }
    HRESULT STDMETHODCALLTYPE GetClipper(IDirectDrawClipper** c) override {
        return m_inner->GetClipper(c);
    }
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, DDCOLORKEY* key) override {
        ++m_calls;
        return m_inner->GetColorKey(flags, key);
    }
    HRESULT STDMETHODCALLTYPE GetDC(HDC* hdc) override {
        ++m_calls;
        // Counted just on success, since a refused GetDC owes no ReleaseDC.
        const HRESULT hr = m_inner->GetDC(hdc);
        if (hr == DD_OK) ++m_dcs;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD f) override { return m_inner->GetFlipStatus(f); }
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LONG* x, LONG* y) override {
        return m_inner->GetOverlayPosition(x, y);
    }
    HRESULT STDMETHODCALLTYPE GetPalette(IDirectDrawPalette** p) override {
        return m_inner->GetPalette(p);
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(DDPIXELFORMAT* f) override {
        return m_inner->GetPixelFormat(f);
    }
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(DDSURFACEDESC* desc) override {
        ++m_calls;
        return m_inner->GetSurfaceDesc(desc);
    }
    HRESULT STDMETHODCALLTYPE Initialize(IDirectDraw* dd, DDSURFACEDESC* d) override {
        return m_inner->Initialize(dd, d);
    }
    HRESULT STDMETHODCALLTYPE IsLost() override { return m_inner->IsLost(); }
    HRESULT STDMETHODCALLTYPE Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags,
                                   HANDLE event) override {
        ++m_calls;
        // As with device contexts, a failed lock isn't counted, because there is nothing to unlock
        // after it.
        const HRESULT hr = m_inner->Lock(rect, desc, flags, event);
        if (hr == DD_OK) ++m_locks;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) override {
        ++m_calls;
        const HRESULT hr = m_inner->ReleaseDC(hdc);
        // A release that DirectDraw refuses leaves the count up, so a wrong handle shows as a
        // context still out at the end of the round.
        if (hr == DD_OK) --m_dcs;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE Restore() override { return m_inner->Restore(); }
    HRESULT STDMETHODCALLTYPE SetClipper(IDirectDrawClipper* c) override {
        return m_inner->SetClipper(c);
    }
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, DDCOLORKEY* key) override {
        return m_inner->SetColorKey(flags, key);
    }
    HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) override {
        return m_inner->SetOverlayPosition(x, y);
    }
    HRESULT STDMETHODCALLTYPE SetPalette(IDirectDrawPalette* p) override {
        return m_inner->SetPalette(p);
    }
    HRESULT STDMETHODCALLTYPE Unlock(void* data) override {
        ++m_calls;
        const HRESULT hr = m_inner->Unlock(data);
        // Unlock follows the same rule: a refused call leaves m_locks above zero for main to find.
        if (hr == DD_OK) --m_locks;
        return hr;
    }
    HRESULT STDMETHODCALLTYPE UpdateOverlay(RECT* a, IDirectDrawSurface2* s, RECT* b, DWORD f,
                                            void* fx) override {
        return m_inner->UpdateOverlay(a, Inner(s), b, f, fx);
    }
    HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD f) override {
        return m_inner->UpdateOverlayDisplay(f);
    }
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD f, IDirectDrawSurface2* s) override {
        return m_inner->UpdateOverlayZOrder(f, Inner(s));
    }
    HRESULT STDMETHODCALLTYPE GetDDInterface(void** object) override {
        ++m_calls;
        return m_inner->GetDDInterface(object);
    }
    HRESULT STDMETHODCALLTYPE PageLock(DWORD f) override { return m_inner->PageLock(f); }
    HRESULT STDMETHODCALLTYPE PageUnlock(DWORD f) override { return m_inner->PageUnlock(f); }

private:
    // An IID is 16 bytes without padding, so comparing byte by byte is full equality.
    static bool Same(REFIID a, REFIID b) {
        const unsigned char* x = reinterpret_cast<const unsigned char*>(&a);
        const unsigned char* y = reinterpret_cast<const unsigned char*>(&b);
        for (unsigned i = 0; i < sizeof(IID); ++i)
            if (x[i] != y[i]) return false;
        return true;
    }
    // Held from the constructor to the last Release. The pointer itself isn't cleared then, so no
    // forwarding method may be called afterwards.
    IDirectDrawSurface2* m_inner;
    // Starts at 1 for the code that creates the object; main gives that one back at the very end.
    ULONG m_refs = 1;
    int m_locks = 0;
    int m_dcs = 0;
    int m_calls = 0;
    int m_over_released = 0;
};

// A host class that overrides Release and counts the calls of its override.
class CountingWrapper : public CSurfaceWrapper {
public:
    // The counter belongs to the caller and must outlive the wrapper, because the tests read it
    // after the object has been deleted.
    CountingWrapper(IDirectDrawSurface2* surface, int* calls)
        : CSurfaceWrapper(surface), m_calls(calls) {}
    void Release() override {
        ++*m_calls;
        // The class name makes this a direct call: through the table it would come back to this
        // override and recurse. Without it the surface would keep its reference.
        CSurfaceWrapper::Release();
    }
    // Reaches the protected members of the class, as a derived host class may.
    HRESULT Clip(RECT& dest, RECT& src, int x, int y, IDirectDrawSurface2* source) {
        return ClipRects(dest, src, x, y, source, nullptr, nullptr);
    }
    IDirectDrawSurface2* Surface() const { return m_surface; }
    // Reads the member itself instead of calling an exported accessor, so the offset this compiler
    // works out has to agree with the library's.
    DWORD DescribedWidth() const { return m_desc.dwWidth; }

private:
    int* m_calls;
};

// The counterpart of CountingWrapper for device contexts: the count lives outside the object, so
// TestSurfaceDC can still read it after the delete.
class CountingDC : public CSurfaceDC {
public:
    CountingDC(IDirectDrawSurface2* surface, int* destroys)
        : CSurfaceDC(surface, nullptr), m_destroys(destroys) {}
    void Destroy() override {
        ++*m_destroys;
        CSurfaceDC::Destroy();
    }

private:
    int* m_destroys;
};

void TestLifetimeAndTable(IDirectDrawSurface2* surface) {
    // Counts are compared with this starting value, as the surface already has an owner.
    const ULONG base = Refs(surface);
    {
        CSurfaceWrapper wrapper(surface);  // on the stack
        CHECK_EQ(Refs(surface), base + 1);
        CHECK(wrapper.GetSurface() == surface);
        wrapper.Release();
        CHECK_EQ(Refs(surface), base);
        CHECK(wrapper.GetSurface() == nullptr);
        wrapper.Release();  // a second call does nothing
        CHECK_EQ(Refs(surface), base);
        // With its surface given up, the wrapper has nothing to forward to and reports E_FAIL.
        CHECK_EQ(wrapper.Lock(nullptr, nullptr, DDLOCK_WAIT, nullptr), E_FAIL);
        CHECK_EQ(wrapper.Unlock(nullptr), E_FAIL);
        CHECK_EQ(wrapper.GetWidth(), 16);  // the cached description stays
    }
    CHECK_EQ(Refs(surface), base);

    // The host's own objects do come from its allocator.
    int* own = new int(5);
    // This shows that the replaced operator new is the one in use and that the address test works.
    // Without it, the opposite checks on library objects below could pass for the wrong reason.
    CHECK(reinterpret_cast<unsigned char*>(own) >= g_arena &&
          reinterpret_cast<unsigned char*>(own) < g_arena + sizeof(g_arena));
    delete own;

    // With new: the class's own allocation, not the host's global one.
    const int news = g_global_news;
    CSurfaceWrapper* p = new CSurfaceWrapper(surface);
    CHECK(p != nullptr);
    CHECK_EQ(g_global_news, news);
    // The count shows the host's operator new didn't run; the address shows the memory isn't from
    // its arena either.
    CHECK(reinterpret_cast<unsigned char*>(p) < g_arena ||
          reinterpret_cast<unsigned char*>(p) >= g_arena + sizeof(g_arena));
    CHECK_EQ(Refs(surface), base + 1);
    p->Release();  // through the table
    CHECK_EQ(Refs(surface), base);
    delete p;  // through the table: the library's deleting destructor
    CHECK_EQ(Refs(surface), base);

    // The table in the documented slot order: 1 the destructor, 2 Release.
    p = new CSurfaceWrapper(surface);
    // The slots above are numbered from one and the array from zero, so Release is table[1] and
    // the deleting destructor table[0].
    void** table = *reinterpret_cast<void***>(p);
    reinterpret_cast<void(THISCALL*)(CSurfaceWrapper*)>(table[1])(p);  // Release
    CHECK_EQ(Refs(surface), base);
    CSurfaceWrapper* q = new CSurfaceWrapper(surface);
    CHECK_EQ(Refs(surface), base + 1);
    // The scalar deleting destructor with flag 1 destroys and frees.
    reinterpret_cast<void*(THISCALL*)(CSurfaceWrapper*, unsigned)>(
        (*reinterpret_cast<void***>(q))[0])(q, 1);
    CHECK_EQ(Refs(surface), base);
    // This wrapper was already released through the table, so its destructor has no reference left
    // to give back; a second release would show in the next count.
    delete p;
    CHECK_EQ(g_global_news, news);
    CHECK_EQ(g_foreign_deletes, 0);

    // A derived class overriding Release: calls through the table reach the override,
    // the destructor calls the class's own Release.
    int calls = 0;
    // The allocation function is inherited along with the class, so a derived object made with new
    // avoids the host's arena too; the last check of this function covers it.
    CSurfaceWrapper* derived = new CountingWrapper(surface, &calls);
    CHECK_EQ(Refs(surface), base + 1);
    derived->Release();
    CHECK_EQ(calls, 1);
    CHECK_EQ(Refs(surface), base);
    delete derived;
    CHECK_EQ(calls, 1);
    calls = 0;
    derived = new CountingWrapper(surface, &calls);
    delete derived;  // not released first: the destructor releases, without the override
    CHECK_EQ(calls, 0);
    CHECK_EQ(Refs(surface), base);
    // A null pointer casts to null without looking at any type information, so the real lookup is
    // left to the local object below.
    CHECK(dynamic_cast<CountingWrapper*>(static_cast<CSurfaceWrapper*>(nullptr)) == nullptr);
    {
        CountingWrapper local(surface, &calls);
        // Going through the base pointer forces a lookup at run time, which needs type information
        // that fits across the library boundary.
        CHECK(dynamic_cast<CountingWrapper*>(static_cast<CSurfaceWrapper*>(&local)) == &local);
        CHECK(local.Surface() == surface);
        CHECK_EQ(local.DescribedWidth(), 16);
    }
    CHECK_EQ(calls, 0);
    CHECK_EQ(Refs(surface), base);

    // Placement new builds in the host's memory; the object is ended by hand.
    void* memory = malloc(sizeof(CSurfaceWrapper));
    CSurfaceWrapper* placed = new (memory) CSurfaceWrapper(surface);
    CHECK_EQ(Refs(surface), base + 1);
    // Ends the object without freeing its memory; that came from malloc and goes back through free
    // below.
    placed->~CSurfaceWrapper();
    CHECK_EQ(Refs(surface), base);
    free(memory);
    // The count is still the one noted before the first wrapper, so none of those created since,
    // derived or placed, used the host's operator new.
    CHECK_EQ(g_global_news, news);
}

void TestSurfaceDC(IDirectDrawSurface2* surface) {
    {
        RECT clip = {0, 0, 8, 8};
        CSurfaceDC dc(surface, &clip);
        HDC hdc = dc;
        CHECK(hdc != nullptr);
        dc.Destroy();
        CHECK(static_cast<HDC>(dc) == nullptr);
        // No surface is passed again: the object still knows it after Destroy and can fetch a new
        // context from it.
        dc.Create();
        CHECK(static_cast<HDC>(dc) != nullptr);
    }
    // The table in the documented slot order: 1 the destructor, 2 Destroy, 3 Create.
    CSurfaceDC* dc = new CSurfaceDC(surface, nullptr);
    CHECK(static_cast<HDC>(*dc) != nullptr);
    // Counted from zero here, Destroy is table[1] and Create is table[2].
    void** table = *reinterpret_cast<void***>(dc);
    reinterpret_cast<void(THISCALL*)(CSurfaceDC*)>(table[1])(dc);
    CHECK(static_cast<HDC>(*dc) == nullptr);
    reinterpret_cast<void(THISCALL*)(CSurfaceDC*)>(table[2])(dc);
    CHECK(static_cast<HDC>(*dc) != nullptr);
    // Deleted while it holds a context, so the destructor must give that back, or the lock below
    // would be refused.
    delete dc;
    // The surface is free again: a lock succeeds.
    Fill(surface, 0x00102030);
    CHECK_EQ(Pixel(surface, 1, 1), 0x00102030);

    // Placement new builds in the host's memory.
    void* memory = malloc(sizeof(CSurfaceDC));
    CSurfaceDC* placed = new (memory) CSurfaceDC(surface, nullptr);
    CHECK(static_cast<HDC>(*placed) != nullptr);
    placed->~CSurfaceDC();
    free(memory);
    Fill(surface, 0x00102030);  // the context was given back: the surface locks again
    // The colour is the one already there, so it's the lock inside Pixel that decides: with a
    // context still out, it would return 0xDEADBEEF.
    CHECK_EQ(Pixel(surface, 1, 1), 0x00102030);

    int destroys = 0;
    CSurfaceDC* derived = new CountingDC(surface, &destroys);
    derived->Destroy();
    CHECK_EQ(destroys, 1);
    delete derived;
    // Still 1: the destructor did not reach the override, just as with CountingWrapper.
    CHECK_EQ(destroys, 1);
}

void TestAccessorsAndBlits(IDirectDrawSurface2* dest, IDirectDrawSurface2* src) {
    CSurfaceWrapper w(dest);
    CHECK_EQ(w.GetWidth(), 16);
    CHECK_EQ(w.GetHeight(), 12);
    CHECK_EQ(w.GetRGBBitCount(), 32);
    CHECK_EQ(w.GetBytesPrPixel(), 4);
    CHECK_EQ(w.GetRBitMask(), 0xFF0000);
    CHECK_EQ(w.GetGBitMask(), 0x00FF00);
    CHECK_EQ(w.GetBBitMask(), 0x0000FF);

    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof(desc);
    CHECK_EQ(w.Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    CHECK_EQ(desc.dwWidth, 16);
    CHECK_EQ(w.Unlock(desc.lpSurface), DD_OK);

    IDirectDraw2* dd = nullptr;
    CHECK_EQ(w.GetDirectDraw(&dd), S_OK);
    CHECK(dd != nullptr);
    // The interface comes with a reference of its own, which the caller has to release.
    if (dd) dd->Release();

    // RGB puts red in the lowest byte (0x00030201), while the surface keeps it in the highest of
    // its three, so the match has to reorder the bytes.
    CHECK_EQ(w.MatchColor(RGB(1, 2, 3)), 0x010203);
    DDCOLORKEY key = {0x00123456, 0x00123456};
    src->SetColorKey(DDCKEY_SRCBLT, &key);
    CSurfaceWrapper ws(src);
    CHECK_EQ(ws.GetColorKey(DDCKEY_SRCBLT), 0x00123456);

    Fill(dest, 0);
    // Right and bottom are exclusive: this covers x 2 to 4 and y 3 to 5. Hence (4, 5) is the last
    // pixel filled and (5, 5) and (1, 3) stay black.
    RECT fill = {2, 3, 5, 6};
    CHECK_EQ(w.FillSurface(RGB(255, 0, 0), &fill), DD_OK);
    CHECK_EQ(Pixel(dest, 2, 3), 0xFF0000);
    CHECK_EQ(Pixel(dest, 4, 5), 0xFF0000);
    CHECK_EQ(Pixel(dest, 5, 5), 0);
    CHECK_EQ(Pixel(dest, 1, 3), 0);

    // BltFast: the source's pixel (1, 1) to (1 + 3, 1 + 2), clipped at the clip's right.
    Fill(src, 0x00445566);
    SetPixel32(src, 1, 1, 0x00ABCDEF);
    Fill(dest, 0);
    RECT clip = {0, 0, 6, 12};
    RECT out = {};
    // The 8 x 8 source at (3, 2) would reach (11, 10). The clip cuts the right edge to 6 and
    // leaves the bottom at 10, and the rectangle handed back is the clipped one.
    CHECK_EQ(w.BltFast(3, 2, src, nullptr, DDBLTFAST_WAIT, &clip, &out), DD_OK);
    CHECK_EQ(out.left, 3);
    CHECK_EQ(out.top, 2);
    CHECK_EQ(out.right, 6);
    CHECK_EQ(out.bottom, 10);
    CHECK_EQ(Pixel(dest, 4, 3), 0x00ABCDEF);
    CHECK_EQ(Pixel(dest, 5, 2), 0x00445566);
    CHECK_EQ(Pixel(dest, 6, 2), 0);

    // Blt: a colour fill of a target rectangle cut by the clip rectangle.
    DDBLTFX fx = {};
    fx.dwSize = sizeof(fx);
    fx.dwFillColor = 0x00010203;
    RECT target = {10, 0, 20, 4};
    RECT blt_clip = {0, 0, 14, 12};
    CHECK_EQ(w.Blt(&target, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx, &blt_clip, &out),
             DD_OK);
    // The target runs to x = 20, beyond both the clip at 14 and the surface at 16; the tighter
    // limit wins.
    CHECK_EQ(out.right, 14);
    CHECK_EQ(Pixel(dest, 13, 3), 0x00010203);
    CHECK_EQ(Pixel(dest, 14, 3), 0);

    // The protected clipping, through a derived class.
    int calls = 0;
    CountingWrapper derived(dest, &calls);
    RECT d = {}, s = {};
    // Unclipped, the source covers (14, -2) to (22, 6). The 16 x 12 surface leaves (14, 0) to (16,
    // 6), so the source part loses its top 2 rows and keeps 2 columns: (0, 2) to (2, 8).
    CHECK_EQ(derived.Clip(d, s, 14, -2, src), S_OK);  // the 8 x 8 source at (14, -2)
    CHECK_EQ(d.left, 14);
    CHECK_EQ(d.top, 0);
    CHECK_EQ(d.right, 16);
    CHECK_EQ(d.bottom, 6);
    CHECK_EQ(s.left, 0);
    CHECK_EQ(s.top, 2);
    CHECK_EQ(s.right, 2);
    CHECK_EQ(s.bottom, 8);
}

void TestEffects(IDirectDrawSurface2* dest, IDirectDrawSurface2* src, IDirectDrawSurface2* plane) {
    // Must come before the first effect, as the expected pixels follow the plain arithmetic. The
    // switch is static, and nothing in this program turns it back on, so it also holds for later
    // tests and rounds.
    CSurfaceWrapper::DisableMMX();
    CHECK(!CSurfaceWrapper::UseMMX());
    CSurfaceWrapper w(dest);
    RECT out = {};
    // Replaces the key an earlier test or round left on the source. White doesn't occur in the
    // fill below, so no pixel is taken as transparent.
    DDCOLORKEY no_key = {0x00FFFFFF, 0x00FFFFFF};
    src->SetColorKey(DDCKEY_SRCBLT, &no_key);

    // Constant alpha, 32 bits, plain: second + ((source - second + 1) * alpha) / 256,
    // truncated toward zero, per component.
    const DWORD s = 0x00C80010, b = 0x006420F0;
    Fill(src, s);
    Fill(dest, b);
    // Drawn at (1, 1), the 8 x 8 source ends at x = 9, and (0, 0) stays outside as the untouched
    // reference.
    CHECK_EQ(w.BltAlphaConst(1, 1, src, nullptr, nullptr, 128, nullptr, &out), S_OK);
    CHECK_EQ(out.right, 9);
    // Green goes from 32 toward 0: (0 - 32 + 1) * 128 = -3968, divided by 256 and truncated is
    // -15, giving 17 = 0x11. Flooring would give 16, so this component tells the two roundings
    // apart.
    const DWORD alpha_const =
        PerComponent(s, b, [](int sc, int bc) { return bc + ((sc - bc + 1) * 128) / 256; });
    // The literal was worked out separately, so a slip in the lambda isn't silently taken for the
    // expected pixel.
    CHECK_EQ(alpha_const, 0x00961181);
    CHECK_EQ(Pixel(dest, 1, 1), alpha_const);
    CHECK_EQ(Pixel(dest, 0, 0), b);

    // Alpha plane, 32 bits, plain: dest + floor((source - dest) * a / 256).
    Fill(dest, b);
    Fill(plane, 64);
    CHECK_EQ(w.BltAlphaPlane(0, 0, src, nullptr, plane, nullptr, &out), S_OK);
    // With a = 64 a quarter of the difference is added: red 100 + 25 = 125 = 0x7D, green 32 - 8 =
    // 24 = 0x18, blue 240 - 56 = 184 = 0xB8.
    const DWORD alpha_plane =
        PerComponent(s, b, [](int sc, int bc) { return bc + FloorDiv256((sc - bc) * 64); });
    CHECK_EQ(alpha_plane, 0x007D18B8);
    CHECK_EQ(Pixel(dest, 2, 2), alpha_plane);
    CHECK_EQ(Pixel(dest, 9, 9), b);

    // Colour through an alpha plane: the same with the colour as the source.
    Fill(dest, b);
    // The colour has the same components as s and the plane still holds 64, so alpha_plane is the
    // expected value again. Starting at x = 4 leaves (3, 1) untouched.
    CHECK_EQ(w.BltAlphaColor(4, 0, RGB(0xC8, 0x00, 0x10), plane, nullptr, nullptr, &out), S_OK);
    CHECK_EQ(out.left, 4);
    CHECK_EQ(Pixel(dest, 5, 1), alpha_plane);
    CHECK_EQ(Pixel(dest, 3, 1), b);

    // The rotated alpha planes at angle 0, a full plane: dest + floor((s - d) * 255 / 256).
    Fill(plane, 255);
    // A plane value of 255 is not quite opaque: red is 100 + floor(25500 / 256) = 199, one short
    // of the source's 200. Green, 32 - 32 = 0, still reaches it because negative steps are
    // floored.
    const DWORD full =
        PerComponent(s, b, [](int sc, int bc) { return bc + FloorDiv256((sc - bc) * 255); });
    CHECK_EQ(full, 0x00C70010);
    RECT rect = {0, 0, 8, 8};
    POINT centre = {4, 4};
    Fill(dest, b);
    CHECK_EQ(w.BltAlphaPlaneRotate2(&rect, 0.0, &centre, src, plane, nullptr), S_OK);
    CHECK_EQ(Pixel(dest, 3, 3), full);
    CHECK_EQ(Pixel(dest, 12, 3), b);
    Fill(dest, b);
    RECT part = {0, 0, 8, 8};
    CHECK_EQ(w.BltAlphaPlaneRotate(&rect, 0.0, &centre, src, &part, plane, &part, nullptr), S_OK);
    CHECK_EQ(Pixel(dest, 3, 3), full);
    CHECK_EQ(Pixel(dest, 12, 3), b);

    // Shadow at 50 %: every byte halved (f = 128).
    Fill(dest, 0x00C86432);
    RECT area = {0, 0, 4, 4};
    // Checked at the last pixel inside the area and the first one outside. Blue, for example, goes
    // from 50 to 50 * 128 / 256 = 25 = 0x19.
    CHECK_EQ(w.ShadowBlt(&area, 50, nullptr), S_OK);
    CHECK_EQ(Pixel(dest, 3, 3), 0x00643219);
    CHECK_EQ(Pixel(dest, 4, 3), 0x00C86432);

    // Masked shadow: pixels under the mask's key keep their value.
    DDCOLORKEY key = {0x00000000, 0x00000000};
    src->SetColorKey(DDCKEY_SRCBLT, &key);
    Fill(src, 0x00FFFFFF);
    SetPixel32(src, 0, 0, 0);
    Fill(dest, 0x00C86432);
    // The mask's black corner lands on (2, 2), which therefore stays bright; its white neighbour
    // lands on (3, 2) and is darkened.
    CHECK_EQ(w.ShadowBltWithMask(2, 2, 50, src, nullptr), S_OK);
    CHECK_EQ(Pixel(dest, 2, 2), 0x00C86432);
    CHECK_EQ(Pixel(dest, 3, 2), 0x00643219);
    CHECK_EQ(Pixel(dest, 1, 2), 0x00C86432);

    // Bump at strength 50: offset ((m - 128) * 50) / 50 added to each component, clamped.
    Fill(plane, 228);
    Fill(dest, 0x00C86432);
    // The plane's 228 gives an offset of 100: red 200 + 100 is clamped to 255, green 100 becomes
    // 200 (0xC8) and blue 50 becomes 150 (0x96).
    CHECK_EQ(w.BumpBlt(0, 0, plane, nullptr, 50, nullptr, &out), S_OK);
    CHECK_EQ(Pixel(dest, 1, 1), 0x00FFC896);
    CHECK_EQ(Pixel(dest, 9, 1), 0x00C86432);

    // A mask of the wrapped surface's shape: key-coloured pixels and the border outside.
    Fill(dest, 0x00C86432);
    DDCOLORKEY dest_key = {0x00C86432, 0x00C86432};
    dest->SetColorKey(DDCKEY_SRCBLT, &dest_key);
    SetPixel32(dest, 0, 0, 0x00010101);
    CSurfaceWrapper keyed(dest);
    IDirectDrawSurface2* mask = nullptr;
    // The border of 1 makes the mask 18 x 14 and shifts the picture by one pixel. Mask (1, 1) is
    // the surface's (0, 0), not the key colour, so 200; mask (2, 1) is (1, 0), the key colour, so
    // 7; mask (0, 0) is border.
    CHECK_EQ(keyed.MakeMask(&mask, 1, 7, 200), S_OK);
    CHECK(mask != nullptr);
    if (mask) {
        CHECK_EQ(Pixel(mask, 0, 0), 7);
        CHECK_EQ(Pixel(mask, 1, 1), 200);
        CHECK_EQ(Pixel(mask, 2, 1), 7);
        CSurfaceWrapper mask_wrapper(mask);
        CHECK_EQ(mask_wrapper.GetWidth(), 18);
        CHECK_EQ(mask_wrapper.GetHeight(), 14);
        // Released by hand so that the next line can drop the last reference and see 0. The
        // wrapper's destructor runs after the mask is gone and by then has no surface left to
        // touch.
        mask_wrapper.Release();
        CHECK_EQ(mask->Release(), 0);
    }
}

void TestTextured(IDirectDrawSurface2* dest, IDirectDrawSurface2* src) {
    Fill(src, 0x00336699);
    Fill(dest, 0);
    RECT src_rect = {0, 0, 8, 8};
    // Corners run from the top left through the top right, with y pointing down. The square is as
    // large as the source, so it is drawn without scaling.
    POINT quad[4] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}};
    CHECK_EQ(BltTex(dest, quad, nullptr, src, &src_rect), S_OK);
    CHECK_EQ(Pixel(dest, 5, 5), 0x00336699);
    CHECK_EQ(Pixel(dest, 12, 5), 0);
    CHECK_EQ(Pixel(dest, 5, 0), 0);

    Fill(dest, 0);
    CHECK_EQ(BltTexTrans(dest, quad, nullptr, src, &src_rect, 0x00336699), S_OK);
    CHECK_EQ(Pixel(dest, 5, 5), 0);  // every texel is the key
    // No clearing is needed before this call, because the one above must have drawn nothing.
    CHECK_EQ(BltTexTrans(dest, quad, nullptr, src, &src_rect, 0x00010101), S_OK);
    CHECK_EQ(Pixel(dest, 5, 5), 0x00336699);

    // Triangles: the upper-right half, then the lower-left one.
    POINT upper[3] = {{2, 2}, {10, 2}, {10, 10}};
    Fill(dest, 0);
    // The flag is true for this half and false for the other one below. Pixel (8, 3) lies above
    // the diagonal from (2, 2) to (10, 10) and (3, 8) below it, so a swapped half fails both
    // checks.
    CHECK_EQ(BltTexTri(dest, upper, nullptr, src, &src_rect, true), S_OK);
    CHECK_EQ(Pixel(dest, 8, 3), 0x00336699);
    CHECK_EQ(Pixel(dest, 3, 8), 0);
    POINT lower[3] = {{2, 2}, {10, 10}, {2, 10}};
    Fill(dest, 0);
    CHECK_EQ(BltTexTriTrans(dest, lower, nullptr, src, &src_rect, false, 0x00010101), S_OK);
    CHECK_EQ(Pixel(dest, 3, 8), 0x00336699);
    CHECK_EQ(Pixel(dest, 8, 3), 0);

    Fill(dest, 0);
    RECT dest_rect = {2, 2, 10, 10};
    POINT centre = {6, 6};
    CHECK_EQ(BltRotate(dest, &dest_rect, 0.0, &centre, src, &src_rect, nullptr), S_OK);
    CHECK_EQ(Pixel(dest, 5, 5), 0x00336699);
    CHECK_EQ(Pixel(dest, 12, 5), 0);

    // A horizontal line through GDI on the surface's device context: pixels on it change,
    // pixels far from it do not.
    Fill(dest, 0);
    {
        CSurfaceDC dc(dest, nullptr);
        // The enclosing block ends the device context before Pixel locks the surface, which would
        // be refused while a context is out.
        AALine(dc, 1.0, 5.0, 14.0, 5.0, RGB(255, 255, 255));
    }
    CHECK(Pixel(dest, 7, 5) != 0);
    CHECK_EQ(Pixel(dest, 7, 10), 0);
}

// PixelFormat is over 3 KB: one per function keeps each stack frame below a page, which
// would need the stack probe of MSVC's static runtime (__chkstk).
DDPIXELFORMAT Format565() {
    DDPIXELFORMAT f = {};
    f.dwSize = sizeof(f);
    f.dwFlags = DDPF_RGB;
    f.dwRGBBitCount = 16;
    f.dwRBitMask = 0xF800;
    f.dwGBitMask = 0x07E0;
    f.dwBBitMask = 0x001F;
    return f;
}

// Takes the format by reference so that copy is the one PixelFormat in this stack frame.
void TestPixelFormatCopy(const PixelFormat& format) {
    PixelFormat copy(format);  // the copy constructor, inline
    CHECK_EQ(copy.GetRGB(0, 0, 255), 0x001F);
    DDPIXELFORMAT f = Format565();
    // Narrows green to 5 bits and moves red down by one, so full red changes from 0xF800 to
    // 0x7C00; the old answer would mean SetFormat kept the previous format.
    f.dwGBitMask = 0x03E0;
    f.dwRBitMask = 0x7C00;
    copy.SetFormat(f);
    CHECK_EQ(copy.GetRGB(255, 0, 0), 0x7C00);
    // Low, middle and high: the components whose fields lie lowest to highest (blue,
    // green, red here).
    CHECK_EQ(PixelFormat::GetLowComponent(f, 1, 2, 3), 3);
    CHECK_EQ(PixelFormat::GetMiddleComponent(f, 1, 2, 3), 2);
    CHECK_EQ(PixelFormat::GetHighComponent(f, 1, 2, 3), 1);
}

void TestPixelFormatAssign(const PixelFormat& format) {
    PixelFormat empty;
    // A default-constructed format has a zero red mask, so the 0xF800 seen below must come from
    // the assignment.
    CHECK_EQ(empty.m_red_mask, 0);
    empty = format;
    CHECK_EQ(empty.m_red_mask, 0xF800);
    CHECK_EQ(empty.GetRGB(0, 255, 0), 0x07E0);
}

void TestPixelFormat() {
    DDPIXELFORMAT f = Format565();
    PixelFormat format(f);
    CHECK_EQ(format.m_bytes_per_pixel, 2);
    CHECK_EQ(format.m_green_bits, 6);
    // The shift is the position of the mask's lowest bit, 11 for 0xF800; the bit count is the
    // number of bits set, six for green's 0x07E0.
    CHECK_EQ(format.m_red_shift, 11);
    CHECK_EQ(format.GetRGB(255, 255, 255), 0xFFFF);
    CHECK_EQ(format.GetRGB(255, 0, 0), 0xF800);
    TestPixelFormatCopy(format);
    TestPixelFormatAssign(format);
}

void TestVectors() {
    MVector2 a(3.0, 4.0);
    CHECK(Near(a.Length(), 5.0));
    POINT p = {7, -2};
    SIZE sz = {5, 6};
    MVector2 from_point(p), from_size(sz), copy(a), assigned;
    assigned = from_point;
    CHECK(Near(assigned.x, 7.0) && Near(assigned.y, -2.0));
    CHECK(Near(from_size.y, 6.0));
    CHECK(copy == a);
    CHECK(!(copy == from_point));
    CHECK(Near(a.Dot(from_size), 39.0));
    MVector2 sum = a + from_size, diff = a - from_size, scaled = a * 2.0;
    CHECK(Near(sum.x, 8.0) && Near(sum.y, 10.0));
    CHECK(Near(diff.x, -2.0) && Near(diff.y, -2.0));
    CHECK(Near(scaled.y, 8.0));
    sum += a;
    sum -= from_size;
    sum *= 0.5;
    // Traced: (8, 10) + (3, 4) - (5, 6) = (6, 8), and half of that is (3, 4).
    CHECK(Near(sum.x, 3.0) && Near(sum.y, 4.0));
    MVector2 n = a;
    CHECK_EQ(n.Normalize(), 1);
    CHECK(Near(n.x, 0.6) && Near(n.y, 0.8));
    n.ForceLength(10.0);
    CHECK(Near(n.x, 6.0) && Near(n.y, 8.0));
    MVector2 pair[2];
    CHECK(&pair[0] < &pair[1]);
    // Two distinct objects must be ordered one way and not the other. The components play no part,
    // so they aren't set.
    CHECK((pair[0] < pair[1]) != (pair[1] < pair[0]));  // ordered by identity
    MVector2 o(0.0, 0.0), e1(1.0, 0.0), e2(0.0, 1.0);
    CHECK(o.CCW(e1, e2) == -o.CCW(e2, e1));
    // Needed beside the check above, which a constant result of 0 would pass as well.
    CHECK(o.CCW(e1, e2) != 0);
    MVector2 r(1.0, 0.0);
    r.Rotate(3.14159265358979323846);
    CHECK(Near(r.x, -1.0));
    // Conversion truncates toward zero, so -3.9 becomes -3 and not -4.
    POINT got = MVector2(2.9, -3.9).GetPOINT();
    CHECK_EQ(got.x, 2);
    CHECK_EQ(got.y, -3);

    MVector3 x(1.0, 0.0, 0.0), y(0.0, 1.0, 0.0), none, c3(x);
    // From here on none holds y, so the product below is x cross y, which is the z axis.
    none = y;
    MVector3 z = x * none;
    CHECK(Near(z.x, 0.0) && Near(z.y, 0.0) && Near(z.z, 1.0));
    c3 *= y;
    CHECK(c3 == z);
    CHECK(Near(x.Dot(y), 0.0));
    MVector3 v(2.0, 3.0, 6.0);
    CHECK(Near(v.Length(), 7.0));
    MVector3 s3 = v + x, d3 = v - x, m3 = v * 2.0;
    CHECK(Near(s3.x, 3.0) && Near(d3.x, 1.0) && Near(m3.z, 12.0));
    s3 += x;
    s3 -= x;
    s3 *= 0.5;
    CHECK(Near(s3.x, 1.5) && Near(s3.z, 3.0));
    CHECK(!(s3 == v));
    CHECK((x < y) != (y < x));
    MVector3 unit = v;
    CHECK_EQ(unit.Normalize(), 1);
    CHECK(Near(unit.Length(), 1.0));
    unit.ForceLength(14.0);
    CHECK(Near(unit.z, 12.0));

    MMatrix44 id;
    id.Identity();
    MMatrix44 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    MMatrix44 prod = id * m;
    for (int i = 0; i < 16; ++i) CHECK_EQ(prod.m[i], i + 1);
    MMatrix44 twice = m + m, zero = m - m, copy44(m), assigned44;
    assigned44 = twice;
    CHECK_EQ(assigned44.m[15], 32);
    CHECK_EQ(zero.m[7], 0);
    CHECK_EQ(copy44.m[4], 5);
    copy44 += m;
    CHECK_EQ(copy44.m[4], 10);
    copy44 *= id;
    CHECK_EQ(copy44.m[4], 10);
    MMatrix44 scale;
    scale.Identity();
    scale.Rotate(0.0f, 0.0f, 0.0f).Scale(2.0f, 3.0f, 4.0f);
    MVector3 t(1.0, 1.0, 1.0);
    t *= scale;
    CHECK(Near(t.x, 2.0) && Near(t.y, 3.0) && Near(t.z, 4.0));
    MMatrix44 move;
    // No Identity call comes first: Translate replaces the whole matrix instead of multiplying
    // into it.
    move.Translate(5.0f, 6.0f, 7.0f);
    CHECK_EQ(move.m[0], 1);
    CHECK_EQ(move.m[12] + move.m[3], 5);  // the offset in the last row or column
}

void TestGeometry() {
    // The answer depends on the processor, so just its range can be checked.
    CHECK(HasMMXsupport() == 0 || HasMMXsupport() == 1);
    POINT point = {10, 0}, origin = {0, 0};
    POINT scaled = ScaleRotatePoint(point, origin, 0.0, 2.0);
    CHECK_EQ(scaled.x, 20);
    CHECK_EQ(scaled.y, 0);
    RECT rect = {10, 20, 30, 60};
    POINT centre = {20, 40};
    POINT list[4];
    // The centre is the middle of the rectangle, and with angle 0 and scale 1 the corners must
    // come back unchanged: entry 0 is the top left and entry 2 the bottom right.
    BuildScaledRotatedVertexList(rect, centre, 0.0, 1.0, list);
    CHECK_EQ(list[0].x, 10);
    CHECK_EQ(list[0].y, 20);
    CHECK_EQ(list[2].x, 30);
    CHECK_EQ(list[2].y, 60);
    RECT bound = GetBoundingRectOfVertexList(list);
    CHECK_EQ(bound.left, 10);
    CHECK_EQ(bound.bottom, 60);
    POINT pts[2] = {{30, 40}, {20, 20}};
    // Half a turn sends p to 2 * centre - p: (30, 40) becomes (10, 40) and (20, 20) becomes (20,
    // 60).
    Rotate(pts, 2, 3.14159265358979323846, centre);  // half a turn about (20, 40)
    CHECK_EQ(pts[0].x, 10);
    CHECK_EQ(pts[0].y, 40);
    CHECK_EQ(pts[1].y, 60);
    double x = 3.0, y = 0.0;
    // This overload changes x and y in place. The point lies 2 to the right of the centre (1, 0)
    // and ends 2 to its left, at -1.
    Rotate(x, y, 3.14159265358979323846, 1.0, 0.0);
    CHECK(Near(x, -1.0) && y < 1e-9 && y > -1e-9);
    RECT same = RotateBoundRect(rect, 0.0, centre);
    CHECK_EQ(same.left, 10);
    CHECK_EQ(same.top, 20);
    CHECK_EQ(same.right, 30);
    CHECK_EQ(same.bottom, 60);
    POINT corners[4];
    RotateRect(corners, rect, 0.0, centre);
    CHECK_EQ(corners[1].x, 30);
    CHECK_EQ(corners[1].y, 20);
    POINT projected[4];
    BuildScaledRotatedVertexList3d(rect, centre, 0.0, 0.0, 0.0, 1.0, projected);
    // With no turn about any axis the projected corners should match the flat ones; a difference
    // of one pixel is accepted for rounding in the projection.
    for (int i = 0; i < 4; ++i) {
        CHECK(projected[i].x - list[i].x <= 1 && list[i].x - projected[i].x <= 1);
        CHECK(projected[i].y - list[i].y <= 1 && list[i].y - projected[i].y <= 1);
    }
}

// The surfaces of one round of every test, and the stack pointer its body saw.
struct Round {
    HostSurface* dest;
    HostSurface* src;
    HostSurface* plane;
    // Written by RunRound on 32-bit x86 and read by main to confirm the offset; it stays 0 on
    // other targets.
    unsigned esp;
};

// Has the plain signature that CallShifted expects; context must point to a Round.
void __cdecl RunRound(void* context) {
    Round* round = static_cast<Round*>(context);
#if defined(_M_IX86)
    unsigned esp;
    __asm__ volatile("movl %%esp, %0" : "=r"(esp));
    round->esp = esp;
#endif
    // Nothing may be thrown out of here, since on 32-bit x86 the caller is the hand-written frame
    // of CallShifted. An exception ends the round's remaining tests and counts as one failure.
    try {
        TestLifetimeAndTable(round->dest);
        TestSurfaceDC(round->dest);
        TestAccessorsAndBlits(round->dest, round->src);
        TestEffects(round->dest, round->src, round->plane);
        TestTextured(round->dest, round->src);
        TestPixelFormat();
        TestVectors();
        TestGeometry();
    } catch (...) {
        printf("msvc_host: unexpected exception\n");
        ++g_failures;
    }
}

#if defined(_M_IX86)
// Calls body(context) with the stack pointer at `shift` modulo 16 when the call is made,
// as a caller built by Microsoft's compiler may (it keeps 4-byte alignment only).
extern "C" void __cdecl CallShifted(void(__cdecl* body)(void*), void* context,
                                    unsigned shift) __asm__("vx_call_shifted");
// The frame pointer keeps the old stack pointer, so restoring it undoes both the shift and the
// pushed argument. For a shift of 4, the aligned pointer minus 12 plus 4 leaves 8 modulo 16, and
// pushing the 4-byte argument leaves 4 at the call. Shifts must be multiples of 4 up to 12: a
// larger one could move the pointer above the aligned address and overwrite the saved registers.
__asm__(
    ".text\n"
    ".globl vx_call_shifted\n"
    "vx_call_shifted:\n"
    "    pushl %ebp\n"
    "    movl %esp, %ebp\n"
    "    movl 8(%ebp), %eax\n"
    "    movl 12(%ebp), %ecx\n"
    "    movl 16(%ebp), %edx\n"
    "    andl $-16, %esp\n"
    "    leal -12(%esp,%edx), %esp\n"  // shift + 4 modulo 16, then the argument
    "    pushl %ecx\n"
    "    calll *%eax\n"
    "    movl %ebp, %esp\n"
    "    popl %ebp\n"
    "    retl\n");
#endif

}  // namespace

int main() {
    IDirectDraw* dd1 = nullptr;
    if (DirectDrawCreate(nullptr, &dd1, nullptr) != DD_OK || !dd1) {
        printf("msvc_host: no DirectDraw\n");
        return 1;
    }
    void* dd2 = nullptr;
    dd1->QueryInterface(kIID_IDirectDraw2, &dd2);
    dd1->Release();
    g_dd = static_cast<IDirectDraw2*>(dd2);
    // The cooperative level has to be set before any surface is created, or DirectDraw refuses
    // CreateSurface. The normal level needs no window.
    if (!g_dd || g_dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL) != DD_OK) {
        printf("msvc_host: no IDirectDraw2\n");
        return 1;
    }
    // The tests have these sizes and depths written into their expected values, so changing one
    // here means reworking them.
    IDirectDrawSurface2* dest = MakeSurface(16, 12, 32);
    IDirectDrawSurface2* src = MakeSurface(8, 8, 32);
    IDirectDrawSurface2* plane = MakeSurface(8, 8, 8);
    if (!dest || !src || !plane) {
        printf("msvc_host: surfaces not created\n");
        return 1;
    }
    // Every test through the host's own surfaces, once at each stack offset.
    HostSurface host_dest(dest), host_src(src), host_plane(plane);
    HostSurface* const hosts[] = {&host_dest, &host_src, &host_plane};
    Round round = {&host_dest, &host_src, &host_plane, 0};
    // Taken after the host surfaces were built, so their references are included. A later rise
    // means the library kept a reference to an inner surface it had reached past its HostSurface.
    const ULONG refs_dest = Refs(dest), refs_src = Refs(src), refs_plane = Refs(plane);
#if defined(_M_IX86)
    // These are the four positions a stack aligned to 4 bytes can have within 16.
    const unsigned shifts[] = {0, 4, 8, 12};
#else
    const unsigned shifts[] = {0};  // the x64 convention keeps 16-byte alignment
#endif
    unsigned first_residue = 0;
    for (unsigned shift : shifts) {
#if defined(_M_IX86)
        CallShifted(RunRound, &round, shift);
        // The body's own frame is fixed: the offset reaches every call it makes.
        const unsigned residue = (round.esp - shift) & 15u;
        // Relies on 0 being the first shift in the list. Taking the shift off again must give the
        // same remainder in each round; if the compiler realigned the frame of RunRound, it
        // wouldn't, and the library would not have been called at the offsets meant.
        if (shift == 0) first_residue = residue;
        CHECK_EQ(residue, first_residue);
#else
        (void)first_residue;
        RunRound(&round);
#endif
        for (HostSurface* host : hosts) {
            CHECK_EQ(host->refs(), 1);
            CHECK_EQ(host->locks(), 0);
            CHECK_EQ(host->dcs(), 0);
            CHECK_EQ(host->over_released(), 0);
        }
        CHECK(round.dest->calls() > 0);
        // Catches references taken directly on DirectDraw's surface, which the counts of the
        // HostSurface can't show.
        CHECK_EQ(Refs(dest), refs_dest);
        CHECK_EQ(Refs(src), refs_src);
        CHECK_EQ(Refs(plane), refs_plane);
        // The counter runs on, so later rounds could not be told apart from this one; stopping
        // ties the failures to one offset.
        if (g_failures) {
            printf("msvc_host: failures with the stack at %u modulo 16\n", shift);
            break;
        }
    }
    // Must come before the releases below: each host surface drops its reference to the inner one
    // here, and only then can those reach 0.
    for (HostSurface* host : hosts) CHECK_EQ(host->Release(), 0);
    CHECK_EQ(g_foreign_deletes, 0);
    CHECK_EQ(plane->Release(), 0);
    CHECK_EQ(src->Release(), 0);
    CHECK_EQ(dest->Release(), 0);
    g_dd->Release();
    printf("msvc_host: %s (%d failures)\n", g_failures ? "FAILED" : "passed", g_failures);
    return g_failures ? 1 : 0;
}
