/// @file
/// Processor capability test behind the library's vector kernels.
#ifndef VELLIX2_CPU_H
#define VELLIX2_CPU_H

#include <vellix2/export.h>

/// Tells whether the processor supports MMX, asked through CPUID on x86.
///
/// The library's vector kernels run only on processors that pass this test (see
/// CSurfaceWrapper::UseMMX).
///
/// @return 1 when the processor supports MMX, otherwise 0; 0 on processors of other
///         families.
VELLIX2_API int HasMMXsupport();

#endif  // VELLIX2_CPU_H
