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

// The largest block a vector row may take, in bytes of one plane: 64 pixels of 4 bytes.
constexpr int kRowAnyMaxBlockBytes = 256;

// One plane of a row: its first pixel and its bytes per pixel.
template <class T>
struct RowPlane {
    T* first;
    int pixel_bytes;
};

namespace row_any_detail {

template <class Row, class Out, class... In, std::size_t... I>
void Tail(Row& row, int block, int done, int rest, RowPlane<Out> out, std::index_sequence<I...>,
          RowPlane<const In>... in) {
    // Zeroed past the copies, so the lanes after the row's end compute on defined bytes.
    alignas(64) std::uint8_t o[kRowAnyMaxBlockBytes] = {};
    alignas(64) std::uint8_t b[sizeof...(In) + 1][kRowAnyMaxBlockBytes];
    (void)b;
    const std::size_t out_bytes = static_cast<std::size_t>(rest) * out.pixel_bytes;
    Out* out_at = out.first + static_cast<std::ptrdiff_t>(done) * out.pixel_bytes;
    std::memcpy(o, out_at, out_bytes);
    ((std::memset(b[I], 0, static_cast<std::size_t>(block) * in.pixel_bytes),
      std::memcpy(b[I], in.first + static_cast<std::ptrdiff_t>(done) * in.pixel_bytes,
                  static_cast<std::size_t>(rest) * in.pixel_bytes)),
     ...);
    row(reinterpret_cast<Out*>(o), reinterpret_cast<const In*>(b[I])..., block);
    std::memcpy(out_at, o, out_bytes);
}

}  // namespace row_any_detail

// Runs row(out, in..., n) over a row of `width` pixels; n is always a multiple of
// `block`, and block × pixel_bytes of every plane is at most kRowAnyMaxBlockBytes. The
// planes are pointers to bytes (signed or not); `out` is read and written, the others
// only read.
template <class Row, class Out, class... In>
void RowAny(int block, int width, Row&& row, RowPlane<Out> out, RowPlane<const In>... in) {
    const int done = width - width % block;
    if (done > 0) row(out.first, in.first..., done);
    if (done < width)
        row_any_detail::Tail(row, block, done, width - done, out, std::index_sequence_for<In...>{},
                             in...);
}

}  // namespace vellix2

#endif  // VELLIX2_KERNELS_ROW_ANY_H
