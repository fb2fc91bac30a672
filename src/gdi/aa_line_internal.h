// The pieces of AALine that tests reach directly.
#ifndef VELLIX2_GDI_AA_LINE_INTERNAL_H
#define VELLIX2_GDI_AA_LINE_INTERNAL_H

#include <cstdint>

#include "platform/platform.h"

namespace vellix2 {

// Colours pixel (x, y) with the line colour at the given distance from the line: weight
// 1 - |distance| for the line colour and |distance| for what is there, each channel
// truncated. At distance 0 the colour is written as passed, top byte included, without
// reading the pixel. A pixel GetPixel cannot read is left alone.
void AAPlotPixel(HDC hdc, int x, int y, DWORD colour, double distance);

// The value y takes after `count` repetitions of y = y + step in double arithmetic
// (each sum rounded to nearest, ties to even), bit for bit, without performing them one
// by one: within a binade every sum moves y by the same number of units in the last
// place, so whole runs are taken at once. The work grows with the number of binades
// crossed, not with count.
double AdvanceRepeatedSum(double y, double step, std::uint64_t count);

}  // namespace vellix2

#endif  // VELLIX2_GDI_AA_LINE_INTERNAL_H
