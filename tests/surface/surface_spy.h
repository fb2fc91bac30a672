// A surface that forwards every call to a real one and records the arguments of Blt
// and BltFast, so tests can see exactly what the library handed the platform, on the
// software platform and on real DirectDraw alike.
#ifndef VELLIX2_TESTS_SURFACE_SPY_H
#define VELLIX2_TESTS_SURFACE_SPY_H

#include "platform/platform.h"

namespace vxtest {

// Lets a test pass itself off as a surface, run the drawing code, and then read what arrived from
// the public counters and records. Blt and BltFast take the same path: count the call, rebuild the
// record from scratch, copy the rectangles, then forward the untouched arguments and return the
// real surface's result. The other methods forward without leaving a trace. A record holds the
// latest call alone, so the counters are what reveal an extra or missing one. The real surface is
// held by plain pointer and must outlive the spy.
class SurfaceSpy : public IDirectDrawSurface2 {
public:
    // Rectangles are copied by value because the caller's RECT may be gone when the test looks.
    // The source and effects stay plain pointers.
    struct BltCall {
        // Tells a null rectangle, which DirectDraw takes as the whole surface, from a real one
        // whose fields happen to be zero.
        bool has_dest = false;
        RECT dest{};
        IDirectDrawSurface2* src = nullptr;
        bool has_src_rect = false;
        RECT src_rect{};
        DWORD flags = 0;
        // Only the address is kept. Compare it with null or a known pointer; the structure behind
        // it may no longer exist after the call.
        DDBLTFX* fx = nullptr;
    };
    // BltFast takes a position instead of a destination rectangle and has no effects argument, so
    // x and y need no presence flag.
    struct BltFastCall {
        DWORD x = 0, y = 0;
        IDirectDrawSurface2* src = nullptr;
        bool has_src_rect = false;
        RECT src_rect{};
        DWORD flags = 0;
    };

    // Takes no reference of its own. A null pointer is not allowed, since every forwarding method
    // dereferences it unchecked.
    explicit SurfaceSpy(IDirectDrawSurface2* real) : m_real(real) {}
    virtual ~SurfaceSpy() = default;

    // The counters run for the life of the spy and nothing here sets them back, so a test with
    // several steps compares differences or assigns zero itself.
    int blt_count = 0;
    int blt_fast_count = 0;
    // Holds defaults until the first call, which look like a call with null pointers and no flags;
    // check the counter before reading it.
    BltCall last_blt;
    BltFastCall last_blt_fast;

    // The object handed back is whatever the real surface supplies, so calls made through that
    // pointer do not reach the counters here.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        return m_real->QueryInterface(riid, object);
    }
    // The spy lives on the test's stack; counting goes to the real surface so the
    // wrapper's AddRef/Release pair stays balanced.
    ULONG STDMETHODCALLTYPE AddRef() override { return m_real->AddRef(); }
    // Reaching zero never deletes the spy itself; the returned count is the real surface's.
    ULONG STDMETHODCALLTYPE Release() override { return m_real->Release(); }

