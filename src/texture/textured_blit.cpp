// Textured quad and triangle blits: lock, check, split into triangles, rasterise. The
// C interface's functions are the frames; the C++ functions forward to them.
#include <vellix2/vellix2_c.h>

#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "surface/pixel_size.h"
#include "surface/surface_lock.h"
#include "texture/kernels/tex_triangle.h"

namespace {

using vellix2::TexClip;
using vellix2::TexVertex;

constexpr std::int64_t kCoordMin = -32768;
constexpr std::int64_t kCoordMax = 32767;

// How a blit derives the pixel size from the bit count.
enum class SizeRule { kTruncate, kRoundUp };

int PixelSize(const DDSURFACEDESC& desc, SizeRule rule) {
    const std::uint64_t bits = desc.ddpfPixelFormat.dwRGBBitCount;
    return static_cast<int>(rule == SizeRule::kTruncate ? bits / 8 : (bits + 1) / 8);
}

bool InCoordRange(std::int64_t c) {
    return c >= kCoordMin && c <= kCoordMax;
}

// The source locked read-only, then the destination (once, when it is the source);
// unlocked in that order on every way out.
class TexLocks {
public:
    TexLocks() {
        std::memset(&m_src_desc, 0, sizeof m_src_desc);
        std::memset(&m_dst_desc, 0, sizeof m_dst_desc);
    }
    ~TexLocks() { Release(); }
    TexLocks(const TexLocks&) = delete;
    TexLocks& operator=(const TexLocks&) = delete;

