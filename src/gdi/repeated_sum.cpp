#include <cmath>
#include <cstdint>

#include "gdi/aa_line_internal.h"

namespace vellix2 {

namespace {

constexpr std::int64_t kBinadeLow = std::int64_t{1} << 52;   // 2^52 units in the last place
constexpr std::int64_t kBinadeHigh = std::int64_t{1} << 53;  // the next power of two
// Runs are taken only while a step is well below the binade's size; larger steps cross
// binades within a few sums anyway.
constexpr double kMaxRunStep = 0x1p48;

}  // namespace

double AdvanceRepeatedSum(double y, double step, std::uint64_t count) {
    while (count > 0) {
        const double next = y + step;
        if (std::isnan(next)) return next;
        if (next == y) return next;  // absorbed: every further sum gives the same value
        bool single = count < 4 || !std::isfinite(y) || std::fabs(y) < 0x1p-960;

        // Work on the magnitude: rounding to nearest is symmetric, so
        // fl(y + step) = -fl(|y| - step) for negative y.
        const bool negative = y < 0;
        const double magnitude = std::fabs(y);
        const double toward = negative ? -step : step;
        int exponent = 0;
        std::int64_t units = 0;  // |y| in units of its last place, in [2^52, 2^53)
        std::int64_t delta = 0;  // units added by each sum of the run
        if (!single) {
            std::frexp(magnitude, &exponent);  // |y| in [2^(exponent-1), 2^exponent)
            const double step_units = std::ldexp(toward, 53 - exponent);
            if (!(std::fabs(step_units) < kMaxRunStep) ||
                std::ldexp(step_units, exponent - 53) != toward) {
                single = true;  // step too large for a run, or not exact in these units
            } else {
                units = static_cast<std::int64_t>(std::ldexp(magnitude, 53 - exponent));
                const double whole = std::floor(step_units);
                const double fraction = step_units - whole;
                const std::int64_t w = static_cast<std::int64_t>(whole);
                if (fraction < 0.5) {
                    delta = w;
                } else if (fraction > 0.5) {
                    delta = w + 1;
                } else if (units % 2 != 0) {
                    single = true;  // a tie from an odd value: one sum makes it even
                } else {
                    // A tie from an even value goes to the even neighbour, which keeps
                    // the value even: every sum of the run adds the same even count.
                    delta = (w % 2 == 0) ? w : w + 1;
                }
            }
        }
        if (!single) {
            // Every sum of the run must start far enough inside the binade that its
            // exact value stays in it, where the spacing of doubles is one unit.
            const std::int64_t margin = (delta < 0 ? -delta : delta) + 1;
            const std::int64_t low = kBinadeLow + margin;
            const std::int64_t high = kBinadeHigh - margin;
            if (delta == 0 || units < low || units > high) {
                single = true;
            } else {
                std::int64_t run =
                    delta > 0 ? (high - units) / delta + 1 : (units - low) / (-delta) + 1;
                if (static_cast<std::uint64_t>(run) > count) run = static_cast<std::int64_t>(count);
                units += run * delta;
                const double advanced = std::ldexp(static_cast<double>(units), exponent - 53);
                y = negative ? -advanced : advanced;
                count -= static_cast<std::uint64_t>(run);
                continue;
            }
        }
        y = next;
        --count;
    }
    return y;
}

}  // namespace vellix2
