// The constant-alpha vector kernels, written once over a set of vector operations and
// instantiated by alpha_const_kernels_<set>.cpp: AlphaConstRowsWith<Ops>() is the
// family's table for one instruction set. Beyond the shared operations an Ops gives
// (docs/kernels.md): LoadLane (16 bytes repeated in every lane), LoadLanes15 /
// StoreLanes15 (lane k at byte 15 * k, stored in lane order), byte shifts within each
// lane (ByteShr toward lower addresses, ByteShl toward higher), Splat64, CmpEq8,
// Select(mask, a, b) (a where the mask bits are set), SelectKeyed32(s, key, a, b) (per
// 32-bit pixel: a where the low 24 bits of s equal key), kMulAddBytes (and with it
// MulAddU8S8, unsigned bytes times signed bytes, pairs summed in 16 bits) and
// kMaskedTail (and with it LoadPartial(p, bytes) and StorePartial(p, v, bytes): the first
// `bytes` bytes, zeros after them on a load, nothing touched past them). An Ops with a
// faster keyed 24-bit row of its own names it Row24Keyed.
//
// Each row functor processes n units (pixels) where n is a multiple of its kGroup, and
// may read and write kExtra bytes after them (writing there only the second image's
// value). RowAny (kernels/row_any.h) runs the full groups in place and the ragged tail
// once through small copies, so no kernel reads or writes past a row's last pixel.
#ifndef VELLIX2_ALPHA_CONST_VECTOR_ROWS_H
#define VELLIX2_ALPHA_CONST_VECTOR_ROWS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "alpha/kernels/alpha_const_kernels_internal.h"
#include "kernels/isa.h"
#include "kernels/row_any.h"

namespace vellix2 {
namespace {

// Every byte of s and b mixed as b + floor((s - b) * m / 128), m = 0..127; with
// kKeepFourth the fourth byte of each 32-bit pixel is b's. Where the set multiplies
// unsigned by signed bytes and adds pairs (Ops::kMulAddBytes), that is
// (s * m + b * (128 - m)) >> 7 from interleaved source and second bytes, one multiply-add
// per 16-bit lane (at most 255 * 128, no saturation); 128 - m must fit a signed byte, so
// m = 0 uses the equal form (b * 64) >> 6. Otherwise the bytes are widened to 16-bit
// lanes, b + ((s - b) * m >> 7), the product within 16 bits for m <= 127, and the fourth
// byte kept by a weight of 0 in its lanes.
template <class Ops, bool kKeepFourth>
class AlphaConstByteMixer {
    using V = typename Ops::V;

public:
    explicit AlphaConstByteMixer(int m) {
        if constexpr (Ops::kMulAddBytes) {
            const int ws = m, wb = m ? 128 - m : 64;
            m_weights = Ops::Splat16(static_cast<std::uint32_t>(wb << 8 | ws));
            m_shift = Ops::ShiftCount(m ? 7 : 6);
            m_fourth = Ops::Splat32(0xFF000000u);
        } else {
            const std::uint64_t w = static_cast<std::uint64_t>(m);
            m_weights = kKeepFourth ? Ops::Splat64(w | w << 16 | w << 32)
                                    : Ops::Splat16(static_cast<std::uint32_t>(m));
        }
    }
    V Mix(V s, V b) const {
        if constexpr (Ops::kMulAddBytes) {
            const V lo = Ops::Srl16(Ops::MulAddU8S8(Ops::UnpackLo8(s, b), m_weights), m_shift);
            const V hi = Ops::Srl16(Ops::MulAddU8S8(Ops::UnpackHi8(s, b), m_weights), m_shift);
            const V out = Ops::PackUs16(lo, hi);
            return kKeepFourth ? Ops::Select(m_fourth, b, out) : out;
        } else {
            const V z = Ops::Zero();
            return Ops::PackUs16(Lanes(Ops::UnpackLo8(s, z), Ops::UnpackLo8(b, z)),
                                 Lanes(Ops::UnpackHi8(s, z), Ops::UnpackHi8(b, z)));
        }
    }

private:
    V Lanes(V s, V b) const {
        return Ops::Add16(b, Ops::template Srai16<7>(Ops::MulLo16(Ops::Sub16(s, b), m_weights)));
    }
    V m_weights, m_fourth;
    typename Ops::Count m_shift;
};

template <class Ops>
struct AlphaConstVector : Ops {
    using V = typename Ops::V;
    static constexpr int kVecBytes = Ops::kBytes;
    template <bool kKeepFourth>
    using ByteMixer = AlphaConstByteMixer<Ops, kKeepFourth>;
    using Ops::Add16;
    using Ops::And;
    using Ops::AndNot;
    using Ops::CmpEq16;
    using Ops::Load;
    using Ops::MulLo16;
    using Ops::Or;
    using Ops::Select;
    using Ops::SelectKeyed32;
    using Ops::Splat16;
    using Ops::Splat32;
    using Ops::Store;
    using Ops::Sub16;
    using Ops::Zero;

