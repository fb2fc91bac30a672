// The web module's C interface, which the JavaScript of web/ and of the npm package calls
// (and the native frame program, so both drive the same code). A surface is a handle
// made by vxw_surface_create; every function checks its arguments, and a failure returns
// a negative code and leaves a message for vxw_error. RGBA buffers are `length` bytes
// with `stride` bytes from row to row (at least 4 × width); nothing is read or written
// outside them.
#ifndef VELLIX2_WEB_API_H
#define VELLIX2_WEB_API_H

#include <cstdint>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define VXW_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define VXW_EXPORT extern "C"
#endif

enum VxwResult {
    VXW_OK = 0,
    VXW_BAD_ARGUMENT = -1,  // a null handle or buffer, an unknown effect or format
    VXW_BAD_SIZE = -2,      // a width, height, stride or length that does not fit
    VXW_LIBRARY = -3,       // the library's call failed (vxw_last_result has its HRESULT)
};

VXW_EXPORT int vxw_simd(void);  // 1 when the module was built with SIMD128
VXW_EXPORT int vxw_effect_count(void);
VXW_EXPORT const char* vxw_effect_name(int effect);  // null when out of range
VXW_EXPORT const char* vxw_effect_call(int effect);
VXW_EXPORT int vxw_param_count(int effect);
VXW_EXPORT const char* vxw_param_name(int effect, int param);
// What 0: min, 1: max, 2: default.
VXW_EXPORT int vxw_param_value(int effect, int param, int what);
VXW_EXPORT int vxw_format_count(void);
VXW_EXPORT const char* vxw_format_name(int format);

VXW_EXPORT void* vxw_surface_create(int format, int width, int height);  // null on failure
VXW_EXPORT void vxw_surface_destroy(void* surface);
VXW_EXPORT int vxw_surface_width(const void* surface);
VXW_EXPORT int vxw_surface_height(const void* surface);
VXW_EXPORT int vxw_surface_background(void* surface);
VXW_EXPORT int vxw_surface_write_rgba(void* surface, const std::uint8_t* rgba, int length,
                                      int stride);
VXW_EXPORT int vxw_surface_read_rgba(const void* surface, std::uint8_t* rgba, int length,
                                     int stride);
// Frame `frame` of an effect over the surface as it stands; `params` holds `count` ints.
VXW_EXPORT int vxw_draw(void* surface, int effect, int frame, const int* params, int count);
VXW_EXPORT double vxw_last_ms(void);     // the library's time in the last vxw_draw
VXW_EXPORT int vxw_last_result(void);    // its HRESULT
VXW_EXPORT const char* vxw_error(void);  // the message of the last failure

#endif  // VELLIX2_WEB_API_H
