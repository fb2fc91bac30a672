// The vector-kernel gate as the frames ask it (surface/mmx_gate.cpp).
#ifndef VELLIX2_SURFACE_MMX_GATE_H
#define VELLIX2_SURFACE_MMX_GATE_H

namespace vellix2 {

// Whether the processor runs the vector kernels (the answer of HasMMXsupport).
bool ProcessorHasMmx();
// Whether the effects take the vector kernels: the processor's answer until the gate is
// closed (DisableMMX), false afterwards.
bool VectorGateOpen();

}  // namespace vellix2

#endif  // VELLIX2_SURFACE_MMX_GATE_H
