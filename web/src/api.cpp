/*
 * Turns flat C calls into work on vxweb::Canvas objects and into lookups in the effect and format
 * tables. A call on a surface first passes its handle through Get, then checks its other
 * arguments, and only then reaches the canvas. Failures that return a code go through Fail, which
 * stores the message that vxw_error hands back. That message, the last draw's time and its result
 * are globals shared by all surfaces, so read them before another call changes them.
 */
#include "api.h"

#include <vellix2/surface_wrapper.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>

#include "scenes.h"

namespace {

// A handle is followed only while it is in the set of live ones, so a stale or made-up
// handle from JavaScript is refused instead of dereferenced.
struct Handle {
    std::unique_ptr<vxweb::Canvas> canvas;
};
// Holds the addresses handed out by vxw_surface_create and not yet destroyed. A lookup compares
// pointer values only, so an unknown address is never read.
std::unordered_set<const void*> g_live;

// Success does not clear this, so the text means something only after a call has reported failure.
std::string g_error;
// The time and the result are written only by a vxw_draw that gets as far as the canvas; one
// refused for its arguments leaves the earlier values.
double g_last_ms = 0;
int g_last_result = 0;

int Fail(int code, const std::string& message) {
    g_error = message;
    return code;
}

Handle* Get(const void* surface) {
    if (!surface || g_live.count(surface) == 0) return nullptr;
    return static_cast<Handle*>(const_cast<void*>(surface));
}

// A buffer of `length` bytes, rows `stride` apart, holds an image of this size.
int CheckRgba(const Handle* h, const void* rgba, int length, int stride) {
    if (!rgba) return Fail(VXW_BAD_ARGUMENT, "the RGBA buffer is null");
    const long long w = h->canvas->width(), hgt = h->canvas->height();
    if (stride < 4 * w)
        return Fail(VXW_BAD_SIZE, "stride " + std::to_string(stride) + " is below 4 x width (" +
                                      std::to_string(4 * w) + ")");
    // The last row needs no padding after its pixels: 3x2 at stride 16 needs 16 + 12 = 28 bytes,
    // not 32. The 64-bit product keeps a large stride from overflowing int.
    const long long need = 1LL * stride * (hgt - 1) + 4 * w;
    if (length < 0 || length < need)
        return Fail(VXW_BAD_SIZE, "the RGBA buffer holds " + std::to_string(length) +
                                      " bytes; " + std::to_string(w) + "x" + std::to_string(hgt) +
                                      " at stride " + std::to_string(stride) + " needs " +
                                      std::to_string(need));
    return VXW_OK;
}

}  // namespace

int vxw_simd(void) {
#if defined(__wasm_simd128__)
    return 1;
#else
    return 0;
#endif
}

int vxw_effect_count(void) {
    return vxweb::EffectCount();
}
const char* vxw_effect_name(int effect) {
    return effect >= 0 && effect < vxweb::EffectCount() ? vxweb::EffectAt(effect).name : nullptr;
}
const char* vxw_effect_call(int effect) {
    return effect >= 0 && effect < vxweb::EffectCount() ? vxweb::EffectAt(effect).call : nullptr;
}
int vxw_param_count(int effect) {
    return effect >= 0 && effect < vxweb::EffectCount() ? vxweb::EffectAt(effect).param_count : 0;
}
const char* vxw_param_name(int effect, int param) {
    // An effect out of range counts 0 parameters, so this one test also keeps a bad index from
    // EffectAt.
    if (param < 0 || param >= vxw_param_count(effect)) return nullptr;
    return vxweb::EffectAt(effect).params[param].name;
}
int vxw_param_value(int effect, int param, int what) {
    if (param < 0 || param >= vxw_param_count(effect)) return 0;
    const vxweb::Param& p = vxweb::EffectAt(effect).params[param];
    return what == 0 ? p.min : what == 1 ? p.max : p.value;
}
int vxw_format_count(void) {
    return vxweb::FormatCount();
}
const char* vxw_format_name(int format) {
    return format >= 0 && format < vxweb::FormatCount() ? vxweb::FormatName(format) : nullptr;
}

void* vxw_surface_create(int format, int width, int height) {
    const char* error = "";
    std::unique_ptr<vxweb::Canvas> canvas = vxweb::Canvas::Make(format, width, height, &error);
    if (!canvas) {
        Fail(VXW_BAD_ARGUMENT, error);
        return nullptr;
    }
    auto* h = new Handle;
    h->canvas = std::move(canvas);
    g_live.insert(h);
    return h;
}

void vxw_surface_destroy(void* surface) {
    Handle* h = Get(surface);
    // A null, unknown or already destroyed handle is ignored and leaves no message.
    if (!h) return;
    g_live.erase(h);
    delete h;
}

int vxw_surface_width(const void* surface) {
    const Handle* h = Get(surface);
    // A canvas is at least 1 pixel each way, so a negative return can only be an error code.
    return h ? h->canvas->width() : Fail(VXW_BAD_ARGUMENT, "not a surface");
}
int vxw_surface_height(const void* surface) {
    const Handle* h = Get(surface);
    return h ? h->canvas->height() : Fail(VXW_BAD_ARGUMENT, "not a surface");
}

int vxw_surface_background(void* surface) {
    Handle* h = Get(surface);
    if (!h) return Fail(VXW_BAD_ARGUMENT, "not a surface");
    h->canvas->DrawBackground();
    return VXW_OK;
}

int vxw_surface_write_rgba(void* surface, const std::uint8_t* rgba, int length, int stride) {
    Handle* h = Get(surface);
    if (!h) return Fail(VXW_BAD_ARGUMENT, "not a surface");
    if (const int r = CheckRgba(h, rgba, length, stride)) return r;
    h->canvas->WriteRgba(rgba, std::size_t(stride));
    return VXW_OK;
}

int vxw_surface_read_rgba(const void* surface, std::uint8_t* rgba, int length, int stride) {
    const Handle* h = Get(surface);
    if (!h) return Fail(VXW_BAD_ARGUMENT, "not a surface");
    if (const int r = CheckRgba(h, rgba, length, stride)) return r;
    h->canvas->ReadRgba(rgba, std::size_t(stride));
    return VXW_OK;
}

int vxw_draw(void* surface, int effect, int frame, const int* params, int count) {
    Handle* h = Get(surface);
    if (!h) return Fail(VXW_BAD_ARGUMENT, "not a surface");
    if (effect < 0 || effect >= vxweb::EffectCount())
        return Fail(VXW_BAD_ARGUMENT, "no effect " + std::to_string(effect));
    // A null pointer is accepted with a count of 0: Canvas::Draw then takes each parameter's
    // default.
    if (count < 0 || (count > 0 && !params))
        return Fail(VXW_BAD_ARGUMENT, "the parameters are missing");
    g_last_result = int(h->canvas->Draw(effect, frame, params, count, &g_last_ms));
    // A failing HRESULT has its top bit set, so it is negative as an int; the eight hex digits
    // show the same bits unsigned.
    if (g_last_result < 0) {
        char code[16];
        std::snprintf(code, sizeof(code), "0x%08X", unsigned(g_last_result));
        return Fail(VXW_LIBRARY, std::string(vxweb::EffectAt(effect).call) + " failed: " + code);
    }
    return VXW_OK;
}

double vxw_last_ms(void) {
    return g_last_ms;
}
int vxw_last_result(void) {
    return g_last_result;
}
const char* vxw_error(void) {
    // The pointer is into g_error, so a later failure may overwrite or move the text; copy it if
    // it must last.
    return g_error.c_str();
}