    HRESULT STDMETHODCALLTYPE Blt(LPRECT dest_rect, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect,
                                  DWORD flags, LPDDBLTFX fx) override {
        // Counted before forwarding, so a call that the real surface refuses is recorded as well.
        ++blt_count;
        // Starting afresh stops an earlier rectangle from lingering: after a call with {2, 1, 5,
        // 3} and then one with null, has_dest is false and dest is all zeros.
        last_blt = BltCall{};
        // The comma joins both assignments into one statement, so the flag and the copy depend on
        // the same null check.
        if (dest_rect) last_blt.has_dest = true, last_blt.dest = *dest_rect;
        last_blt.src = src;
        if (src_rect) last_blt.has_src_rect = true, last_blt.src_rect = *src_rect;
        last_blt.flags = flags;
        last_blt.fx = fx;
        // Passes the caller's own pointers, not the recorded copies, so null stays null for the
        // real surface.
        return m_real->Blt(dest_rect, src, src_rect, flags, fx);
    }
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE2 src, LPRECT src_rect,
                                      DWORD trans) override {
        ++blt_fast_count;
        // Cleared for the same reason as in Blt: a null source rectangle must not show the
        // previous one.
        last_blt_fast = BltFastCall{};
        last_blt_fast.x = x;
        last_blt_fast.y = y;
        last_blt_fast.src = src;
        if (src_rect) last_blt_fast.has_src_rect = true, last_blt_fast.src_rect = *src_rect;
        last_blt_fast.flags = trans;
        return m_real->BltFast(x, y, src, src_rect, trans);
    }

    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE2 s) override {
        return m_real->AddAttachedSurface(s);
    }
    HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT r) override {
        return m_real->AddOverlayDirtyRect(r);
    }
    HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH b, DWORD n, DWORD f) override {
        return m_real->BltBatch(b, n, f);
    }
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD f, LPDIRECTDRAWSURFACE2 s) override {
        return m_real->DeleteAttachedSurface(f, s);
    }
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID c, LPDDENUMSURFACESCALLBACK cb) override {
        return m_real->EnumAttachedSurfaces(c, cb);
    }
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD f, LPVOID c,
                                                 LPDDENUMSURFACESCALLBACK cb) override {
        return m_real->EnumOverlayZOrders(f, c, cb);
    }
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE2 t, DWORD f) override {
        return m_real->Flip(t, f);
    }
    // The attached surface comes back unwrapped, so blits onto it go unrecorded.
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS c, LPDIRECTDRAWSURFACE2* s) override {
        return m_real->GetAttachedSurface(c, s);
    }
    HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD f) override { return m_real->GetBltStatus(f); }
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS c) override { return m_real->GetCaps(c); }
    HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* c) override {
        return m_real->GetClipper(c);
    }
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD f, LPDDCOLORKEY k) override {
        return m_real->GetColorKey(f, k);
    }
    HRESULT STDMETHODCALLTYPE GetDC(HDC* h) override { return m_real->GetDC(h); }
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD f) override { return m_real->GetFlipStatus(f); }
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) override {
        return m_real->GetOverlayPosition(x, y);
    }
    HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* p) override {
        return m_real->GetPalette(p);
    }
    HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT f) override {
        return m_real->GetPixelFormat(f);
    }
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC d) override {
        return m_real->GetSurfaceDesc(d);
    }
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW dd, LPDDSURFACEDESC d) override {
        return m_real->Initialize(dd, d);
    }
    HRESULT STDMETHODCALLTYPE IsLost() override { return m_real->IsLost(); }
    // The description receives the real surface's memory, so pixels written through a lock bypass
    // the blit records.
    HRESULT STDMETHODCALLTYPE Lock(LPRECT r, LPDDSURFACEDESC d, DWORD f, HANDLE e) override {
        return m_real->Lock(r, d, f, e);
    }
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC h) override { return m_real->ReleaseDC(h); }
    HRESULT STDMETHODCALLTYPE Restore() override { return m_real->Restore(); }
    HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER c) override {
        return m_real->SetClipper(c);
    }
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD f, LPDDCOLORKEY k) override {
        return m_real->SetColorKey(f, k);
    }
    HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) override {
        return m_real->SetOverlayPosition(x, y);
    }
    HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE p) override {
        return m_real->SetPalette(p);
    }
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID d) override { return m_real->Unlock(d); }
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT sr, LPDIRECTDRAWSURFACE2 d, LPRECT dr, DWORD f,
                                            LPDDOVERLAYFX fx) override {
        return m_real->UpdateOverlay(sr, d, dr, f, fx);
    }
    HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD f) override {
        return m_real->UpdateOverlayDisplay(f);
    }
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD f, LPDIRECTDRAWSURFACE2 r) override {
        return m_real->UpdateOverlayZOrder(f, r);
    }
    HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* dd) override {
        return m_real->GetDDInterface(dd);
    }
    HRESULT STDMETHODCALLTYPE PageLock(DWORD f) override { return m_real->PageLock(f); }
    HRESULT STDMETHODCALLTYPE PageUnlock(DWORD f) override { return m_real->PageUnlock(f); }

private:
    // Borrowed, not owned: the destructor does not release it.
    IDirectDrawSurface2* m_real;
};

}  // namespace vxtest

#endif  // VELLIX2_TESTS_SURFACE_SPY_H
