// Arguments read from a fuzzer's input: each helper takes a few bytes and gives values
// near the edges of a surface more often than anywhere else, with the extremes that
// break careless arithmetic among them. An exhausted input reads as zeros.
#ifndef VELLIX2_FUZZ_INPUT_H
#define VELLIX2_FUZZ_INPUT_H

#include <fuzzer/FuzzedDataProvider.h>

#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace vxfuzz {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : m_fdp(data, size) {}

    template <typename T>
    T Int() {
        return m_fdp.ConsumeIntegral<T>();
    }
    int In(int lo, int hi) { return m_fdp.ConsumeIntegralInRange<int>(lo, hi); }
    bool Bool() { return m_fdp.ConsumeBool(); }
    std::uint32_t U32() { return m_fdp.ConsumeIntegral<std::uint32_t>(); }

    // A coordinate for a surface side of `extent` pixels.
    int Coord(int extent) {
        static const int kExtremes[] = {INT_MIN, INT_MIN + 1, -70000, -32769, -32768,      -65536,
                                        32767,   32768,       65536,  70000,  INT_MAX - 1, INT_MAX};
        switch (In(0, 7)) {
            case 0:
                return kExtremes[In(0, int(std::size(kExtremes)) - 1)];
            case 1:
                return m_fdp.ConsumeIntegral<int>();
            case 2:
                return In(-2, 2) + (Bool() ? extent : 0);
            default:
                return In(-extent - 8, 2 * extent + 8);
        }
    }

    RECT Rect(int w, int h) {
        RECT r;
        if (Bool()) {  // usually well formed, often reaching the edges
            r.left = In(-2, w + 1);
            r.top = In(-2, h + 1);
            r.right = In(-2, w + 2);
            r.bottom = In(-2, h + 2);
        } else {
            r.left = Coord(w);
            r.top = Coord(h);
            r.right = Coord(w);
            r.bottom = Coord(h);
        }
        return r;
    }
    // Null for a zero byte; otherwise `storage`, filled.
    RECT* MaybeRect(RECT& storage, int w, int h) {
        if (In(0, 7) == 0) return nullptr;
        storage = Rect(w, h);
        return &storage;
    }
    POINT Point(int w, int h) { return POINT{Coord(w), Coord(h)}; }

    double Real(int extent) {
        static const double kExtremes[] = {std::numeric_limits<double>::quiet_NaN(),
                                           -std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::max(),
                                           std::numeric_limits<double>::lowest(),
                                           std::numeric_limits<double>::denorm_min(),
                                           1e300,
                                           -1e300,
                                           1e-300,
                                           -0.0,
                                           2147483647.5,
                                           2147483648.0,
                                           -2147483648.5,
                                           4294967296.5,
                                           9.3e18,
                                           -9.3e18,
                                           3.14159265358979323846,
                                           -1.57079632679489661923};
        switch (In(0, 5)) {
            case 0:
                return kExtremes[In(0, int(std::size(kExtremes)) - 1)];
            case 1: {
                const std::uint64_t bits = m_fdp.ConsumeIntegral<std::uint64_t>();
                double d;
                std::memcpy(&d, &bits, sizeof d);
                return d;
            }
            case 2:
                return In(-64000, 64000) / 10000.0;  // angles, scales
            default:
                return In(-4 * extent - 64, 5 * extent + 64) / 8.0;
        }
    }
    // An alpha, strength or level: mostly in or near its range.
    int Level() {
        if (In(0, 3) == 0) return m_fdp.ConsumeIntegral<int>();
        return In(-20, 300);
    }

private:
    FuzzedDataProvider m_fdp;
};

}  // namespace vxfuzz

#endif  // VELLIX2_FUZZ_INPUT_H