    // b + ((s - b) * w >> 7) in each 16-bit lane: the product fits 16 bits for w <= 127.
    static V MixLanes(V s, V b, V w) {
        return Add16(b, Ops::template Srai16<7>(MulLo16(Sub16(s, b), w)));
    }

    static std::ptrdiff_t Offset(int units, int unit_bytes) {
        return static_cast<std::ptrdiff_t>(units) * unit_bytes;
    }

    // With masked loads and stores the ragged tail moves through the block copies a whole
    // vector at a time: the row's loads then take their data from stores of their own
    // size. Byte-wise copies stall every load that follows them, which costs a row
    // narrower than one group (a 16-pixel sprite at 16 bits with 64-byte vectors) more
    // than the blend.
    struct MaskedCopy {
        static constexpr int kUnit = kVecBytes;
        static void Fill(std::uint8_t* to, const void* from, std::size_t bytes, std::size_t room) {
            const std::uint8_t* p = static_cast<const std::uint8_t*>(from);
            for (std::size_t o = 0; o < room; o += kVecBytes)
                Store(to + o, Ops::LoadPartial(p + o, static_cast<std::ptrdiff_t>(bytes) -
                                                          static_cast<std::ptrdiff_t>(o)));
        }
        static void Drain(void* to, const std::uint8_t* from, std::size_t bytes, std::size_t room) {
            std::uint8_t* p = static_cast<std::uint8_t*>(to);
            for (std::size_t o = 0; o < room; o += kVecBytes)
                Ops::StorePartial(
                    p + o, Load(from + o),
                    static_cast<std::ptrdiff_t>(bytes) - static_cast<std::ptrdiff_t>(o));
        }
    };
    using TailCopy = std::conditional_t<Ops::kMaskedTail, MaskedCopy, RowAnyByteCopy>;

    template <class Row>
    static void RowAny(const Row& row, std::uint8_t* d, const std::uint8_t* s,
                       const std::uint8_t* b, int n) {
        RowAnyWith<TailCopy>(Row::kGroup, Row::kExtra, n, row,
                             RowPlane<std::uint8_t>{d, Row::kUnit},
                             RowPlane<const std::uint8_t>{s, Row::kUnit},
                             RowPlane<const std::uint8_t>{b, Row::kUnit});
    }

    template <class Row>
    static void Rect(const Row& row, std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                     const std::uint8_t* src, std::ptrdiff_t src_pitch, const std::uint8_t* second,
                     std::ptrdiff_t second_pitch, int width, int height) {
        if (width <= 0) return;
        for (int j = 0; j < height; ++j) {
            RowAny(row, dst, src, second, width);
            dst += dst_pitch;
            src += src_pitch;
            second += second_pitch;
        }
    }

    // 16-bit pixels, 5-5-5 or 5-6-5: each field isolated, mixed and put back.
    template <bool kRgb555, bool kKeyed>
    struct Row16 {
        static constexpr int kUnit = 2, kGroup = kVecBytes / 2, kExtra = 0;
        V weight, key;
        void operator()(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* b,
                        int n) const {
            const V five = Splat16(0x1F), green_mask = Splat16(kRgb555 ? 0x1F : 0x3F);
            for (int i = 0; i < n; i += kGroup) {
                const std::ptrdiff_t at = Offset(i, kUnit);
                const V sp = Load(s + at), bp = Load(b + at);
                const V w = kKeyed ? Ops::Select16(CmpEq16(sp, key), Zero(), weight) : weight;
                const V blue = MixLanes(And(sp, five), And(bp, five), w);
                const V green = MixLanes(And(Ops::template Srli16<5>(sp), green_mask),
                                         And(Ops::template Srli16<5>(bp), green_mask), w);
                V out;
                if (kRgb555) {
                    const V red = MixLanes(And(Ops::template Srli16<10>(sp), five),
                                           And(Ops::template Srli16<10>(bp), five), w);
                    out =
                        Or(Or(blue, Ops::template Slli16<5>(green)), Ops::template Slli16<10>(red));
                } else {
                    const V red =
                        MixLanes(Ops::template Srli16<11>(sp), Ops::template Srli16<11>(bp), w);
                    out =
                        Or(Or(blue, Ops::template Slli16<5>(green)), Ops::template Slli16<11>(red));
                }
                Store(d + at, out);
            }
        }
    };

