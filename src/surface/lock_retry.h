// Locks of a whole surface that are tried again while the platform reports it busy, for
// a bounded time on a monotonic clock: long enough to ride out another thread's short
// lock, but a lock or device context the caller itself holds cannot make a call wait
// forever. After the bound the last refusal is returned, as a failing lock's result.
#ifndef VELLIX2_SURFACE_LOCK_RETRY_H
#define VELLIX2_SURFACE_LOCK_RETRY_H

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/platform.h"

namespace vellix2 {

// How long one call goes on trying (the fuzz build sets a shorter bound).
#ifndef VELLIX2_LOCK_RETRY_BOUND_MS
#define VELLIX2_LOCK_RETRY_BOUND_MS 1000
#endif
constexpr std::chrono::milliseconds kLockRetryBound{VELLIX2_LOCK_RETRY_BOUND_MS};

using LockDeadline = std::chrono::steady_clock::time_point;

// The end of the time a call that starts now may spend retrying.
inline LockDeadline LockRetryDeadline() {
    return std::chrono::steady_clock::now() + kLockRetryBound;
}

// Locks all of `surface` with DDLOCK_WAIT into `desc` (cleared first, dwSize set),
// again while it answers DDERR_WASSTILLDRAWING, or also DDERR_SURFACEBUSY when
// `busy_too`, until `deadline`. A null surface gives E_FAIL.
inline HRESULT LockRetrying(IDirectDrawSurface2* surface, DDSURFACEDESC* desc, bool busy_too,
                            LockDeadline deadline) {
    if (!surface) return E_FAIL;
    for (int tries = 1;; ++tries) {
        std::memset(desc, 0, sizeof(*desc));
        desc->dwSize = sizeof(*desc);
        const HRESULT hr = surface->Lock(nullptr, desc, DDLOCK_WAIT, nullptr);
        const bool again = hr == DDERR_WASSTILLDRAWING || (busy_too && hr == DDERR_SURFACEBUSY);
        if (!again || std::chrono::steady_clock::now() >= deadline) return hr;
        // A few quick tries, then a pause between tries so a long wait costs little.
        if (tries < 16)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace vellix2

#endif  // VELLIX2_SURFACE_LOCK_RETRY_H
