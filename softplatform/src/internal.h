// Internals shared by the software platform's objects: the locks, the call frame that
// applies the test hooks and writes the call log while a test has them on, the base of
// every counted object, and the four object kinds (DirectDraw object, surface, palette,
// clipper).
//
// Locking: each surface guards its own state (hold, device context, keys) with a small
// lock; a call on two surfaces takes both in address order. The process-wide mutex guards
// the hooks, palettes and whatever palettised pixels read through them; it may be taken
// before a surface's lock, never after. The device-context table has its own leaf lock.
#ifndef SOFTPLATFORM_INTERNAL_H
#define SOFTPLATFORM_INTERNAL_H

#include <ddraw.h>
#include <softplatform/present.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace softplatform {
namespace detail {

// Recursive, because a release may end an object whose destructor releases others.
std::recursive_mutex& Mutex();
using Guard = std::lock_guard<std::recursive_mutex>;

// A lock for short sections (a surface's state); yields while another thread holds it.
class SpinLock {
public:
    void lock() {
        while (m_held.exchange(true, std::memory_order_acquire)) Wait();
    }
    void unlock() { m_held.store(false, std::memory_order_release); }

private:
    void Wait();
    std::atomic<bool> m_held{false};
};
using SpinGuard = std::lock_guard<SpinLock>;

// Whether a test has turned on failure injection or call recording (hooks.cpp). While
// neither is on, calls skip the hooks entirely.
extern std::atomic<bool> g_hooks_on;
inline bool HooksOn() {
    return g_hooks_on.load(std::memory_order_relaxed);
}

// Test hooks (hooks.cpp). Both are called with the mutex held.
// True when this call of `name` must fail; *code receives the failure.
bool TakeInjectedFailure(const char* name, HRESULT* code);
void LogCall(const char* name, const void* object, const RECT* rect, DWORD flags, HRESULT result);

// The frame of an HRESULT call: without hooks just the body; with them the mutex, an
// injected failure or the body, and the log.
template <class Body>
HRESULT RunCall(const char* name, const void* object, const RECT* rect, DWORD flags, Body body) {
    if (!HooksOn()) return body();
    Guard guard(Mutex());
    HRESULT hr;
    if (!TakeInjectedFailure(name, &hr)) hr = body();
    LogCall(name, object, rect, flags, hr);
    return hr;
}

// Counters behind the inspection hooks.
extern std::atomic<int> g_live_objects;
extern std::atomic<int> g_locked_surfaces;
extern std::atomic<int> g_open_dcs;

// The base of every counted object. References start at one, the creator's.
class Object {
public:
    Object() { ++g_live_objects; }
    virtual ~Object() { --g_live_objects; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ULONG Ref() { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
    // Deletes the object when the last reference goes.
    ULONG Unref() {
        const ULONG left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }
    ULONG refs() const { return m_refs.load(std::memory_order_relaxed); }

private:
    std::atomic<ULONG> m_refs{1};
};

// COM's AddRef/Release on an object, logged like every call while recording.
ULONG LoggedAddRef(Object* object, const void* iface);
ULONG LoggedRelease(Object* object, const void* iface);
inline ULONG AddRefCall(Object* object, const void* iface) {
    return HooksOn() ? LoggedAddRef(object, iface) : object->Ref();
}
inline ULONG ReleaseCall(Object* object, const void* iface) {
    return HooksOn() ? LoggedRelease(object, iface) : object->Unref();
}

class Palette final : public IDirectDrawPalette, public Object {
public:
    Palette(DWORD caps, int size, const PALETTEENTRY* entries);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCall(this, this); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseCall(this, this); }
    HRESULT STDMETHODCALLTYPE GetCaps(LPDWORD caps) override;
    HRESULT STDMETHODCALLTYPE GetEntries(DWORD flags, DWORD base, DWORD count,
                                         LPPALETTEENTRY entries) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, DWORD flags,
                                         LPPALETTEENTRY entries) override;
    HRESULT STDMETHODCALLTYPE SetEntries(DWORD flags, DWORD start, DWORD count,
                                         LPPALETTEENTRY entries) override;

