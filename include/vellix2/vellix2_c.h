/// @file
/// The C interface of Vellix2: every operation of the library as a plain C function.
///
/// Each class of the C++ interface has a struct here holding its data; the host owns
/// the struct (on the stack, in its own structs, wherever it likes) and passes its
/// address to the functions named after the class: vx_surface_wrapper_* for
/// CSurfaceWrapper, vx_surface_dc_* for CSurfaceDC, vx_pixel_format_* for PixelFormat,
/// vx_vector2_*, vx_vector3_* and vx_matrix44_* for MVector2, MVector3 and MMatrix44.
/// A class with a constructor has an init function, one with a destructor a destroy
/// function; copying is plain struct assignment. The C++ classes hold exactly these
/// structs after their table of virtual operations, and their members run the same
/// code, so both interfaces give the same pixels.
///
/// Results of struct type (points, rectangles, vectors, matrices) are written through a
/// final `out` pointer. Where the C++ interface takes a reference, a null pointer here
/// does nothing (functions with a result return 0, E_INVALIDARG or E_FAIL as documented);
/// a null object (`self`) likewise: nothing is done, and an operation of a surface wrapper
/// reports E_FAIL as it does for a wrapper of no surface.
/// No C++ type, exception or allocation crosses this interface. On 32-bit Windows every
/// function is `__cdecl` and exported under its plain name.
#ifndef VELLIX2_C_H
#define VELLIX2_C_H

#include <vellix2/export.h>
#include <vellix2/version.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>
#include <ddraw.h>
#include <stdint.h>

/// The calling convention of every function of the C interface: `__cdecl` on 32-bit
/// Windows (plain names, the caller pops the arguments), the platform's only convention
/// elsewhere.
#if defined(_WIN32) && !defined(_WIN64)
#define VX_CALL __cdecl
#else
#define VX_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/// The version of the library that is running, which may be newer than the headers.
/// @return major * 10000 + minor * 100 + patch, comparable with VELLIX2_VERSION.
VELLIX2_API uint32_t VX_CALL vx_version(void);

/// @name Surface wrapper (CSurfaceWrapper)
///@{

/// The data of a surface wrapper: one counted reference to a surface and its description
/// cached at initialisation. Initialise with vx_surface_wrapper_init, end with
/// vx_surface_wrapper_destroy; do not copy a live wrapper (it holds a reference).
typedef struct vx_surface_wrapper {
    /// The wrapped surface; null after release.
    IDirectDrawSurface2* m_surface;
    /// The surface description cached at initialisation.
    DDSURFACEDESC m_desc;
} vx_surface_wrapper;

/// Wraps a surface: adds a reference to it and caches its description. A description
/// that cannot be read reads as width, height and bit count 0, and every operation that
/// needs the format then returns E_FAIL (match_color 0) without touching the surface.
/// A null surface is not touched; every operation on such a wrapper returns E_FAIL.
/// @param self    the wrapper to initialise.
/// @param surface the surface to draw on.
VELLIX2_API void VX_CALL vx_surface_wrapper_init(vx_surface_wrapper* self,
                                                 IDirectDrawSurface2* surface);
/// Ends a wrapper: drops its reference to the surface (as vx_surface_wrapper_release).
/// @param self the wrapper.
VELLIX2_API void VX_CALL vx_surface_wrapper_destroy(vx_surface_wrapper* self);
/// Drops the reference to the surface; a second call does nothing. Afterwards lock and
/// unlock return E_FAIL and get_surface returns null; the accessors keep returning the
/// cached description.
/// @param self the wrapper.
VELLIX2_API void VX_CALL vx_surface_wrapper_release(vx_surface_wrapper* self);
/// The wrapped surface. @param self the wrapper.
/// @return the surface, without an added reference; null after release.
VELLIX2_API IDirectDrawSurface2* VX_CALL
vx_surface_wrapper_get_surface(const vx_surface_wrapper* self);
/// Width from the cached description. @param self the wrapper. @return pixels.
VELLIX2_API int VX_CALL vx_surface_wrapper_get_width(const vx_surface_wrapper* self);
/// Height from the cached description. @param self the wrapper. @return pixels.
VELLIX2_API int VX_CALL vx_surface_wrapper_get_height(const vx_surface_wrapper* self);
/// Bits per pixel from the cached description. @param self the wrapper.
/// @return dwRGBBitCount.
VELLIX2_API int VX_CALL vx_surface_wrapper_get_rgb_bit_count(const vx_surface_wrapper* self);
/// Bytes per pixel from the cached description. @param self the wrapper.
/// @return (dwRGBBitCount + 1) / 8.
VELLIX2_API int VX_CALL vx_surface_wrapper_get_bytes_per_pixel(const vx_surface_wrapper* self);
/// Red mask from the cached description. @param self the wrapper. @return dwRBitMask.
VELLIX2_API DWORD VX_CALL vx_surface_wrapper_get_r_bit_mask(const vx_surface_wrapper* self);
/// Green mask from the cached description. @param self the wrapper. @return dwGBitMask.
VELLIX2_API DWORD VX_CALL vx_surface_wrapper_get_g_bit_mask(const vx_surface_wrapper* self);
/// Blue mask from the cached description. @param self the wrapper. @return dwBBitMask.
VELLIX2_API DWORD VX_CALL vx_surface_wrapper_get_b_bit_mask(const vx_surface_wrapper* self);

