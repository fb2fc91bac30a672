// SSE2 texture spans: four texel offsets per step from one multiply-add (texel column
// and row as a pair of 16-bit lanes against pixel size and pitch), then plain copies.
#include "texture/kernels/tex_span.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include <cstring>

#include "kernels/simd_sse2.h"
#include "texture/kernels/tex_span_vector_rows.h"

namespace vellix2 {
namespace {

// One pixel: the texel at `offset`, kept unless keyed and equal to the key.
template <class T, bool kKeyed>
inline void Put(std::uint8_t* dst, const std::uint8_t* src, std::int32_t offset, T key) {
    T t;
    std::memcpy(&t, src + offset, sizeof(T));
    if (kKeyed) {
        if (sizeof(T) == 4) t = static_cast<T>(t & 0x00FFFFFFu);
        if (t == key) return;
    }
    std::memcpy(dst, &t, sizeof(T));
}

template <class T, bool kKeyed>
void Span(std::uint8_t* dst, const TexSpan& span, int count) {
    const TexSpan s = span;  // a copy the stores cannot alias
    TexLanes<Sse2Ops> lanes(s, sizeof(T));
    const T key = static_cast<T>(sizeof(T) == 4 ? s.key : (s.key & 0xFFFFu));
    alignas(16) std::int32_t off[4];
    for (int i = 0; i < count; i += 4) {
        Sse2Ops::Store(off, lanes.Offsets());
        lanes.Step();
        std::uint8_t* d = dst + i * sizeof(T);
        // Written out: a loop here is left rolled at -O2.
        Put<T, kKeyed>(d, s.src, off[0], key);
        Put<T, kKeyed>(d + sizeof(T), s.src, off[1], key);
        Put<T, kKeyed>(d + 2 * sizeof(T), s.src, off[2], key);
        Put<T, kKeyed>(d + 3 * sizeof(T), s.src, off[3], key);
    }
}

}  // namespace
}  // namespace vellix2

const vellix2::TexSpanRows* vellix2::TexSpanRowsSse2() {
    static const TexSpanRows rows = {4, Span<std::uint16_t, false>, Span<std::uint32_t, false>,
                                     Span<std::uint16_t, true>, Span<std::uint32_t, true>};
    return IfProcessorHas(SimdTier::kSse2, &rows);
}
#else
const vellix2::TexSpanRows* vellix2::TexSpanRowsSse2() {
    return nullptr;
}
#endif
