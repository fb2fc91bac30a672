// The vector texture spans, written once over the vector operations of kernels/simd_*.h:
// u and v of kBytes / 4 consecutive pixels in 32-bit lanes, and the byte offsets of their
// texels from texel (0, 0) as row * pitch + column * size, one 16-bit multiply-add per
// lane (pitch and column fit 16 bits); then each texel moved on its own.
// TexSpanRowsWith<Ops>() is the family's table for one instruction set; AVX2 gathers the
// texels into vectors instead (tex_span_avx2.cpp, over TexLanes; docs/kernels.md).
// Internal linkage, so each file keeps its own copy.
#ifndef VELLIX2_TEX_SPAN_VECTOR_ROWS_H
#define VELLIX2_TEX_SPAN_VECTOR_ROWS_H

#include <cstdint>
#include <cstring>

#include "kernels/isa.h"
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

// One pixel: the texel at `offset`, kept unless keyed and equal to the key.
template <class T, bool kKeyed>
inline void TexPut(std::uint8_t* dst, const std::uint8_t* src, std::int32_t offset, T key) {
    T t;
    std::memcpy(&t, src + offset, sizeof(T));
    if (kKeyed) {
        if (sizeof(T) == 4) t = static_cast<T>(t & 0x00FFFFFFu);
        if (t == key) return;
    }
    std::memcpy(dst, &t, sizeof(T));
}

// kLanes texel offsets a step from the lanes, then kLanes texel moves.
template <class Ops, class T, bool kKeyed>
void TexSpanRow(std::uint8_t* dst, const TexSpan& span, int count) {
    constexpr int kLanes = TexLanes<Ops>::kLanes;
    const TexSpan s = span;  // a copy the stores cannot alias
    TexLanes<Ops> lanes(s, sizeof(T));
    const T key = static_cast<T>(sizeof(T) == 4 ? s.key : (s.key & 0xFFFFu));
    alignas(64) std::int32_t off[kLanes];
    for (int i = 0; i < count; i += kLanes) {
        Ops::Store(off, lanes.Offsets());
        lanes.Step();
        std::uint8_t* d = dst + i * sizeof(T);
        VELLIX2_UNROLL(16)  // a loop here is left rolled at -O2
        for (int k = 0; k < kLanes; ++k) TexPut<T, kKeyed>(d + k * sizeof(T), s.src, off[k], key);
    }
}

template <class Ops>
const TexSpanRows* TexSpanRowsWith() {
    static const TexSpanRows rows = {
        TexLanes<Ops>::kLanes, TexSpanRow<Ops, std::uint16_t, false>,
        TexSpanRow<Ops, std::uint32_t, false>, TexSpanRow<Ops, std::uint16_t, true>,
        TexSpanRow<Ops, std::uint32_t, true>};
    return &rows;
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_TEX_SPAN_VECTOR_ROWS_H
