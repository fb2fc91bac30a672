// An owned reference to a DirectDraw (COM) interface for host code: released when the
// holder goes. The library's frames use their own internal holder.
#ifndef VELLIX2_SUPPORT_COM_PTR_H
#define VELLIX2_SUPPORT_COM_PTR_H

#include <memory>

namespace vxsurf {

struct ComReleaser {
    template <class T>
    void operator()(T* p) const {
        if (p) p->Release();
    }
};

template <class T>
using ComPtr = std::unique_ptr<T, ComReleaser>;

}  // namespace vxsurf

#endif  // VELLIX2_SUPPORT_COM_PTR_H
