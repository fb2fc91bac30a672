#include <vellix2/surface_dc.h>

#include "platform/platform.h"

CSurfaceDC::CSurfaceDC(IDirectDrawSurface2* surface, RECT* rect)
    : m_surface(surface), m_hdc(nullptr) {
    if (rect != nullptr)
        m_clip = *rect;
    else
        SetRectEmpty(&m_clip);
    CSurfaceDC::Create();
}

CSurfaceDC::~CSurfaceDC() {
    CSurfaceDC::Destroy();
}

void CSurfaceDC::Destroy() {
    if (m_surface == nullptr || m_hdc == nullptr) return;
    m_surface->ReleaseDC(m_hdc);
    m_hdc = nullptr;
    GdiFlush();
}

void CSurfaceDC::Create() {
    if (m_surface == nullptr || m_hdc != nullptr) return;
    GdiFlush();
    HDC hdc = nullptr;
    // A refused request leaves no context, whatever the platform put in the out value.
    if (SUCCEEDED(m_surface->GetDC(&hdc))) m_hdc = hdc;
    if (m_hdc == nullptr || IsRectEmpty(&m_clip)) return;
    // A context whose clip could not be applied would draw outside the rectangle asked
    // for: it is given back, as if none had been granted.
    if (IntersectClipRect(m_hdc, m_clip.left, m_clip.top, m_clip.right, m_clip.bottom) == ERROR)
        CSurfaceDC::Destroy();
}

CSurfaceDC::operator HDC() {
    return m_hdc;
}
