// NEON texture spans: not written yet, so the getter answers null and the dispatch passes over
// the set.
#include "texture/kernels/tex_span.h"

const vellix2::TexSpanRows* vellix2::TexSpanRowsNeon() {
    return nullptr;
}
