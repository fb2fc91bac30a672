// SSE2 texture spans (arithmetic in tex_span_vector_rows.h).
#include "texture/kernels/tex_span.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "kernels/simd_sse2.h"
#include "texture/kernels/tex_span_vector_rows.h"

const vellix2::TexSpanRows* vellix2::TexSpanRowsSse2() {
    // The table is a static inside TexSpanRowsWith, so the pointer outlives this call.
    return IfProcessorHas(SimdTier::kSse2, TexSpanRowsWith<Sse2Ops>());
}
#else
const vellix2::TexSpanRows* vellix2::TexSpanRowsSse2() {
    // Given null rows, ChooseVector returns early and DrawSpan's scalar loop draws whole spans.
    return nullptr;
}
#endif
