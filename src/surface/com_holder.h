// Scoped holder of a counted interface: releases it on every way out of a scope.
#ifndef VELLIX2_COM_HOLDER_H
#define VELLIX2_COM_HOLDER_H

#include "platform/platform.h"

namespace vellix2 {

template <class T>
class ComHolder {
public:
    ComHolder() = default;
    explicit ComHolder(T* p) : m_p(p) {}
    ~ComHolder() { reset(); }
    ComHolder(const ComHolder&) = delete;
    ComHolder& operator=(const ComHolder&) = delete;

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    // For out-parameters: releases what is held and hands out the slot.
    T** put() {
        reset();
        return &m_p;
    }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    // Gives up ownership without releasing.
    T* detach() {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    void reset(T* p = nullptr) {
        if (m_p) m_p->Release();
        m_p = p;
    }

private:
    T* m_p = nullptr;
};

}  // namespace vellix2

#endif  // VELLIX2_COM_HOLDER_H
