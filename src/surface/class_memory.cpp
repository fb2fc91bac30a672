// Wrappers and device contexts made with new live on the C runtime's heap of the library
// itself: delete runs the library's deleting destructor (in either C++ ABI), which frees
// them there, so a host with another allocator never frees library memory or the reverse.
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>

#include <cstdlib>

void* CSurfaceWrapper::operator new(size_t size) noexcept {
    return std::malloc(size);
}
void CSurfaceWrapper::operator delete(void* memory) noexcept {
    std::free(memory);
}
void* CSurfaceDC::operator new(size_t size) noexcept {
    return std::malloc(size);
}
void CSurfaceDC::operator delete(void* memory) noexcept {
    std::free(memory);
}
