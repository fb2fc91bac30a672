#include <vellix2/vellix2_c.h>

#include <cmath>
#include <cstdint>

#include "gdi/aa_line_internal.h"
#include "platform/platform.h"

namespace vellix2 {

void AAPlotPixel(HDC hdc, int x, int y, DWORD colour, double distance) {
    double a = std::fabs(distance);
    if (a > 0) {
        if (a > 1) a = 1;  // AALine never passes more; keeps every channel in 0..255
        const COLORREF present = GetPixel(hdc, x, y);
        if (present == CLR_INVALID) return;  // outside the clip region: nothing to blend
        DWORD out = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const double there = (present >> shift) & 0xFF;
            const double line = (colour >> shift) & 0xFF;
            out |= static_cast<DWORD>(there * a + line * (1 - a)) << shift;
        }
        SetPixelV(hdc, x, y, out);
    } else {
        SetPixelV(hdc, x, y, colour);
    }
}

}  // namespace vellix2

namespace {

// Walks and coordinates are kept exact in 64-bit integers up to this many pixels; a
// line reaching farther than that from the origin draws nothing.
constexpr double kMaxPixels = 0x1p62;

// A whole pixel count with its sign, halves away from zero.
double RoundExtent(double difference) {
    return difference > 0 ? std::trunc(difference + 0.5) : std::trunc(difference - 0.5);
}

// The nearest pixel, halves upward.
double RoundToPixel(double v) {
    return std::floor(v + 0.5);
}

// One walk along the major axis. major_start/minor_start are the start point's
// coordinates on the two axes, major_extent/minor_extent the rounded extents;
// major_low..major_high and minor_low..minor_high the clip box on the two axes.
void Walk(HDC hdc, bool x_major, double major_start, double minor_start, double major_extent,
          double minor_extent, DWORD colour, LONG major_low, LONG major_high, LONG minor_low,
          LONG minor_high) {
    const double count_d = std::fabs(major_extent);
    const double start_d = RoundToPixel(major_start);
    if (!(count_d <= kMaxPixels) || !(std::fabs(start_d) <= kMaxPixels)) return;
    const std::int64_t count = static_cast<std::int64_t>(count_d);
    const std::int64_t start = static_cast<std::int64_t>(start_d);
    const int direction = major_extent < 0 ? -1 : 1;
    double slope = minor_extent / major_extent;
    if (major_extent < 0) slope = -slope;

    // Only steps whose major coordinate lies inside the clip box can touch the device;
    // the major coordinate moves by exactly one pixel per step.
    std::int64_t first = 0;
    std::int64_t last = count;  // exclusive
    if (direction > 0) {
        if (major_low - start > first) first = major_low - start;
        if (major_high - start < last) last = major_high - start;
    } else {
        if (start - major_high + 1 > first) first = start - major_high + 1;
        if (start - major_low + 1 < last) last = start - major_low + 1;
    }
    if (first >= last) return;

    // The minor coordinate is the running sum of the walk, reproduced exactly for the
    // steps skipped.
    double minor =
        vellix2::AdvanceRepeatedSum(minor_start, slope, static_cast<std::uint64_t>(first));
    for (std::int64_t k = first; k < last; ++k) {
        const int along = static_cast<int>(start + direction * k);
        const double nearest = RoundToPixel(minor);
        const double f = minor - nearest;
        const double neighbour = f > 0 ? nearest + 1 : nearest - 1;
        // Rows (or columns) outside the clip box are skipped before any conversion;
        // GDI would ignore them anyway.
        const double pixels[2] = {nearest, neighbour};
        for (const double across_d : pixels) {
            if (!(across_d >= minor_low && across_d < minor_high)) continue;
            const int across = static_cast<int>(across_d);
            const double distance = minor - across_d;
            if (x_major)
                vellix2::AAPlotPixel(hdc, along, across, colour, distance);
            else
                vellix2::AAPlotPixel(hdc, across, along, colour, distance);
        }
        minor += slope;
    }
}

}  // namespace

extern "C" void VX_CALL vx_aa_line(HDC hdc, double x1, double y1, double x2, double y2,
                                   DWORD colour) {
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const double dx = RoundExtent(x2 - x1);
    const double dy = RoundExtent(y2 - y1);
    if (dx == 0 && dy == 0) return;
    RECT box;
    const int region = GetClipBox(hdc, &box);
    if (region == ERROR || region == NULLREGION) return;
    if (std::fabs(dx) > std::fabs(dy))
        Walk(hdc, true, x1, y1, dx, dy, colour, box.left, box.right, box.top, box.bottom);
    else
        Walk(hdc, false, y1, x1, dy, dx, colour, box.top, box.bottom, box.left, box.right);
}
