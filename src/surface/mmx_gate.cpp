// The vector-kernel gate: HasMMXsupport asks the processor, UseMMX answers for the
// effects, DisableMMX closes the gate for the rest of the process. "MMX" here names the
// vector arithmetic (which rounds differently from the plain kernels), not an
// instruction set: with the gate open each family runs that arithmetic on the best
// set of kernels/simd_tier.h, down to its plain form.
#include <vellix2/cpu.h>
#include <vellix2/surface_wrapper.h>

#include "kernels/cpu_detect.h"
#include "kernels/isa.h"

bool CSurfaceWrapper::s_already_run = false;
bool CSurfaceWrapper::s_use_mmx = false;

// The processor's answer cannot change while the process runs, and under virtualisation
// each CPUID traps to the hypervisor (microseconds, as long as a small blit), so it is
// read once. On x86 it is the MMX bit; on 64-bit Arm, where there is no MMX, it answers
// what callers ask it for: whether the library's vector kernels (NEON) can run.
int HasMMXsupport() {
    static const int answer = [] {
        const vellix2::CpuFacts cpu = vellix2::DetectCpu();
#if defined(VELLIX2_ISA_ARM64)
        return cpu.neon ? 1 : 0;
#else
        return cpu.mmx ? 1 : 0;
#endif
    }();
    return answer;
}

// The gate is read by every effect, from any thread drawing on its own surface, so its
// two flags are read and written as relaxed atomic bytes (their declared type is part of
// the exported interface). UseMMX never writes: until DisableMMX runs it answers the
// processor's read-once answer; afterwards s_use_mmx, which only DisableMMX writes
// (false).
namespace {

bool LoadFlag(const bool& flag) {
#if defined(__GNUC__)
    return __atomic_load_n(&flag, __ATOMIC_RELAXED);
#else
    // Microsoft's compiler: an aligned byte is read and written whole.
    return *static_cast<const volatile bool*>(&flag);
#endif
}

void StoreFlag(bool& flag, bool value) {
#if defined(__GNUC__)
    __atomic_store_n(&flag, value, __ATOMIC_RELAXED);
#else
    *static_cast<volatile bool*>(&flag) = value;
#endif
}

}  // namespace

bool CSurfaceWrapper::UseMMX() {
    if (LoadFlag(s_already_run)) return LoadFlag(s_use_mmx);
    return HasMMXsupport() != 0;
}

void CSurfaceWrapper::DisableMMX() {
    StoreFlag(s_use_mmx, false);
    StoreFlag(s_already_run, true);
}