/// Locks the wrapped surface: passes the call through unchanged.
/// @param self  the wrapper.
/// @param rect  the rectangle to lock; null for the whole surface.
/// @param desc  receives the surface's memory and format; the caller sets dwSize.
/// @param flags DirectDraw lock flags.
/// @param event passed on; null.
/// @return the surface's own result; E_FAIL when no surface is wrapped.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_lock(vx_surface_wrapper* self, RECT* rect,
                                                    DDSURFACEDESC* desc, DWORD flags, void* event);
/// Unlocks the wrapped surface: passes the call through unchanged.
/// @param self the wrapper.
/// @param data the lpSurface of the lock being ended.
/// @return the surface's own result; E_FAIL when no surface is wrapped.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_unlock(vx_surface_wrapper* self, void* data);
/// Finds the DirectDraw object that owns the wrapped surface.
/// @param self the wrapper.
/// @param out  receives the object with a reference the caller releases; null when there
///             is none.
/// @return S_OK; E_INVALIDARG for a null out; E_FAIL when the surface yields no
///         DirectDraw object; otherwise the failure of asking it for IDirectDraw2.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_get_direct_draw(vx_surface_wrapper* self,
                                                               IDirectDraw2** out);

/// Whether vector kernels may be used: the processor has them and
/// vx_surface_wrapper_disable_mmx has not been called.
/// @return 1 when they may, otherwise 0.
VELLIX2_API int VX_CALL vx_surface_wrapper_use_mmx(void);
/// Forbids vector kernels for the rest of the process (for both interfaces).
VELLIX2_API void VX_CALL vx_surface_wrapper_disable_mmx(void);

/// Converts a colour to the wrapped surface's native pixel value (by the masks; for
/// palettised surfaces the display driver picks the index at the top-left pixel, whose
/// stored value is put back exactly; a busy lock is retried for about a second at most).
/// @param self   the wrapper.
/// @param colour a COLORREF (0x00bbggrr).
/// @return the pixel value; for palettised surfaces 0 when the surface cannot be locked;
///         0 when the description could not be read.
VELLIX2_API DWORD VX_CALL vx_surface_wrapper_match_color(vx_surface_wrapper* self, DWORD colour);
/// Reads one of the wrapped surface's colour keys.
/// @param self  the wrapper.
/// @param flags DDCKEY_SRCBLT or DDCKEY_DESTBLT.
/// @return the key's high value.
VELLIX2_API DWORD VX_CALL vx_surface_wrapper_get_color_key(vx_surface_wrapper* self, DWORD flags);
/// Fills a rectangle of the wrapped surface with a colour.
/// @param self   the wrapper.
/// @param colour a COLORREF, converted with vx_surface_wrapper_match_color.
/// @param rect   the rectangle; null for the whole surface.
/// @return the platform's result of the colour-fill blit; E_FAIL when no surface is
///         wrapped or its description could not be read (nothing filled).
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_fill_surface(vx_surface_wrapper* self, DWORD colour,
                                                            RECT* rect);
/// Places a source (or part of it) at (x, y) and clips it against the wrapped surface
/// and a clip rectangle into two rectangles of equal size.
/// @param self               the wrapper.
/// @param dest_rect          receives the clipped destination rectangle; required.
/// @param src_rect           receives the clipped source rectangle (empty when nothing
///                           reaches the destination); required.
/// @param x                  destination column of the source rectangle's left.
/// @param y                  destination row of the source rectangle's top.
/// @param src_surface        the source; required.
/// @param requested_src_rect the part of the source; null for all of it.
/// @param clip_rect          nothing may be drawn outside it; null for no clip.
/// @return S_OK; E_FAIL, with both rectangles untouched, for a null source or one whose
///         description cannot be read; E_INVALIDARG for a null dest_rect or src_rect.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_clip_rects(vx_surface_wrapper* self, RECT* dest_rect,
                                                          RECT* src_rect, int x, int y,
                                                          IDirectDrawSurface2* src_surface,
                                                          RECT* requested_src_rect,
                                                          RECT* clip_rect);
/// Copies a source rectangle one to one onto the wrapped surface, clipped first.
/// @param self               the wrapper.
/// @param x                  destination column of the source rectangle's left.
/// @param y                  destination row of the source rectangle's top.
/// @param src_surface        the source; required.
/// @param requested_src_rect the part of the source; null for all of it.
/// @param flags              DDBLTFAST_* flags passed to the platform.
/// @param clip_rect          nothing is drawn outside it; null for no clip.
/// @param out_dest_rect      receives the clipped destination rectangle; may be null.
/// @return S_OK when nothing is to be drawn; E_FAIL for a null or unreadable source;
///         otherwise the platform's result.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_blt_fast(vx_surface_wrapper* self, int x, int y,
                                                        IDirectDrawSurface2* src_surface,
                                                        RECT* requested_src_rect, DWORD flags,
                                                        RECT* clip_rect, RECT* out_dest_rect);
/// Copies a source rectangle into a destination rectangle of any size, or runs another
/// platform blit (a colour fill, say), clipped first.
/// @param self               the wrapper.
/// @param target_rect        the destination rectangle before clipping; required.
/// @param src_surface        the source; null for blits without one.
/// @param requested_src_rect the part of the source; null for all of it.
/// @param flags              DDBLT_* flags passed to the platform.
/// @param fx                 passed to the platform; may be null.
/// @param clip_rect          nothing is drawn outside it; null for no clip.
/// @param out_dest_rect      receives the clipped destination rectangle; may be null.
/// @return S_OK when nothing is to be drawn; E_INVALIDARG for a null target_rect or a
///         clipped rectangle beyond the 32-bit range; E_FAIL for an unreadable source;
///         otherwise the platform's result.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_blt(vx_surface_wrapper* self, RECT* target_rect,
                                                   IDirectDrawSurface2* src_surface,
                                                   RECT* requested_src_rect, DWORD flags,
                                                   DDBLTFX* fx, RECT* clip_rect,
                                                   RECT* out_dest_rect);
