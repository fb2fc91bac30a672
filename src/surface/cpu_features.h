// Which vector instruction sets the processor offers. Vector kernel families pick
// their SSE2 or AVX2 build once, through these answers.
#ifndef VELLIX2_CPU_FEATURES_H
#define VELLIX2_CPU_FEATURES_H

namespace vellix2 {

bool CpuHasSse2();
bool CpuHasAvx2();

}  // namespace vellix2

#endif  // VELLIX2_CPU_FEATURES_H
