// CSurfaceDC's members, written once for both C++ ABIs (see surface_wrapper_members.cpp):
// each forwards to the C function over the data after the table of virtual operations.
#include <vellix2/surface_dc.h>
#include <vellix2/vellix2_c.h>

CSurfaceDC::CSurfaceDC(IDirectDrawSurface2* surface, RECT* rect) {
    vx_surface_dc_init(this, surface, rect);
}
CSurfaceDC::~CSurfaceDC() {
    vx_surface_dc_destroy(this);
}
void CSurfaceDC::Destroy() {
    vx_surface_dc_destroy_context(this);
}
void CSurfaceDC::Create() {
    vx_surface_dc_create_context(this);
}
CSurfaceDC::operator HDC() {
    return vx_surface_dc_get_hdc(this);
}
