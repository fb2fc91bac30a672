// The animated scenes of `vellix2 view`: each effect drawn for a frame number onto a
// surface, so that frame K is the same picture on every machine. Shared by the viewer
// and the tests that compare its window with the library's own drawing.
#ifndef VELLIX2_TOOL_VIEW_SCENES_H
#define VELLIX2_TOOL_VIEW_SCENES_H

#include <string>
#include <vector>

#include "surfaces.h"

namespace vxtool {

struct ViewEffect {
    const char* name;  // what --effect takes
    const char* call;  // the library call it animates
};
// Every effect the viewer shows, in the order the keys step through them.
const std::vector<ViewEffect>& ViewEffects();
// The index of the effect named `name`, or -1.
int FindViewEffect(const std::string& name);

// The surfaces the scenes draw with, made once for one surface format and frame size.
// At 8 bits every surface shares the fixed palette (a 6x6x6 cube and a grey ramp).
class ViewScenes {
public:
    ViewScenes(Depth depth, int width, int height);

    // The palette of an 8-bit frame (entries of the fixed palette).
    const Palette& palette() const { return m_palette; }
    // Draws frame `frame` (0 first) of effect `effect` onto `dest`, a surface of the
    // depth and size given at construction: the background, then the library call.
    // Returns the first failure, else the call's result.
    HRESULT Draw(int effect, long frame, IDirectDrawSurface2* dest) const;
    // The two halves of Draw, for a host that times the library call alone: the
    // background (a platform copy), then the effect's call.
    HRESULT DrawBackground(IDirectDrawSurface2* dest) const;
    HRESULT DrawEffect(int effect, long frame, IDirectDrawSurface2* dest) const;

private:
    Depth m_depth;
    int m_width;
    int m_height;
    Palette m_palette{};
    SurfaceMaker m_maker;
    Surface m_scene, m_evening, m_sprite, m_panel, m_radial, m_ramp, m_bump, m_mask, m_disc;
    DWORD m_key = 0;  // the sprite's key colour, native
};

}  // namespace vxtool

#endif  // VELLIX2_TOOL_VIEW_SCENES_H
