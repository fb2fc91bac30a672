// What the processor offers, read through CPUID (and XGETBV for what the operating
// system saves on a thread switch). The one place that asks the processor: the MMX gate
// (HasMMXsupport) and the instruction-set tier (cpu_features.h) both read it. No
// standard headers, so that it also compiles freestanding for other targets' checks.
#ifndef VELLIX2_CPU_DETECT_H
#define VELLIX2_CPU_DETECT_H

namespace vellix2 {

struct CpuFacts {
    bool mmx;
    bool sse2;
    bool avx2;    // and the system saves the 256-bit registers
    bool avx512;  // F, BW and VL, and the system saves the 512-bit state
};

// Asks the processor every time it is called (under virtualisation each CPUID traps to
// the hypervisor): callers keep the answer. All false where there is no CPUID.
CpuFacts DetectCpu();

}  // namespace vellix2

#endif  // VELLIX2_CPU_DETECT_H
