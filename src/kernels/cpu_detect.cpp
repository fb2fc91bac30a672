#include "kernels/cpu_detect.h"

#include "kernels/isa.h"

#if defined(VELLIX2_ISA_X86) && defined(_MSC_VER)
#include <intrin.h>
#elif defined(VELLIX2_ISA_X86) && defined(__GNUC__)
#include <cpuid.h>
#endif

namespace vellix2 {

namespace {

#if defined(VELLIX2_ISA_X86) && (defined(_MSC_VER) || defined(__GNUC__))
#define VELLIX2_HAVE_CPUID 1

// The highest standard leaf, or 0 where the processor has no CPUID.
unsigned MaxLeaf() {
#if defined(_MSC_VER)
#if defined(_M_IX86)
    // The ID flag (bit 21 of EFLAGS) can be toggled only where CPUID exists.
    const unsigned before = static_cast<unsigned>(__readeflags());
    __writeeflags(before ^ 0x200000u);
    const unsigned after = static_cast<unsigned>(__readeflags());
    __writeeflags(before);
    if (((before ^ after) & 0x200000u) == 0) return 0;
#endif
    int r[4];
    __cpuid(r, 0);
    return static_cast<unsigned>(r[0]);
#else
    return __get_cpuid_max(0, nullptr);  // tests the ID flag itself on 32-bit x86
#endif
}

// regs = eax, ebx, ecx, edx of `leaf`, sub-leaf `sub`.
void Cpuid(unsigned leaf, unsigned sub, unsigned regs[4]) {
#if defined(_MSC_VER)
    int r[4];
    __cpuidex(r, static_cast<int>(leaf), static_cast<int>(sub));
    for (int i = 0; i < 4; ++i) regs[i] = static_cast<unsigned>(r[i]);
#else
    __cpuid_count(leaf, sub, regs[0], regs[1], regs[2], regs[3]);
#endif
}

// The low half of XCR0: which register states the operating system saves.
unsigned Xcr0() {
#if defined(_MSC_VER)
    return static_cast<unsigned>(_xgetbv(0));
#else
    unsigned lo, hi;
    // xgetbv, spelt as bytes for assemblers that predate it.
    __asm__ __volatile__(".byte 0x0f, 0x01, 0xd0" : "=a"(lo), "=d"(hi) : "c"(0u));
    (void)hi;
    return lo;
#endif
}
#endif

}  // namespace

CpuFacts DetectCpu() {
    CpuFacts facts{};
    facts.plain = true;
#if defined(VELLIX2_ISA_ARM64)
    facts.neon = true;  // Advanced SIMD is part of every AArch64 processor
#endif
#if defined(VELLIX2_ISA_WASM)
    facts.wasm = true;  // the engine validated the module's SIMD128 instructions
#endif
#ifdef VELLIX2_HAVE_CPUID
    const unsigned max_leaf = MaxLeaf();
    if (max_leaf < 1) return facts;
    unsigned r1[4];
    Cpuid(1, 0, r1);
    facts.mmx = (r1[3] & (1u << 23)) != 0;
    facts.sse2 = (r1[3] & (1u << 26)) != 0;
    const bool osxsave = (r1[2] & (1u << 27)) != 0, avx = (r1[2] & (1u << 28)) != 0;
    if (!osxsave || !avx || max_leaf < 7) return facts;
    const unsigned xcr0 = Xcr0();
    unsigned r7[4];
    Cpuid(7, 0, r7);
    // XMM and YMM state (bits 1, 2); for AVX-512 also opmask, ZMM0-15 high, ZMM16-31 (5-7).
    const bool ymm = (xcr0 & 0x06u) == 0x06u, zmm = (xcr0 & 0xE6u) == 0xE6u;
    facts.avx2 = ymm && (r7[1] & (1u << 5)) != 0;
    const unsigned f_bw_vl = (1u << 16) | (1u << 30) | (1u << 31);
    facts.avx512 = facts.avx2 && zmm && (r7[1] & f_bw_vl) == f_bw_vl;
#endif
    return facts;
}

}  // namespace vellix2
