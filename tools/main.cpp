// vellix2: applies the library's effects to PNG images, one subcommand per effect
// family, and renders the gallery of every effect at every depth.
#include <CLI/CLI.hpp>

#include <vellix2/surface_wrapper.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "effects.h"
#include "gallery.h"

using namespace vxtool;

namespace {

constexpr double kPi = 3.14159265358979323846;

POINT ParsePoint(const std::string& text, const std::string& argument) {
    long x, y;
    char tail;
    if (std::sscanf(text.c_str(), "%ld,%ld%c", &x, &y, &tail) != 2 || std::labs(x) > 1000000 ||
        std::labs(y) > 1000000)
        throw UsageError(argument, "'" + text + "' is not a point x,y");
    return POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
}

Line ParseLine(const std::string& text, const std::string& argument) {
    double v[4];
    char tail;
    if (std::sscanf(text.c_str(), "%lf,%lf,%lf,%lf%c", &v[0], &v[1], &v[2], &v[3], &tail) != 4)
        throw UsageError(argument, "'" + text + "' is not a line x1,y1,x2,y2");
    for (double d : v)
        if (!std::isfinite(d) || std::fabs(d) > 1e6)
            throw UsageError(argument, "'" + text + "' has a coordinate out of range");
    return Line{v[0], v[1], v[2], v[3]};
}

// Options every effect subcommand shares.
struct Common {
    std::string format = "32";
    std::string palette = "image";
    bool no_simd = false;
    std::string out;
    std::string clip;
    int x = 0, y = 0;

    Target target() const {
        Target t;
        t.depth = ParseDepth(format, "--format");
        if (palette == "image")
            t.palette = PaletteMode::FromImage;
        else if (palette == "fixed")
            t.palette = PaletteMode::Fixed;
        else
            throw UsageError("--palette", "unknown palette '" + palette + "' (use image or fixed)");
        return t;
    }
    Placement placement() const {
        Placement p;
        p.x = x;
        p.y = y;
        if (!clip.empty()) p.clip = ParseRect(clip, "--clip");
        return p;
    }
};

std::optional<RECT> OptRect(const std::string& text, const char* argument) {
    if (text.empty()) return std::nullopt;
    return ParseRect(text, argument);
}
std::optional<DWORD> OptColour(const std::string& text, const char* argument) {
    if (text.empty()) return std::nullopt;
    return ParseColour(text, argument);
}

CLI::App* Effect(CLI::App& app, const char* name, const char* what, Common& c, bool placed) {
    CLI::App* sub = app.add_subcommand(name, what);
    sub->add_option("--format", c.format, "surface format the effect runs on: 8, 555, 565, 24 or 32")
        ->capture_default_str();
    sub->add_option("--palette", c.palette,
                    "8-bit palette: 'image' (built from the image) or 'fixed'")
        ->capture_default_str();
    sub->add_flag("--no-simd", c.no_simd, "run the plain kernels (DisableMMX)");
    sub->add_option("-o,--out", c.out, "output PNG file")->required();
    sub->add_option("--clip", c.clip, "clip rectangle left,top,right,bottom on the destination");
    if (placed) {
        sub->add_option("--x", c.x, "destination column of the source's top-left pixel")
            ->check(CLI::Range(-1000000, 1000000));
        sub->add_option("--y", c.y, "destination row of the source's top-left pixel")
            ->check(CLI::Range(-1000000, 1000000));
    }
    return sub;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"vellix2: software 2-D effects on DirectDraw-style surfaces, applied to PNG images"};
    app.require_subcommand(1);
    Common c;
    std::string in, src, second, plane, map, mask, key, colour, rect, src_rect, area, centre,
        stretch;
    std::vector<std::string> lines;
    int alpha = 128, strength = 50, border = 0, outside = 0, inside = 255;
    double angle = 0, angle_x = 0, angle_y = 0, scale = 1.0;
    bool plane_alpha = false;
    std::string gallery_dir = "gallery";
    std::function<Image()> run;

    auto in_opt = [&](CLI::App* s, const char* help) {
        s->add_option("-i,--in", in, help)->required();
    };

    CLI::App* s;
    s = Effect(app, "shadow", "darken a rectangle in place by a percentage (ShadowBlt)", c, false);
    in_opt(s, "input PNG (the surface darkened)");
    s->add_option("--strength", strength, "percent, 0 (unchanged) to 100 (black)")
        ->check(CLI::Range(0, 100));
    s->add_option("--area", area, "rectangle left,top,right,bottom (default: everything)");
    s->final_callback([&] {
        run = [&] {
            Placement p = c.placement();
            return Shadow(LoadPng(in, "--in"), c.target(), OptRect(area, "--area"), strength,
                          p.clip);
        };
    });

