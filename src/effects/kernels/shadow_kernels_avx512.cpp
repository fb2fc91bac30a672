// AVX-512 shadow rows: 64 bytes or 32 pixels per step (body in shadow_vector_rows.h).
#include "effects/kernels/shadow_kernels.h"

#include "kernels/isa.h"

#ifdef VELLIX2_ISA_AVX512
#include "effects/kernels/effects_simd_avx512.h"
#include "effects/kernels/shadow_vector_rows.h"

namespace vellix2 {

void ShadowRowBytes_AVX512(std::uint8_t* row, std::size_t count, int factor) {
    ShadowRowBytesWith<Avx512Ops>(row, count, factor);
}

void ShadowRow16Arith_AVX512(std::uint8_t* row, std::size_t count, const Shadow16Arith& arith) {
    ShadowRow16ArithWith<Avx512Ops>(row, count, arith);
}

}  // namespace vellix2
#endif
