// NEON texture spans: eight pixels per step, the texel offsets of four at a time from one
// multiply-add (tex_span_vector_rows.h), the texels read one by one into a vector
// (NeonOps::Texels32 / Texels16), keyed pixels kept by a select against the destination.
#include "texture/kernels/tex_span.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_NEON
#include "kernels/simd_neon.h"
#include "texture/kernels/tex_span_vector_rows.h"

namespace vellix2 {
namespace {

using Ops = NeonOps;
using V = Ops::V;

// The texels of the lanes' next four pixels, the lanes stepped past them.
inline V Next32(const TexSpan& s, TexLanes<Ops>& lanes) {
    const V t = Ops::Texels32(s.src, lanes.Offsets());
    lanes.Step();
    return t;
}
inline V Next16(const TexSpan& s, TexLanes<Ops>& lanes) {
    const V lo = lanes.Offsets();
    lanes.Step();
    const V hi = lanes.Offsets();
    lanes.Step();
    return Ops::Texels16(s.src, lo, hi);
}

template <bool kKeyed>
void Span32(std::uint8_t* dst, const TexSpan& span, int count) {
    const TexSpan s = span;  // a copy the stores cannot alias
    TexLanes<Ops> lanes(s, 4);
    const V key = Ops::Splat32(s.key), colour = Ops::Splat32(0x00FFFFFF);
    for (int i = 0; i < count; i += 8) {
        std::uint8_t* d = dst + 4 * i;
        V a = Next32(s, lanes), b = Next32(s, lanes);
        if (kKeyed) {
            // The texel's top byte cleared; a pixel whose texel equals the key keeps its value.
            a = Ops::And(a, colour);
            b = Ops::And(b, colour);
            a = Ops::Select32(Ops::CmpEq32(a, key), Ops::Load(d), a);
            b = Ops::Select32(Ops::CmpEq32(b, key), Ops::Load(d + 16), b);
        }
        Ops::Store(d, a);
        Ops::Store(d + 16, b);
    }
}

template <bool kKeyed>
void Span16(std::uint8_t* dst, const TexSpan& span, int count) {
    const TexSpan s = span;  // a copy the stores cannot alias
    TexLanes<Ops> lanes(s, 2);
    const V key = Ops::Splat16(s.key & 0xFFFFu);
    for (int i = 0; i < count; i += 8) {
        std::uint8_t* d = dst + 2 * i;
        V t = Next16(s, lanes);
        if (kKeyed) t = Ops::Select16(Ops::CmpEq16(t, key), Ops::Load(d), t);
        Ops::Store(d, t);
    }
}

}  // namespace
}  // namespace vellix2

const vellix2::TexSpanRows* vellix2::TexSpanRowsNeon() {
    static const TexSpanRows rows = {8, Span16<false>, Span32<false>, Span16<true>, Span32<true>};
    return IfProcessorHas(SimdTier::kNeon, &rows);
}
#else
const vellix2::TexSpanRows* vellix2::TexSpanRowsNeon() {
    return nullptr;
}
#endif