    s = Effect(app, "shadow-mask", "darken in the shape of a colour-keyed mask (ShadowBltWithMask)",
               c, true);
    in_opt(s, "input PNG (the surface darkened)");
    s->add_option("--mask", mask, "mask PNG: pixels of the key colour cast no shadow")->required();
    s->add_option("--key", key, "the mask's transparent colour #rrggbb")->required();
    s->add_option("--strength", strength, "percent, 0 to 100")->check(CLI::Range(0, 100));
    s->final_callback([&] {
        run = [&] {
            return ShadowWithMask(LoadPng(in, "--in"), LoadPng(mask, "--mask"),
                                  ParseColour(key, "--key"), c.target(), c.placement(), strength);
        };
    });

    s = Effect(app, "alpha", "draw a source at constant opacity (BltAlphaConst)", c, true);
    in_opt(s, "destination PNG");
    s->add_option("--src", src, "source PNG")->required();
    s->add_option("--second", second, "second PNG mixed with the source (default: destination)");
    s->add_option("--alpha", alpha, "weight of the source, 0 to 255")->check(CLI::Range(0, 255));
    s->add_option("--key", key, "the source's transparent colour #rrggbb");
    s->add_option("--src-rect", src_rect, "part of the source, left,top,right,bottom");
    s->final_callback([&] {
        run = [&] {
            std::optional<Image> sec;
            if (!second.empty()) sec = LoadPng(second, "--second");
            return AlphaConst(LoadPng(in, "--in"), LoadPng(src, "--src"), sec,
                              OptColour(key, "--key"), c.target(), c.placement(), alpha,
                              OptRect(src_rect, "--src-rect"));
        };
    });

    s = Effect(app, "alpha-plane", "draw a source through a per-pixel alpha plane (BltAlphaPlane)",
               c, true);
    in_opt(s, "destination PNG");
    s->add_option("--src", src, "source PNG")->required();
    s->add_option("--plane", plane, "alpha plane PNG (luminance is the weight)")->required();
    s->add_flag("--plane-alpha", plane_alpha, "take the weights from the plane's alpha channel");
    s->add_option("--src-rect", src_rect, "part of the source, left,top,right,bottom");
    s->final_callback([&] {
        run = [&] {
            return AlphaPlane(LoadPng(in, "--in"), LoadPng(src, "--src"),
                              LoadPng(plane, "--plane"), plane_alpha, c.target(), c.placement(),
                              OptRect(src_rect, "--src-rect"));
        };
    });

    s = Effect(app, "alpha-color", "paint a colour through an alpha plane (BltAlphaColor)", c, true);
    in_opt(s, "destination PNG");
    s->add_option("--plane", plane, "alpha plane PNG (luminance is the weight)")->required();
    s->add_flag("--plane-alpha", plane_alpha, "take the weights from the plane's alpha channel");
    s->add_option("--colour,--color", colour, "the colour #rrggbb")->required();
    s->add_option("--plane-rect", rect, "part of the plane, left,top,right,bottom");
    s->final_callback([&] {
        run = [&] {
            return AlphaColor(LoadPng(in, "--in"), LoadPng(plane, "--plane"), plane_alpha,
                              ParseColour(colour, "--colour"), c.target(), c.placement(),
                              OptRect(rect, "--plane-rect"));
        };
    });