/// Makes an 8-bit mask of the wrapped surface's shape, inside a border, through the
/// DirectDraw object that owns the surface. A busy wrapped surface is tried again for
/// about a second at most.
/// @param self          the wrapper.
/// @param out           receives the mask with a reference the caller releases.
/// @param border        the border's width in pixels, 0 or more.
/// @param outside_value the byte for key-coloured pixels and for the border.
/// @param inside_value  the byte for all other pixels.
/// @return S_OK; E_INVALIDARG for a null out, a negative border or a mask too large;
///         E_FAIL when the description could not be read or no DirectDraw object,
///         mask surface or lock is obtained.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_make_mask(vx_surface_wrapper* self,
                                                         IDirectDrawSurface2** out, int border,
                                                         unsigned char outside_value,
                                                         unsigned char inside_value);
/// Draws a source onto the wrapped surface at a constant opacity, mixed with a second
/// surface (or the destination itself); the source's colour key is left out.
/// @param self           the wrapper.
/// @param x              destination column of the source rectangle's left.
/// @param y              destination row of the source rectangle's top.
/// @param src_surface    the source; required.
/// @param src_rect       the part of the source; null for all of it.
/// @param second_surface mixed with the source; null: the destination itself.
/// @param alpha          the source's weight, 0 to 255.
/// @param clip_rect      nothing is drawn outside it; null for no clip.
/// @param out_dest_rect  receives the clipped destination rectangle; may be null.
/// @return as CSurfaceWrapper::BltAlphaConst.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_blt_alpha_const(
    vx_surface_wrapper* self, int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
    IDirectDrawSurface2* second_surface, int alpha, RECT* clip_rect, RECT* out_dest_rect);
/// Draws a source onto the wrapped surface weighted per pixel by an alpha plane.
/// @param self          the wrapper.
/// @param x             destination column of the source rectangle's left.
/// @param y             destination row of the source rectangle's top.
/// @param src_surface   the source, of the destination's bit count; required.
/// @param src_rect      the part of the source; null for all of it.
/// @param alpha_plane   one byte per pixel (0: destination, 255: source); required.
/// @param clip_rect     nothing is drawn outside it; null for no clip.
/// @param out_dest_rect receives the clipped destination rectangle; may be null.
/// @return as CSurfaceWrapper::BltAlphaPlane.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_blt_alpha_plane(
    vx_surface_wrapper* self, int x, int y, IDirectDrawSurface2* src_surface, RECT* src_rect,
    IDirectDrawSurface2* alpha_plane, RECT* clip_rect, RECT* out_dest_rect);
/// Paints one colour onto the wrapped surface through an alpha plane placed at (x, y).
/// @param self          the wrapper.
/// @param x             destination column of the plane rectangle's left.
/// @param y             destination row of the plane rectangle's top.
/// @param colour        a COLORREF, matched to the surface.
/// @param alpha_plane   one byte per pixel (0: destination, 255: the colour); required.
/// @param alpha_rect    the part of the plane; null for all of it.
/// @param clip_rect     nothing is drawn outside it; null for no clip.
/// @param out_dest_rect receives the clipped destination rectangle; may be null.
/// @return as CSurfaceWrapper::BltAlphaColor.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_blt_alpha_color(vx_surface_wrapper* self, int x,
                                                               int y, DWORD colour,
                                                               IDirectDrawSurface2* alpha_plane,
                                                               RECT* alpha_rect, RECT* clip_rect,
                                                               RECT* out_dest_rect);
/// Draws part of a source through part of an alpha plane stretched over a rectangle and
/// turned about a centre.
/// @param self        the wrapper.
/// @param rect        the rectangle the plane is stretched over; required.
/// @param angle       radians; positive turns clockwise on screen.
/// @param centre      the point it turns about; required.
/// @param src_surface the source; required.
/// @param src_rect    the part of the source; null for all of it.
/// @param alpha_plane one byte per pixel; required.
/// @param alpha_rect  the part of the plane; null for all of it.
/// @param clip_rect   nothing is drawn outside it; null for the whole surface.
/// @return as CSurfaceWrapper::BltAlphaPlaneRotate.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_blt_alpha_plane_rotate(
    vx_surface_wrapper* self, RECT* rect, double angle, POINT* centre,
    IDirectDrawSurface2* src_surface, RECT* src_rect, IDirectDrawSurface2* alpha_plane,
    RECT* alpha_rect, RECT* clip_rect);
/// Draws a source through an alpha plane stretched over a rectangle and turned about a
/// centre.
/// @param self        the wrapper.
/// @param rect        the rectangle the plane is stretched over; required.
/// @param angle       radians; positive turns clockwise on screen.
/// @param centre      the point it turns about; required.
/// @param src_surface the source; required.
/// @param alpha_plane one byte per pixel; required.
/// @param clip_rect   nothing is drawn outside it; null for the whole surface.
/// @return as CSurfaceWrapper::BltAlphaPlaneRotate2.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_blt_alpha_plane_rotate2(
    vx_surface_wrapper* self, RECT* rect, double angle, POINT* centre,
    IDirectDrawSurface2* src_surface, IDirectDrawSurface2* alpha_plane, RECT* clip_rect);
