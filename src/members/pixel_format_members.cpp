// PixelFormat's members, written once for both C++ ABIs (see surface_wrapper_members.cpp):
// the class is exactly the C struct, each member its C function.
#include <vellix2/pixel_format.h>
#include <vellix2/vellix2_c.h>

PixelFormat::PixelFormat() {
    vx_pixel_format_init(this);
}
PixelFormat::PixelFormat(DDPIXELFORMAT& format) {
    vx_pixel_format_init_format(this, &format);
}
void PixelFormat::SetFormat(DDPIXELFORMAT& format) {
    vx_pixel_format_set_format(this, &format);
}
unsigned char PixelFormat::GetLowComponent(DDPIXELFORMAT& format, unsigned char red,
                                           unsigned char green, unsigned char blue) {
    return vx_pixel_format_get_low_component(&format, red, green, blue);
}
unsigned char PixelFormat::GetMiddleComponent(DDPIXELFORMAT& format, unsigned char red,
                                              unsigned char green, unsigned char blue) {
    return vx_pixel_format_get_middle_component(&format, red, green, blue);
}
unsigned char PixelFormat::GetHighComponent(DDPIXELFORMAT& format, unsigned char red,
                                            unsigned char green, unsigned char blue) {
    return vx_pixel_format_get_high_component(&format, red, green, blue);
}
