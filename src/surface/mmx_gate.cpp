// The vector-kernel gate: HasMMXsupport asks the processor, UseMMX answers for the
// effects, DisableMMX closes the gate for the rest of the process. "MMX" here names the
// vector arithmetic (which rounds differently from the plain kernels), not an
// instruction set: with the gate open each family runs that arithmetic on the best
// tier of cpu_features.h, down to its scalar form.
#include <vellix2/cpu.h>
#include <vellix2/surface_wrapper.h>

#include "surface/cpu_detect.h"

bool CSurfaceWrapper::s_already_run = false;
bool CSurfaceWrapper::s_use_mmx = false;

// The processor's answer cannot change while the process runs, and under virtualisation
// each CPUID traps to the hypervisor (microseconds, as long as a small blit), so it is
// read once.
int HasMMXsupport() {
    static const int answer = vellix2::DetectCpu().mmx ? 1 : 0;
    return answer;
}

bool CSurfaceWrapper::UseMMX() {
    if (s_already_run) return s_use_mmx;
    s_use_mmx = HasMMXsupport() != 0;
    return s_use_mmx;
}

void CSurfaceWrapper::DisableMMX() {
    s_already_run = true;
    s_use_mmx = false;
}