    HRESULT LockSource(IDirectDrawSurface2* src) {
        m_src_desc.dwSize = sizeof(DDSURFACEDESC);
        HRESULT hr = src->Lock(nullptr, &m_src_desc, DDLOCK_WAIT | DDLOCK_READONLY, nullptr);
        if (hr >= 0) m_src = src;
        if (hr >= 0 && !vellix2::Addressable(m_src_desc)) return E_OUTOFMEMORY;
        return hr;
    }
    HRESULT LockDest(IDirectDrawSurface2* dst) {
        if (dst == m_src) {
            m_dst_desc = m_src_desc;
            return S_OK;
        }
        m_dst_desc.dwSize = sizeof(DDSURFACEDESC);
        HRESULT hr = dst->Lock(nullptr, &m_dst_desc, DDLOCK_WAIT, nullptr);
        if (hr >= 0) m_dst = dst;
        if (hr >= 0 && !vellix2::Addressable(m_dst_desc)) return E_OUTOFMEMORY;
        return hr;
    }
    void Release() {
        if (m_src) m_src->Unlock(nullptr);
        if (m_dst) m_dst->Unlock(nullptr);
        m_src = m_dst = nullptr;
    }
    const DDSURFACEDESC& src() const { return m_src_desc; }
    const DDSURFACEDESC& dst() const { return m_dst_desc; }

private:
    IDirectDrawSurface2* m_src = nullptr;
    IDirectDrawSurface2* m_dst = nullptr;
    DDSURFACEDESC m_src_desc;
    DDSURFACEDESC m_dst_desc;
};

// One request: the destination points and which texel corner each takes.
enum Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

struct Request {
    IDirectDrawSurface2* dest;
    const POINT* points;
    int triangles;  // 1 or 2
    const Corner (*corners)[3];
    const int (*indices)[3];  // points of each triangle
    RECT* clip;
    IDirectDrawSurface2* src;
    RECT* src_rect;
    SizeRule rule;
    bool keyed;
    DWORD key;
};

HRESULT Draw(const Request& r) {
    if (!r.dest || !r.src || !r.points) return E_INVALIDARG;
    TexLocks locks;
    HRESULT hr = locks.LockSource(r.src);
    if (hr < 0) return hr;
    const DDSURFACEDESC& sd = locks.src();
    std::int64_t left = 0, top = 0, right = sd.dwWidth, bottom = sd.dwHeight;
    if (r.src_rect) {
        left = r.src_rect->left;
        top = r.src_rect->top;
        right = r.src_rect->right;
        bottom = r.src_rect->bottom;
    }
    hr = locks.LockDest(r.dest);
    if (hr < 0) return hr;  // the source is unlocked on the way out
    const DDSURFACEDESC& dd = locks.dst();

    // The source rectangle must hold at least one texel and lie in the source surface,
    // and every texel and point coordinate must fit the rasteriser's 16-bit range.
    if (left < 0 || top < 0 || left >= right || top >= bottom || right > sd.dwWidth ||
        bottom > sd.dwHeight || !InCoordRange(right - 1) || !InCoordRange(bottom - 1))
        return E_INVALIDARG;
    const int point_count = r.triangles == 2 ? 4 : 3;
    for (int i = 0; i < point_count; ++i)
        if (!InCoordRange(r.points[i].x) || !InCoordRange(r.points[i].y)) return E_INVALIDARG;

    const int size = PixelSize(dd, r.rule);
    if (size < 1 || size > 4) return S_OK;
    if (PixelSize(sd, r.rule) != size) return E_INVALIDARG;
    // The rasteriser steps pixels by `size` and, at 2 and 4 bytes, rows by the pitch in
    // whole pixels: both must address the pixels as the surfaces store them.
    const bool whole_pixel_rows = size == 3 || (dd.lPitch % size == 0 && sd.lPitch % size == 0);
    if (!vellix2::SizeMatchesStorage(dd.ddpfPixelFormat.dwRGBBitCount, size) ||
        !vellix2::SizeMatchesStorage(sd.ddpfPixelFormat.dwRGBBitCount, size) || !whole_pixel_rows)
        return E_INVALIDARG;

    // The clip, given or whole, cut to the destination surface.
    std::int64_t cl = 0, ct = 0, cr = dd.dwWidth, cb = dd.dwHeight;
    if (r.clip) {
        if (r.clip->left > cl) cl = r.clip->left;
        if (r.clip->top > ct) ct = r.clip->top;
        if (r.clip->right < cr) cr = r.clip->right;
        if (r.clip->bottom < cb) cb = r.clip->bottom;
    }
    if (cl >= cr || ct >= cb) return S_OK;
    const TexClip clip = {static_cast<std::int32_t>(cl), static_cast<std::int32_t>(ct),
                          static_cast<std::int32_t>(cr), static_cast<std::int32_t>(cb)};

    const std::int32_t texel_u[4] = {
        static_cast<std::int32_t>(left), static_cast<std::int32_t>(right - 1),
        static_cast<std::int32_t>(right - 1), static_cast<std::int32_t>(left)};
    const std::int32_t texel_v[4] = {static_cast<std::int32_t>(top), static_cast<std::int32_t>(top),
                                     static_cast<std::int32_t>(bottom - 1),
                                     static_cast<std::int32_t>(bottom - 1)};
    auto* dst_bits = static_cast<std::uint8_t*>(dd.lpSurface);
    const auto* src_bits = static_cast<const std::uint8_t*>(sd.lpSurface);
    for (int t = 0; t < r.triangles; ++t) {
        TexVertex tri[3];
        for (int k = 0; k < 3; ++k) {
            const POINT& p = r.points[r.indices[t][k]];
            const Corner c = r.corners[t][k];
            tri[k] = {p.x, p.y, texel_u[c], texel_v[c]};
        }
        if (r.keyed)
            vellix2::TexTriangleTransFor(size)(tri, dst_bits, dd.lPitch, clip, sd.lPitch, src_bits,
                                               r.key);
        else
            vellix2::TexTriangleFor(size)(tri, dst_bits, dd.lPitch, clip, sd.lPitch, src_bits);
    }
    return S_OK;
}

// A quad is split along the diagonal from entry 0 to entry 2; the second triangle is
// drawn last, so its texels stand on the shared diagonal.
const int kQuadIndices[2][3] = {{0, 2, 3}, {0, 1, 2}};
const Corner kQuadCorners[2][3] = {{kTopLeft, kBottomRight, kBottomLeft},
                                   {kTopLeft, kTopRight, kBottomRight}};
const int kTriIndices[1][3] = {{0, 1, 2}};
const Corner kUpperRightCorners[1][3] = {{kTopLeft, kTopRight, kBottomRight}};
const Corner kLowerLeftCorners[1][3] = {{kTopLeft, kBottomRight, kBottomLeft}};

HRESULT Quad(IDirectDrawSurface2* dest, POINT* const quad, RECT* clip, IDirectDrawSurface2* src,
             RECT* src_rect, bool keyed, DWORD key) {
    return Draw({dest, quad, 2, kQuadCorners, kQuadIndices, clip, src, src_rect,
                 SizeRule::kTruncate, keyed, key});
}

HRESULT Tri(IDirectDrawSurface2* dest, POINT* const triangle, RECT* clip, IDirectDrawSurface2* src,
            RECT* src_rect, bool upper_right, bool keyed, DWORD key) {
    return Draw({dest, triangle, 1, upper_right ? kUpperRightCorners : kLowerLeftCorners,
                 kTriIndices, clip, src, src_rect, SizeRule::kRoundUp, keyed, key});
}

}  // namespace

extern "C" {

HRESULT VX_CALL vx_blt_tex(IDirectDrawSurface2* dest, POINT* quad, RECT* clip,
                           IDirectDrawSurface2* src, RECT* src_rect) {
    return Quad(dest, quad, clip, src, src_rect, false, 0);
}

HRESULT VX_CALL vx_blt_tex_trans(IDirectDrawSurface2* dest, POINT* quad, RECT* clip,
                                 IDirectDrawSurface2* src, RECT* src_rect, DWORD key) {
    return Quad(dest, quad, clip, src, src_rect, true, key);
}

HRESULT VX_CALL vx_blt_tex_tri(IDirectDrawSurface2* dest, POINT* triangle, RECT* clip,
                               IDirectDrawSurface2* src, RECT* src_rect, int upper_right) {
    return Tri(dest, triangle, clip, src, src_rect, upper_right != 0, false, 0);
}

HRESULT VX_CALL vx_blt_tex_tri_trans(IDirectDrawSurface2* dest, POINT* triangle, RECT* clip,
                                     IDirectDrawSurface2* src, RECT* src_rect, int upper_right,
                                     DWORD key) {
    return Tri(dest, triangle, clip, src, src_rect, upper_right != 0, true, key);
}

}  // extern "C"
