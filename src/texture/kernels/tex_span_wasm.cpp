// WebAssembly SIMD128 texture spans: four texel offsets per step from one multiply-add
// (texel column and row as a pair of 16-bit lanes against pixel size and pitch,
// TexLanes), then plain copies, as tex_span_sse2.cpp does.
#include "texture/kernels/tex_span.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_WASM
#include <cstring>

#include "kernels/simd_wasm.h"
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
    TexLanes<WasmOps> lanes(s, sizeof(T));
    const T key = static_cast<T>(sizeof(T) == 4 ? s.key : (s.key & 0xFFFFu));
    for (int i = 0; i < count; i += 4) {
        const v128_t off = lanes.Offsets();
        lanes.Step();
        std::uint8_t* d = dst + i * sizeof(T);
        Put<T, kKeyed>(d, s.src, wasm_i32x4_extract_lane(off, 0), key);
        Put<T, kKeyed>(d + sizeof(T), s.src, wasm_i32x4_extract_lane(off, 1), key);
        Put<T, kKeyed>(d + 2 * sizeof(T), s.src, wasm_i32x4_extract_lane(off, 2), key);
        Put<T, kKeyed>(d + 3 * sizeof(T), s.src, wasm_i32x4_extract_lane(off, 3), key);
    }
}

}  // namespace
}  // namespace vellix2

const vellix2::TexSpanRows* vellix2::TexSpanRowsWasm() {
    static const TexSpanRows rows = {4, Span<std::uint16_t, false>, Span<std::uint32_t, false>,
                                     Span<std::uint16_t, true>, Span<std::uint32_t, true>};
    return IfProcessorHas(SimdTier::kWasm, &rows);
}
#else
const vellix2::TexSpanRows* vellix2::TexSpanRowsWasm() {
    return nullptr;
}
#endif
