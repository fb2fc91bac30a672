// AVX-512 texture spans: none; at that tier the dispatch passes over the set and the AVX2
// rows run (eight texels a step already keep the gathers busy).
#include "texture/kernels/tex_span.h"

const vellix2::TexSpanRows* vellix2::TexSpanRowsAvx512() {
    return nullptr;
}
