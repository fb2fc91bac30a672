// AVX2 shadow rows: 32 bytes or 16 pixels per step (body in shadow_vector_rows.h).
#include "effects/kernels/shadow_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX2
#include "effects/kernels/effects_simd_avx2.h"
#include "effects/kernels/shadow_vector_rows.h"

namespace vellix2 {

void ShadowRowBytes_AVX2(std::uint8_t* row, std::size_t count, int factor) {
    ShadowRowBytesWith<Avx2Ops>(row, count, factor);
}

void ShadowRow16Arith_AVX2(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith) {
    ShadowRow16ArithWith<Avx2Ops>(row, count, arith);
}

}  // namespace vellix2
#endif
