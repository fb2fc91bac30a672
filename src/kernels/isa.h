// Which instruction sets this translation unit may use: every kernel file tests these
// macros, never the compiler's own, so a guard means the same thing in every family.
//
//   VELLIX2_ISA_X86     the target is 32- or 64-bit x86: the vector rows are declared, the
//                       processor is asked at run time, and the dispatch may pick them.
//   VELLIX2_ISA_X64     64-bit x86.
//   VELLIX2_ISA_ARM64   64-bit Arm (AArch64): every processor has NEON.
//   VELLIX2_ISA_NEON    this file may use NEON (Advanced SIMD) intrinsics: AArch64 always.
//   VELLIX2_ISA_WASM    WebAssembly built with -msimd128: every file may use SIMD128.
//   VELLIX2_ISA_SSE2    this file may use SSE2 intrinsics (and so on for AVX2 and AVX-512
//   VELLIX2_ISA_AVX2    F+BW+VL). GCC and Clang say so only where the build gave the file
//   VELLIX2_ISA_AVX512  the instruction set (cmake gives *_avx2.cpp -mavx2, and so on);
//                       Microsoft's compiler takes every intrinsic in every file.
//
// An instruction-set file whose macro is missing defines its table as null, so the
// dispatch passes over it: rows never silently turn into plain code. On targets without
// any of the sets named here only the plain kernels are built.
#ifndef VELLIX2_KERNELS_ISA_H
#define VELLIX2_KERNELS_ISA_H

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64) || defined(_M_IX86)
#define VELLIX2_ISA_X86 1
#endif
#if defined(__x86_64__) || defined(_M_X64)
#define VELLIX2_ISA_X64 1  // 64-bit registers: two 32-bit lanes leave in one move
#endif

#if defined(__aarch64__) || defined(_M_ARM64)
#define VELLIX2_ISA_ARM64 1
#define VELLIX2_ISA_NEON 1
#endif
#if defined(__wasm_simd128__)
#define VELLIX2_ISA_WASM 1
#endif

#if defined(VELLIX2_ISA_X86) && defined(_MSC_VER) && !defined(__clang__)
// Microsoft's compiler: intrinsics need no /arch switch (x64 always has SSE2).
#define VELLIX2_ISA_SSE2 1
#define VELLIX2_ISA_AVX2 1
#define VELLIX2_ISA_AVX512 1
#elif defined(VELLIX2_ISA_X86)
// GCC, Clang and clang-cl: only what the file was built for; x64 always has SSE2.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define VELLIX2_ISA_SSE2 1
#endif
#if defined(__AVX2__)
#define VELLIX2_ISA_AVX2 1
#endif
#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__)
#define VELLIX2_ISA_AVX512 1
#endif
#endif

// Unrolls the loop that follows N times. -O2 leaves some short loops over arrays of
// vectors rolled, with the vectors in memory; unrolled, they stay in registers.
#define VELLIX2_PRAGMA(x) _Pragma(#x)
#if defined(__clang__)
#define VELLIX2_UNROLL(n) VELLIX2_PRAGMA(unroll n)
#elif defined(__GNUC__)
#define VELLIX2_UNROLL(n) VELLIX2_PRAGMA(GCC unroll n)
#else
#define VELLIX2_UNROLL(n)
#endif

#endif  // VELLIX2_KERNELS_ISA_H