    // 24-bit pixels without a key: every byte is a component, three vectors per group.
    struct Row24 {
        static constexpr int kUnit = 3, kGroup = kVecBytes, kExtra = 0;
        ByteMixer<false> mixer;
        void operator()(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* b,
                        int n) const {
            for (int i = 0; i < n; i += kGroup) {
                const std::ptrdiff_t at = Offset(i, kUnit);
                VELLIX2_UNROLL(3)
                for (int k = 0; k < 3; ++k) {
                    const std::ptrdiff_t p = at + k * kVecBytes;
                    Store(d + p, mixer.Mix(Load(s + p), Load(b + p)));
                }
            }
        }
    };

    // 24-bit pixels with a key, five pixels (15 bytes) per lane. The key test compares
    // bytes against the key's bytes, ANDs each pixel's three results and spreads the answer
    // back over the pixel; transparent pixels and the sixteenth byte take the second
    // image's bytes, so that byte is rewritten unchanged where the second image is the
    // destination, and with its final value by the next group. The next group is loaded
    // before this one is stored: a load overlapping a store just made would stall.
    struct Row24KeyedLanes {
        static constexpr int kUnit = 3, kGroup = 5 * (kVecBytes / 16), kExtra = 1;
        ByteMixer<false> mixer;
        V key_bytes, pixel_starts, last_byte;
        // Built for every row, so without loops: the key's three bytes repeated over a lane
        // come from two 64-bit words (little-endian, as every target of these rows is).
        Row24KeyedLanes(int m, std::uint32_t key) : mixer(m) {
            alignas(16) static constexpr std::uint8_t kStarts[16] = {
                0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0};
            alignas(16) static constexpr std::uint8_t kLast[16] = {0, 0, 0, 0, 0, 0, 0, 0,
                                                                   0, 0, 0, 0, 0, 0, 0, 0xFF};
            const std::uint64_t k3 = key & 0xFFFFFFu;
            const std::uint64_t words[2] = {k3 | k3 << 24 | k3 << 48,
                                            k3 >> 16 | k3 << 8 | k3 << 32 | k3 << 56};
            alignas(16) std::uint8_t k[16];
            std::memcpy(k, words, 16);
            key_bytes = Ops::LoadLane(k);
            pixel_starts = Ops::LoadLane(kStarts);
            last_byte = Ops::LoadLane(kLast);
        }
        void operator()(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* b,
                        int n) const {
            V sp = Ops::LoadLanes15(s), bp = Ops::LoadLanes15(b);
            for (int i = 0; i < n; i += kGroup) {
                const V eq = Ops::CmpEq8(sp, key_bytes);
                const V first = And(And(eq, Ops::template ByteShr<1>(eq)),
                                    And(Ops::template ByteShr<2>(eq), pixel_starts));
                const V keyed = Or(Or(first, Ops::template ByteShl<1>(first)),
                                   Or(Ops::template ByteShl<2>(first), last_byte));
                const V out = Select(keyed, bp, mixer.Mix(sp, bp));
                const std::ptrdiff_t at = Offset(i, kUnit);
                if (i + kGroup < n) {
                    const std::ptrdiff_t next = Offset(i + kGroup, kUnit);
                    sp = Ops::LoadLanes15(s + next);
                    bp = Ops::LoadLanes15(b + next);
                }
                Ops::StoreLanes15(d + at, out);
            }
        }
    };

    // A build with a better keyed 24-bit row of its own names it Ops::Row24Keyed.
    template <class O, class = void>
    struct Row24KeyedOf {
        using type = Row24KeyedLanes;
    };
    template <class O>
    struct Row24KeyedOf<O, std::void_t<typename O::Row24Keyed>> {
        using type = typename O::Row24Keyed;
    };
    using Row24Keyed = typename Row24KeyedOf<Ops>::type;

    // 32-bit pixels. The mixer returns the second image's fourth byte; where the second
    // image is not the destination the destination's own is put back.
    template <bool kKeyed, bool kSeparate>
    struct Row32 {
        static constexpr int kUnit = 4, kGroup = kVecBytes / 4, kExtra = 0;
        ByteMixer<true> mixer;
        V key;
        void operator()(std::uint8_t* d, const std::uint8_t* s, const std::uint8_t* b,
                        int n) const {
            const V low24 = Splat32(0x00FFFFFF);
            for (int i = 0; i < n; i += kGroup) {
                const std::ptrdiff_t at = Offset(i, kUnit);
                const V sp = Load(s + at), bp = Load(b + at);
                V out = mixer.Mix(sp, bp);
                if (kKeyed) out = SelectKeyed32(sp, key, bp, out);
                if (kSeparate) out = Select(low24, out, Load(d + at));
                Store(d + at, out);
            }
        }
    };

