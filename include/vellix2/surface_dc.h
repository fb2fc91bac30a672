// CSurfaceDC: a scoped GDI device context over a DirectDraw surface.
#ifndef VELLIX2_SURFACE_DC_H
#define VELLIX2_SURFACE_DC_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>
#include <ddraw.h>

// Takes the surface's device context on construction, limited to the clip rectangle if
// one is given, and gives it back on destruction. The surface is not reference counted:
// the caller keeps it alive. GdiFlush runs before a context is taken and after one is
// given back, so no GDI drawing is pending when the host touches the surface directly.
class VELLIX2_API CSurfaceDC {
public:
    // rect may be null (no clip); the object holds a context afterwards if GetDC granted
    // one. A null surface requests nothing.
    CSurfaceDC(IDirectDrawSurface2* surface, RECT* rect);
    virtual ~CSurfaceDC();

    // Owns a device context: neither copied nor assigned.
    CSurfaceDC(const CSurfaceDC&) = delete;
    CSurfaceDC& operator=(const CSurfaceDC&) = delete;

    // Gives the context back; does nothing when none is held.
    virtual void Destroy();
    // Takes a new context and applies the clip rectangle again; does nothing when one is
    // already held.
    virtual void Create();

    // The context while one is held, otherwise null.
    operator HDC();

protected:
    IDirectDrawSurface2* m_surface;
    HDC m_hdc;
    RECT m_clip;  // applied to every new context; empty means no clip
};

#endif  // VELLIX2_SURFACE_DC_H
