// AALine: a one-pixel-wide anti-aliased line drawn through GDI.
#ifndef VELLIX2_AA_LINE_H
#define VELLIX2_AA_LINE_H

#include <vellix2/export.h>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#endif
#include <windows.h>

// Draws from (x1, y1) towards (x2, y2), in logical pixels with pixel (i, j) centred on
// (i, j), in the COLORREF colour. At each step along the major axis the two pixels that
// straddle the line are blended with what is there, each in proportion to its distance
// from the line; the column (or row) of the end point is not drawn. Pixels are read and
// written only with GetPixel and SetPixelV, so any device context will do. End points
// that are not finite draw nothing; only the steps that can reach the device context's
// clip box are walked, so lines reaching far off the device cost no more than their
// visible part.
VELLIX2_API void AALine(HDC hdc, double x1, double y1, double x2, double y2, DWORD colour);

#endif  // VELLIX2_AA_LINE_H
