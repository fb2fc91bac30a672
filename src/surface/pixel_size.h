// The bytes a surface stores per pixel, against the pixel size a call derives from the
// bit count by its own rule ((bits + 1) / 8 or bits / 8). The two agree at 8, 16, 24 and
// 32 bits; where they do not, a call would step over pixels at the wrong size and write
// outside its rectangle or into row padding, so it refuses the surface instead.
#ifndef VELLIX2_SURFACE_PIXEL_SIZE_H
#define VELLIX2_SURFACE_PIXEL_SIZE_H

#include <cstdint>

#include "platform/platform.h"

namespace vellix2 {

// Whole bytes for the bit count, as surfaces store pixels.
inline std::uint64_t StoredBytesPerPixel(DWORD bits) {
    return (std::uint64_t{bits} + 7) / 8;
}

// Whether a call's own pixel size for `bits`-bit pixels steps over them as stored.
inline bool SizeMatchesStorage(DWORD bits, std::int64_t rule_bytes) {
    return rule_bytes >= 1 && static_cast<std::uint64_t>(rule_bytes) == StoredBytesPerPixel(bits);
}

}  // namespace vellix2

#endif  // VELLIX2_SURFACE_PIXEL_SIZE_H
