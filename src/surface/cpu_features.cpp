#include "surface/cpu_features.h"

namespace vellix2 {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
bool CpuHasSse2() {
    return __builtin_cpu_supports("sse2");
}
bool CpuHasAvx2() {
    return __builtin_cpu_supports("avx2");
}
#else
bool CpuHasSse2() {
    return false;
}
bool CpuHasAvx2() {
    return false;
}
#endif

}  // namespace vellix2
