// The texel addressing of the vector texture spans, written once over the vector
// operations of kernels/simd_*.h and used by tex_span_{sse2,avx2}.cpp: u and v of
// kBytes / 4 consecutive pixels in 32-bit lanes, and the byte offsets of their texels
// from texel (0, 0) as row * pitch + column * size, one 16-bit multiply-add per lane
// (pitch and column fit 16 bits). How the texels are then read and written is each
// instruction set's own: SSE2 moves them one by one, AVX2 gathers them into vectors.
// Internal linkage, so each file keeps its own copy.
#ifndef VELLIX2_TEX_SPAN_VECTOR_ROWS_H
#define VELLIX2_TEX_SPAN_VECTOR_ROWS_H

#include <cstdint>

#include "texture/kernels/tex_span.h"

namespace vellix2 {
namespace {

template <class Ops>
struct TexLanes {
    using V = typename Ops::V;
    static constexpr int kLanes = Ops::kBytes / 4;
    V u, v, du, dv, high, weights;

    TexLanes(const TexSpan& s, int size) {
        alignas(64) std::uint32_t us[kLanes], vs[kLanes];
        for (int k = 0; k < kLanes; ++k) {
            us[k] = s.u + static_cast<std::uint32_t>(k) * s.du;
            vs[k] = s.v + static_cast<std::uint32_t>(k) * s.dv;
        }
        u = Ops::Load(us);
        v = Ops::Load(vs);
        du = Ops::Splat32(kLanes * s.du);
        dv = Ops::Splat32(kLanes * s.dv);
        high = Ops::Splat32(0xFFFF0000u);
        const std::uint32_t pitch16 = static_cast<std::uint16_t>(s.src_pitch);
        weights = Ops::Splat32(pitch16 << 16 | static_cast<std::uint32_t>(size));
    }
    // Byte offsets of the current texels from texel (0, 0).
    V Offsets() const {
        return Ops::Madd16(Ops::Or(Ops::And(v, high), Ops::template Srli32<16>(u)), weights);
    }
    void Step() {
        u = Ops::Add32(u, du);
        v = Ops::Add32(v, dv);
    }
};

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_TEX_SPAN_VECTOR_ROWS_H
