// Scoped lock of a surface: locks in the constructor, unlocks with the lock's own
// lpSurface in the destructor (or earlier through Unlock), so every path out of a
// frame releases what it locked. Locks taken in order are released in reverse. A lock
// of a surface too large to address fails with E_OUTOFMEMORY, released at once.
#ifndef VELLIX2_SURFACE_LOCK_H
#define VELLIX2_SURFACE_LOCK_H

#include <cstdint>
#include <cstring>

#include "platform/platform.h"

namespace vellix2 {

// Whether every row of a locked description can be reached from its first pixel with
// pointer arithmetic: pitch times height must fit a ptrdiff_t. Only a 32-bit process
// can be handed a surface larger than that (over 2 GiB); its row offsets would wrap.
inline bool Addressable(const DDSURFACEDESC& desc) {
    const std::int64_t pitch = desc.lPitch;
    const std::uint64_t span = static_cast<std::uint64_t>(pitch < 0 ? -pitch : pitch);
    return span * desc.dwHeight <= static_cast<std::uint64_t>(PTRDIFF_MAX);
}

class SurfaceLock {
public:
    // Locks `rect` of `surface` (null: the whole surface) with `flags`. When `desc` is
    // given the lock fills that description (for callers that must keep it), else an
    // internal one.
    SurfaceLock(IDirectDrawSurface2* surface, RECT* rect, DWORD flags,
                DDSURFACEDESC* desc = nullptr)
        : m_surface(surface), m_desc(desc ? desc : &m_own) {
        std::memset(m_desc, 0, sizeof(DDSURFACEDESC));
        m_desc->dwSize = sizeof(DDSURFACEDESC);
        m_result = surface ? surface->Lock(rect, m_desc, flags, nullptr) : E_FAIL;
        m_locked = m_result >= 0;
        if (m_locked) m_data = m_desc->lpSurface;
        if (m_locked && !Addressable(*m_desc)) {
            Unlock();
            m_result = E_OUTOFMEMORY;
        }
    }
    ~SurfaceLock() { Unlock(); }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

    bool ok() const { return m_locked; }
    HRESULT result() const { return m_result; }
    const DDSURFACEDESC& desc() const { return *m_desc; }
    unsigned char* bits() const { return static_cast<unsigned char*>(m_data); }
    long pitch() const { return m_desc->lPitch; }

    // Ends the lock now; the result of the platform's Unlock.
    HRESULT Unlock() {
        if (!m_locked) return S_OK;
        m_locked = false;
        return m_surface->Unlock(m_data);
    }

private:
    IDirectDrawSurface2* m_surface;
    DDSURFACEDESC m_own;
    DDSURFACEDESC* m_desc;
    void* m_data = nullptr;
    HRESULT m_result;
    bool m_locked;
};

}  // namespace vellix2

#endif  // VELLIX2_SURFACE_LOCK_H