    int size() const { return m_size; }
    const PALETTEENTRY* entries() const { return m_entries; }

private:
    DWORD m_caps;
    int m_size;
    PALETTEENTRY m_entries[256];
};

// The client size of a window, where the presenter's side knows it (present.h); the
// mutex held.
bool WindowClientSize(HWND window, LONG* width, LONG* height);

// A clipper: a list of rectangles, or a window; all of its state is guarded by the mutex.
class Clipper final : public IDirectDrawClipper, public Object {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCall(this, this); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseCall(this, this); }
    HRESULT STDMETHODCALLTYPE GetClipList(LPRECT rect, LPRGNDATA clip_list, LPDWORD size) override;
    HRESULT STDMETHODCALLTYPE GetHWnd(HWND* window) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* changed) override;
    HRESULT STDMETHODCALLTYPE SetClipList(LPRGNDATA clip_list, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND window) override;

    // The rectangles a Blt onto a surface of `bounds` draws in, each inside `bounds` and
    // none empty: the clip list's, else the window's client area where it is known, else
    // (a window of unknown size) `bounds` itself; false when the clipper has neither a
    // list nor a window (the mutex held).
    bool Rects(const RECT& bounds, std::vector<RECT>* out);

private:
    HRESULT ClipList(const RECT* rect, RGNDATA* clip_list, DWORD* size);
    // The clip list as it stands: the list set, or the window's client area; false when
    // there is neither (a window of unknown size counts as none).
    bool CurrentList(std::vector<RECT>* out);

    HWND m_window = nullptr;
    std::vector<RECT> m_list;
    bool m_has_list = false;
    bool m_changed = true;   // since the last GetClipList
    LONG m_seen_width = -1;  // the window's client size GetClipList last reported
    LONG m_seen_height = -1;
};

class Surface;

class DirectDraw final : public IDirectDraw,
                         public IDirectDraw2,
                         public IDirectDraw4,
                         public IDirectDraw7,
                         public Object {
public:
    DirectDraw();
    IDirectDraw* v1() { return this; }
    IDirectDraw2* v2() { return this; }
    IDirectDraw4* v4() { return this; }
    IDirectDraw7* v7() { return this; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCall(this, v2()); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseCall(this, v2()); }
    HRESULT STDMETHODCALLTYPE Compact() override;
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                            LPDIRECTDRAWPALETTE* palette, IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE src,
                                               LPDIRECTDRAWSURFACE* dst) override;
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
                                               LPDDENUMMODESCALLBACK cb) override;
    HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
                                           LPDDENUMSURFACESCALLBACK cb) override;
    HRESULT STDMETHODCALLTYPE FlipToGDISurface() override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driver_caps, LPDDCAPS hel_caps) override;
    HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC desc) override;
    HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) override;
    HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE* surface) override;
    HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) override;
    HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) override;
    HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(BOOL* in_vb) override;
    HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) override;
    HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refresh,
                                             DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp) override;
    HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) override;
    HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS caps, LPDWORD total,
                                                 LPDWORD free) override;

    // The seventh version's methods that differ from the earlier ones.
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc, LPDIRECTDRAWSURFACE7* surface,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE7 src,
                                               LPDIRECTDRAWSURFACE7* dst) override;
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
                                               LPDDENUMMODESCALLBACK2 cb) override;
    HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
                                           LPDDENUMSURFACESCALLBACK7 cb) override;
    HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC2 desc) override;
    HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE7* surface) override;
    HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS2 caps, LPDWORD total,
                                                 LPDWORD free) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE7* surface) override;
    HRESULT STDMETHODCALLTYPE RestoreAllSurfaces() override;
    HRESULT STDMETHODCALLTYPE TestCooperativeLevel() override;
    HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER2 identifier,
                                                  DWORD flags) override;
    HRESULT STDMETHODCALLTYPE StartModeTest(LPSIZE modes, DWORD count, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE EvaluateMode(DWORD flags, DWORD* timeout) override;

    // The fourth version's methods that differ from the seventh's.
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC2 desc, LPDIRECTDRAWSURFACE4* surface,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE4 src,
                                               LPDIRECTDRAWSURFACE4* dst) override;
    HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC2 desc, LPVOID context,
                                           LPDDENUMSURFACESCALLBACK2 cb) override;
    HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE4* surface) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceFromDC(HDC hdc, LPDIRECTDRAWSURFACE4* surface) override;
    HRESULT STDMETHODCALLTYPE GetDeviceIdentifier(LPDDDEVICEIDENTIFIER identifier,
                                                  DWORD flags) override;

    // A primary surface ending (the mutex held).
    void ForgetPrimary(const Surface* primary) {
        if (m_primary == primary) m_primary = nullptr;
    }

