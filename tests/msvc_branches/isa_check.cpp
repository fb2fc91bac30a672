// Compiled, never run, for Microsoft's ABI by clang (CMakeLists.txt here): what
// kernels/isa.h promises each compiler, and that its unroll macro expands in a function.
#include "kernels/isa.h"

#if !defined(VELLIX2_ISA_X86)
#error "an x86 target"
#endif
#if defined(_MSC_VER) && !defined(__clang__) && \
    (!defined(VELLIX2_ISA_SSE2) || !defined(VELLIX2_ISA_AVX2) || !defined(VELLIX2_ISA_AVX512))
#error "Microsoft's compiler takes every instruction set in every file"
#endif
#if defined(_M_X64) && !defined(VELLIX2_ISA_SSE2)
#error "every x64 processor has SSE2"
#endif
#if defined(__clang__) && !defined(__AVX2__) && defined(VELLIX2_ISA_AVX2)
#error "clang-cl builds AVX2 only where the file asks for it"
#endif

int SumOfThree(const int* a) {
    int s = 0;
    VELLIX2_UNROLL(3)
    for (int i = 0; i < 3; ++i) s += a[i];
    return s;
}
