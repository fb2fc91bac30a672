// Byte-shuffle controls shared by the AVX2 and AVX-512 ops headers (each 128-bit lane
// shuffled on its own; -128 gives a zero byte).
#ifndef VELLIX2_KERNELS_SHUFFLE_CONTROLS_H
#define VELLIX2_KERNELS_SHUFFLE_CONTROLS_H

namespace vellix2 {
namespace {

// The alpha plane's weights of 32-bit pixels, kLanes lanes of 16 bytes, from the step's
// weights repeated in every lane: control [0] gives the 16-bit weights for unpacklo of
// the pixel bytes (pixels 4L, 4L + 1 of lane L), [1] for unpackhi (4L + 2, 4L + 3); the
// fourth byte of each pixel gets weight 0.
template <int kLanes>
struct Weights32Controls {
    alignas(64) signed char b[2][16 * kLanes];
    constexpr Weights32Controls() : b() {
        for (int h = 0; h < 2; ++h)
            for (int lane = 0; lane < kLanes; ++lane)
                for (int i = 0; i < 8; ++i) {
                    const int pixel = lane * 4 + h * 2 + i / 4;
                    const bool colour = i % 4 != 3;
                    b[h][lane * 16 + 2 * i] = static_cast<signed char>(colour ? pixel : -128);
                    b[h][lane * 16 + 2 * i + 1] = -128;
                }
    }
};

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_KERNELS_SHUFFLE_CONTROLS_H