private:
    HRESULT Unsupported(const char* name);
    // The body of CreateSurface for both descriptions; `version` is the creating
    // interface's (1 or 7), which the surface's GetDDInterface hands back.
    HRESULT MakeSurface(const DDSURFACEDESC& desc, int version, Surface** made);
    // The same from a DDSURFACEDESC2 (the fourth and seventh versions).
    HRESULT MakeSurface(const DDSURFACEDESC2* desc, IUnknown* outer, int version, Surface** made);
    HRESULT CreatePrimary(const DDSURFACEDESC& desc, Surface** primary);
    HRESULT ChangeMode(DWORD width, DWORD height, DWORD bpp);
    // Calls `report` with each display mode SetDisplayMode takes that `filter` (null for
    // all) matches, until it answers DDENUMRET_CANCEL.
    HRESULT EnumModes(const DDSURFACEDESC* filter,
                      const std::function<HRESULT(DDSURFACEDESC& mode)>& report);

    // Guarded by the mutex.
    DWORD m_cooperation = 0;  // the SetCooperativeLevel flags; 0 before the first call
    DWORD m_mode_width;
    DWORD m_mode_height;
    DWORD m_mode_bpp;              // as asked: 8, 15, 16, 24 or 32
    Surface* m_primary = nullptr;  // the primary surface while it lives
};

// A colour field of a mask: its lowest bit and its span up to the highest bit.
struct Field {
    int shift;
    int width;
};
Field FieldOf(DWORD mask);

// A surface's pixel layout, fixed at creation.
struct PixelLayout {
    DDPIXELFORMAT format;    // as reported by GetSurfaceDesc
    int bytes;               // bytes per pixel: (bit count + 7) / 8
    bool palettised;         // DDPF_PALETTEINDEXED8: pixels are palette indices
    Field red, green, blue;  // the fields of the three masks
};

// The pixel layout of a display mode of `bpp` bits (8, 15, 16, 24 or 32).
PixelLayout ModeLayout(DWORD bpp);

// What holds a surface's pixels at the moment: nothing, a Lock, or a device context.
enum class Hold { None, Lock, DC };

}  // namespace detail
}  // namespace softplatform

namespace softplatform {
namespace detail {
class Surface;
}  // namespace detail
}  // namespace softplatform

// A GDI device context: over a surface (from GetDC) or of the display (from CreateDCA).
// Contexts live in a table that is never freed, so that any handle can be checked.
struct HDC__ {
    softplatform::detail::Surface* surface;  // null for the display
    RECT clip;                               // drawing is limited to this rectangle
    std::atomic<bool> live;                  // handed out and not yet ended
    HDC__* next_free;                        // the table's free list
};

