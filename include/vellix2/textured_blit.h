/// @file
/// Textured quad and triangle blits, and the rotated blit built on them. A rectangle of a
/// source surface is mapped (affinely, nearest texel) onto a destination quadrilateral or
/// triangle; the keyed forms leave destination pixels alone where the texel equals the
/// key. Source and destination must have the same pixel size: texels are copied raw.
#ifndef VELLIX2_TEXTURED_BLIT_H
#define VELLIX2_TEXTURED_BLIT_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>
#include <ddraw.h>

/// Maps a source rectangle onto a destination quadrilateral, drawn as the triangles
/// (0, 2, 3) and (0, 1, 2). The source is locked read-only first; a destination equal to
/// the source is locked once.
/// @param dest     the destination surface; required.
/// @param quad     four destination points in vertex-list order, receiving the top-left,
///                 top-right, bottom-right and bottom-left texels; required.
/// @param clip     nothing is drawn outside it (cut to the destination); null for the
///                 whole destination.
/// @param src      the source surface, of the destination's pixel size; required.
/// @param src_rect the part of the source; null for all of it.
/// @return S_OK, also when nothing is drawn (as for a destination whose pixel size,
///         bits per pixel / 8, is not 1 to 4 bytes); a failing Lock's own result, with
///         nothing left locked; E_INVALIDARG, with nothing drawn and nothing left locked,
///         for a null surface or point array, a source rectangle that is empty or not
///         inside the source, a point or texel coordinate outside -32768..32767, or a
///         source whose pixel size differs from the destination's.
/// @effect{quad-3d,quad-3d-32.png}
VELLIX2_API HRESULT BltTex(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip,
                           IDirectDrawSurface2* src, RECT* src_rect);
/// Maps a source rectangle onto a destination quadrilateral as BltTex does, leaving the
/// destination alone where the texel equals the key.
/// @param dest     the destination surface; required.
/// @param quad     four destination points in vertex-list order; required.
/// @param clip     nothing is drawn outside it; null for the whole destination.
/// @param src      the source surface, of the destination's pixel size; required.
/// @param src_rect the part of the source; null for all of it.
/// @param key      the transparent texel value, compared with the raw texel.
/// @return as BltTex.
/// @effect{quad-keyed,quad-keyed-32.png}
VELLIX2_API HRESULT BltTexTrans(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip,
                                IDirectDrawSurface2* src, RECT* src_rect, DWORD key);

/// Maps half of a source rectangle onto a destination triangle. Pixel size here is
/// (bits per pixel + 1) / 8, so 15-bit surfaces count as 2 bytes.
/// @param dest        the destination surface; required.
/// @param triangle    three destination points; required.
/// @param clip        nothing is drawn outside it; null for the whole destination.
/// @param src         the source surface, of the destination's pixel size; required.
/// @param src_rect    the source rectangle whose half is drawn; null for all of the
///                    source.
/// @param upper_right true: the texels top-left, top-right and bottom-right; false:
///                    top-left, bottom-right and bottom-left.
/// @return as BltTex.
/// @effect{triangle,triangle-32.png}
VELLIX2_API HRESULT BltTexTri(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip,
                              IDirectDrawSurface2* src, RECT* src_rect, bool upper_right);
/// Maps half of a source rectangle onto a destination triangle as BltTexTri does, leaving
/// the destination alone where the texel equals the key.
/// @param dest        the destination surface; required.
/// @param triangle    three destination points; required.
/// @param clip        nothing is drawn outside it; null for the whole destination.
/// @param src         the source surface, of the destination's pixel size; required.
/// @param src_rect    the source rectangle whose half is drawn; null for all of it.
/// @param upper_right which half, as for BltTexTri.
/// @param key         the transparent texel value, compared with the raw texel.
/// @return as BltTex.
/// @effect{triangle-keyed,triangle-keyed-32.png}
VELLIX2_API HRESULT BltTexTriTrans(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip,
                                   IDirectDrawSurface2* src, RECT* src_rect, bool upper_right,
                                   DWORD key);

/// Draws a source rectangle into a destination rectangle turned about a centre, keyed on
/// the high value of the source's source colour key when it has one, else opaque.
/// @param dest      the destination surface; required.
/// @param dest_rect the destination rectangle before turning; required.
/// @param angle     radians; positive turns clockwise on screen.
/// @param centre    the point it turns about; required.
/// @param src       the source surface, of the destination's pixel size; required.
/// @param src_rect  the part of the source; null for all of it.
/// @param clip      nothing is drawn outside it; null for the whole destination.
/// @return E_INVALIDARG for a null dest_rect or centre; otherwise BltTex's or
///         BltTexTrans's result.
/// @effect{rotate,rotate-32.png}
VELLIX2_API HRESULT BltRotate(IDirectDrawSurface2* dest, RECT* dest_rect, double angle,
                              POINT* centre, IDirectDrawSurface2* src, RECT* src_rect, RECT* clip);

#endif  // VELLIX2_TEXTURED_BLIT_H
