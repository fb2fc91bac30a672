// Included first by the AVX-512 kernel files: GCC 12 takes the deliberately undefined
// pass-through operand inside its own AVX-512 intrinsics (_mm512_undefined_epi32) for a
// use of an uninitialised value. The same kernels built for the other instruction sets
// keep the warnings.
#ifndef VELLIX2_AVX512_GCC_WARNINGS_H
#define VELLIX2_AVX512_GCC_WARNINGS_H

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#endif  // VELLIX2_AVX512_GCC_WARNINGS_H
