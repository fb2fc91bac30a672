// What Microsoft's C++ ABI needs beyond the member sources both ABIs share (src/members/,
// compiled by clang in MSVC mode beside this file and linked into the same DLL as the
// g++ build of the library): the classes' own operator new and delete, on the heap of the
// g++ half, and the assertion that both ABIs lay the classes out alike, as the table
// pointer followed by the C interface's struct.
#include <vellix2/mmatrix44.h>
#include <vellix2/mvector2.h>
#include <vellix2/mvector3.h>
#include <vellix2/pixel_format.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/vellix2_c.h>

// The C runtime's heap, the one the g++ half of the DLL allocates from.
extern "C" void* __cdecl malloc(size_t size);
// Must release from the same heap that malloc above takes from, since objects are created and
// freed through this pair.
extern "C" void __cdecl free(void* memory);

// One object layout in both ABIs: the table pointer, then the C interface's struct.
static_assert(sizeof(CSurfaceWrapper) == sizeof(void*) + sizeof(vx_surface_wrapper),
              "CSurfaceWrapper: table pointer and vx_surface_wrapper");
static_assert(sizeof(CSurfaceDC) == sizeof(void*) + sizeof(vx_surface_dc),
              "CSurfaceDC: table pointer and vx_surface_dc");
static_assert(sizeof(PixelFormat) == sizeof(vx_pixel_format), "PixelFormat size");
static_assert(sizeof(MVector2) == sizeof(vx_vector2), "MVector2 size");
static_assert(sizeof(MVector3) == sizeof(vx_vector3), "MVector3 size");
static_assert(sizeof(MMatrix44) == sizeof(vx_matrix44), "MMatrix44 size");
// The published layouts of the SDK's structures (those of mingw-w64's headers too), and
// the classes built of them: table pointer, m_surface, m_desc; table pointer, m_surface,
// m_hdc, m_clip.
#define VX_OFFSET(type, member) __builtin_offsetof(type, member)
#if !defined(_WIN64)
static_assert(sizeof(DDSURFACEDESC) == 108 && sizeof(DDBLTFX) == 100 && sizeof(DDPIXELFORMAT) == 32,
              "DirectDraw structure sizes");
static_assert(VX_OFFSET(DDSURFACEDESC, lpSurface) == 36 &&
                  VX_OFFSET(DDSURFACEDESC, ddpfPixelFormat) == 72 &&
                  VX_OFFSET(DDBLTFX, dwFillColor) == 80,
              "DirectDraw structure layout");
static_assert(sizeof(CSurfaceWrapper) == 116, "CSurfaceWrapper is 4 + 4 + 108 bytes");
static_assert(sizeof(CSurfaceDC) == 28, "CSurfaceDC is 4 + 4 + 4 + 16 bytes");
#else
static_assert(sizeof(DDSURFACEDESC) == 120 && sizeof(DDBLTFX) == 128 && sizeof(DDPIXELFORMAT) == 32,
              "DirectDraw structure sizes");
static_assert(VX_OFFSET(DDSURFACEDESC, lpSurface) == 40 &&
                  VX_OFFSET(DDSURFACEDESC, ddpfPixelFormat) == 80 &&
                  VX_OFFSET(DDBLTFX, dwFillColor) == 104,
              "DirectDraw structure layout");
static_assert(sizeof(CSurfaceWrapper) == 8 + 8 + 120, "CSurfaceWrapper is 8 + 8 + 120 bytes");
static_assert(sizeof(CSurfaceDC) == 8 + 8 + 8 + 16, "CSurfaceDC is 8 + 8 + 8 + 16 bytes");
#endif

// The classes' own allocation: mingw's 32-bit runtime has no MSVC-decorated global
// operator new and delete, and the deleting destructor frees where the object came from.

void* CSurfaceWrapper::operator new(size_t size) noexcept {
    // As the operator is noexcept, a null from malloc makes the new expression give null without
    // running the constructor.
    return malloc(size);
}
void CSurfaceWrapper::operator delete(void* memory) noexcept {
    // Counterpart of the malloc above; free accepts null and does nothing then.
    free(memory);
}

void* CSurfaceDC::operator new(size_t size) noexcept {
    // Returns null on failure like the wrapper's operator, and the new expression then skips the
    // constructor.
    return malloc(size);
}
void CSurfaceDC::operator delete(void* memory) noexcept {
    free(memory);
}
