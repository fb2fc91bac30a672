// Fuzz target: the free geometry functions (turned and scaled points, vertex lists and
// their bounds, the projected card) and PixelFormat, with any integers and doubles,
// non-finite ones included. The sanitizers judge: no overflow, no out-of-range
// conversion, no access outside the arrays.
#include <vellix2/pixel_format.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>

#include <cstdint>

#include "fuzz/fuzz_input.h"

namespace {

// Keeps results alive so no call is optimised away.
volatile long g_sink;

// Feeds arbitrary numbers to the geometry functions and PixelFormat without comparing the results
// with expected values. The entry point reads a common set of arguments, then one more number
// selects the function. Most results pass through Sink into a volatile variable, which forces the
// compiler to compute them.
void Sink(const POINT& p) {
    g_sink = g_sink + p.x + p.y;
}
void Sink(const RECT& r) {
    g_sink = g_sink + r.left + r.top + r.right + r.bottom;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vxfuzz::Input in(data, size);
    const int extent = in.In(1, 4096);
    // These arguments are read for each input, even when the chosen case uses only some of them,
    // so the cases share the same leading bytes.
    const RECT rect = in.Rect(extent, extent);
    const POINT centre = in.Point(extent, extent);
    const double angle = in.Real(extent), scale = in.Real(extent);
    POINT v[4];
    // Values 0 to 6 have their own cases; 7 reaches the default, which splits once more on a Bool.
    switch (in.In(0, 7)) {
        case 0:
            Sink(ScaleRotatePoint(in.Point(extent, extent), centre, angle, scale));
            break;
        case 1:
            BuildScaledRotatedVertexList(rect, centre, angle, scale, v);
            Sink(GetBoundingRectOfVertexList(v));
            break;
        case 2:
            for (POINT& p : v) p = in.Point(extent, extent);
            Sink(GetBoundingRectOfVertexList(v));
            break;
        case 3: {
            // Filled first because the loop below reads all four points, whereas Rotate may be
            // given a null list or a count such as -2 or 1.
            for (POINT& p : v) p = in.Point(extent, extent);
            // The upper limit is the size of v. Zero and negative counts are included to try an
            // empty list.
            const int count = in.In(-2, 4);
            Rotate(in.In(0, 7) == 0 ? nullptr : v, count, angle, centre);
            for (const POINT& p : v) Sink(p);
            break;
        }
        case 4: {
            double x = in.Real(extent), y = in.Real(extent);
            Rotate(x, y, angle, in.Real(extent), in.Real(extent));
            // x == x is false only for a NaN, so this adds 0 or 1. Converting the doubles
            // themselves to long would be undefined for a NaN or a huge value.
            g_sink = g_sink + static_cast<long>(x == x && y == y);
            break;
        }
        case 5:
            Sink(RotateBoundRect(rect, angle, centre));
            break;
        case 6:
            RotateRect(in.In(0, 7) == 0 ? nullptr : v, rect, angle, centre);
            break;
        default:
            if (in.Bool()) {
                BuildScaledRotatedVertexList3d(rect, centre, angle, in.Real(extent),
                                               in.Real(extent), scale, v);
                for (const POINT& p : v) Sink(p);
            } else {
                DDPIXELFORMAT pf{};
                pf.dwSize = sizeof pf;
                pf.dwFlags = in.Bool() ? DDPF_RGB : DDPF_RGB | DDPF_PALETTEINDEXED8;
                // Gives 0 to 39, so depths of zero, odd depths and depths above 32 occur.
                pf.dwRGBBitCount = in.U32() % 40;
                // The three masks are unrelated random values: they may overlap, have gaps or be
                // zero.
                pf.dwRBitMask = in.U32();
                pf.dwGBitMask = in.U32();
                pf.dwBBitMask = in.U32();
                PixelFormat format(pf);
                const auto r = in.Int<unsigned char>(), g = in.Int<unsigned char>(),
                           b = in.Int<unsigned char>();
                g_sink = g_sink + long(format.GetRGB(r, g, b)) +
                         PixelFormat::GetLowComponent(pf, r, g, b) +
                         PixelFormat::GetMiddleComponent(pf, r, g, b) +
                         PixelFormat::GetHighComponent(pf, r, g, b);
            }
            break;
    }
    return 0;
}