/// Darkens a rectangle of the wrapped surface in place, as a shadow.
/// @param self      the wrapper.
/// @param area      the rectangle; null for the whole surface.
/// @param strength  percent: below 0 nothing, 0 unchanged, 100 and above black.
/// @param clip_rect nothing is changed outside it; null for no clip.
/// @return as CSurfaceWrapper::ShadowBlt.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_shadow_blt(vx_surface_wrapper* self, RECT* area,
                                                          short strength, RECT* clip_rect);
/// Darkens the wrapped surface in the shape of a colour-keyed mask placed at (x, y).
/// @param self      the wrapper.
/// @param x         destination column of the mask's left.
/// @param y         destination row of the mask's top.
/// @param strength  percent: 0 unchanged, 100 colour fields 0.
/// @param mask      the mask, in the destination's format, with a source key; required.
/// @param clip_rect nothing is changed outside it; null for no clip.
/// @return as CSurfaceWrapper::ShadowBltWithMask.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_shadow_blt_with_mask(vx_surface_wrapper* self, int x,
                                                                    int y, short strength,
                                                                    IDirectDrawSurface2* mask,
                                                                    RECT* clip_rect);
/// Lightens and darkens the wrapped surface by an 8-bit bump map (128: unchanged).
/// @param self          the wrapper.
/// @param x             destination column of the map rectangle's left.
/// @param y             destination row of the map rectangle's top.
/// @param bump_map      one byte per pixel; required.
/// @param src_rect      the part of the map; null for all of it.
/// @param strength      percent of a component's range at the extreme map values.
/// @param clip_rect     nothing is changed outside it; null for no clip.
/// @param out_dest_rect receives the clipped destination rectangle; may be null.
/// @return as CSurfaceWrapper::BumpBlt.
VELLIX2_API HRESULT VX_CALL vx_surface_wrapper_bump_blt(vx_surface_wrapper* self, int x, int y,
                                                        IDirectDrawSurface2* bump_map,
                                                        RECT* src_rect, int strength,
                                                        RECT* clip_rect, RECT* out_dest_rect);
///@}

/// @name Device context over a surface (CSurfaceDC)
///@{

/// The data of a device context over a surface. Initialise with vx_surface_dc_init, end
/// with vx_surface_dc_destroy; do not copy a live one (it holds the context).
typedef struct vx_surface_dc {
    /// The surface the context belongs to; not reference counted.
    IDirectDrawSurface2* m_surface;
    /// The context while one is held, otherwise null.
    HDC m_hdc;
    /// The clip rectangle applied to every new context; empty means no clip.
    RECT m_clip;
} vx_surface_dc;

/// Takes the surface's device context, clipped to `rect` when one is given.
/// @param self    the object to initialise.
/// @param surface the surface; null requests nothing.
/// @param rect    the clip rectangle; null (or empty) for no clip.
VELLIX2_API void VX_CALL vx_surface_dc_init(vx_surface_dc* self, IDirectDrawSurface2* surface,
                                            RECT* rect);
/// Ends the object: gives the context back (as vx_surface_dc_destroy_context).
/// @param self the object.
VELLIX2_API void VX_CALL vx_surface_dc_destroy(vx_surface_dc* self);
/// Gives the context back to the surface, then flushes GDI; nothing when none is held.
/// @param self the object.
VELLIX2_API void VX_CALL vx_surface_dc_destroy_context(vx_surface_dc* self);
/// Flushes GDI, takes a new context and applies the clip rectangle again; nothing when
/// one is already held or there is no surface.
/// @param self the object.
VELLIX2_API void VX_CALL vx_surface_dc_create_context(vx_surface_dc* self);
/// The device context. @param self the object.
/// @return the context while one is held, otherwise null.
VELLIX2_API HDC VX_CALL vx_surface_dc_get_hdc(const vx_surface_dc* self);
///@}

/// @name Pixel format analysis (PixelFormat)
///@{

/// The data of an analysed RGB pixel format: masks, field widths, levels, shifts, field
/// bits and three tables turning 8-bit components into native pixel bits.
typedef struct vx_pixel_format {
    DWORD m_red_mask;          ///< Red mask of the analysed format.
    DWORD m_green_mask;        ///< Green mask of the analysed format.
    DWORD m_blue_mask;         ///< Blue mask of the analysed format.
    LONG m_red_bits;           ///< Width of the red field.
    LONG m_green_bits;         ///< Width of the green field.
    LONG m_blue_bits;          ///< Width of the blue field.
    LONG m_red_levels;         ///< Levels of the red field: (mask >> shift) + 1.
    LONG m_green_levels;       ///< Levels of the green field.
    LONG m_blue_levels;        ///< Levels of the blue field.
    LONG m_red_shift;          ///< Bit number of the red mask's lowest set bit.
    LONG m_green_shift;        ///< Bit number of the green mask's lowest set bit.
    LONG m_blue_shift;         ///< Bit number of the blue mask's lowest set bit.
    DWORD m_red_low_bit;       ///< Lowest bit of the red field, as a one-bit mask.
    DWORD m_green_low_bit;     ///< Lowest bit of the green field.
    DWORD m_blue_low_bit;      ///< Lowest bit of the blue field.
    DWORD m_red_high_bit;      ///< Highest bit of the red field, as a one-bit mask.
    DWORD m_green_high_bit;    ///< Highest bit of the green field.
    DWORD m_blue_high_bit;     ///< Highest bit of the blue field.
    DWORD m_red_table[256];    ///< Red value to pixel bits.
    DWORD m_green_table[256];  ///< Green value to pixel bits.
    DWORD m_blue_table[256];   ///< Blue value to pixel bits.
    LONG m_bytes_per_pixel;    ///< Bytes per pixel: dwRGBBitCount >> 3.
} vx_pixel_format;

