// What the processor offers: on x86 read through CPUID (and XGETBV for what the operating
// system saves on a thread switch); NEON on 64-bit Arm, where every processor has it;
// SIMD128 on WebAssembly where the module was built for it (an engine without it refuses
// the module). The one place that asks the processor: the MMX gate (HasMMXsupport) and
// the instruction-set tier (simd_tier.h) both read it. No standard headers, so that it
// also compiles freestanding for other targets' checks.
#ifndef VELLIX2_KERNELS_CPU_DETECT_H
#define VELLIX2_KERNELS_CPU_DETECT_H

#include "kernels/simd_sets.h"

namespace vellix2 {

struct CpuFacts {
    bool mmx;
    // One answer per instruction set of the list, under the set's name: plain (always
    // true), sse2, avx2 (and the system saves the 256-bit registers), avx512 (F, BW and
    // VL, and the system saves the 512-bit state), neon, wasm (SIMD128).
#define VELLIX2_CPU_FACT_(Name, name, a, b) bool name;
    VELLIX2_SIMD_SET_LIST(VELLIX2_CPU_FACT_, , )
#undef VELLIX2_CPU_FACT_

    bool Has(SimdTier set) const {
#define VELLIX2_CPU_FACT_CASE_(Name, name, a, b) \
    case SimdTier::k##Name:                      \
        return name;
        switch (set) { VELLIX2_SIMD_SET_LIST(VELLIX2_CPU_FACT_CASE_, , ) }
#undef VELLIX2_CPU_FACT_CASE_
        return false;
    }
};

// Asks the processor every time it is called (under virtualisation each CPUID traps to
// the hypervisor): callers keep the answer. Only plain where there is nothing to ask.
CpuFacts DetectCpu();

}  // namespace vellix2

#endif  // VELLIX2_KERNELS_CPU_DETECT_H
