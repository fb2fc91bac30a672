// Surface wrappers: lifetime, cached description, accessors, lock pass-through and the
// DirectDraw object behind the surface, as the C interface's functions over the
// wrapper's data (vx_surface_wrapper), which CSurfaceWrapper's members forward to in both
// C++ ABIs (src/members/), so the C interface, the class and any other object model over
// the same data share one implementation. The drawing operations' C functions are
// defined with their frames (src/alpha, src/effects, src/surface).
//
// Every operation first checks m_surface: a wrapper built on a null surface, or one
// that has been released, touches nothing and reports E_FAIL.
#include <vellix2/surface_wrapper.h>
#include <vellix2/vellix2_c.h>

#include <cstddef>
#include <cstring>

#include "platform/platform.h"
#include "surface/com_holder.h"

// The C++ class is its table of virtual operations followed by exactly the C struct.
static_assert(sizeof(CSurfaceWrapper) == sizeof(void*) + sizeof(vx_surface_wrapper),
              "CSurfaceWrapper is its table pointer and the C data");
// The size check alone would still pass if the two fields changed places; this one pins their
// order.
static_assert(offsetof(vx_surface_wrapper, m_desc) == sizeof(void*),
              "the description follows the surface pointer");
#if defined(_WIN32) && !defined(_WIN64)
// Table pointer, surface pointer and description: 116 bytes in all.
static_assert(sizeof(CSurfaceWrapper) == 4 + 4 + 108, "32-bit Windows layout");
#endif
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(vx_surface_wrapper) == 4 + 108, "32-bit layout");
#elif defined(__x86_64__) || defined(_M_X64)
// The description grows from 108 to 120 bytes here: lpSurface is four bytes wider, and its
// eight-byte alignment adds four bytes of padding before it and four at the end.
static_assert(sizeof(vx_surface_wrapper) == 8 + 120, "64-bit layout");
#endif

namespace {

// DirectDraw reads dwSize to tell which structure it was handed, so a description that is all zero
// would be refused by GetSurfaceDesc. Init also calls this after a failed read, to drop anything
// half written.
void ZeroDescription(DDSURFACEDESC& desc) {
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(DDSURFACEDESC);
}

}  // namespace

