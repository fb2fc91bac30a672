// CSurfaceWrapper core: lifetime, cached description, accessors, lock pass-through
// and the DirectDraw object behind the surface.
//
// Every operation of the class, wherever it is implemented, first checks m_surface:
// a wrapper built on a null surface, or one that has been released, touches nothing
// and reports E_FAIL.
#include <vellix2/surface_wrapper.h>

#include <cstring>

#include "platform/platform.h"
#include "surface/com_holder.h"

namespace {

void ZeroDescription(DDSURFACEDESC& desc) {
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(DDSURFACEDESC);
}

}  // namespace

CSurfaceWrapper::CSurfaceWrapper(IDirectDrawSurface2* surface) : m_surface(surface) {
    ZeroDescription(m_desc);
    if (!m_surface) return;
    m_surface->AddRef();
    // A description that cannot be read stays zero (but for dwSize), so every clipped
    // operation finds nothing to draw and no kernel matches.
    if (m_surface->GetSurfaceDesc(&m_desc) < 0) ZeroDescription(m_desc);
}

CSurfaceWrapper::~CSurfaceWrapper() {
    CSurfaceWrapper::Release();
}

void CSurfaceWrapper::Release() {
    if (!m_surface) return;
    IDirectDrawSurface2* surface = m_surface;
    m_surface = nullptr;
    surface->Release();
}

IDirectDrawSurface2* CSurfaceWrapper::GetSurface() {
    return m_surface;
}

int CSurfaceWrapper::GetWidth() const {
    return static_cast<int>(m_desc.dwWidth);
}

int CSurfaceWrapper::GetHeight() const {
    return static_cast<int>(m_desc.dwHeight);
}

int CSurfaceWrapper::GetRGBBitCount() const {
    return static_cast<int>(m_desc.ddpfPixelFormat.dwRGBBitCount);
}

int CSurfaceWrapper::GetBytesPrPixel() const {
    return static_cast<int>((m_desc.ddpfPixelFormat.dwRGBBitCount + 1u) >> 3);
}

DWORD CSurfaceWrapper::GetRBitMask() const {
    return m_desc.ddpfPixelFormat.dwRBitMask;
}

DWORD CSurfaceWrapper::GetGBitMask() const {
    return m_desc.ddpfPixelFormat.dwGBitMask;
}

DWORD CSurfaceWrapper::GetBBitMask() const {
    return m_desc.ddpfPixelFormat.dwBBitMask;
}

HRESULT CSurfaceWrapper::Lock(RECT* rect, DDSURFACEDESC* desc, DWORD flags, void* event) {
    if (!m_surface) return E_FAIL;
    return m_surface->Lock(rect, desc, flags, static_cast<HANDLE>(event));
}

HRESULT CSurfaceWrapper::Unlock(void* data) {
    if (!m_surface) return E_FAIL;
    return m_surface->Unlock(data);
}

HRESULT CSurfaceWrapper::GetDirectDraw(IDirectDraw2** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (!m_surface) return E_FAIL;
    // Only the pointer tells whether the surface has an owner; the result may not.
    vellix2::ComHolder<IUnknown> object;
    m_surface->GetDDInterface(object.put_void());
    if (!object) return E_FAIL;
    return object->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(out));
}
