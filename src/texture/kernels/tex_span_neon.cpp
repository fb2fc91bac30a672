// NEON texture spans (written once in tex_span_vector_rows.h; the NEON operations in
// kernels/simd_neon.h).
#include "texture/kernels/tex_span.h"
#include "kernels/isa.h"

#ifdef VELLIX2_ISA_NEON
#include "kernels/simd_neon.h"
#include "texture/kernels/tex_span_vector_rows.h"

const vellix2::TexSpanRows* vellix2::TexSpanRowsNeon() {
    return IfProcessorHas(SimdTier::kNeon, TexSpanRowsWith<NeonOps>());
}
#else
const vellix2::TexSpanRows* vellix2::TexSpanRowsNeon() {
    return nullptr;
}
#endif
