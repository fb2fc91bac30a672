// The one "any width" helper of the vector rows. A vector row handles whole blocks of
// pixels only; RowAny runs it over a row's whole blocks and then once over block-sized
// copies of what is left, on the stack, so the last pixels get the same arithmetic and
// nothing after a row's last pixel is read or written.
#ifndef VELLIX2_KERNELS_ROW_ANY_H
#define VELLIX2_KERNELS_ROW_ANY_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace vellix2 {

// The most bytes of one plane a block (with the bytes a row may touch after it) may
// take: 64 pixels of 4 bytes.
constexpr int kRowAnyMaxBlockBytes = 256;

// One plane of a row: its first pixel and its bytes per pixel.
template <class T>
struct RowPlane {
    T* first;
    int pixel_bytes;
};

// How the tail moves into and out of the block copies: byte by byte, the copies zeroed
// past the row's pixels, so the lanes after its end compute on defined bytes.
struct RowAnyByteCopy {
    static constexpr int kUnit = 1;  // the copies' sizes are multiples of this
    static void Fill(std::uint8_t* to, const void* from, std::size_t bytes, std::size_t room) {
        std::memset(to, 0, room);
        std::memcpy(to, from, bytes);
    }
    static void Drain(void* to, const std::uint8_t* from, std::size_t bytes, std::size_t) {
        std::memcpy(to, from, bytes);
    }
};

namespace row_any_detail {

template <class Copy>
constexpr std::size_t Room(int block, int pixel_bytes, int extra) {
    const std::size_t need = static_cast<std::size_t>(block * pixel_bytes + extra);
    return (need + Copy::kUnit - 1) / Copy::kUnit * Copy::kUnit;
}

template <class Copy, class Row, class Out, class... In, std::size_t... I>
void Tail(Row& row, int block, int extra, int done, int rest, RowPlane<Out> out,
          std::index_sequence<I...>, RowPlane<const In>... in) {
    alignas(64) std::uint8_t o[kRowAnyMaxBlockBytes];
    alignas(64) std::uint8_t b[sizeof...(In) + 1][kRowAnyMaxBlockBytes];
    (void)b;
    const std::size_t out_bytes = static_cast<std::size_t>(rest) * out.pixel_bytes;
    const std::size_t out_room = Room<Copy>(block, out.pixel_bytes, extra);
    Out* out_at = out.first + static_cast<std::ptrdiff_t>(done) * out.pixel_bytes;
    Copy::Fill(o, out_at, out_bytes, out_room);
    (Copy::Fill(b[I], in.first + static_cast<std::ptrdiff_t>(done) * in.pixel_bytes,
                static_cast<std::size_t>(rest) * in.pixel_bytes,
                Room<Copy>(block, in.pixel_bytes, extra)),
     ...);
    row(reinterpret_cast<Out*>(o), reinterpret_cast<const In*>(b[I])..., block);
    Copy::Drain(out_at, o, out_bytes, out_room);
}

}  // namespace row_any_detail

// Runs row(out, in..., n) over a row of `width` pixels; n is always a multiple of
// `block`. The planes are pointers to bytes (signed or not); `out` is read and written,
// the others only read. A row may read and write `extra` bytes after its n pixels
// (writing there only what it read): the last block then always runs on the copies.
// For every plane, block × pixel_bytes + extra is at most kRowAnyMaxBlockBytes.
template <class Copy = RowAnyByteCopy, class Row, class Out, class... In>
void RowAnyWith(int block, int extra, int width, Row&& row, RowPlane<Out> out,
                RowPlane<const In>... in) {
    if (width <= 0) return;
    const int done = extra ? (width - 1) / block * block : width - width % block;
    if (done > 0) row(out.first, in.first..., done);
    if (done < width)
        row_any_detail::Tail<Copy>(row, block, extra, done, width - done, out,
                                   std::index_sequence_for<In...>{}, in...);
}

template <class Row, class Out, class... In>
void RowAny(int block, int width, Row&& row, RowPlane<Out> out, RowPlane<const In>... in) {
    RowAnyWith<RowAnyByteCopy>(block, 0, width, row, out, in...);
}

}  // namespace vellix2

#endif  // VELLIX2_KERNELS_ROW_ANY_H
