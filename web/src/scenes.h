// The web module's effects: one table of every effect of the gallery, each drawn as an
// animation of frame numbers onto a surface of any of the five formats, over procedural
// pictures made for that surface. Plain C++ over the library's public calls, so the same
// code runs in the browser (web/src/module.cpp) and natively (web/src/frame_main.cpp),
// and a frame drawn by both can be compared pixel for pixel.
#ifndef VELLIX2_WEB_SCENES_H
#define VELLIX2_WEB_SCENES_H

#include <cstddef>
#include <cstdint>
#include <memory>

#include "support/surfaces.h"

namespace vxweb {

struct Param {
    const char* name;
    int min, max, value;  // value: the default
};

constexpr int kMaxParams = 3;

struct Effect {
    const char* name;  // as in the gallery: "alpha-const", "shadow", ...
    const char* call;  // the library call it shows
    int param_count;
    Param params[kMaxParams];
};

int EffectCount();
const Effect& EffectAt(int index);
// The index of the effect called `name`, or -1.
int FindEffect(const char* name);

// The five formats in vxsurf's order; the index of a format's name ("8", "555", ...) or -1.
int FormatCount();
const char* FormatName(int index);
int FindFormat(const char* name);

// The largest side a surface may have: 8192 pixels, so 4 bytes × width × height stays far
// inside 32 bits.
constexpr int kMaxSide = 8192;

// A surface of one format with the pictures its effects draw from, all of its size.
class Canvas {
public:
    // Null when the format or size is out of range (`error` says why) or the platform
    // fails.
    static std::unique_ptr<Canvas> Make(int format, int width, int height, const char** error);
    ~Canvas();

    int width() const { return m_width; }
    int height() const { return m_height; }
    int format() const { return m_format; }
    IDirectDrawSurface2* surface() const { return m_target.get(); }

    // The surface's pixels as RGBA bytes: `stride` bytes from row to row, alpha 255. The
    // caller checked that `rgba` holds stride × (height − 1) + 4 × width bytes.
    void ReadRgba(std::uint8_t* rgba, std::size_t stride) const;
    // The surface's pixels from RGBA bytes (alpha ignored; 8 bits: the nearest entry of the
    // surface's 3-3-2 palette).
    void WriteRgba(const std::uint8_t* rgba, std::size_t stride);
    // The procedural background every animation frame starts from.
    void DrawBackground();
    // Draws frame `frame` of effect `effect` with its parameters (`params[k]` for the
    // effect's parameter k, clamped to its range; missing ones at their defaults) onto the
    // surface as it stands. The library's result; *ms the time its calls took.
    HRESULT Draw(int effect, int frame, const int* params, int param_count, double* ms);

private:
    Canvas() = default;
    int m_format = 0, m_width = 0, m_height = 0;
    vxsurf::SurfacePtr m_target, m_picture, m_sprite, m_evening, m_plane, m_heights, m_mask;
};

}  // namespace vxweb

#endif  // VELLIX2_WEB_SCENES_H
