// The vector operations of each instruction set's ops header against a scalar statement
// of what each one means (SSE2's meaning for the shared names), on random vectors mixed
// with edge values. On x86 the shared operations of Sse2Ops run, which checks the
// statements themselves against SSE2; on aarch64 every operation of NeonOps runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "kernels/isa.h"
#include "support/test_surfaces.h"

#if defined(__aarch64__)
#include "kernels/simd_neon.h"
// Besides choosing the Ops alias, this switches on the NeonOps tests at the end. With neither
// macro defined, the namespace below is left out and no test is registered.
#define VX_OPS_NEON 1
#elif defined(VELLIX2_ISA_SSE2)
#include "kernels/simd_sse2.h"
#define VX_OPS_SSE2 1
#endif

#if defined(VX_OPS_NEON) || defined(VX_OPS_SSE2)
namespace {

using namespace vellix2;

#ifdef VX_OPS_NEON
using Ops = NeonOps;
Ops::Count CountOf(int n) { return Ops::ShiftCount(n); }
#else
using Ops = Sse2Ops;
// The SSE2 shifts read their count as an unsigned 64-bit number from the low half of a register.
// This fills the low 32 bits and zeroes the rest, so -1 arrives as 4294967295, which is past every
// lane width.
__m128i CountOf(int n) { return _mm_cvtsi32_si128(n); }
#endif
using V = Ops::V;

constexpr int kRounds = 2000;

// One vector as 16 bytes in memory order, lane 0 first. The scalar statements read and write lanes
// here, and Of and load carry the same bytes to and from a register. A plain declaration leaves b
// unset, so each user must fill all 16 bytes; Bytes{} gives zeros.
struct Bytes {
    std::uint8_t b[16];
    // Low byte first: the bytes 34 12 read as 0x1234.
    std::uint16_t u16(int i) const { return static_cast<std::uint16_t>(b[2 * i] | b[2 * i + 1] << 8); }
    std::int16_t s16(int i) const { return static_cast<std::int16_t>(u16(i)); }
    std::uint32_t u32(int i) const {
        std::uint32_t v;
        // The copy avoids an aliased or misaligned 32-bit read of the byte array.
        std::memcpy(&v, b + 4 * i, 4);
        return v;
    }
    std::int32_t s32(int i) const { return static_cast<std::int32_t>(u32(i)); }
    // Keeps only the low 16 bits of v. The statements rely on this for wrapping: 0xFFFF + 1
    // arrives as 0x10000 and is stored as 0.
    void set16(int i, std::uint32_t v) {
        b[2 * i] = static_cast<std::uint8_t>(v);
        b[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void set32(int i, std::uint32_t v) { std::memcpy(b + 4 * i, &v, 4); }
    V load() const { return Ops::Load(b); }
    static Bytes Of(V v) {
        Bytes r;
        Ops::Store(r.b, v);
        return r;
    }
    bool operator==(const Bytes& o) const { return std::memcmp(b, o.b, 16) == 0; }
};

// Prints bytes in memory order in groups of four, so a 32-bit lane holding 1 shows as 01000000.
// The assertions use this for their failure text.
std::ostream& operator<<(std::ostream& os, const Bytes& x) {
    static const char* kHex = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) os << kHex[x.b[i] >> 4] << kHex[x.b[i] & 15] << (i % 4 == 3 ? " " : "");
    return os;
}

// Random bytes, with lanes of edge values (0, ±1, the 8-, 16- and 32-bit extremes) and
// lanes copied from `like` (so equality tests see both answers) mixed in.
Bytes RandomBytes(vxtest::Rng& rng, const Bytes* like = nullptr) {
    // The first nine entries must stay the ones that fit in 16 bits, because the pick == 1 case
    // below draws from those nine to build two 16-bit lanes.
    static const std::uint32_t kEdges[] = {0,          1,          0x7F,       0x80,      0xFF,
                                           0x7FFF,     0x8000,     0xFFFF,     0x8001,    0x7FFFFFFF,
                                           0x80000000, 0xFFFFFFFF, 0x00FFFFFF, 0xFF000000, 0x0100};
    Bytes x;
    for (int i = 0; i < 4; ++i) {
        // Out of eight picks, 0 gives a 32-bit edge value, 1 a pair of 16-bit edges, 2 a copy of
        // the other input's lane and 3 that copy with one bit flipped. The rest, and 2 and 3 when
        // `like` is null, keep the random v.
        const std::uint32_t pick = rng.Next() % 8;
        std::uint32_t v = rng.Next();
        if (pick == 0) v = kEdges[rng.Next() % (sizeof kEdges / sizeof kEdges[0])];
        if (pick == 1) v = kEdges[rng.Next() % 9] | kEdges[rng.Next() % 9] << 16;
        if (pick == 2 && like) v = like->u32(i);
        // A single differing bit catches a comparison that overlooks part of the lane. It also
        // leaves one 16-bit half equal and the other unequal.
        if (pick == 3 && like) v = like->u32(i) ^ (1u << (rng.Next() % 32));
        x.set32(i, v);
    }
    return x;
}

std::int32_t Sat(std::int32_t v, std::int32_t lo, std::int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Runs `vec` and `scalar` over kRounds pairs of inputs.
template <class Vec, class Scalar>
void CheckBinary(const char* what, Vec vec, Scalar scalar) {
    // The constant seed gives every operation the same input pairs and lets a failure be repeated.
    vxtest::Rng rng(17);
    for (int r = 0; r < kRounds; ++r) {
        const Bytes a = RandomBytes(rng);
        // b is drawn with a as its model; two independent random lanes would hardly ever be equal.
        const Bytes b = RandomBytes(rng, &a);
        const Bytes got = Bytes::Of(vec(a.load(), b.load()));
        const Bytes want = scalar(a, b);
        // A fatal failure returns from this helper only, so the calling test still goes on to its
        // next operation.
        ASSERT_EQ(got, want) << what << "\n a " << a << "\n b " << b;
    }
}

// f receives one byte from each input and only the low 8 bits of its result are kept, so ~x & y
// needs no masking. Signed operations have to cast the bytes themselves.
template <class F>
Bytes Per8(const Bytes& a, const Bytes& b, F f) {
    Bytes o;
    for (int i = 0; i < 16; ++i) o.b[i] = static_cast<std::uint8_t>(f(a.b[i], b.b[i]));
    return o;
}
// f receives both whole inputs and the lane number, not lane values, so it can choose signed or
// unsigned reads.
template <class F>
Bytes Per16(const Bytes& a, const Bytes& b, F f) {
    Bytes o;
    for (int i = 0; i < 8; ++i) o.set16(i, static_cast<std::uint32_t>(f(a, b, i)));
    return o;
}
// As Per16, for four lanes. Passing whole inputs lets Madd16 read the two 16-bit lanes 2i and 2i +
// 1 that feed 32-bit lane i.
template <class F>
Bytes Per32(const Bytes& a, const Bytes& b, F f) {
    Bytes o;
    for (int i = 0; i < 4; ++i) o.set32(i, static_cast<std::uint32_t>(f(a, b, i)));
    return o;
}

TEST(SimdOps, Bitwise) {
    CheckBinary("And", Ops::And, [](auto& a, auto& b) { return Per8(a, b, [](int x, int y) { return x & y; }); });
    CheckBinary("Or", Ops::Or, [](auto& a, auto& b) { return Per8(a, b, [](int x, int y) { return x | y; }); });
    CheckBinary("Xor", Ops::Xor, [](auto& a, auto& b) { return Per8(a, b, [](int x, int y) { return x ^ y; }); });
    // The first operand is the one complemented, so swapping the arguments changes the result.
    CheckBinary("AndNot", Ops::AndNot, [](auto& a, auto& b) { return Per8(a, b, [](int x, int y) { return ~x & y; }); });
    // a where the mask bits are set, else b; the mask is the second input.
    CheckBinary("Select16", [](V a, V m) { return Ops::Select16(m, a, Ops::Xor(a, m)); },
                [](auto& a, auto& m) { return Per8(a, m, [](int x, int mm) { return (mm & x) | (~mm & (x ^ mm)); }); });
    // Set mask bits choose zero and clear ones choose a. The mask is arbitrary bits and not whole
    // lanes, so the choice must be made bit by bit: a = 0x3C with mask 0xF0 gives 0x0C.
    CheckBinary("Select32", [](V a, V m) { return Ops::Select32(m, Ops::Zero(), a); },
                [](auto& a, auto& m) { return Per8(a, m, [](int x, int mm) { return ~mm & x; }); });
    // The all-true mask must leave the comparison's result unchanged; the false one below must
    // clear whatever it meets.
    CheckBinary("MaskAnd16", [](V a, V b) { return Ops::MaskAnd16(Ops::CmpEq16(a, b), Ops::MaskAll16(true)); },
                [](auto& a, auto& b) { return Per16(a, b, [](auto& x, auto& y, int i) { return x.u16(i) == y.u16(i) ? 0xFFFF : 0; }); });
    CheckBinary("MaskAll16(false)", [](V a, V) { return Ops::MaskAnd16(Ops::MaskAll16(false), a); },
                [](auto&, auto&) { return Bytes{}; });
}

TEST(SimdOps, SplatsAndConstants) {
    const std::uint32_t values[] = {0, 1, 0x7F, 0x80, 0xFF, 0x1234, 0x8000, 0xFFFF, 0x12345678, 0xFFFFFFFF};
    for (std::uint32_t v : values) {
        Bytes s8, s16, s32;
        for (int i = 0; i < 16; ++i) s8.b[i] = static_cast<std::uint8_t>(v);
        for (int i = 0; i < 8; ++i) s16.set16(i, v);
        for (int i = 0; i < 4; ++i) s32.set32(i, v);
        // The value may be wider than the lane, and only its low bits count: 0x1234 must fill the
        // bytes with 0x34.
        EXPECT_EQ(Bytes::Of(Ops::Splat8(v)), s8) << v;
        EXPECT_EQ(Bytes::Of(Ops::Splat16(v)), s16) << v;
        EXPECT_EQ(Bytes::Of(Ops::Splat32(v)), s32) << v;
    }
    EXPECT_EQ(Bytes::Of(Ops::Zero()), Bytes{});
    Bytes iota;
    for (int i = 0; i < 4; ++i) iota.set32(i, static_cast<std::uint32_t>(i));
    EXPECT_EQ(Bytes::Of(Ops::Iota32()), iota);
    // Unaligned loads and stores at every offset.
    std::uint8_t buf[48];
    // The 48 values are all different and none is zero, so a load from the wrong offset and a byte
    // that was not written both show.
    for (int i = 0; i < 48; ++i) buf[i] = static_cast<std::uint8_t>(i * 7 + 3);
    for (int at = 0; at < 16; ++at) {
        std::uint8_t out[48] = {};
        // Source and destination are one byte apart in alignment. The loop below also checks that
        // the bytes around the 16 stored ones are still zero.
        Ops::Store(out + at, Ops::Load(buf + at + 1));
        for (int i = 0; i < 48; ++i)
            ASSERT_EQ(out[i], i >= at && i < at + 16 ? buf[i + 1] : 0) << at << " " << i;
    }
}

TEST(SimdOps, UnpackAndPack) {
    CheckBinary("UnpackLo8", Ops::UnpackLo8, [](auto& a, auto& b) {
        Bytes o;
        // Interleaves the low halves as a0 b0 a1 b1 and so on, with a in the even bytes.
        for (int i = 0; i < 8; ++i) o.b[2 * i] = a.b[i], o.b[2 * i + 1] = b.b[i];
        return o;
    });
    CheckBinary("UnpackHi8", Ops::UnpackHi8, [](auto& a, auto& b) {
        Bytes o;
        for (int i = 0; i < 8; ++i) o.b[2 * i] = a.b[8 + i], o.b[2 * i + 1] = b.b[8 + i];
        return o;
    });
    // The inputs are read as signed: 0x0100 saturates to 255, while 0x8000 is -32768 and becomes
    // 0. a fills the low eight bytes and b the high eight.
    CheckBinary("PackUs16", Ops::PackUs16, [](auto& a, auto& b) {
        Bytes o;
        for (int i = 0; i < 8; ++i) {
            o.b[i] = static_cast<std::uint8_t>(Sat(a.s16(i), 0, 255));
            o.b[8 + i] = static_cast<std::uint8_t>(Sat(b.s16(i), 0, 255));
        }
        return o;
    });
}

TEST(SimdOps, Arithmetic16) {
    CheckBinary("Add16", Ops::Add16, [](auto& a, auto& b) { return Per16(a, b, [](auto& x, auto& y, int i) { return x.u16(i) + y.u16(i); }); });
    CheckBinary("Sub16", Ops::Sub16, [](auto& a, auto& b) { return Per16(a, b, [](auto& x, auto& y, int i) { return x.u16(i) - y.u16(i); }); });
    CheckBinary("MulLo16", Ops::MulLo16, [](auto& a, auto& b) {
        // Without the cast the operands would promote to int, and 0xFFFF * 0xFFFF would overflow
        // it.
        return Per16(a, b, [](auto& x, auto& y, int i) { return static_cast<std::uint32_t>(x.u16(i)) * y.u16(i); });
    });
    CheckBinary("MulHiU16", Ops::MulHiU16, [](auto& a, auto& b) {
        return Per16(a, b, [](auto& x, auto& y, int i) { return static_cast<std::uint32_t>(x.u16(i)) * y.u16(i) >> 16; });
    });
    CheckBinary("MulHi16", Ops::MulHi16, [](auto& a, auto& b) {
        // Arithmetic shift of the 32-bit product: floor division by 65536.
        return Per16(a, b, [](auto& x, auto& y, int i) {
            const std::int32_t p = x.s16(i) * y.s16(i);
            // Division truncates toward zero, so negative products are biased first. For p = -1,
            // 65536 / 65536 is 1 and the result is -1; plain division would give 0.
            return static_cast<std::uint32_t>(p >= 0 ? p / 65536 : -((65535 - p) / 65536));
        });
    });
    CheckBinary("AddSat8", Ops::AddSat8, [](auto& a, auto& b) {
        return Per8(a, b, [](int x, int y) {
            return Sat(static_cast<std::int8_t>(x) + static_cast<std::int8_t>(y), -128, 127);
        });
    });
    CheckBinary("CmpEq16", Ops::CmpEq16, [](auto& a, auto& b) {
        return Per16(a, b, [](auto& x, auto& y, int i) { return x.u16(i) == y.u16(i) ? 0xFFFF : 0; });
    });
}

TEST(SimdOps, Arithmetic32) {
    CheckBinary("Add32", Ops::Add32, [](auto& a, auto& b) { return Per32(a, b, [](auto& x, auto& y, int i) { return x.u32(i) + y.u32(i); }); });
    CheckBinary("Madd16", Ops::Madd16, [](auto& a, auto& b) {
        return Per32(a, b, [](auto& x, auto& y, int i) {
            // Summed in 64 bits because four factors of -32768 give 2^31, one more than a signed
            // 32-bit lane holds. The lane must then read 0x80000000.
            const std::int64_t s = std::int64_t{x.s16(2 * i)} * y.s16(2 * i) +
                                   std::int64_t{x.s16(2 * i + 1)} * y.s16(2 * i + 1);
            return static_cast<std::uint32_t>(static_cast<std::uint64_t>(s));  // wraps
        });
    });
    // The order is signed: 0xFFFFFFFF is -1 and is less than 0.
    CheckBinary("Min32", Ops::Min32, [](auto& a, auto& b) {
        return Per32(a, b, [](auto& x, auto& y, int i) { return x.s32(i) < y.s32(i) ? x.s32(i) : y.s32(i); });
    });
    CheckBinary("CmpEq32", Ops::CmpEq32, [](auto& a, auto& b) {
        return Per32(a, b, [](auto& x, auto& y, int i) { return x.u32(i) == y.u32(i) ? 0xFFFFFFFFu : 0u; });
    });
    // ReduceMin32 returns one number for a whole vector, so it does not fit CheckBinary and has
    // its own loop.
    vxtest::Rng rng(5);
    for (int r = 0; r < kRounds; ++r) {
        const Bytes a = RandomBytes(rng);
        std::int32_t m = a.s32(0);
        for (int i = 1; i < 4; ++i) m = a.s32(i) < m ? a.s32(i) : m;
        ASSERT_EQ(Ops::ReduceMin32(a.load()), m) << a;
    }
}

// A count past the lane width, or negative, shifts every bit out.
TEST(SimdOps, ShiftsByCount) {
    // The counts lie on both sides of 8, 16 and 32. 256 has a zero low byte, so a shift that
    // looked only at that byte would wrongly leave the lanes unchanged.
    const int counts[] = {-1, 0, 1, 3, 7, 8, 15, 16, 17, 31, 32, 33, 255, 256};
    vxtest::Rng rng(9);
    for (int n : counts)
        for (int r = 0; r < 200; ++r) {
            const Bytes a = RandomBytes(rng);
            const auto c = CountOf(n);
            Bytes l16, r16, l32, r32;
            for (int i = 0; i < 8; ++i) {
                l16.set16(i, n >= 0 && n < 16 ? a.u16(i) << n : 0);
                r16.set16(i, n >= 0 && n < 16 ? a.u16(i) >> n : 0);
            }
            for (int i = 0; i < 4; ++i) {
                // C++ leaves a 32-bit shift by 32 or more, or by a negative count, undefined, so
                // the expected zero is chosen without shifting.
                l32.set32(i, n >= 0 && n < 32 ? a.u32(i) << n : 0);
                r32.set32(i, n >= 0 && n < 32 ? a.u32(i) >> n : 0);
            }
            ASSERT_EQ(Bytes::Of(Ops::Sll16(a.load(), c)), l16) << n << " " << a;
            ASSERT_EQ(Bytes::Of(Ops::Srl16(a.load(), c)), r16) << n << " " << a;
            ASSERT_EQ(Bytes::Of(Ops::Sll32(a.load(), c)), l32) << n << " " << a;
            ASSERT_EQ(Bytes::Of(Ops::Srl32(a.load(), c)), r32) << n << " " << a;
        }
}

// The count is a template parameter because the operations take it as a compile-time constant.
template <int N>
void CheckImmediateShifts(vxtest::Rng& rng) {
    for (int r = 0; r < 200; ++r) {
        const Bytes a = RandomBytes(rng);
        Bytes srl, sra, sll, sll32, srl32;
        for (int i = 0; i < 8; ++i) {
            srl.set16(i, N < 16 ? a.u16(i) >> N : 0);
            sll.set16(i, N < 16 ? a.u16(i) << N : 0);
            const int s = a.s16(i);
            // Complementing around the shift keeps a negative value from being shifted right. For
            // s = -5 and N = 1, ~s is 4, shifted 2, and ~2 is -3, the floor of -2.5. Counts from
            // 16 up act as 15, leaving only copies of the sign.
            sra.set16(i, static_cast<std::uint32_t>(s < 0 ? ~(~s >> (N < 16 ? N : 15)) : s >> (N < 16 ? N : 15)));
        }
        for (int i = 0; i < 4; ++i) {
            sll32.set32(i, N < 32 ? a.u32(i) << N : 0);
            srl32.set32(i, N < 32 ? a.u32(i) >> N : 0);
        }
        ASSERT_EQ(Bytes::Of(Ops::Srli16<N>(a.load())), srl) << N << " " << a;
        ASSERT_EQ(Bytes::Of(Ops::Srai16<N>(a.load())), sra) << N << " " << a;
        ASSERT_EQ(Bytes::Of(Ops::Slli16<N>(a.load())), sll) << N << " " << a;
        ASSERT_EQ(Bytes::Of(Ops::Slli32<N>(a.load())), sll32) << N << " " << a;
        ASSERT_EQ(Bytes::Of(Ops::Srli32<N>(a.load())), srl32) << N << " " << a;
    }
}

TEST(SimdOps, ShiftsByImmediate) {
    vxtest::Rng rng(11);
    // A count of 0 must return the input. At 16 the logical 16-bit shifts give zero, while 32-bit
    // lanes move by half: 0x12345678 shifted left becomes 0x56780000.
    CheckImmediateShifts<0>(rng);
    CheckImmediateShifts<1>(rng);
    CheckImmediateShifts<4>(rng);
    CheckImmediateShifts<7>(rng);
    CheckImmediateShifts<8>(rng);
    CheckImmediateShifts<11>(rng);
    CheckImmediateShifts<15>(rng);
    CheckImmediateShifts<16>(rng);
}

#ifdef VX_OPS_NEON
// ---- What the families take from the NEON header beyond the shared names ----

template <int N>
void CheckByteShifts(vxtest::Rng& rng) {
    for (int r = 0; r < 100; ++r) {
        const Bytes a = RandomBytes(rng);
        Bytes shr, shl;
        for (int i = 0; i < 16; ++i) {
            // ByteShr moves bytes toward index 0 and fills with zeros at the top. With N = 2, byte
            // 0 takes a.b[2] and bytes 14 and 15 become 0; N = 16 clears everything.
            shr.b[i] = i + N < 16 ? a.b[i + N] : 0;
            shl.b[i] = i >= N ? a.b[i - N] : 0;
        }
        ASSERT_EQ(Bytes::Of(Ops::ByteShr<N>(a.load())), shr) << N;
        ASSERT_EQ(Bytes::Of(Ops::ByteShl<N>(a.load())), shl) << N;
    }
}

TEST(NeonOps, BytesAndSelects) {
    vxtest::Rng rng(13);
    CheckByteShifts<0>(rng);
    CheckByteShifts<1>(rng);
    CheckByteShifts<2>(rng);
    CheckByteShifts<15>(rng);
    CheckByteShifts<16>(rng);
    CheckBinary("CmpEq8", Ops::CmpEq8, [](auto& a, auto& b) { return Per8(a, b, [](int x, int y) { return x == y ? 0xFF : 0; }); });
    CheckBinary("PackS16", Ops::PackS16, [](auto& a, auto& b) {
        Bytes o;
        for (int i = 0; i < 8; ++i) {
            o.b[i] = static_cast<std::uint8_t>(Sat(a.s16(i), -128, 127));
            o.b[8 + i] = static_cast<std::uint8_t>(Sat(b.s16(i), -128, 127));
        }
        return o;
    });
    // The mask is arbitrary here too: a byte 0xFF under mask 0x0F takes its low half from a and
    // its high half from 0x5A, giving 0x5F.
    CheckBinary("Select", [](V a, V m) { return Ops::Select(m, a, Ops::Splat8(0x5A)); },
                [](auto& a, auto& m) { return Per8(a, m, [](int x, int mm) { return (mm & x) | (~mm & 0x5A); }); });
}

TEST(NeonOps, SelectKeyed32) {
    vxtest::Rng rng(4);
    for (int r = 0; r < kRounds; ++r) {
        const Bytes s = RandomBytes(rng), a = RandomBytes(rng), b = RandomBytes(rng);
        // Half the rounds take the key from a lane of s, since a random 24-bit key would almost
        // never match. The top byte is cleared in the key and ignored in s, so 0xFF123456 matches
        // the key 0x123456.
        const std::uint32_t key = (rng.Next() % 2 ? s.u32(rng.Next() % 4) : rng.Next()) & 0xFFFFFF;
        Bytes want;
        for (int i = 0; i < 4; ++i) want.set32(i, (s.u32(i) & 0xFFFFFF) == key ? a.u32(i) : b.u32(i));
        ASSERT_EQ(Bytes::Of(Ops::SelectKeyed32(s.load(), Ops::Splat32(key), a.load(), b.load())), want);
    }
}

TEST(NeonOps, AlphaPlaneWeights) {
    vxtest::Rng rng(23);
    for (int r = 0; r < 200; ++r) {
        std::uint8_t a[16];
        for (auto& x : a) x = rng.Byte();
        // Each round places one 255 and one 0, at positions that move with r and never coincide,
        // so the extremes visit every index.
        a[r % 16] = 0xFF;
        a[(r + 5) % 16] = 0;
        Bytes w16;
        for (int i = 0; i < 8; ++i) w16.set16(i, a[i] >> 1);
        ASSERT_EQ(Bytes::Of(Ops::Weights16(a)), w16);
        V lo, hi;
        Ops::Weights32(a, &lo, &hi);
        Bytes wlo, whi;
        for (int i = 0; i < 8; ++i) {
            // Each alpha covers four 16-bit lanes, the fourth of which gets weight 0. Halving maps
            // 0 to 255 onto 0 to 127.
            wlo.set16(i, i % 4 == 3 ? 0 : a[i / 4] >> 1);
            whi.set16(i, i % 4 == 3 ? 0 : a[2 + i / 4] >> 1);
        }
        ASSERT_EQ(Bytes::Of(lo), wlo);
        ASSERT_EQ(Bytes::Of(hi), whi);
        V w[6];
        Ops::Weights24(a, w);
        for (int v = 0; v < 6; ++v) {
            Bytes want;
            // Three lanes per alpha across six vectors: 48 lanes use all 16 alphas. Groups cross
            // vector borders: lanes 6 and 7 of vector 0 and lane 0 of vector 1 all belong to a[2].
            for (int i = 0; i < 8; ++i) want.set16(i, a[(8 * v + i) / 3] >> 1);
            ASSERT_EQ(Bytes::Of(w[v]), want) << v;
        }
    }
}

TEST(NeonOps, BumpSpreads) {
    vxtest::Rng rng(29);
    for (int r = 0; r < 200; ++r) {
        std::uint8_t map[16];
        std::int8_t t[16];
        for (int i = 0; i < 16; ++i) map[i] = rng.Byte(), t[i] = static_cast<std::int8_t>(rng.Byte());
        V lo, hi;
        Ops::WidenBytes(map, &lo, &hi);
        Bytes wlo, whi;
        // The bytes widen as unsigned, so 0xFF becomes 0x00FF and not -1.
        for (int i = 0; i < 8; ++i) wlo.set16(i, map[i]), whi.set16(i, map[8 + i]);
        ASSERT_EQ(Bytes::Of(lo), wlo);
        ASSERT_EQ(Bytes::Of(hi), whi);
        Bytes s16;
        for (int j = 0; j < 16; ++j) s16.b[j] = static_cast<std::uint8_t>(t[j / 2]);
        ASSERT_EQ(Bytes::Of(Ops::Spread16(t)), s16);
        V s32[4], s24[3];
        Ops::Spread32(t, s32);
        Ops::Spread24(t, s24);
        for (int k = 0; k < 4; ++k) {
            Bytes want;
            for (int j = 0; j < 16; ++j) want.b[j] = static_cast<std::uint8_t>(t[(16 * k + j) / 4]);
            ASSERT_EQ(Bytes::Of(s32[k]), want) << k;
        }
        for (int k = 0; k < 3; ++k) {
            Bytes want;
            // Each byte of t appears three times in a row, also across borders: byte 15 of the
            // first vector and bytes 0 and 1 of the second all hold t[5].
            for (int j = 0; j < 16; ++j) want.b[j] = static_cast<std::uint8_t>(t[(16 * k + j) / 3]);
            ASSERT_EQ(Bytes::Of(s24[k]), want) << k;
        }
    }
    CheckBinary("NarrowSigned", Ops::NarrowSigned, [](auto& a, auto& b) {
        Bytes o;
        for (int i = 0; i < 8; ++i) {
            o.b[i] = static_cast<std::uint8_t>(Sat(a.s16(i), -128, 127));
            o.b[8 + i] = static_cast<std::uint8_t>(Sat(b.s16(i), -128, 127));
        }
        return o;
    });
}

TEST(NeonOps, LookupAndSplat64) {
    vxtest::Rng rng(31);
    for (int r = 0; r < 500; ++r) {
        const Bytes table = RandomBytes(rng), index = RandomBytes(rng);
        Bytes want;
        // Any index from 16 up must yield 0, not wrap around to index modulo 16. Random index
        // bytes are mostly that large, and the edge values supply 0 and 1.
        for (int i = 0; i < 16; ++i) want.b[i] = index.b[i] < 16 ? table.b[index.b[i]] : 0;
        ASSERT_EQ(Bytes::Of(Ops::Lookup(table.load(), index.load())), want);
    }
    Bytes s64;
    // The low byte comes first: byte 0 is 0xEF, byte 7 is 0x01, and the upper eight bytes repeat
    // them.
    for (int i = 0; i < 16; ++i) s64.b[i] = static_cast<std::uint8_t>(0x0123456789ABCDEFull >> (8 * (i % 8)));
    EXPECT_EQ(Bytes::Of(Ops::Splat64(0x0123456789ABCDEFull)), s64);
}
#endif  // VX_OPS_NEON

}  // namespace
#endif
