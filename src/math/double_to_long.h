// Conversion of doubles to LONG by truncation toward zero without the undefined
// behaviour of converting a value outside LONG's range: such values saturate, NaN
// gives 0. Values inside the range convert exactly as a plain cast does.
#ifndef VELLIX2_MATH_DOUBLE_TO_LONG_H
#define VELLIX2_MATH_DOUBLE_TO_LONG_H

#include "platform/platform.h"

namespace vellix2 {

inline LONG TruncateToLong(double v) {
    // Both bounds are exact doubles; every v strictly between them truncates into range.
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<LONG>(v);
    if (v >= 2147483648.0) return 2147483647;
    if (v <= -2147483649.0) return -2147483647 - 1;
    return 0;  // NaN
}

}  // namespace vellix2

#endif  // VELLIX2_MATH_DOUBLE_TO_LONG_H
