/// @file
/// CSurfaceDC: a scoped GDI device context over a DirectDraw surface.
#ifndef VELLIX2_SURFACE_DC_H
#define VELLIX2_SURFACE_DC_H

#include <vellix2/export.h>

#include <stddef.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>
#include <ddraw.h>
#include <vellix2/vellix2_c.h>

/// A GDI device context over a surface, held for the object's lifetime.
///
/// Takes the surface's device context on construction, limited to the clip rectangle if
/// one is given, and gives it back on destruction. The surface is not reference counted:
/// the caller keeps it alive. GdiFlush runs before a context is taken and after one is
/// given back, so no GDI drawing is pending when the host touches the surface directly.
/// Nothing is reported: when the surface grants no context the object holds none and
/// converts to a null HDC.
///
/// The object is its table of virtual operations followed by exactly the C interface's
/// vx_surface_dc (m_surface, not reference counted; m_hdc, the context while one is
/// held; m_clip, the clip rectangle, empty for none).
class VELLIX2_API CSurfaceDC : protected vx_surface_dc {
public:
    /// Takes the surface's device context (Create).
    /// @param surface the surface; null requests nothing.
    /// @param rect    the clip rectangle applied to every context taken, in surface
    ///                pixels; null (or an empty rectangle) for no clip.
    CSurfaceDC(IDirectDrawSurface2* surface, RECT* rect);
    /// Gives the context back (Destroy).
    virtual ~CSurfaceDC();

    /// Owns a device context: not copied.
    CSurfaceDC(const CSurfaceDC&) = delete;
    /// Owns a device context: not assigned.
    /// @return never.
    CSurfaceDC& operator=(const CSurfaceDC&) = delete;

    /// Memory for a surface device context made with new: the library's own heap, whatever C runtime
    /// the host uses, because delete runs the library's destructor, which frees it there.
    /// @param size the object's size.
    /// @return the memory; null when there is none, and then new gives null.
    static void* operator new(size_t size) noexcept;
    /// Frees memory of operator new. @param memory the object's memory; null does nothing.
    static void operator delete(void* memory) noexcept;
    /// Placement new, which the allocation functions above would otherwise hide: the
    /// object is built in the caller's memory. @param where the memory.
    /// @return where.
    static void* operator new(size_t, void* where) noexcept { return where; }
    /// Pairs with placement new; frees nothing.
    static void operator delete(void*, void*) noexcept {}

    /// Gives the context back to the surface, then flushes GDI; does nothing when none is
    /// held.
    virtual void Destroy();
    /// Flushes GDI, takes a new context from the surface and applies the clip rectangle
    /// again; does nothing when one is already held or there is no surface.
    virtual void Create();

    /// The device context.
    /// @return the context while one is held, otherwise null.
    operator HDC();
};

#endif  // VELLIX2_SURFACE_DC_H
