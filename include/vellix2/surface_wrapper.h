/// @file
/// CSurfaceWrapper: wraps one DirectDraw surface and draws effects onto it.
#ifndef VELLIX2_SURFACE_WRAPPER_H
#define VELLIX2_SURFACE_WRAPPER_H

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

/// Wraps one DirectDraw surface and draws the library's effects onto it.
///
/// One wrapper holds one counted reference to its surface and a copy of the surface
/// description taken at construction; if the surface later changes size or format, build
/// a new wrapper. Every member effect draws onto the wrapped surface (the destination)
/// and returns an HRESULT: S_OK also when clipping leaves nothing to draw. Effects that
/// place a source at (x, y) clip it against the wrapped surface and an optional clip
/// rectangle, and write the clipped destination rectangle to `out_dest_rect` when one is
/// given, even when nothing is drawn. Rectangles are in pixels, right and bottom
/// exclusive. Vector kernels (SSE2, AVX2, AVX-512) run where the processor has them
/// unless DisableMMX was called; they may round differently from the plain kernels.
///
/// A wrapper built on a null surface calls nothing on it; its operations return E_FAIL.
/// A wrapper is not synchronised: use one from one thread at a time.
///
/// The object is its table of virtual operations followed by exactly the C interface's
/// vx_surface_wrapper (m_surface, the wrapped surface, null after Release; m_desc, the
/// description cached at construction); the members run the vx_surface_wrapper_*
/// functions over that data.
class VELLIX2_API CSurfaceWrapper : protected vx_surface_wrapper {
public:
    /// Wraps a surface: adds a reference to it and caches its description. When the
    /// description cannot be read the accessors report width, height, bit count and
    /// masks 0, and the wrapper draws nothing: every operation that needs the pixel
    /// format (MatchColor, FillSurface, MakeMask and the effects) refuses with E_FAIL
    /// (MatchColor returns 0) and leaves the surface as it was; Blt and BltFast find no
    /// room to draw in and return S_OK.
    /// @param surface the surface to draw on.
    explicit CSurfaceWrapper(IDirectDrawSurface2* surface);
    /// Drops the reference to the surface (Release).
    virtual ~CSurfaceWrapper();
    /// Drops the reference to the surface; a second call does nothing. Afterwards Lock
    /// and Unlock return E_FAIL and GetSurface returns null; the accessors keep
    /// returning the cached description.
    virtual void Release();

    /// Holds a counted reference: not copied.
    CSurfaceWrapper(const CSurfaceWrapper&) = delete;
    /// Holds a counted reference: not assigned.
    /// @return never.
    CSurfaceWrapper& operator=(const CSurfaceWrapper&) = delete;

    /// Memory for a wrapper made with new: the library's own heap, whatever C runtime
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

    /// The wrapped surface. @return the surface, without an added reference; null after
    /// Release.
    IDirectDrawSurface2* GetSurface();
    /// Width from the cached description. @return the width in pixels.
    int GetWidth() const;
    /// Height from the cached description. @return the height in pixels.
    int GetHeight() const;
    /// Bits per pixel from the cached description. @return dwRGBBitCount.
    int GetRGBBitCount() const;
    /// Bytes per pixel from the cached description.
    /// @return (dwRGBBitCount + 1) / 8: 1 for 8 bits, 2 for 15 and 16, 3 for 24, 4 for 32.
    int GetBytesPrPixel() const;
    /// Red mask from the cached description. @return dwRBitMask.
    DWORD GetRBitMask() const;
    /// Green mask from the cached description. @return dwGBitMask.
    DWORD GetGBitMask() const;
    /// Blue mask from the cached description. @return dwBBitMask.
    DWORD GetBBitMask() const;

