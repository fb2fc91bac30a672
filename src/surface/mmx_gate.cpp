// The vector-kernel gate: vx_has_mmx_support asks the processor, vx_surface_wrapper_use_mmx
// answers for the effects, vx_surface_wrapper_disable_mmx closes the gate for the rest of
// the process (HasMMXsupport, CSurfaceWrapper::UseMMX and DisableMMX forward to them).
// "MMX" here names the vector arithmetic (which rounds differently from the plain
// kernels), not an instruction set: with the gate open each family runs that arithmetic
// on the best set of kernels/simd_tier.h, down to its scalar form.
#include <vellix2/surface_wrapper.h>
#include <vellix2/vellix2_c.h>

#include "kernels/cpu_detect.h"
#include "kernels/isa.h"
#include "surface/mmx_gate.h"

// Part of the exported interface (the class declares them); the gate's state is the
// library's own, below, so that the C functions can keep it.
bool CSurfaceWrapper::s_already_run = false;
bool CSurfaceWrapper::s_use_mmx = false;

// The gate is read by every effect, from any thread drawing on its own surface, so its
// two flags are read and written as relaxed atomic bytes. The gate never writes while it
// is read: until it is closed it answers the processor's read-once answer; afterwards
// g_use_mmx, which only closing writes (false).
namespace {

bool g_already_run = false;
bool g_use_mmx = false;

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

namespace vellix2 {

// The processor's answer cannot change while the process runs, and under virtualisation
// each CPUID traps to the hypervisor (microseconds, as long as a small blit), so it is
// read once. On x86 it is the MMX bit; elsewhere, where there is no MMX, it answers what
// callers ask it for: whether the library's vector kernels can run (NEON on 64-bit Arm;
// SIMD128 in a WebAssembly module built with it, which loads only where the engine has it).
bool ProcessorHasMmx() {
    static const bool answer = [] {
        const CpuFacts cpu = DetectCpu();
#if defined(VELLIX2_ISA_ARM64)
        return cpu.neon;
#else
        return cpu.mmx || cpu.wasm;
#endif
    }();
    return answer;
}

bool VectorGateOpen() {
    if (LoadFlag(g_already_run)) return LoadFlag(g_use_mmx);
    return ProcessorHasMmx();
}

}  // namespace vellix2

extern "C" {

int VX_CALL vx_has_mmx_support(void) {
    return vellix2::ProcessorHasMmx() ? 1 : 0;
}

int VX_CALL vx_surface_wrapper_use_mmx(void) {
    return vellix2::VectorGateOpen() ? 1 : 0;
}

void VX_CALL vx_surface_wrapper_disable_mmx(void) {
    StoreFlag(g_use_mmx, false);
    StoreFlag(g_already_run, true);
}

}  // extern "C"