/// Sets every member to zero. @param self the object to initialise.
VELLIX2_API void VX_CALL vx_pixel_format_init(vx_pixel_format* self);
/// Initialises the object and analyses a format (zeros, then set_format).
/// @param self   the object to initialise.
/// @param format the pixel format to analyse; null leaves zeros.
VELLIX2_API void VX_CALL vx_pixel_format_init_format(vx_pixel_format* self,
                                                     const DDPIXELFORMAT* format);
/// Analyses a format: fills every member from its bit count and masks (only
/// m_bytes_per_pixel for a palettised format of 8 to 15 bits).
/// @param self   the object.
/// @param format the pixel format to analyse; null does nothing.
VELLIX2_API void VX_CALL vx_pixel_format_set_format(vx_pixel_format* self,
                                                    const DDPIXELFORMAT* format);
/// Converts a colour to the format's native pixel value.
/// @param self  the analysed format.
/// @param red   red, 0 to 255.
/// @param green green, 0 to 255.
/// @param blue  blue, 0 to 255.
/// @return each component's top bits in its field, other bits 0.
VELLIX2_API DWORD VX_CALL vx_pixel_format_get_rgb(const vx_pixel_format* self, unsigned char red,
                                                  unsigned char green, unsigned char blue);
/// Picks the component a format stores lowest in the pixel (first byte of a 24-bit one).
/// @param format the pixel format; null gives 0.
/// @param red    the red value.
/// @param green  the green value.
/// @param blue   the blue value.
/// @return whichever of red, green and blue has the lowest mask.
VELLIX2_API unsigned char VX_CALL vx_pixel_format_get_low_component(const DDPIXELFORMAT* format,
                                                                    unsigned char red,
                                                                    unsigned char green,
                                                                    unsigned char blue);
/// Picks the component a format stores in the middle of the pixel.
/// @param format the pixel format; null gives 0.
/// @param red    the red value.
/// @param green  the green value.
/// @param blue   the blue value.
/// @return whichever of red, green and blue has the middle mask.
VELLIX2_API unsigned char VX_CALL vx_pixel_format_get_middle_component(const DDPIXELFORMAT* format,
                                                                       unsigned char red,
                                                                       unsigned char green,
                                                                       unsigned char blue);
/// Picks the component a format stores highest in the pixel.
/// @param format the pixel format; null gives 0.
/// @param red    the red value.
/// @param green  the green value.
/// @param blue   the blue value.
/// @return whichever of red, green and blue has the highest mask.
VELLIX2_API unsigned char VX_CALL vx_pixel_format_get_high_component(const DDPIXELFORMAT* format,
                                                                     unsigned char red,
                                                                     unsigned char green,
                                                                     unsigned char blue);
///@}

/// @name Two-dimensional vectors (MVector2)
///@{

/// A two-dimensional vector (or point) of doubles, y growing downwards on screen.
typedef struct vx_vector2 {
    double x;  ///< The x component.
    double y;  ///< The y component.
} vx_vector2;

/// Sets the vector to (x, y). @param self the vector. @param x the x component.
/// @param y the y component.
VELLIX2_API void VX_CALL vx_vector2_init(vx_vector2* self, double x, double y);
/// Sets the vector to (p.x, p.y). @param self the vector. @param p a point.
VELLIX2_API void VX_CALL vx_vector2_init_point(vx_vector2* self, const POINT* p);
/// Sets the vector to (s.cx, s.cy). @param self the vector. @param s a size.
VELLIX2_API void VX_CALL vx_vector2_init_size(vx_vector2* self, const SIZE* s);
/// Dot product. @param a a vector. @param b the other. @return a.x * b.x + a.y * b.y.
VELLIX2_API double VX_CALL vx_vector2_dot(const vx_vector2* a, const vx_vector2* b);
/// Euclidean length, exact to rounding for every finite vector: where the squares
/// would overflow or underflow the components are scaled by the largest first (only
/// there; elsewhere the plain square root of the sum of squares).
/// @param self the vector. @return the length, 0 or more (infinite only where it
/// exceeds the range of double).
VELLIX2_API double VX_CALL vx_vector2_length(const vx_vector2* self);
/// Scales the vector to length 1 (a finite non-zero vector never becomes 0, however
/// large or small its components). @param self the vector.
/// @return 1 when scaled; 0 for a vector of length 0, which is left as it is.
VELLIX2_API int VX_CALL vx_vector2_normalize(vx_vector2* self);
/// Scales the vector to a given length; a vector of length 0 is left as it is. A
/// finite non-zero vector reaches any finite length, however large or small its
/// components.
/// @param self   the vector.
/// @param length the new length; a negative one also reverses the direction.
VELLIX2_API void VX_CALL vx_vector2_force_length(vx_vector2* self, double length);
/// Sum. @param a a vector. @param b the vector added. @param out receives a + b.
VELLIX2_API void VX_CALL vx_vector2_add(const vx_vector2* a, const vx_vector2* b, vx_vector2* out);
/// Difference. @param a a vector. @param b the vector subtracted. @param out receives a - b.
VELLIX2_API void VX_CALL vx_vector2_sub(const vx_vector2* a, const vx_vector2* b, vx_vector2* out);
/// Adds in place. @param self the vector. @param v the vector added.
VELLIX2_API void VX_CALL vx_vector2_add_assign(vx_vector2* self, const vx_vector2* v);
/// Subtracts in place. @param self the vector. @param v the vector subtracted.
VELLIX2_API void VX_CALL vx_vector2_sub_assign(vx_vector2* self, const vx_vector2* v);
/// Scaled copy. @param a a vector. @param s the factor. @param out receives a * s.
VELLIX2_API void VX_CALL vx_vector2_scale(const vx_vector2* a, double s, vx_vector2* out);
/// Scales in place. @param self the vector. @param s the factor.
VELLIX2_API void VX_CALL vx_vector2_scale_assign(vx_vector2* self, double s);
/// Exact comparison. @param a a vector. @param b the other.
/// @return 1 when both components are equal, otherwise 0.
VELLIX2_API int VX_CALL vx_vector2_equal(const vx_vector2* a, const vx_vector2* b);
/// Orders vectors by identity (address), not by value. @param a a vector.
/// @param b the other. @return 1 when a lies at a lower address than b, otherwise 0.
VELLIX2_API int VX_CALL vx_vector2_less(const vx_vector2* a, const vx_vector2* b);
/// Orientation of the points self, a and b.
/// @param self the first point.
/// @param a    the second point.
/// @param b    the third point.
/// @return +1 counter-clockwise with y up, -1 the other way; for collinear points -1
///         when a and b lie on opposite sides of self, +1 when b lies farther than a,
///         otherwise 0.
VELLIX2_API int VX_CALL vx_vector2_ccw(const vx_vector2* self, const vx_vector2* a,
                                       const vx_vector2* b);