extern "C" {

// Treats the struct as raw storage: old contents are overwritten, not released, so a wrapper that
// still holds a surface must be released before it is initialised again. Both fields are set
// before the null check, which leaves a wrapper on a null surface in a defined state that the
// other functions can test.
void VX_CALL vx_surface_wrapper_init(vx_surface_wrapper* self, IDirectDrawSurface2* surface) {
    if (!self) return;
    self->m_surface = surface;
    ZeroDescription(self->m_desc);
    if (!surface) return;
    // The wrapper's own reference, given back by vx_surface_wrapper_release; the caller keeps and
    // releases its own.
    surface->AddRef();
    // A description that cannot be read stays zero (but for dwSize), so every clipped
    // operation finds nothing to draw and no kernel matches.
    if (surface->GetSurfaceDesc(&self->m_desc) < 0) ZeroDescription(self->m_desc);
}

// Gives back the reference taken at init, once: a second call finds a null pointer and returns.
// The description is not cleared, so the size, bit count and mask accessors go on reporting the
// last known values after a release.
void VX_CALL vx_surface_wrapper_release(vx_surface_wrapper* self) {
    if (!self || !self->m_surface) return;
    IDirectDrawSurface2* surface = self->m_surface;
    // Cleared before the Release call, so that code reached from inside that call already sees the
    // wrapper as empty and cannot release the surface twice.
    self->m_surface = nullptr;
    surface->Release();
}

// Drops the surface only; the memory of the struct belongs to the caller. Calling it after an
// explicit release does nothing more.
void VX_CALL vx_surface_wrapper_destroy(vx_surface_wrapper* self) {
    vx_surface_wrapper_release(self);
}

// The pointer is borrowed: no reference is added, so a caller that keeps it beyond the wrapper's
// release must call AddRef itself.
IDirectDrawSurface2* VX_CALL vx_surface_wrapper_get_surface(const vx_surface_wrapper* self) {
    return self ? self->m_surface : nullptr;
}

// Answers from the description read at init and does not ask the surface again. The result is 0
// for a null wrapper, a null surface or a description that could not be read.
int VX_CALL vx_surface_wrapper_get_width(const vx_surface_wrapper* self) {
    return self ? static_cast<int>(self->m_desc.dwWidth) : 0;
}

int VX_CALL vx_surface_wrapper_get_height(const vx_surface_wrapper* self) {
    return self ? static_cast<int>(self->m_desc.dwHeight) : 0;
}

// Comes from the cached pixel format; 0 means that no format is known, so callers should not
// divide by it.
int VX_CALL vx_surface_wrapper_get_rgb_bit_count(const vx_surface_wrapper* self) {
    return self ? static_cast<int>(self->m_desc.ddpfPixelFormat.dwRGBBitCount) : 0;
}

// Rounds up by one bit only, so that 15-bit pixels count as two bytes: (15 + 1) >> 3 = 2, and 16,
// 24 and 32 bits give 2, 3 and 4. Other depths can differ from the stored size: 12 bits give 13 >>
// 3 = 1, where StoredBytesPerPixel gives 2, and 4 bits give 0.
int VX_CALL vx_surface_wrapper_get_bytes_per_pixel(const vx_surface_wrapper* self) {
    return self ? static_cast<int>((self->m_desc.ddpfPixelFormat.dwRGBBitCount + 1u) >> 3) : 0;
}

// The mask marks where a channel sits inside a pixel value. In a 5-6-5 format red is 0xF800, green
// 0x07E0 and blue 0x001F; an unread description gives 0 for each of them.
DWORD VX_CALL vx_surface_wrapper_get_r_bit_mask(const vx_surface_wrapper* self) {
    return self ? self->m_desc.ddpfPixelFormat.dwRBitMask : 0;
}

DWORD VX_CALL vx_surface_wrapper_get_g_bit_mask(const vx_surface_wrapper* self) {
    return self ? self->m_desc.ddpfPixelFormat.dwGBitMask : 0;
}

DWORD VX_CALL vx_surface_wrapper_get_b_bit_mask(const vx_surface_wrapper* self) {
    return self ? self->m_desc.ddpfPixelFormat.dwBBitMask : 0;
}

// Passes desc on as it is: unlike SurfaceLock, nothing here clears it or sets dwSize, so the
// caller must do that first. Each successful lock needs a matching unlock, and the cached
// description is not refreshed by it.
HRESULT VX_CALL vx_surface_wrapper_lock(vx_surface_wrapper* self, RECT* rect, DDSURFACEDESC* desc,
                                        DWORD flags, void* event) {
    if (!self || !self->m_surface) return E_FAIL;
    return self->m_surface->Lock(rect, desc, flags, static_cast<HANDLE>(event));
}

// data should be the lpSurface that the lock returned, as SurfaceLock keeps it. Unlock before
// releasing the wrapper: afterwards m_surface is null and this returns E_FAIL without reaching the
// surface.
HRESULT VX_CALL vx_surface_wrapper_unlock(vx_surface_wrapper* self, void* data) {
    if (!self || !self->m_surface) return E_FAIL;
    return self->m_surface->Unlock(data);
}

// Clears *out before it looks at the wrapper, so a caller that passed a valid pointer reads null
// on the E_FAIL paths. On success the caller owns one reference to the returned object and must
// release it.
HRESULT VX_CALL vx_surface_wrapper_get_direct_draw(vx_surface_wrapper* self, IDirectDraw2** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (!self || !self->m_surface) return E_FAIL;
    // Only the pointer tells whether the surface has an owner; the result may not.
    vellix2::ComHolder<IUnknown> object;
    self->m_surface->GetDDInterface(object.put_void());
    if (!object) return E_FAIL;
    // By the COM rules QueryInterface adds a reference for the pointer it returns, so *out does
    // not depend on the local holder. Its result goes back unchanged, including the failure when
    // the owner does not offer this interface.
    return object->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(out));
}

}  // extern "C"