namespace softplatform {
namespace detail {

// Device contexts are made and ended here so that handles can be validated (gdi.cpp).
HDC NewDeviceContext(Surface* surface);
void DeleteDeviceContext(HDC dc);
// Whether `dc` is a context handed out and not yet ended; cheap, without the mutex.
bool LiveDeviceContext(HDC dc);

// The descriptions of the two versions: the fields they share, copied.
void ToDesc2(const DDSURFACEDESC& in, DDSURFACEDESC2* out);
// False when `in` asks for what the first description cannot say (caps beyond dwCaps,
// texture stages, vertex formats, depths).
bool FromDesc2(const DDSURFACEDESC2& in, DDSURFACEDESC* out);

class Surface final : public IDirectDrawSurface,
                      public IDirectDrawSurface2,
                      public IDirectDrawSurface3,
                      public IDirectDrawSurface4,
                      public IDirectDrawSurface7,
                      public Object {
public:
    // Takes a reference to `owner`; frees `pixels` at the end when `own_pixels`.
    Surface(DirectDraw* owner, DWORD width, DWORD height, const PixelLayout& layout, LONG pitch,
            std::uint8_t* pixels, bool own_pixels);
    ~Surface() override;
    // Takes the colour keys a creation description carries.
    void InitKeys(const DDSURFACEDESC& desc);

    IDirectDrawSurface* v1() { return this; }
    IDirectDrawSurface2* v2() { return this; }
    IDirectDrawSurface3* v3() { return this; }
    IDirectDrawSurface4* v4() { return this; }
    IDirectDrawSurface7* v7() { return this; }
    static Surface* From(IDirectDrawSurface2* s) { return static_cast<Surface*>(s); }
    static Surface* From(IDirectDrawSurface* s) { return static_cast<Surface*>(s); }
    static Surface* From(IDirectDrawSurface3* s) { return static_cast<Surface*>(s); }
    static Surface* From(IDirectDrawSurface4* s) { return static_cast<Surface*>(s); }
    static Surface* From(IDirectDrawSurface7* s) { return static_cast<Surface*>(s); }
    // The DirectDraw interface version that made the surface (1, 4 or 7).
    void SetVersion(int version) { m_version = version; }

    // A primary surface and its back buffers: their caps, and the chain of back buffers
    // the primary holds a reference to each of.
    void SetCaps(DWORD caps) { m_caps = caps; }
    DWORD caps() const { return m_caps; }
    void SetChain(Surface** backs, int count);
    // What shows a primary surface (the mutex held).
    void SetPresenter(PresentFunction present, void* context) {
        m_present = present;
        m_present_context = context;
    }

    // The first-version methods whose arguments are first-version surfaces.
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE surface) override;
    HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE src, LPRECT src_rect,
                                  DWORD flags, LPDDBLTFX fx) override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE src, LPRECT src_rect,
                                      DWORD trans) override;
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                    LPDIRECTDRAWSURFACE attached) override;
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE target, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                 LPDIRECTDRAWSURFACE* attached) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE dest,
                                            LPRECT dest_rect, DWORD flags,
                                            LPDDOVERLAYFX fx) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                  LPDIRECTDRAWSURFACE reference) override;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return AddRefCall(this, v2()); }
    ULONG STDMETHODCALLTYPE Release() override { return ReleaseCall(this, v2()); }
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE2 surface) override;
    HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) override;
    HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect,
                                  DWORD flags, LPDDBLTFX fx) override;
    HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect,
                                      DWORD trans) override;
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                    LPDIRECTDRAWSURFACE2 attached) override;
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK cb) override;
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                 LPDDENUMSURFACESCALLBACK cb) override;
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE2 target, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                 LPDIRECTDRAWSURFACE2* attached) override;
    HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) override;
    HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) override;
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) override;
    HRESULT STDMETHODCALLTYPE GetDC(HDC* hdc) override;
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) override;
    HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) override;
    HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, LPDDSURFACEDESC desc) override;
    HRESULT STDMETHODCALLTYPE IsLost() override;
    HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                   HANDLE event) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC hdc) override;
    HRESULT STDMETHODCALLTYPE Restore() override;
    HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) override;
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) override;
    HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) override;
    HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) override;
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID data) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE2 dest,
                                            LPRECT dest_rect, DWORD flags,
                                            LPDDOVERLAYFX fx) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                  LPDIRECTDRAWSURFACE2 reference) override;
    HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* ddraw) override;
    HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) override;

    // The seventh version's methods that differ from the second's (surface7.cpp).
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE7 surface) override;
    HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE7 src, LPRECT src_rect,
                                  DWORD flags, LPDDBLTFX fx) override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE7 src, LPRECT src_rect,
                                      DWORD trans) override;
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                    LPDIRECTDRAWSURFACE7 attached) override;
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK7 cb) override;
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                 LPDDENUMSURFACESCALLBACK7 cb) override;
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE7 target, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                 LPDIRECTDRAWSURFACE7* attached) override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS2 caps) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC2 desc) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW ddraw, LPDDSURFACEDESC2 desc) override;
    HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC2 desc, DWORD flags,
                                   HANDLE event) override;
    HRESULT STDMETHODCALLTYPE Unlock(LPRECT rect) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE7 dest,
                                            LPRECT dest_rect, DWORD flags,
                                            LPDDOVERLAYFX fx) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                  LPDIRECTDRAWSURFACE7 reference) override;
    HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC2 desc, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetPrivateData(REFGUID tag, LPVOID data, DWORD size,
                                             DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetPrivateData(REFGUID tag, LPVOID buffer, LPDWORD size) override;
    HRESULT STDMETHODCALLTYPE FreePrivateData(REFGUID tag) override;
    HRESULT STDMETHODCALLTYPE GetUniquenessValue(LPDWORD value) override;
    HRESULT STDMETHODCALLTYPE ChangeUniquenessValue() override;
    HRESULT STDMETHODCALLTYPE SetPriority(DWORD priority) override;
    HRESULT STDMETHODCALLTYPE GetPriority(LPDWORD priority) override;
    HRESULT STDMETHODCALLTYPE SetLOD(DWORD lod) override;
    HRESULT STDMETHODCALLTYPE GetLOD(LPDWORD lod) override;

    // The third and fourth versions' methods that differ from the others' (surface7.cpp).
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE3 surface) override;
    HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE3 src, LPRECT src_rect,
                                  DWORD flags, LPDDBLTFX fx) override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE3 src, LPRECT src_rect,
                                      DWORD trans) override;
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                    LPDIRECTDRAWSURFACE3 attached) override;
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE3 target, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                 LPDIRECTDRAWSURFACE3* attached) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE3 dest,
                                            LPRECT dest_rect, DWORD flags,
                                            LPDDOVERLAYFX fx) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                  LPDIRECTDRAWSURFACE3 reference) override;
    HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC desc, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE4 surface) override;
    HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE4 src, LPRECT src_rect,
                                  DWORD flags, LPDDBLTFX fx) override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE4 src, LPRECT src_rect,
                                      DWORD trans) override;
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                    LPDIRECTDRAWSURFACE4 attached) override;
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK2 cb) override;
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                 LPDDENUMSURFACESCALLBACK2 cb) override;
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE4 target, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS2 caps,
                                                 LPDIRECTDRAWSURFACE4* attached) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT src_rect, LPDIRECTDRAWSURFACE4 dest,
                                            LPRECT dest_rect, DWORD flags,
                                            LPDDOVERLAYFX fx) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                  LPDIRECTDRAWSURFACE4 reference) override;

    // For the GDI functions and the hooks (mutex held).
    LONG width() const { return static_cast<LONG>(m_width); }
    LONG height() const { return static_cast<LONG>(m_height); }
    const PixelLayout& layout() const { return m_layout; }
    std::uint8_t* PixelAt(LONG x, LONG y) const {
        return m_pixels + static_cast<std::ptrdiff_t>(y) * m_pitch +
               static_cast<std::ptrdiff_t>(x) * m_layout.bytes;
    }
    // The palette that gives indices their colours: the attached one, else the display's
    // (the mutex held).
    const PALETTEENTRY* ColourTable(int* size) const;
    Hold hold() {
        SpinGuard guard(m_lock);
        return m_hold;
    }

