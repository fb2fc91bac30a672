// Textured quad and triangle blits, and the rotated blit built on them. A rectangle of a
// source surface is mapped (affinely, nearest texel) onto a destination quadrilateral or
// triangle; the keyed forms leave destination pixels alone where the texel equals the
// key. Source and destination must have the same pixel size: texels are copied raw.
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

// Maps `src_rect` (null: the whole source) onto `quad`, four destination points in
// vertex-list order (top-left, top-right, bottom-right, bottom-left texel), drawn as the
// triangles (0, 2, 3) and (0, 1, 2). `clip` (null: the whole destination) bounds the
// drawing and is cut to the destination surface. The source is locked read-only first;
// a destination equal to the source is locked once.
//
// Results: S_OK (also when nothing is drawn, as for a destination whose pixel size, bits
// per pixel / 8, is not 1 to 4 bytes); a failing Lock's result; E_INVALIDARG, with nothing drawn
// and nothing left locked, for a null surface or point array, a source rectangle that is empty or
// not inside the source, a point or texel coordinate outside -32768..32767, or a source whose pixel
// size differs from the destination's.
VELLIX2_API HRESULT BltTex(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip,
                           IDirectDrawSurface2* src, RECT* src_rect);
VELLIX2_API HRESULT BltTexTrans(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip,
                                IDirectDrawSurface2* src, RECT* src_rect, DWORD key);

// Maps half of `src_rect` onto `triangle`: with `upper_right` the texels top-left,
// top-right and bottom-right, otherwise top-left, bottom-right and bottom-left. Pixel
// size here is (bits per pixel + 1) / 8, so 15-bit surfaces count as 2 bytes.
VELLIX2_API HRESULT BltTexTri(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip,
                              IDirectDrawSurface2* src, RECT* src_rect, bool upper_right);
VELLIX2_API HRESULT BltTexTriTrans(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip,
                                   IDirectDrawSurface2* src, RECT* src_rect, bool upper_right,
                                   DWORD key);

// Draws `src_rect` (null: the whole source) into `dest_rect` turned by `angle` radians
// (positive: clockwise on screen) about `centre`, keyed on the high value of the
// source's source colour key when it has one, else opaque. `dest_rect` and `centre` are
// required (null: E_INVALIDARG); otherwise the result is BltTex's or BltTexTrans's.
VELLIX2_API HRESULT BltRotate(IDirectDrawSurface2* dest, RECT* dest_rect, double angle,
                              POINT* centre, IDirectDrawSurface2* src, RECT* src_rect, RECT* clip);

#endif  // VELLIX2_TEXTURED_BLIT_H
