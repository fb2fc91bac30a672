// SSE2 shadow rows: 16 bytes or 8 pixels per step (body in shadow_vector_rows.h).
#include "effects/kernels/shadow_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_SSE2
#include "effects/kernels/effects_simd_sse2.h"
#include "effects/kernels/shadow_vector_rows.h"

namespace vellix2 {

void ShadowRowBytes_SSE2(std::uint8_t* row, std::size_t count, int factor) {
    ShadowRowBytesWith<Sse2Ops>(row, count, factor);
}

void ShadowRow16Arith_SSE2(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith) {
    ShadowRow16ArithWith<Sse2Ops>(row, count, arith);
}

}  // namespace vellix2
#endif