/// Turns the vector about the origin. @param self the vector.
/// @param angle radians, counter-clockwise with y up.
VELLIX2_API void VX_CALL vx_vector2_rotate(vx_vector2* self, double angle);
/// The vector as a point. @param self the vector.
/// @param out receives x and y truncated toward zero and saturated to LONG; NaN gives 0.
VELLIX2_API void VX_CALL vx_vector2_get_point(const vx_vector2* self, POINT* out);
///@}

/// @name Three-dimensional vectors (MVector3)
///@{

/// A three-dimensional vector of doubles.
typedef struct vx_vector3 {
    double x;  ///< The x component.
    double y;  ///< The y component.
    double z;  ///< The z component.
} vx_vector3;

/// A 4 x 4 matrix of floats, row by row: m[4 * r + c] is row r, column c. Vectors are
/// rows multiplied from the left.
typedef struct vx_matrix44 {
    float m[16];  ///< The entries, row by row.
} vx_matrix44;

/// Sets the vector to (x, y, z). @param self the vector. @param x the x component.
/// @param y the y component. @param z the z component.
VELLIX2_API void VX_CALL vx_vector3_init(vx_vector3* self, double x, double y, double z);
/// Dot product. @param a a vector. @param b the other. @return the dot product.
VELLIX2_API double VX_CALL vx_vector3_dot(const vx_vector3* a, const vx_vector3* b);
/// Euclidean length, exact to rounding for every finite vector: where the squares
/// would overflow or underflow the components are scaled by the largest first (only
/// there; elsewhere the plain square root of the sum of squares).
/// @param self the vector. @return the length, 0 or more (infinite only where it
/// exceeds the range of double).
VELLIX2_API double VX_CALL vx_vector3_length(const vx_vector3* self);
/// Scales the vector to length 1 (a finite non-zero vector never becomes 0, however
/// large or small its components). @param self the vector.
/// @return 1 when scaled; 0 for a vector of length 0, which is left as it is.
VELLIX2_API int VX_CALL vx_vector3_normalize(vx_vector3* self);
/// Scales the vector to a given length; a vector of length 0 is left as it is. A
/// finite non-zero vector reaches any finite length, however large or small its
/// components.
/// @param self   the vector.
/// @param length the new length; a negative one also reverses the direction.
VELLIX2_API void VX_CALL vx_vector3_force_length(vx_vector3* self, double length);
/// Sum. @param a a vector. @param b the vector added. @param out receives a + b.
VELLIX2_API void VX_CALL vx_vector3_add(const vx_vector3* a, const vx_vector3* b, vx_vector3* out);
/// Difference. @param a a vector. @param b the vector subtracted. @param out receives a - b.
VELLIX2_API void VX_CALL vx_vector3_sub(const vx_vector3* a, const vx_vector3* b, vx_vector3* out);
/// Adds in place. @param self the vector. @param v the vector added.
VELLIX2_API void VX_CALL vx_vector3_add_assign(vx_vector3* self, const vx_vector3* v);
/// Subtracts in place. @param self the vector. @param v the vector subtracted.
VELLIX2_API void VX_CALL vx_vector3_sub_assign(vx_vector3* self, const vx_vector3* v);
/// Cross product. @param a the left vector. @param b the right vector.
/// @param out receives a x b (may be a or b).
VELLIX2_API void VX_CALL vx_vector3_cross(const vx_vector3* a, const vx_vector3* b,
                                          vx_vector3* out);