    s = Effect(app, "alpha-rotate",
               "draw a source through a rotated alpha plane (BltAlphaPlaneRotate2)", c, false);
    in_opt(s, "destination PNG");
    s->add_option("--src", src, "source PNG")->required();
    s->add_option("--plane", plane, "alpha plane PNG (luminance is the weight)")->required();
    s->add_flag("--plane-alpha", plane_alpha, "take the weights from the plane's alpha channel");
    s->add_option("--rect", rect, "rectangle to rotate, left,top,right,bottom (default: the plane at 0,0)");
    s->add_option("--angle", angle, "degrees, positive clockwise")->check(CLI::Range(-36000.0, 36000.0));
    s->add_option("--centre,--center", centre, "centre of rotation x,y (default: the rectangle's centre)");
    s->final_callback([&] {
        run = [&] {
            Image p = LoadPng(plane, "--plane");
            RECT r = rect.empty() ? RECT{0, 0, p.width, p.height} : ParseRect(rect, "--rect");
            POINT ctr = centre.empty() ? POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}
                                       : ParsePoint(centre, "--centre");
            return AlphaRotate(LoadPng(in, "--in"), LoadPng(src, "--src"), p, plane_alpha,
                               c.target(), r, ctr, angle * kPi / 180.0, c.placement().clip);
        };
    });

    s = Effect(app, "bump", "light and shade by a height map (BumpBlt)", c, true);
    in_opt(s, "destination PNG");
    s->add_option("--map", map, "height map PNG (luminance, 128 neutral)")->required();
    s->add_option("--strength", strength, "-100 to 100")->check(CLI::Range(-100, 100));
    s->add_option("--src-rect", src_rect, "part of the map, left,top,right,bottom");
    s->final_callback([&] {
        run = [&] {
            return Bump(LoadPng(in, "--in"), LoadPng(map, "--map"), c.target(), c.placement(),
                        strength, OptRect(src_rect, "--src-rect"));
        };
    });

    s = Effect(app, "rotate",
               "draw a source turned and scaled as a textured quad (BltTex, three-axis form with "
               "--angle-x/--angle-y)",
               c, true);
    in_opt(s, "destination PNG");
    s->add_option("--src", src, "source PNG")->required();
    s->add_option("--angle", angle, "degrees about the screen axis, positive clockwise")
        ->check(CLI::Range(-36000.0, 36000.0));
    s->add_option("--angle-x", angle_x, "degrees about the x axis (three-axis form)")
        ->check(CLI::Range(-36000.0, 36000.0));
    s->add_option("--angle-y", angle_y, "degrees about the y axis (three-axis form)")
        ->check(CLI::Range(-36000.0, 36000.0));
    s->add_option("--scale", scale, "scale factor")->check(CLI::Range(0.01, 100.0));
    s->add_option("--centre,--center", centre, "centre of the turn x,y (default: the source's centre)");
    s->add_option("--key", key, "the source's transparent colour #rrggbb");
    s->final_callback([&] {
        run = [&] {
            Turn t;
            t.radians = angle * kPi / 180.0;
            t.radians_x = angle_x * kPi / 180.0;
            t.radians_y = angle_y * kPi / 180.0;
            t.three_axis = angle_x != 0 || angle_y != 0;
            t.scale = scale;
            if (!centre.empty()) t.centre = ParsePoint(centre, "--centre");
            return TexturedQuad(LoadPng(in, "--in"), LoadPng(src, "--src"), OptColour(key, "--key"),
                                c.target(), c.placement(), t);
        };
    });

    s = Effect(app, "blit", "copy (BltFast) or stretch (Blt) a source, clipped", c, true);
    in_opt(s, "destination PNG");
    s->add_option("--src", src, "source PNG")->required();
    s->add_option("--key", key, "the source's transparent colour #rrggbb");
    s->add_option("--stretch", stretch, "stretch onto left,top,right,bottom instead of copying");
    s->add_option("--src-rect", src_rect, "part of the source, left,top,right,bottom");
    s->final_callback([&] {
        run = [&] {
            return Blit(LoadPng(in, "--in"), LoadPng(src, "--src"), OptColour(key, "--key"),
                        c.target(), c.placement(), OptRect(stretch, "--stretch"),
                        OptRect(src_rect, "--src-rect"));
        };
    });

    s = Effect(app, "fill", "fill a rectangle with a colour (FillSurface)", c, false);
    in_opt(s, "input PNG");
    s->add_option("--colour,--color", colour, "the colour #rrggbb")->required();
    s->add_option("--rect", rect, "rectangle left,top,right,bottom (default: everything)");
    s->final_callback([&] {
        run = [&] {
            return Fill(LoadPng(in, "--in"), ParseColour(colour, "--colour"), c.target(),
                        OptRect(rect, "--rect"));
        };
    });

    s = Effect(app, "mask", "make a one-byte mask of a colour key (MakeMask), written as grey", c,
               false);
    in_opt(s, "input PNG");
    s->add_option("--key", key, "the transparent colour #rrggbb (none: every pixel is inside)");
    s->add_option("--border", border, "border width in pixels")->check(CLI::Range(0, 4096));
    s->add_option("--outside", outside, "byte for transparent pixels and the border")
        ->check(CLI::Range(0, 255));
    s->add_option("--inside", inside, "byte for the other pixels")->check(CLI::Range(0, 255));
    s->final_callback([&] {
        run = [&] {
            return Mask(LoadPng(in, "--in"), OptColour(key, "--key"), c.target(), border, outside,
                        inside);
        };
    });

    s = Effect(app, "line", "draw anti-aliased lines (AALine) through a surface device context",
               c, false);
    in_opt(s, "destination PNG");
    s->add_option("--line", lines, "x1,y1,x2,y2 (repeat for more lines)")->required();
    s->add_option("--colour,--color", colour, "the colour #rrggbb (default #ffffff)");
    s->final_callback([&] {
        run = [&] {
            std::vector<Line> parsed;
            for (const std::string& l : lines) parsed.push_back(ParseLine(l, "--line"));
            DWORD rgb = colour.empty() ? RGB(255, 255, 255) : ParseColour(colour, "--colour");
            return Lines(LoadPng(in, "--in"), parsed, rgb, c.target(),
                         c.placement().clip);
        };
    });

    CLI::App* g = app.add_subcommand(
        "gallery", "render every effect at every depth onto built-in images, with an index.html");
    g->add_option("-o,--out", gallery_dir, "output directory")->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "vellix2: %s\n", e.what());
        return 2;
    }

    try {
        if (g->parsed()) return RunGallery(gallery_dir);
        if (c.no_simd) CSurfaceWrapper::DisableMMX();
        Image out = run();
        SavePng(c.out, out, "--out");
        return 0;
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vellix2: %s\n", e.what());
        return 2;
    } catch (const LibraryError& e) {
        std::fprintf(stderr, "vellix2: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellix2: %s\n", e.what());
        return 1;
    }
}
