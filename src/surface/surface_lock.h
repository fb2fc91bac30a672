// Scoped lock of a surface: locks in the constructor, unlocks with the lock's own
// lpSurface in the destructor (or earlier through Unlock), so every path out of a
// frame releases what it locked. Locks taken in order are released in reverse.
#ifndef VELLIX2_SURFACE_LOCK_H
#define VELLIX2_SURFACE_LOCK_H

#include <cstring>

#include "platform/platform.h"

namespace vellix2 {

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