/// Cross product in place. @param self the vector, becoming self x v.
/// @param v the right vector (may be self).
VELLIX2_API void VX_CALL vx_vector3_cross_assign(vx_vector3* self, const vx_vector3* v);
/// Scaled copy. @param a a vector. @param s the factor. @param out receives a * s.
VELLIX2_API void VX_CALL vx_vector3_scale(const vx_vector3* a, double s, vx_vector3* out);
/// Scales in place. @param self the vector. @param s the factor.
VELLIX2_API void VX_CALL vx_vector3_scale_assign(vx_vector3* self, double s);
/// Exact comparison. @param a a vector. @param b the other.
/// @return 1 when all three components are equal, otherwise 0.
VELLIX2_API int VX_CALL vx_vector3_equal(const vx_vector3* a, const vx_vector3* b);
/// Orders vectors by identity (address), not by value. @param a a vector.
/// @param b the other. @return 1 when a lies at a lower address than b, otherwise 0.
VELLIX2_API int VX_CALL vx_vector3_less(const vx_vector3* a, const vx_vector3* b);
/// Multiplies the row vector by the upper-left 3 x 3 of a matrix, each new component
/// rounded to float. @param self the vector. @param m the matrix.
VELLIX2_API void VX_CALL vx_vector3_transform(vx_vector3* self, const vx_matrix44* m);
///@}

/// @name 4 x 4 matrices (MMatrix44)
///@{

/// Sets the sixteen entries, row 0 first. @param self the matrix.
/// @param entries the entries, row by row.
VELLIX2_API void VX_CALL vx_matrix44_init(vx_matrix44* self, const float entries[16]);
/// Sets the matrix to the identity. @param self the matrix.
VELLIX2_API void VX_CALL vx_matrix44_identity(vx_matrix44* self);
/// Entry-wise sum. @param a a matrix. @param b the matrix added. @param out receives a + b.
VELLIX2_API void VX_CALL vx_matrix44_add(const vx_matrix44* a, const vx_matrix44* b,
                                         vx_matrix44* out);
/// Adds entry-wise in place. @param self the matrix. @param other the matrix added.
VELLIX2_API void VX_CALL vx_matrix44_add_assign(vx_matrix44* self, const vx_matrix44* other);
/// Entry-wise difference. @param a a matrix. @param b the matrix subtracted.
/// @param out receives a - b.
VELLIX2_API void VX_CALL vx_matrix44_sub(const vx_matrix44* a, const vx_matrix44* b,
                                         vx_matrix44* out);
/// Matrix product. @param a the left factor. @param b the right factor.
/// @param out receives a * b (may be a or b).
VELLIX2_API void VX_CALL vx_matrix44_mul(const vx_matrix44* a, const vx_matrix44* b,
                                         vx_matrix44* out);
/// Multiplies in place by a right-hand factor. @param self the matrix, becoming
/// self * other. @param other the right factor (may be self).
VELLIX2_API void VX_CALL vx_matrix44_mul_assign(vx_matrix44* self, const vx_matrix44* other);
/// Multiplies in place by the turns about x, y and z, in that order.
/// @param self the matrix. @param ax angle about x, radians. @param ay angle about y.
/// @param az angle about z; a positive angle turns x towards y.
VELLIX2_API void VX_CALL vx_matrix44_rotate(vx_matrix44* self, float ax, float ay, float az);
/// Replaces the matrix by a translation. @param self the matrix.
/// @param tx move along x. @param ty move along y. @param tz move along z.
VELLIX2_API void VX_CALL vx_matrix44_translate(vx_matrix44* self, float tx, float ty, float tz);
/// Multiplies in place by diag(sx, sy, sz, 1). @param self the matrix.
/// @param sx scale along x. @param sy scale along y. @param sz scale along z.
VELLIX2_API void VX_CALL vx_matrix44_scale(vx_matrix44* self, float sx, float sy, float sz);
///@}

/// @name Free functions
///@{

/// Tells whether the processor supports MMX. @return 1 or 0.
VELLIX2_API int VX_CALL vx_has_mmx_support(void);
/// Turns a point about a centre and scales its offset from the centre.
/// @param point  the point.
/// @param centre the point it turns about.
/// @param angle  radians; positive turns clockwise on screen.
/// @param scale  the factor applied to the offset.
/// @param out    receives the new point, rounded and saturated.
VELLIX2_API void VX_CALL vx_scale_rotate_point(const POINT* point, const POINT* centre,
                                               double angle, double scale, POINT* out);
/// Turns and scales the corners of a rectangle into a vertex list.
/// @param rect     the rectangle.
/// @param centre   the point the corners turn about.
/// @param angle    radians; positive turns clockwise on screen.
/// @param scale    the factor applied to each corner's offset.
/// @param vertices receives (left, top), (right, top), (right, bottom), (left, bottom).
VELLIX2_API void VX_CALL vx_build_scaled_rotated_vertex_list(const RECT* rect, const POINT* centre,
                                                             double angle, double scale,
                                                             POINT vertices[4]);
/// Bounds a vertex list. @param vertices the four points.
/// @param out receives {smallest x, smallest y, largest x, largest y}.
VELLIX2_API void VX_CALL vx_get_bounding_rect_of_vertex_list(const POINT vertices[4], RECT* out);
/// Turns points in place about a centre, rounded.
/// @param points the points; may be null when count is 0 or less.
/// @param count  how many points; 0 or less does nothing.
/// @param angle  radians; positive turns clockwise on screen.
/// @param centre the point they turn about.
VELLIX2_API void VX_CALL vx_rotate_points(POINT* points, int count, double angle,
                                          const POINT* centre);
