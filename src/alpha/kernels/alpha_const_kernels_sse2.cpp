// SSE2 build of the constant-alpha vector kernels (body in alpha_const_kernels_vector.inc).
#include "alpha/kernels/alpha_const_kernels_internal.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>

namespace vellix2 {
namespace alpha_const_sse2 {
namespace {

using V = __m128i;
constexpr int kVecBytes = 16;

inline V Load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const V*>(p));
}
inline void Store(std::uint8_t* p, V v) {
    _mm_storeu_si128(reinterpret_cast<V*>(p), v);
}
inline V LoadLane(const std::uint8_t* p) {
    return Load(p);
}
inline V LoadLanes15(const std::uint8_t* p) {
    return Load(p);
}
inline void StoreLanes15(std::uint8_t* p, V v) {
    Store(p, v);
}
inline V Zero() {
    return _mm_setzero_si128();
}
inline V Splat16(int v) {
    return _mm_set1_epi16(static_cast<short>(v));
}
inline V Splat32(std::uint32_t v) {
    return _mm_set1_epi32(static_cast<int>(v));
}
inline V Splat64(std::uint64_t v) {
    return _mm_set1_epi64x(static_cast<long long>(v));
}
inline V And(V a, V b) {
    return _mm_and_si128(a, b);
}
inline V Or(V a, V b) {
    return _mm_or_si128(a, b);
}
inline V AndNot(V a, V b) {
    return _mm_andnot_si128(a, b);
}
inline V CmpEq8(V a, V b) {
    return _mm_cmpeq_epi8(a, b);
}
inline V CmpEq16(V a, V b) {
    return _mm_cmpeq_epi16(a, b);
}
inline V CmpEq32(V a, V b) {
    return _mm_cmpeq_epi32(a, b);
}
inline V Add16(V a, V b) {
    return _mm_add_epi16(a, b);
}
inline V Sub16(V a, V b) {
    return _mm_sub_epi16(a, b);
}
inline V MulLo16(V a, V b) {
    return _mm_mullo_epi16(a, b);
}
template <int N>
inline V Sra16(V a) {
    return _mm_srai_epi16(a, N);
}
template <int N>
inline V Srl16(V a) {
    return _mm_srli_epi16(a, N);
}
template <int N>
inline V Sll16(V a) {
    return _mm_slli_epi16(a, N);
}
template <int N>
inline V ByteShr(V a) {
    return _mm_srli_si128(a, N);
}
template <int N>
inline V ByteShl(V a) {
    return _mm_slli_si128(a, N);
}
inline V UnpackLo8(V a, V b) {
    return _mm_unpacklo_epi8(a, b);
}
inline V UnpackHi8(V a, V b) {
    return _mm_unpackhi_epi8(a, b);
}
inline V PackUs16(V a, V b) {
    return _mm_packus_epi16(a, b);
}

#include "alpha/kernels/alpha_const_kernels_vector.inc"

}  // namespace
}  // namespace alpha_const_sse2

const AlphaConstMMXKernels* AlphaConstMMXKernelsSse2Build() {
    return &alpha_const_sse2::kKernels;
}

}  // namespace vellix2

#else

namespace vellix2 {
const AlphaConstMMXKernels* AlphaConstMMXKernelsSse2Build() {
    return nullptr;
}
}  // namespace vellix2

#endif
