// Draws frame K of one effect of the web module's table natively, through the same C
// interface the page calls, and writes its RGBA bytes: the reference the page's test
// compares the browser's canvas with.
//   vellix2_web_frame EFFECT FORMAT WIDTH HEIGHT FRAME OUT.rgba [PARAM...]
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "api.h"

int main(int argc, char** argv) {
    if (argc < 7) {
        std::fprintf(stderr, "usage: %s EFFECT FORMAT WIDTH HEIGHT FRAME OUT.rgba [PARAM...]\n",
                     argv[0]);
        return 2;
    }
    int effect = -1, format = -1;
    for (int i = 0; i < vxw_effect_count(); ++i)
        if (std::string_view(vxw_effect_name(i)) == argv[1]) effect = i;
    for (int i = 0; i < vxw_format_count(); ++i)
        if (std::string_view(vxw_format_name(i)) == argv[2]) format = i;
    if (effect < 0 || format < 0) {
        std::fprintf(stderr, "unknown effect or format\n");
        return 2;
    }
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]), frame = std::atoi(argv[5]);
    std::vector<int> params;
    for (int i = 7; i < argc; ++i) params.push_back(std::atoi(argv[i]));
    void* s = vxw_surface_create(format, w, h);
    if (!s) {
        std::fprintf(stderr, "%s\n", vxw_error());
        return 1;
    }
    std::vector<unsigned char> rgba(std::size_t(w) * h * 4);
    int r = vxw_draw(s, effect, frame, params.data(), int(params.size()));
    if (r == 0) r = vxw_surface_read_rgba(s, rgba.data(), int(rgba.size()), w * 4);
    vxw_surface_destroy(s);
    if (r != 0) {
        std::fprintf(stderr, "%s\n", vxw_error());
        return 1;
    }
    std::FILE* out = std::fopen(argv[6], "wb");
    if (!out || std::fwrite(rgba.data(), 1, rgba.size(), out) != rgba.size() || std::fclose(out)) {
        std::fprintf(stderr, "cannot write %s\n", argv[6]);
        return 1;
    }
    return 0;
}