/// Turns a point in place about a centre, unrounded.
/// @param x     x of the point, replaced. @param y y of the point, replaced.
/// @param angle radians; positive turns clockwise on screen.
/// @param cx    x of the centre. @param cy y of the centre.
VELLIX2_API void VX_CALL vx_rotate_xy(double* x, double* y, double angle, double cx, double cy);
/// Bounds the turned corners of a rectangle.
/// @param rect   the rectangle.
/// @param angle  radians; positive turns clockwise on screen.
/// @param centre the point the corners turn about.
/// @param out    receives the bounding rectangle (`rect` itself for an angle of 0).
VELLIX2_API void VX_CALL vx_rotate_bound_rect(const RECT* rect, double angle, const POINT* centre,
                                              RECT* out);
/// Turns the corners of a rectangle into a vertex list, rounded.
/// @param vertices receives the four corners; null: nothing is done.
/// @param rect     the rectangle.
/// @param angle    radians; positive turns clockwise on screen.
/// @param centre   the point the corners turn about.
VELLIX2_API void VX_CALL vx_rotate_rect(POINT* vertices, const RECT* rect, double angle,
                                        const POINT* centre);
/// Turns a rectangle as a flat card about three axes, scales it and projects it back.
/// @param rect        the rectangle.
/// @param centre      the point the card turns and scales about.
/// @param angle_x     angle about x, radians.
/// @param angle_y     angle about y, radians.
/// @param angle_z     angle about z, radians.
/// @param scale       the scale factor.
/// @param vertex_list receives the four projected corners.
VELLIX2_API void VX_CALL vx_build_scaled_rotated_vertex_list_3d(const RECT* rect,
                                                                const POINT* centre, double angle_x,
                                                                double angle_y, double angle_z,
                                                                double scale, POINT vertex_list[4]);
/// Maps a source rectangle onto a destination quadrilateral.
/// @param dest     the destination surface.
/// @param quad     four destination points.
/// @param clip     nothing is drawn outside it; null for the whole destination.
/// @param src      the source surface.
/// @param src_rect the part of the source; null for all of it.
/// @return as BltTex.
VELLIX2_API HRESULT VX_CALL vx_blt_tex(IDirectDrawSurface2* dest, POINT* quad, RECT* clip,
                                       IDirectDrawSurface2* src, RECT* src_rect);
/// Maps a source rectangle onto a quadrilateral, leaving key-coloured texels out.
/// @param dest     the destination surface.
/// @param quad     four destination points.
/// @param clip     nothing is drawn outside it; null for the whole destination.
/// @param src      the source surface.
/// @param src_rect the part of the source; null for all of it.
/// @param key      the transparent texel value.
/// @return as BltTexTrans.
VELLIX2_API HRESULT VX_CALL vx_blt_tex_trans(IDirectDrawSurface2* dest, POINT* quad, RECT* clip,
                                             IDirectDrawSurface2* src, RECT* src_rect, DWORD key);
/// Maps half of a source rectangle onto a destination triangle.
/// @param dest        the destination surface.
/// @param triangle    three destination points.
/// @param clip        nothing is drawn outside it; null for the whole destination.
/// @param src         the source surface.
/// @param src_rect    the source rectangle whose half is drawn; null for all of it.
/// @param upper_right nonzero: texels top-left, top-right, bottom-right; 0: top-left,
///                    bottom-right, bottom-left.
/// @return as BltTexTri.
VELLIX2_API HRESULT VX_CALL vx_blt_tex_tri(IDirectDrawSurface2* dest, POINT* triangle, RECT* clip,
                                           IDirectDrawSurface2* src, RECT* src_rect,
                                           int upper_right);
/// Maps half of a source rectangle onto a triangle, leaving key-coloured texels out.
/// @param dest        the destination surface.
/// @param triangle    three destination points.
/// @param clip        nothing is drawn outside it; null for the whole destination.
/// @param src         the source surface.
/// @param src_rect    the source rectangle whose half is drawn; null for all of it.
/// @param upper_right which half, as for vx_blt_tex_tri.
/// @param key         the transparent texel value.
/// @return as BltTexTriTrans.
VELLIX2_API HRESULT VX_CALL vx_blt_tex_tri_trans(IDirectDrawSurface2* dest, POINT* triangle,
                                                 RECT* clip, IDirectDrawSurface2* src,
                                                 RECT* src_rect, int upper_right, DWORD key);
/// Draws a source rectangle into a destination rectangle turned about a centre.
/// @param dest      the destination surface.
/// @param dest_rect the destination rectangle before turning.
/// @param angle     radians; positive turns clockwise on screen.
/// @param centre    the point it turns about.
/// @param src       the source surface.
/// @param src_rect  the part of the source; null for all of it.
/// @param clip      nothing is drawn outside it; null for the whole destination.
/// @return as BltRotate.
VELLIX2_API HRESULT VX_CALL vx_blt_rotate(IDirectDrawSurface2* dest, RECT* dest_rect, double angle,
                                          POINT* centre, IDirectDrawSurface2* src, RECT* src_rect,
                                          RECT* clip);
/// Draws a one-pixel-wide anti-aliased line onto a device context.
/// @param hdc    the device context.
/// @param x1     x of the start point. @param y1 y of the start point.
/// @param x2     x of the end point (its column or row is not drawn).
/// @param y2     y of the end point.
/// @param colour the line's COLORREF.
VELLIX2_API void VX_CALL vx_aa_line(HDC hdc, double x1, double y1, double x2, double y2,
                                    DWORD colour);
///@}

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VELLIX2_C_H
