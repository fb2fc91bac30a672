// `vellix2 view`: the effects animated in a window, a DirectDraw host whose primary
// surface the SDL2 bridge shows.
#ifndef VELLIX2_TOOL_VIEW_H
#define VELLIX2_TOOL_VIEW_H

#include <string>

namespace vxtool {

struct ViewOptions {
    std::string effect = "alpha-const";
    std::string format = "32";
    int width = 640;
    int height = 480;
    long frames = 0;  // quit after this many frames (0: when the window is closed)
    std::string screenshot;
    bool no_simd = false;
    bool vsync = false;
};

// Runs the viewer; returns the exit status (2 without a display).
int RunView(const ViewOptions& options);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_VIEW_H
