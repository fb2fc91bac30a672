/// @file
/// AALine: a one-pixel-wide anti-aliased line drawn through GDI.
#ifndef VELLIX2_AA_LINE_H
#define VELLIX2_AA_LINE_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>

/// Draws a one-pixel-wide anti-aliased line onto a device context.
///
/// Coordinates are logical pixels with pixel (i, j) centred on (i, j). At each step along
/// the major axis the two pixels that straddle the line are blended with what is there,
/// each in proportion to its distance from the line; the column (or row) of the end point
/// is not drawn. Pixels are read and written only with GetPixel and SetPixelV, so any
/// device context will do (a CSurfaceDC over a surface, for one). End points that are not
/// finite draw nothing; only the steps that can reach the device context's clip box are
/// walked, so lines reaching far off the device cost no more than their visible part.
///
/// @param hdc     the device context to draw on.
/// @param x1      x of the start point.
/// @param y1      y of the start point.
/// @param x2      x of the end point (its column or row is not drawn).
/// @param y2      y of the end point.
/// @param colour  the line's colour as a COLORREF (0x00bbggrr).
///
/// Nothing is reported: pixels the device context refuses (outside its clip region) are
/// simply not changed.
/// @effect{line,line-32.png}
VELLIX2_API void AALine(HDC hdc, double x1, double y1, double x2, double y2, DWORD colour);

#endif  // VELLIX2_AA_LINE_H