    template <bool kKeyed>
    static void Blend32(std::uint8_t* dst, std::ptrdiff_t dst_pitch, const std::uint8_t* src,
                        std::ptrdiff_t src_pitch, const std::uint8_t* second,
                        std::ptrdiff_t second_pitch, int width, int height, int alpha,
                        std::uint32_t key) {
        const ByteMixer<true> mixer(VectorWeight(alpha));
        const V k = Splat32(key);
        if (dst == second && dst_pitch == second_pitch) {
            Rect(Row32<kKeyed, false>{mixer, k}, dst, dst_pitch, src, src_pitch, second,
                 second_pitch, width, height);
        } else {
            Rect(Row32<kKeyed, true>{mixer, k}, dst, dst_pitch, src, src_pitch, second,
                 second_pitch, width, height);
        }
    }

    static void AlphaConst555MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                 const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                 const std::uint8_t* second, std::ptrdiff_t second_pitch, int width,
                                 int height, int alpha) {
        Rect(Row16<true, false>{Splat16(VectorWeight(alpha)), Zero()}, dst, dst_pitch, src,
             src_pitch, second, second_pitch, width, height);
    }

    static void AlphaConst555KeyedMMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                      const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                      const std::uint8_t* second, std::ptrdiff_t second_pitch,
                                      int width, int height, int alpha, std::uint32_t key) {
        Rect(Row16<true, true>{Splat16(VectorWeight(alpha)), Splat16(key & 0xFFFF)}, dst, dst_pitch,
             src, src_pitch, second, second_pitch, width, height);
    }

    static void AlphaConst565MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                 const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                 const std::uint8_t* second, std::ptrdiff_t second_pitch, int width,
                                 int height, int alpha) {
        Rect(Row16<false, false>{Splat16(VectorWeight(alpha)), Zero()}, dst, dst_pitch, src,
             src_pitch, second, second_pitch, width, height);
    }

    static void AlphaConst565KeyedMMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                      const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                      const std::uint8_t* second, std::ptrdiff_t second_pitch,
                                      int width, int height, int alpha, std::uint32_t key) {
        Rect(Row16<false, true>{Splat16(VectorWeight(alpha)), Splat16(key & 0xFFFF)}, dst,
             dst_pitch, src, src_pitch, second, second_pitch, width, height);
    }

    static void AlphaConst24MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                const std::uint8_t* second, std::ptrdiff_t second_pitch, int width,
                                int height, int alpha) {
        Rect(Row24{ByteMixer<false>(VectorWeight(alpha))}, dst, dst_pitch, src, src_pitch, second,
             second_pitch, width, height);
    }

    static void AlphaConst24KeyedMMXRow(std::uint8_t* dst, const std::uint8_t* src,
                                        const std::uint8_t* second, int width, int alpha,
                                        std::uint32_t key) {
        if (width <= 0) return;
        const int m = VectorWeight(alpha);
        // A key above 24 bits matches no pixel.
        if (key > 0xFFFFFF) {
            RowAny(Row24{ByteMixer<false>(m)}, dst, src, second, width);
        } else {
            RowAny(Row24Keyed(m, key), dst, src, second, width);
        }
    }

    static void AlphaConst32MMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                const std::uint8_t* second, std::ptrdiff_t second_pitch, int width,
                                int height, int alpha) {
        Blend32<false>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                       0);
    }

    static void AlphaConst32KeyedMMX(std::uint8_t* dst, std::ptrdiff_t dst_pitch,
                                     const std::uint8_t* src, std::ptrdiff_t src_pitch,
                                     const std::uint8_t* second, std::ptrdiff_t second_pitch,
                                     int width, int height, int alpha, std::uint32_t key) {
        Blend32<true>(dst, dst_pitch, src, src_pitch, second, second_pitch, width, height, alpha,
                      key);
    }

    static const AlphaConstRows* Table() {
        static const AlphaConstRows kernels = {
            AlphaConst555MMX, AlphaConst555KeyedMMX,   AlphaConst565MMX, AlphaConst565KeyedMMX,
            AlphaConst24MMX,  AlphaConst24KeyedMMXRow, AlphaConst32MMX,  AlphaConst32KeyedMMX,
        };
        return &kernels;
    }
};

template <class Ops>
const AlphaConstRows* AlphaConstRowsWith() {
    return AlphaConstVector<Ops>::Table();
}

}  // namespace
}  // namespace vellix2

#endif  // VELLIX2_ALPHA_CONST_VECTOR_ROWS_H