    /// Locks the wrapped surface: passes the call through unchanged.
    /// @param rect  the rectangle to lock; null for the whole surface.
    /// @param desc  receives the surface's memory and format; the caller sets dwSize.
    /// @param flags DirectDraw lock flags (DDLOCK_WAIT, DDLOCK_READONLY, ...).
    /// @param event passed on; null.
    /// @return the surface's own result (DD_OK, DDERR_WASSTILLDRAWING, DDERR_SURFACELOST,
    ///         ...); E_FAIL when no surface is wrapped.
    HRESULT Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event);
    /// Unlocks the wrapped surface: passes the call through unchanged.
    /// @param data the lpSurface of the lock being ended.
    /// @return the surface's own result; E_FAIL when no surface is wrapped.
    HRESULT Unlock(void* data);
    /// Finds the DirectDraw object that owns the wrapped surface.
    /// @param out receives the object with a reference the caller releases; null when
    ///            there is none.
    /// @return S_OK; E_FAIL when the surface yields no DirectDraw object; otherwise the
    ///         failure of asking that object for IDirectDraw2.
    HRESULT GetDirectDraw(IDirectDraw2** out);

    /// Whether vector kernels may be used: the processor has them (HasMMXsupport) and
    /// DisableMMX has not been called. @return true when they may.
    static bool UseMMX();
    /// Forbids vector kernels for the rest of the process, so every effect runs its
    /// plain kernels. Nothing allows them again.
    static void DisableMMX();

    /// Converts a colour to the wrapped surface's native pixel value: by the format's
    /// masks for formats deeper than 8 bits; for palettised ones (8 bits or fewer) by
    /// letting the display driver choose the palette index: the top-left pixel is
    /// borrowed, and its stored value, read under a lock beforehand, is put back exactly
    /// under the lock that reads the index. A lock refused with DDERR_WASSTILLDRAWING is
    /// tried again for at most about a second in all. Reports no errors.
    /// @param colour a COLORREF (0x00bbggrr; the top byte is ignored).
    /// @return the pixel value; for palettised surfaces 0 when the surface cannot be
    ///         locked (then nothing is borrowed); 0 when the description could not be
    ///         read.
    DWORD MatchColor(DWORD colour);
    /// Reads one of the wrapped surface's colour keys.
    /// @param flags which key: DDCKEY_SRCBLT or DDCKEY_DESTBLT.
    /// @return the key's high value (dwColorSpaceHighValue); whether the surface has such
    ///         a key is not reported.
    DWORD GetColorKey(DWORD flags);
    /// Fills a rectangle of the wrapped surface with a colour.
    /// @param colour a COLORREF, converted with MatchColor.
    /// @param rect   the rectangle; null for the whole surface.
    /// @return the platform's result of the colour-fill blit; E_FAIL, with nothing
    ///         filled, when no surface is wrapped or its description could not be read.
    /// @effect{fill,fill-32.png}
    HRESULT FillSurface(DWORD colour, RECT* rect);

    /// Copies a source rectangle one to one onto the wrapped surface, clipped first, by
    /// the platform's BltFast.
    /// @param x                  destination column of the source rectangle's left.
    /// @param y                  destination row of the source rectangle's top.
    /// @param src_surface        the source; required.
    /// @param requested_src_rect the part of the source; null for all of it.
    /// @param flags              passed to the platform (DDBLTFAST_SRCCOLORKEY,
    ///                           DDBLTFAST_WAIT, ...).
    /// @param clip_rect          nothing is drawn outside it; null for no clip.
    /// @param out_dest_rect      receives the clipped destination rectangle; may be null.
    /// @return S_OK when nothing is to be drawn; E_FAIL for a null source or one whose
    ///         description cannot be read; otherwise the platform's result.
    /// @effect{blit,blit-32.png}
    HRESULT BltFast(int x, int y, IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                    DWORD flags, RECT* clip_rect, RECT* out_dest_rect);
    /// Copies a source rectangle into a destination rectangle of any size (stretching or
    /// shrinking), or runs another platform blit (a colour fill, say), clipped first: the
    /// source rectangle is cut in proportion to what clipping removes from the target.
    /// @param target_rect        the destination rectangle before clipping; required.
    /// @param src_surface        the source; null for blits without one.
    /// @param requested_src_rect the part of the source stretched over target_rect; null
    ///                           for all of it.
    /// @param flags              passed to the platform's Blt.
    /// @param fx                 passed to the platform's Blt; may be null.
    /// @param clip_rect          nothing is drawn outside it; null for no clip.
    /// @param out_dest_rect      receives the clipped destination rectangle; may be null.
    /// @return S_OK when nothing is to be drawn; E_INVALIDARG for a null target_rect or
    ///         a clipped rectangle beyond the 32-bit range; E_FAIL when the source's
    ///         description is needed and cannot be read; otherwise the platform's result.
    /// @effect{stretch,stretch-32.png}
    HRESULT Blt(RECT* target_rect, IDirectDrawSurface2* src_surface, RECT* requested_src_rect,
                DWORD flags, DDBLTFX* fx, RECT* clip_rect, RECT* out_dest_rect);

    /// Makes an 8-bit mask of the wrapped surface's shape: one byte per pixel, one value
    /// where the surface's pixel equals its source colour key (or everywhere inside, when
    /// it has none) and another elsewhere, inside a border. The mask is made through the
    /// DirectDraw object that owns the wrapped surface, in system memory, of size
    /// (width + 2 * border) x (height + 2 * border); pixel (border + i, border + j)
    /// belongs to pixel (i, j).
    /// @param out           receives the mask with a reference the caller releases; null
    ///                      on failure.
    /// @param border        the border's width in pixels, 0 or more.
    /// @param outside_value the byte for key-coloured pixels and for the border.
    /// @param inside_value  the byte for all other pixels.
    /// The wrapped surface's lock is tried again while it is busy (DDERR_SURFACEBUSY or
    /// DDERR_WASSTILLDRAWING), for at most about a second: a lock another thread holds
    /// briefly is waited for, one the caller holds itself (or a device context it keeps)
    /// ends the call with E_FAIL.
    /// @return S_OK; E_INVALIDARG for a null out, a negative border or a mask too large
    ///         to describe; E_FAIL when the description could not be read, or when no
    ///         DirectDraw object, no mask surface or no lock of either surface is
    ///         obtained.
    /// @effect{mask,mask-32.png}
    HRESULT MakeMask(IDirectDrawSurface2** out, int border, unsigned char outside_value,
                     unsigned char inside_value);

    /// Draws a source onto the wrapped surface at a constant opacity: every source pixel
    /// is mixed with the pixel of a second surface under one weight. Pixels of the
    /// source's source colour key, when it has one, are left out. All surfaces share the
    /// destination's pixel format (8, 15, 16, 24 or 32 bits).
    /// @param x              destination column of the source rectangle's left.
    /// @param y              destination row of the source rectangle's top.
    /// @param src_surface    the source; required.
    /// @param src_rect       the part of the source; null for all of it.
    /// @param second_surface mixed with the source, read at the source's coordinates;
    ///                       null: the destination itself (the source is drawn over it).
    /// @param alpha          the source's weight, 0 (the second surface) to 255.
    /// @param clip_rect      nothing is drawn outside it; null for no clip.
    /// @param out_dest_rect  receives the clipped destination rectangle; may be null.
    /// @return S_OK, also when nothing is drawn or the format is not supported; E_FAIL
    ///         for a null source or one whose description cannot be read; a failing
    ///         Lock's own result, with nothing left locked; E_INVALIDARG when a locked
    ///         surface is too small for the rectangles or the second surface's format
    ///         differs.
    /// @effect{alpha-const,alpha-const-32-vector.png}
    HRESULT BltAlphaConst(int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
                          IDirectDrawSurface2* second_surface, int alpha, RECT* clip_rect,
                          RECT* out_dest_rect);
    /// Draws a source onto the wrapped surface weighted per pixel by an alpha plane. The
    /// fourth byte of a 32-bit pixel keeps the destination's value on every path.
    /// @param x             destination column of the source rectangle's left.
    /// @param y             destination row of the source rectangle's top.
    /// @param src_surface   the source, of the destination's bit count; required.
    /// @param src_rect      the part of the source; null for all of it.
    /// @param alpha_plane   one byte per pixel (0: destination, 255: source), read at the
    ///                      source's coordinates; required.
    /// @param clip_rect     nothing is drawn outside it; null for no clip.
    /// @param out_dest_rect receives the clipped destination rectangle; may be null.
    /// @return S_OK, also when nothing is drawn or the format is not supported; E_FAIL
    ///         for a null source or one whose description cannot be read; E_INVALIDARG
    ///         for a missing alpha plane, a source of another bit count or an alpha
    ///         plane of fewer than 8 bits; a failing Lock's own result, with nothing
    ///         left locked.
    /// @effect{alpha-plane,alpha-plane-32-vector.png}
    HRESULT BltAlphaPlane(int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
                          IDirectDrawSurface2* alpha_plane, RECT* clip_rect, RECT* out_dest_rect);
    /// Paints one colour onto the wrapped surface through an alpha plane placed at (x, y).
    /// @param x             destination column of the plane rectangle's left.
    /// @param y             destination row of the plane rectangle's top.
    /// @param colour        a COLORREF, matched to the surface (MatchColor).
    /// @param alpha_plane   one byte per pixel (0: destination, 255: the colour); required.
    /// @param alpha_rect    the part of the plane that is placed and clipped; null for
    ///                      all of it; clamped to the plane.
    /// @param clip_rect     nothing is drawn outside it; null for no clip.
    /// @param out_dest_rect receives the clipped destination rectangle; may be null.
    /// @return S_OK, also when nothing is drawn or the format is not supported; E_FAIL
    ///         for a null or unreadable alpha plane and when a lock fails; E_OUTOFMEMORY
    ///         when the colour row cannot be allocated (nothing locked); E_INVALIDARG when
    ///         a locked surface is too small for the rectangles.
    /// @effect{alpha-color,alpha-color-32-vector.png}
    HRESULT BltAlphaColor(int x, int y, DWORD colour, IDirectDrawSurface2* alpha_plane,
                          RECT* alpha_rect, RECT* clip_rect, RECT* out_dest_rect);
    /// Draws parts of a source onto the wrapped surface through part of an alpha plane
    /// stretched over a rectangle and turned about a centre. Only `src_rect` of the source
    /// is drawn, its top-left on the top-left of the turned rectangle's bounding box; the
    /// source is not turned, and its pixels outside the turned rectangle keep the
    /// destination's colours. The turned plane is drawn into a temporary plane made
    /// through the alpha plane's DirectDraw object.
    /// @param rect        the rectangle the alpha plane is stretched over; required.
    /// @param angle       radians; positive turns clockwise on screen.
    /// @param centre      the point it turns about; required.
    /// @param src_surface the source; required.
    /// @param src_rect    the part of the source; null for all of it; clamped to it.
    /// @param alpha_plane one byte per pixel; required.
    /// @param alpha_rect  the part of the plane stretched over `rect`; null for all of it,
    ///                    otherwise a non-empty rectangle inside the plane.
    /// @param clip_rect   nothing is drawn outside it; null for the whole surface.
    /// @return E_INVALIDARG for a null rectangle, centre, source or alpha plane, or an
    ///         alpha_rect that is empty or not inside the plane; E_FAIL when no temporary
    ///         plane can be made; otherwise BltAlphaPlane's result.
    /// @effect{alpha-rotate-parts,alpha-rotate-parts-32-vector.png}
    HRESULT BltAlphaPlaneRotate(RECT* rect, double angle, POINT* centre,
                                IDirectDrawSurface2* src_surface, RECT* src_rect,
                                IDirectDrawSurface2* alpha_plane, RECT* alpha_rect,
                                RECT* clip_rect);
    /// Draws a source onto the wrapped surface through an alpha plane stretched over a
    /// rectangle and turned about a centre. The source is not turned: its top-left lands
    /// on the top-left of the turned rectangle's bounding box, and its pixels outside the
    /// turned rectangle keep the destination's colours.
    /// @param rect        the rectangle the alpha plane is stretched over; required.
    /// @param angle       radians; positive turns clockwise on screen.
    /// @param centre      the point it turns about; required.
    /// @param src_surface the source; required.
    /// @param alpha_plane one byte per pixel; required.
    /// @param clip_rect   nothing is drawn outside it; null for the whole surface.
    /// @return E_INVALIDARG for a null rectangle, centre, source or alpha plane; E_FAIL
    ///         when no temporary plane can be made; otherwise BltAlphaPlane's result.
    /// @effect{alpha-rotate,alpha-rotate-32-vector.png}
    HRESULT BltAlphaPlaneRotate2(RECT* rect, double angle, POINT* centre,
                                 IDirectDrawSurface2* src_surface, IDirectDrawSurface2* alpha_plane,
                                 RECT* clip_rect);

    /// Darkens a rectangle of the wrapped surface in place, as a shadow falling on it.
    /// Direct-colour pixels have each component scaled towards 0; at 8 bits, where
    /// palette colours cannot be scaled, strengths 26 to 75 set every other pixel (x + y
    /// odd) to index 0 and stronger ones fill with index 0.
    /// @param area      the rectangle; null for the whole surface.
    /// @param strength  percent: below 0 nothing, 0 unchanged, 100 and above black (0).
    /// @param clip_rect nothing is changed outside it; null for no clip.
    /// @return S_OK, also when nothing is changed; E_FAIL when the surface cannot be
    ///         locked (no pixel changed); E_OUTOFMEMORY when the 16-bit table cannot be
    ///         allocated.
    /// @effect{shadow,shadow-32-vector.png}
    HRESULT ShadowBlt(RECT* area, short strength, RECT* clip_rect);
    /// Darkens the wrapped surface in the shape of a colour-keyed mask placed at (x, y):
    /// pixels under mask pixels other than the mask's source colour key are darkened,
    /// the rest keep their value. Bits outside the colour fields are kept. The mask is
    /// read in the destination's pixel format.
    /// @param x         destination column of the mask's left.
    /// @param y         destination row of the mask's top.
    /// @param strength  percent: 0 unchanged, 100 colour fields 0.
    /// @param mask      the mask, in the destination's pixel format, with a source
    ///                  colour key; required.
    /// @param clip_rect nothing is changed outside it; null for no clip.
    /// @return S_OK, also when nothing is changed; E_FAIL for palettised (8-bit or
    ///         smaller) destinations, a null or unreadable mask, a mask without a source
    ///         colour key, or a lock that fails (no pixel changed); E_INVALIDARG for a
    ///         mask whose pixel size differs from the destination's.
    /// @effect{shadow-mask,shadow-mask-32.png}
    HRESULT ShadowBltWithMask(int x, int y, short strength, IDirectDrawSurface2* mask,
                              RECT* clip_rect);
    /// Lightens and darkens the wrapped surface in place by an 8-bit bump map laid over
    /// it: 128 leaves a pixel unchanged, higher values lighten, lower ones darken. At 8
    /// bits the palette's own colours are looked up.
    /// @param x             destination column of the map rectangle's left.
    /// @param y             destination row of the map rectangle's top.
    /// @param bump_map      one byte per pixel; required.
    /// @param src_rect      the part of the map; null for all of it.
    /// @param strength      percent of a component's range at the extreme map values;
    ///                      negative inverts the relief.
    /// @param clip_rect     nothing is changed outside it; null for no clip.
    /// @param out_dest_rect receives the clipped destination rectangle; may be null.
    /// @return S_OK, also when nothing is changed; E_FAIL for a null or unreadable map,
    ///         a destination whose pixels are not 1 to 4 bytes, or one too small for the
    ///         rectangle; a failing Lock's own result (no pixel changed); E_INVALIDARG for
    ///         a map of fewer than 8 bits or too small for the rectangle.
    /// @effect{bump,bump-32-vector.png}
    HRESULT BumpBlt(int x, int y, IDirectDrawSurface2* bump_map, RECT* src_rect, int strength,
                    RECT* clip_rect, RECT* out_dest_rect);

protected:
    /// Places a source (or part of it) at (x, y) and clips it against the wrapped surface
    /// and a clip rectangle into two rectangles of equal size.
    /// @param dest_rect          receives the clipped destination rectangle.
    /// @param src_rect           receives the clipped source rectangle; empty when nothing
    ///                           of the source reaches the destination.
    /// @param x                  destination column of the source rectangle's left.
    /// @param y                  destination row of the source rectangle's top.
    /// @param src_surface        the source; required.
    /// @param requested_src_rect the part of the source; null for all of it.
    /// @param clip_rect          nothing may be drawn outside it; null for no clip.
    /// @return S_OK; E_FAIL, with both rectangles untouched, for a null source or one
    ///         whose description cannot be read.
    HRESULT ClipRects(RECT& dest_rect, RECT& src_rect, int x, int y,
                      IDirectDrawSurface2* src_surface, RECT* requested_src_rect, RECT* clip_rect);

private:
    static bool s_already_run;
    static bool s_use_mmx;
};

#endif  // VELLIX2_SURFACE_WRAPPER_H