private:
    class BothLocked;
    HRESULT Unsupported(const char* name);
    // The surface attached with `caps` (a reference taken), or an error.
    HRESULT Attached(const DDSCAPS* caps, Surface** attached);
    HRESULT FlipChain(Surface* target, DWORD flags);
    // Shows a primary surface through its presenter after a call that drew on it
    // succeeded; passes `result` on otherwise.
    HRESULT Shown(HRESULT result);
    void FillDesc(DDSURFACEDESC* desc) const;
    bool Inside(const RECT& r) const;
    // The key that flags select: DDCKEY_SRCBLT or DDCKEY_DESTBLT (a colour space allowed).
    HRESULT SelectKey(DWORD flags, bool** has, DDCOLORKEY** key);
    HRESULT ColourFill(const RECT& dest, DWORD value);
    // Copies `src_rect` of `src` onto `dest` by nearest sample, skipping source pixels
    // that match `key` when one is given; only the `count` parts of `dest` in `parts`
    // (each inside this surface) are drawn, sampled as for the whole of `dest`.
    HRESULT Copy(const RECT& dest, const RECT* parts, std::size_t count, Surface* src,
                 const RECT& src_rect, const DDCOLORKEY* key);
    // Where a Blt onto `dest` draws: `dest` itself when no clipper is attached
    // (*clipped false; DDERR_INVALIDRECT when it does not lie inside the surface), else
    // its parts inside the clip list, in `parts` (DDERR_NOCLIPLIST when the clipper has
    // none).
    HRESULT BltParts(const RECT& dest, bool* clipped, std::vector<RECT>* parts);

    SpinLock m_lock;  // guards the hold, the context and the keys
    DirectDraw* m_owner;
    DWORD m_width;
    DWORD m_height;
    PixelLayout m_layout;
    LONG m_pitch;
    std::uint8_t* m_pixels;
    bool m_own_pixels;
    Hold m_hold = Hold::None;
    HDC m_dc = nullptr;
    bool m_has_src_key = false;
    bool m_has_dest_key = false;
    DDCOLORKEY m_src_key{};
    DDCOLORKEY m_dest_key{};
    Palette* m_palette = nullptr;  // guarded by the mutex
    // Changed with the mutex held; read without it only to see whether there is one, so
    // a Blt without a clipper takes no process-wide lock.
    std::atomic<Clipper*> m_clipper{nullptr};
    int m_version = 1;
    DWORD m_caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    static constexpr int kMaxBackBuffers = 8;
    Surface* m_chain[kMaxBackBuffers] = {};  // a flipping primary's back buffers, owned
    int m_chain_length = 0;
    Surface* m_next = nullptr;   // a back buffer's next in the chain, while the primary lives
    Surface* m_front = nullptr;  // a back buffer's primary, while it lives
    PresentFunction m_present = nullptr;  // guarded by the mutex
    void* m_present_context = nullptr;

public:
    static constexpr int max_back_buffers() { return kMaxBackBuffers; }
};

// Pixel values and colours (pixels.cpp).
DWORD ReadPixel(const std::uint8_t* p, int bytes);
void WritePixel(std::uint8_t* p, int bytes, DWORD value);
// The native value a surface stores for a COLORREF, and the COLORREF of a native value.
DWORD ColourToNative(const Surface& s, COLORREF colour);
COLORREF NativeToColour(const Surface& s, DWORD value);
// The entry nearest to (r, g, b) by squared distance; the lowest index on ties.
int NearestEntry(const PALETTEENTRY* entries, int count, int r, int g, int b);
// The display's fixed 256-entry palette.
const PALETTEENTRY* SystemPalette();

}  // namespace detail
}  // namespace softplatform

#endif  // SOFTPLATFORM_INTERNAL_H
