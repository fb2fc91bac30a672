// Whether a wrapper's cached description holds a pixel format. One that could not be
// read at construction stays zero but for dwSize; every operation that needs the format
// then refuses with E_FAIL before touching the surface, rather than drawing with a
// format of 0 bits.
#ifndef VELLIX2_SURFACE_CACHED_DESCRIPTION_H
#define VELLIX2_SURFACE_CACHED_DESCRIPTION_H

#include "platform/platform.h"

namespace vellix2 {

inline bool FormatKnown(const DDSURFACEDESC& desc) {
    return desc.ddpfPixelFormat.dwRGBBitCount != 0;
}

}  // namespace vellix2

#endif  // VELLIX2_SURFACE_CACHED_DESCRIPTION_H
