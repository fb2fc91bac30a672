// vellix2: applies the library's effects to PNG images, one subcommand per effect, and
// renders the gallery of every effect at every depth.
#include <CLI/CLI.hpp>

#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/version.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects.h"
#include "gallery.h"
#include "parse.h"
#ifdef VELLIX2_TOOL_VIEW
#include "view/view.h"
#include "view_scenes.h"
#endif

using namespace vxtool;

namespace {

// Held as a literal because the language standard gives no portable pi macro; Radians is its one
// user here.
constexpr double kPi = 3.14159265358979323846;
// The library-side limit narrowed to int, so that Placed can negate it and bound --x and --y on
// both sides of zero with the same number.
constexpr int kMaxPosition = static_cast<int>(kMaxCoordinate);

// Options keep angles in degrees as typed, and the run closures convert at the moment of the call,
// so 90 reaches the effect as about 1.5708. An angle handed on without this would be read as
// radians.
double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// Validators that report the problem; CLI11 puts the option's name in front.
template <class Parser>
CLI::Validator Validator(Parser parse, const char* form) {
    // CLI11 takes an empty string as success and other text as the error. The parser's result is
    // used only as a yes or no: the parsed value is dropped, the option keeps its text, and
    // helpers such as Rect and Colour parse that text again when the effect runs.
    return CLI::Validator(
        [parse](std::string& text) {
            std::string problem;
            return parse(text, &problem) ? std::string() : problem;
        },
        form);
}
// Each option must be checked by the same parser that later converts it, because the conversion
// helpers dereference the result without a test. Pairing an option with another validator here
// would let text through that its helper can't turn into a value.
const CLI::Validator kRect = Validator(ParseRect, "L,T,R,B");
const CLI::Validator kPoint = Validator(ParsePoint, "X,Y");
const CLI::Validator kColour = Validator(ParseColour, "#RRGGBB");
// The lambda fixes the number of points, which the two-argument form in Validator has no room for,
// and has_value() reduces the result to a yes or no. The count must agree with the one used in the
// quad closure, which copies the points into an array of four.
const CLI::Validator kQuad =
    Validator([](const std::string& t, std::string* p) { return ParsePoints(t, 4, p).has_value(); },
              "X0,Y0,...,X3,Y3");
const CLI::Validator kTriangle =
    Validator([](const std::string& t, std::string* p) { return ParsePoints(t, 3, p).has_value(); },
              "X0,Y0,X1,Y1,X2,Y2");
// Goes through ParseNumbers rather than ParsePoints, so the ends of a line are doubles and may lie
// between pixels.
const CLI::Validator kLine = Validator(
    [](const std::string& t, std::string* p) { return ParseNumbers(t, 4, p).has_value(); },
    "X1,Y1,X2,Y2");

// Numbers: whole or decimal, finite, within [low, high].
CLI::Validator Whole(long low, long high) {
    // Builds a check for integers in an inclusive range. The limits are captured by value because
    // the returned validator outlives this call, and the range is repeated as the description that
    // help shows.
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            char* end = nullptr;
            // strtol sets errno on overflow but never clears it, so a value left by an earlier
            // call would make a good number look out of range.
            errno = 0;
            const long v = std::strtol(text.c_str(), &end, 10);
            // An empty text leaves end on the terminator just as a full parse does, hence the
            // separate test. "12x" stops at the x and is refused. strtol skips leading blanks, so
            // " 5" would pass without the isspace test, which is reached only when the whole text
            // was consumed as a number.
            if (text.empty() || *end != '\0' || errno == ERANGE || std::isspace(text[0]))
                return "'" + text + "' is not a whole number";
            if (v < low || v > high)
                return "'" + text + "' is outside " + std::to_string(low) + " to " +
                       std::to_string(high);
            return "";
        },
        std::to_string(low) + ".." + std::to_string(high));
}
// The decimal counterpart of Whole, also inclusive at both ends; --scale with 0.01 and 100 accepts
// both of those values.
CLI::Validator Real(double low, double high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // strtod accepts "inf" and "nan" and turns an overflow such as 1e999 into infinity, so
            // isfinite covers all three and errno isn't needed. The finiteness test also has to
            // come before the range test, since comparisons with a NaN are false and would let it
            // through.
            if (text.empty() || *end != '\0' || !std::isfinite(v) || std::isspace(text[0]))
                return "'" + text + "' is not a number";
            if (v < low || v > high) {
                // A stream prints limits in short form, "0.01 to 100"; std::to_string would give
                // "0.010000 to 100.000000".
                std::ostringstream range;
                range << "'" << text << "' is outside " << low << " to " << high;
                return range.str();
            }
            return "";
        },
        [low, high] {
            std::ostringstream range;
            range << low << ".." << high;
            return range.str();
        }());
}

// Values already checked by their validators.
RECT Rect(const std::string& text) {
    std::string unused;
    return *ParseRect(text, &unused);
}
// An empty string is how Options marks an option that wasn't given. It becomes nullopt here, which
// leaves the choice of a default to the effect that receives it.
OptRect MaybeRect(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return Rect(text);
}
POINT Point(const std::string& text) {
    std::string unused;
    return *ParsePoint(text, &unused);
}
DWORD Colour(const std::string& text) {
    std::string unused;
    return *ParseColour(text, &unused);
}
// Without --key the effect receives nullopt rather than some colour, so black stays usable as a
// real key.
OptColour MaybeColour(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return Colour(text);
}

// A rectangle that picks part of an image must lie inside it.
OptRect PartOf(const std::string& text, const Image& image, const char* argument,
               const char* what) {
    // Containment can't be tested while the command line is parsed, because the image's size is
    // known only after loading. Right and bottom are exclusive, so for a 64x48 image "0,0,64,48"
    // passes and "0,0,65,48" throws, which main turns into exit status 2. Text that is empty gives
    // nullopt, the whole image.
    OptRect r = MaybeRect(text);
    if (r && (r->left < 0 || r->top < 0 || r->right > image.width || r->bottom > image.height))
        throw UsageError(argument, "'" + text + "' does not lie inside the " + what + " (" +
                                       std::to_string(image.width) + "x" +
                                       std::to_string(image.height) + ")");
    return r;
}

// A rectangle of the source's size centred on the destination.
RECT Centred(const Image& dest, const Image& src) {
    // A 100x80 source on a 640x480 destination gives left 270, top 200, right 370, bottom 280. A
    // source larger than the destination gives a negative left or top: width 100 on 40 runs from
    // -30 to 70. Right and bottom are derived from left and top, so the size stays exact when the
    // halving drops a remainder.
    RECT r;
    r.left = (dest.width - src.width) / 2;
    r.top = (dest.height - src.height) / 2;
    r.right = r.left + src.width;
    r.bottom = r.top + src.height;
    return r;
}

// Integer halves, so an odd sum loses its half pixel: 0 to 5 gives 2. The rectangle
// 270,200,370,280 gives 320,240.
POINT CentreOf(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Holds the raw values of the command line, bound by reference to the options and read by the run
// closures after parsing. Several subcommands bind the same field, for example strength or rect,
// so a default here applies to each of them and must lie within all their ranges. An empty string
// means the option wasn't given.
struct Options {
    // Shared by the effect subcommands (one runs per process).
    std::string in, out, format = "32", palette = "image", clip;
    bool no_simd = false;
    int x = 0, y = 0;
    // Effect parameters, named as the library names them.
    std::string src, second, alpha_plane, bump_map, mask, key, colour, area, rect, dest_rect,
        target_rect, src_rect, alpha_rect, centre, quad, triangle;
    // One entry per --line, kept as text and parsed by the line closure.
    std::vector<std::string> lines;
    // strength serves shadow and shadow-mask with 0 to 100 and bump with -99 to 100; the range
    // lives in each subcommand's validator, not in the field.
    int alpha = 128, strength = 50, border = 0, outside_value = 0, inside_value = 255;
    double angle = 0, angle_x = 0, angle_y = 0, scale = 1.0;
    bool plane_alpha = false, upper_right = false;
    std::string gallery_dir = "gallery";
    std::string reference;

    // Turns the format and palette texts into the form the effects take. The result of ParseDepth
    // is ignored because the IsMember check on --format has already limited the text to the known
    // names. A palette text other than "fixed" selects FromImage, which is also the default.
    Target target() const {
        Target t;
        ParseDepth(format, &t.depth);
        t.palette = palette == "fixed" ? PaletteMode::Fixed : PaletteMode::FromImage;
        return t;
    }
    // Bundles position and clip for the effects that are placed by their top-left pixel. Those
    // that take a rectangle or corners get the clip as an argument of its own instead.
    Placement placement() const {
        Placement p;
        p.x = x;
        p.y = y;
        p.clip = MaybeRect(clip);
        return p;
    }
};

// Links a subcommand to the work it stands for. The App pointer is borrowed: CLI11's parent app
// owns its subcommands, so it's valid as long as Cli::app lives.
struct Command {
    CLI::App* app;
    std::function<Image()> run;
};

// Collects the effect subcommands. Define calls Effect to create one, passes the returned pointer
// to the helpers that add option groups, and ends with Add, which stores the closure main runs if
// that subcommand was parsed. The helpers bind options to fields of the Options object by
// reference, so that object must outlive this one.
class Cli {
public:
    explicit Cli(Options& o) : o(o) {}

    CLI::App app{
        "vellix2 applies the Vellix2 library's software 2-D effects to PNG images.\n"
        "Each subcommand reads a destination image (--in), turns it (and any other images) "
        "into surfaces of the chosen format, runs one library call and writes the result "
        "(--out).\nColours are #rrggbb; rectangles left,top,right,bottom (right and bottom "
        "exclusive); points x,y; angles in degrees, positive clockwise.\n"
        "'vellix2 SUBCOMMAND --help' lists a subcommand's options.",
        "vellix2"};
    std::vector<Command> commands;

    // An effect subcommand with the options every effect shares.
    CLI::App* Effect(const char* name, const char* what, const char* in_help) {
        // Input and output are required here, so the closures can use o.in and o.out without
        // testing them. capture_default_str copies the field's present value into the help text,
        // so defaults have to be set in Options before this runs.
        CLI::App* s = app.add_subcommand(name, what);
        s->add_option("-i,--in", o.in, in_help)->required()->type_name("PNG");
        s->add_option("-o,--out", o.out, "output PNG file")->required()->type_name("PNG");
        s->add_option("--format", o.format,
                      "surface format the effect runs on: 8 (palettised), 555, 565 (16-bit), "
                      "24 or 32")
            ->check(CLI::IsMember({"8", "555", "565", "24", "32"}))
            ->capture_default_str();
        s->add_option("--palette", o.palette,
                      "8-bit palette: 'image' (median cut of the images' colours) or 'fixed' "
                      "(6x6x6 cube and greys)")
            ->check(CLI::IsMember({"image", "fixed"}))
            ->capture_default_str();
        // Only stored here; main acts on it just before the effect runs.
        s->add_flag("--no-simd", o.no_simd,
                    "run the plain kernels instead of the vector ones (DisableMMX)");
        return s;
    }
    // Negative positions are allowed, so that an image can start beyond the destination's left or
    // top edge. The word passed as `what` only shapes the help text.
    void Placed(CLI::App* s, const char* what) {
        s->add_option("--x", o.x,
                      std::string("destination column of the ") + what + "'s top-left pixel")
            ->check(Whole(-kMaxPosition, kMaxPosition))
            ->capture_default_str();
        s->add_option("--y", o.y,
                      std::string("destination row of the ") + what + "'s top-left pixel")
            ->check(Whole(-kMaxPosition, kMaxPosition))
            ->capture_default_str();
    }
    void Clip(CLI::App* s) {
        s->add_option("--clip", o.clip, "clip rectangle on the destination (clip_rect)")
            ->check(kRect);
    }
    // Binds a path without opening it. The closure loads the file later and gives LoadPng the same
    // option name, so a bad file is reported under the option the user typed.
    void Input(CLI::App* s, const char* name, std::string& field, const char* help,
               bool required = true) {
        CLI::Option* opt = s->add_option(name, field, help)->type_name("PNG");
        if (required) opt->required();
    }
    // Checks only the form L,T,R,B; each closure must still pass the text through PartOf with the
    // right image. The same field serves sources and the bump map.
    void SrcRect(CLI::App* s, const char* of) {
        s->add_option("--src-rect", o.src_rect,
                      std::string("the part of the ") + of + " to use (src_rect; default: all)")
            ->check(kRect);
    }
    // shadow-mask asks for a required key because it converts the text with Colour directly. The
    // subcommands with an optional key go through MaybeColour.
    void Key(CLI::App* s, const char* help, bool required = false) {
        CLI::Option* opt = s->add_option("--key", o.key, help)->check(kColour);
        if (required) opt->required();
    }
    // The range is a hundred full turns either way, and the caller names the field, which lets
    // quad bind three separate angles through this one helper.
    void Angle(CLI::App* s, const char* name, double& field, const char* help) {
        s->add_option(name, field, help)->check(Real(-36000.0, 36000.0))->capture_default_str();
    }
    // Must be called once per Effect. A subcommand without an entry would parse normally, but main
    // would find nothing to run and end with status 2.
    void Add(CLI::App* s, std::function<vxtool::Image()> run) {
        commands.push_back({s, std::move(run)});
    }

private:
    Options& o;
};

// Each block declares one subcommand and reuses `s`. The closures capture the options by reference
// because they are created before parsing: a copy would freeze the defaults. `s` itself must never
// be captured by reference, since it's a local that moves on to the next subcommand and is gone by
// the time a closure runs.
void Define(Cli& cli, Options& o) {
    CLI::App* s;

    s = cli.Effect("shadow", "darken a rectangle in place by a percentage (ShadowBlt)",
                   "image darkened (the wrapped surface)");
    s->add_option("--area", o.area, "rectangle darkened (default: everything)")->check(kRect);
    s->add_option("--strength", o.strength, "percent: 0 leaves it, 100 makes it black")
        ->check(Whole(0, 100))
        ->capture_default_str();
    cli.Clip(s);
    // The area lies in the destination's coordinates and isn't put through PartOf, unlike a
    // rectangle that picks part of a source.
    cli.Add(s, [&o] {
        return Shadow(LoadPng(o.in, "--in"), o.target(), MaybeRect(o.area), o.strength,
                      MaybeRect(o.clip));
    });

    s = cli.Effect("shadow-mask",
                   "darken in the shape of a colour-keyed image (ShadowBltWithMask; refused "
                   "at 8 bits)",
                   "image darkened (the wrapped surface)");
    cli.Input(s, "--mask", o.mask, "image whose pixels other than --key cast the shadow");
    cli.Key(s, "the mask's transparent colour", true);
    cli.Placed(s, "mask");
    s->add_option("--strength", o.strength, "percent: 0 leaves it, 100 makes it black")
        ->check(Whole(0, 100))
        ->capture_default_str();
    cli.Clip(s);
    cli.Add(s, [&o] {
        return ShadowWithMask(LoadPng(o.in, "--in"), LoadPng(o.mask, "--mask"), Colour(o.key),
                              o.target(), o.placement(), o.strength);
    });

    s = cli.Effect("alpha", "draw a source at constant opacity (BltAlphaConst)",
                   "destination image");
    cli.Input(s, "--src", o.src, "source image");
    cli.Input(s, "--second", o.second,
              "second image mixed with the source instead of the destination "
              "(second_surface; its size must cover the source's)",
              false);
    s->add_option("--alpha", o.alpha, "weight of the source, 0 (none) to 255 (all)")
        ->check(Whole(0, 255))
        ->capture_default_str();
    cli.Key(s, "the source's transparent colour (its source colour key)");
    cli.Placed(s, "source");
    cli.SrcRect(s, "source");
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image src = LoadPng(o.src, "--src");
        // Stays empty without --second, and the call below then passes a null pointer. When it's
        // set, the pointer refers to this local, which lives until the call returns.
        std::optional<vxtool::Image> second;
        if (!o.second.empty()) second = LoadPng(o.second, "--second");
        OptRect part = PartOf(o.src_rect, src, "--src-rect", "source");
        // The second surface is read at the source's coordinates.
        const int need_w = part ? part->right : src.width,
                  need_h = part ? part->bottom : src.height;
        if (second && (second->width < need_w || second->height < need_h))
            throw UsageError("--second", "is " + std::to_string(second->width) + "x" +
                                             std::to_string(second->height) +
                                             "; it must cover the source's " +
                                             std::to_string(need_w) + "x" + std::to_string(need_h));
        // The destination is loaded only now, after the source, its part and the second image have
        // passed their checks.
        return AlphaConst(LoadPng(o.in, "--in"), src, second ? &*second : nullptr,
                          MaybeColour(o.key), o.target(), o.placement(), o.alpha, part);
    });

    s = cli.Effect("alpha-plane", "draw a source through a per-pixel alpha plane (BltAlphaPlane)",
                   "destination image");
    cli.Input(s, "--src", o.src, "source image");
    cli.Input(s, "--alpha-plane", o.alpha_plane,
              "weights, 0 (destination) to 255 (source): the image's grey level");
    s->add_flag("--plane-alpha", o.plane_alpha,
                "take the weights from the alpha plane image's alpha channel instead");
    cli.Placed(s, "source");
    cli.SrcRect(s, "source");
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image src = LoadPng(o.src, "--src");
        vxtool::Image plane = LoadPng(o.alpha_plane, "--alpha-plane");
        OptRect part = PartOf(o.src_rect, src, "--src-rect", "source");
        // Plane carries the address of the local image along with the choice between grey level
        // and alpha channel, so `plane` must stay alive until the effect returns.
        return AlphaPlane(LoadPng(o.in, "--in"), src, Plane{&plane, o.plane_alpha}, o.target(),
                          o.placement(), part);
    });

    s = cli.Effect("alpha-color", "paint a colour through an alpha plane (BltAlphaColor)",
                   "destination image");
    cli.Input(s, "--alpha-plane", o.alpha_plane,
              "weights, 0 (destination) to 255 (colour): the image's grey level");
    s->add_flag("--plane-alpha", o.plane_alpha,
                "take the weights from the alpha plane image's alpha channel instead");
    s->add_option("--colour,--color", o.colour, "the colour painted")->required()->check(kColour);
    s->add_option("--alpha-rect", o.alpha_rect, "the part of the alpha plane to use (default: all)")
        ->check(kRect);
    cli.Placed(s, "alpha plane");
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image plane = LoadPng(o.alpha_plane, "--alpha-plane");
        // Measured against the alpha plane, since this effect has no source image; --x and --y
        // likewise place the plane.
        OptRect part = PartOf(o.alpha_rect, plane, "--alpha-rect", "alpha plane");
        return AlphaColor(LoadPng(o.in, "--in"), Plane{&plane, o.plane_alpha}, Colour(o.colour),
                          o.target(), o.placement(), part);
    });

    s = cli.Effect("alpha-rotate",
                   "draw a source through a turned alpha plane (BltAlphaPlaneRotate2; "
                   "BltAlphaPlaneRotate when --src-rect or --alpha-rect is given)",
                   "destination image");
    cli.Input(s, "--src", o.src, "source image");
    cli.Input(s, "--alpha-plane", o.alpha_plane,
              "weights, 0 (destination) to 255 (source): the image's grey level");
    s->add_flag("--plane-alpha", o.plane_alpha,
                "take the weights from the alpha plane image's alpha channel instead");
    s->add_option("--rect", o.rect,
                  "where the alpha plane lies before the turn (default: the source's size "
                  "centred on the destination)")
        ->check(kRect);
    cli.Angle(s, "--angle", o.angle, "degrees, positive clockwise");
    // Both spellings name a single option and fill one field, here and wherever a colour or a
    // centre is asked for.
    s->add_option("--centre,--center", o.centre, "centre of the turn (default: --rect's centre)")
        ->check(kPoint);
    cli.SrcRect(s, "source");
    s->add_option("--alpha-rect", o.alpha_rect,
                  "the part of the alpha plane to turn (default: all)")
        ->check(kRect);
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image dest = LoadPng(o.in, "--in");
        vxtool::Image src = LoadPng(o.src, "--src");
        vxtool::Image plane = LoadPng(o.alpha_plane, "--alpha-plane");
        OptRect src_part = PartOf(o.src_rect, src, "--src-rect", "source");
        OptRect plane_part = PartOf(o.alpha_rect, plane, "--alpha-rect", "alpha plane");
        // The order matters: the default rectangle needs both image sizes, and the default centre
        // needs the finished rectangle. Centring uses the source's full size even when --src-rect
        // picks a smaller part, so a user who wants the part at its own size has to give --rect.
        RECT rect = o.rect.empty() ? Centred(dest, src) : Rect(o.rect);
        POINT centre = o.centre.empty() ? CentreOf(rect) : Point(o.centre);
        return AlphaRotate(dest, src, Plane{&plane, o.plane_alpha}, o.target(), rect,
                           Radians(o.angle), centre, src_part, plane_part, MaybeRect(o.clip));
    });

    s = cli.Effect("bump", "light and shade by a height map (BumpBlt)", "destination image");
    cli.Input(s, "--bump-map", o.bump_map, "heights: the image's grey level, 128 neutral");
    s->add_option("--strength", o.strength, "percent, -99 to 100 (negative: the relief inverted)")
        ->check(Whole(-99, 100))
        ->capture_default_str();
    cli.Placed(s, "bump map");
    cli.SrcRect(s, "bump map");
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image map = LoadPng(o.bump_map, "--bump-map");
        // The shared --src-rect field here means a part of the height map, hence the check against
        // `map` and the name in the message.
        OptRect part = PartOf(o.src_rect, map, "--src-rect", "bump map");
        return Bump(LoadPng(o.in, "--in"), map, o.target(), o.placement(), o.strength, part);
    });

    s = cli.Effect("rotate", "draw a source turned about a point (BltRotate)", "destination image");
    cli.Input(s, "--src", o.src, "source image");
    s->add_option("--dest-rect", o.dest_rect,
                  "where the source lies before the turn (default: its size centred on the "
                  "destination)")
        ->check(kRect);
    cli.Angle(s, "--angle", o.angle, "degrees, positive clockwise");
    s->add_option("--centre,--center", o.centre,
                  "centre of the turn (default: --dest-rect's centre)")
        ->check(kPoint);
    cli.Key(s, "the source's transparent colour (its source colour key)");
    cli.SrcRect(s, "source");
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image dest = LoadPng(o.in, "--in");
        vxtool::Image src = LoadPng(o.src, "--src");
        OptRect part = PartOf(o.src_rect, src, "--src-rect", "source");
        // Same defaults as alpha-rotate: the full source size centred, then the middle of that
        // rectangle, so with neither option the source turns in place at the centre of the
        // destination.
        RECT rect = o.dest_rect.empty() ? Centred(dest, src) : Rect(o.dest_rect);
        POINT centre = o.centre.empty() ? CentreOf(rect) : Point(o.centre);
        return Rotate(dest, src, MaybeColour(o.key), o.target(), rect, Radians(o.angle), centre,
                      part, MaybeRect(o.clip));
    });

    s = cli.Effect("quad",
                   "map a source onto a quadrilateral (BltTex; BltTexTrans with --key): given "
                   "corners, or --rect turned and scaled about --centre "
                   "(BuildScaledRotatedVertexList), about three axes with --angle-x/--angle-y "
                   "(BuildScaledRotatedVertexList3d)",
                   "destination image");
    cli.Input(s, "--src", o.src, "source image");
    s->add_option("--quad", o.quad,
                  "corners for the source's top-left, top-right, bottom-right and bottom-left")
        ->check(kQuad);
    s->add_option("--rect", o.rect,
                  "rectangle turned into the corners (default: the source's size centred on "
                  "the destination)")
        ->check(kRect);
    cli.Angle(s, "--angle", o.angle, "degrees about the screen axis, positive clockwise");
    cli.Angle(s, "--angle-x", o.angle_x, "degrees about the horizontal axis");
    cli.Angle(s, "--angle-y", o.angle_y, "degrees about the vertical axis");
    s->add_option("--scale", o.scale, "scale about the centre, 0.01 to 100")
        ->check(Real(0.01, 100.0))
        ->capture_default_str();
    s->add_option("--centre,--center", o.centre, "centre of the turn (default: --rect's centre)")
        ->check(kPoint);
    cli.Key(s, "the source's transparent colour");
    cli.SrcRect(s, "source");
    cli.Clip(s);
    cli.Add(s, [&o, s] {
        // Counts occurrences instead of comparing values, because an explicit --angle 0 looks the
        // same as the default. Asking for --centre also catches --center. The test runs before any
        // image is loaded, and --key, --src-rect and --clip remain usable with --quad.
        if (!o.quad.empty())
            for (const char* name :
                 {"--rect", "--angle", "--angle-x", "--angle-y", "--scale", "--centre"})
                if (s->count(name))
                    throw UsageError(name,
                                     "cannot be combined with --quad (the corners are given)");
        vxtool::Image dest = LoadPng(o.in, "--in");
        vxtool::Image src = LoadPng(o.src, "--src");
        OptRect part = PartOf(o.src_rect, src, "--src-rect", "source");
        std::array<POINT, 4> corners;
        // Both branches fill the same four corners, so the drawing call below doesn't depend on
        // how they were obtained.
        if (!o.quad.empty()) {
            std::string unused;
            std::vector<POINT> p = *ParsePoints(o.quad, 4, &unused);
            // ParsePoints was asked for four points and kQuad has already accepted the text with
            // that count, so the copy fits the array exactly.
            std::copy(p.begin(), p.end(), corners.begin());
        } else {
            RECT rect = o.rect.empty() ? Centred(dest, src) : Rect(o.rect);
            POINT centre = o.centre.empty() ? CentreOf(rect) : Point(o.centre);
            POINT list[4];
            // The comparison with zero is exact on purpose: the defaults are exactly 0, and an
            // explicit 0 also takes the flat path. In the three-axis call --angle is the last of
            // the three angles. Both builders write their corners into `list`.
            if (o.angle_x != 0 || o.angle_y != 0)
                BuildScaledRotatedVertexList3d(rect, centre, Radians(o.angle_x), Radians(o.angle_y),
                                               Radians(o.angle), o.scale, list);
            else
                BuildScaledRotatedVertexList(rect, centre, Radians(o.angle), o.scale, list);
            std::copy(list, list + 4, corners.begin());
        }
        return Quad(dest, src, MaybeColour(o.key), o.target(), corners, part, MaybeRect(o.clip));
    });

    s = cli.Effect("triangle",
                   "map half a source onto a triangle (BltTexTri; BltTexTriTrans with --key)",
                   "destination image");
    cli.Input(s, "--src", o.src, "source image");
    s->add_option("--triangle", o.triangle,
                  "corners for the source's top-left, bottom-right and bottom-left (with "
                  "--upper-right: top-left, top-right, bottom-right)")
        ->required()
        ->check(kTriangle);
    s->add_flag("--upper-right", o.upper_right, "map the source's upper-right half");
    cli.Key(s, "the source's transparent colour");
    cli.SrcRect(s, "source");
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image src = LoadPng(o.src, "--src");
        OptRect part = PartOf(o.src_rect, src, "--src-rect", "source");
        std::string unused;
        std::vector<POINT> p = *ParsePoints(o.triangle, 3, &unused);
        // What the three points stand for depends on --upper-right, so they are passed on in the
        // order typed, together with the flag.
        std::array<POINT, 3> corners{p[0], p[1], p[2]};
        return Triangle(LoadPng(o.in, "--in"), src, MaybeColour(o.key), o.target(), corners,
                        o.upper_right, part, MaybeRect(o.clip));
    });

    s = cli.Effect("blit", "copy a source, clipped (BltFast)", "destination image");
    cli.Input(s, "--src", o.src, "source image");
    cli.Key(s, "the source's transparent colour (DDBLTFAST_SRCCOLORKEY)");
    cli.Placed(s, "source");
    cli.SrcRect(s, "source");
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image src = LoadPng(o.src, "--src");
        OptRect part = PartOf(o.src_rect, src, "--src-rect", "source");
        return BlitFast(LoadPng(o.in, "--in"), src, MaybeColour(o.key), o.target(), o.placement(),
                        part);
    });

    s = cli.Effect("stretch", "stretch a source onto a rectangle, clipped (Blt)",
                   "destination image");
    cli.Input(s, "--src", o.src, "source image");
    // Required, so the closure converts it with Rect rather than MaybeRect. It lies on the
    // destination and isn't held to the image's bounds here.
    s->add_option("--target-rect", o.target_rect, "where the source is stretched to")
        ->required()
        ->check(kRect);
    cli.Key(s, "the source's transparent colour (DDBLT_KEYSRC)");
    cli.SrcRect(s, "source");
    cli.Clip(s);
    cli.Add(s, [&o] {
        vxtool::Image src = LoadPng(o.src, "--src");
        OptRect part = PartOf(o.src_rect, src, "--src-rect", "source");
        return BlitStretch(LoadPng(o.in, "--in"), src, MaybeColour(o.key), o.target(),
                           Rect(o.target_rect), part, MaybeRect(o.clip));
    });

    s = cli.Effect("fill", "fill a rectangle with a colour (FillSurface, through MatchColor)",
                   "image filled");
    s->add_option("--colour,--color", o.colour, "the colour")->required()->check(kColour);
    s->add_option("--rect", o.rect, "rectangle filled (default: everything)")->check(kRect);
    // This subcommand offers no --clip; --rect alone limits what is filled.
    cli.Add(s, [&o] {
        return Fill(LoadPng(o.in, "--in"), Colour(o.colour), o.target(), MaybeRect(o.rect));
    });

    s = cli.Effect("mask",
                   "make a one-byte mask of an image's colour key (MakeMask); the mask is "
                   "written as grey levels",
                   "image the mask is made of");
    cli.Key(s, "the transparent colour (none: every pixel is inside)");
    s->add_option("--border", o.border, "border added on every side, in pixels, 0 to 4096")
        ->check(Whole(0, 4096))
        ->capture_default_str();
    // The two byte values are checked separately and not against each other, so giving 255 outside
    // and 0 inside yields an inverted mask.
    s->add_option("--outside-value", o.outside_value,
                  "byte for transparent pixels and the border, 0 to 255")
        ->check(Whole(0, 255))
        ->capture_default_str();
    s->add_option("--inside-value", o.inside_value, "byte for the other pixels, 0 to 255")
        ->check(Whole(0, 255))
        ->capture_default_str();
    cli.Add(s, [&o] {
        return Mask(LoadPng(o.in, "--in"), MaybeColour(o.key), o.target(), o.border,
                    o.outside_value, o.inside_value);
    });

    s = cli.Effect("line",
                   "draw anti-aliased lines (AALine) through a device context on the surface "
                   "(CSurfaceDC)",
                   "destination image");
    s->add_option("--line", o.lines, "a line from (x1, y1) towards (x2, y2); repeat for more")
        ->required()
        ->check(kLine)
        ->type_name("X1,Y1,X2,Y2");
    s->add_option("--colour,--color", o.colour, "the lines' colour (default #ffffff)")
        ->check(kColour);
    cli.Clip(s);
    cli.Add(s, [&o] {
        // Each text has passed kLine, so every parse yields the four numbers indexed below.
        std::vector<Line> parsed;
        for (const std::string& l : o.lines) {
            std::string unused;
            std::vector<double> v = *ParseNumbers(l, 4, &unused);
            parsed.push_back(Line{v[0], v[1], v[2], v[3]});
        }
        // The default colour is applied here and not in Options, because the colour field is
        // shared with alpha-color and fill, where the option is required.
        DWORD rgb = o.colour.empty() ? RGB(255, 255, 255) : Colour(o.colour);
        return Lines(LoadPng(o.in, "--in"), parsed, rgb, o.target(), MaybeRect(o.clip));
    });
}

// Prints and hands the status back instead of exiting, so main can write `return Fail(...)` and
// its locals are still destroyed in the normal way.
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "vellix2: %s\n", message.c_str());
    return status;
}

}  // namespace

#ifdef VELLIX2_TOOL_VIEW
// vellix2 view: the effects animated in a window.
CLI::App* DefineView(CLI::App& app, vxtool::ViewOptions& v) {
    // Binds its options to ViewOptions and not to Options, so --format and --no-simd here are
    // separate from the effect subcommands' options of the same names, and `v` must outlive
    // parsing.
    CLI::App* view = app.add_subcommand(
        "view",
        "show the effects animated in a window (a DirectDraw host on the SDL2 bridge). Keys: "
        "Right/n and Left/p next and previous effect, f (Up/Down) surface format, Space pause, "
        "Escape/q quit. The title shows the call, the format, the kernel path, frames per "
        "second and the library's time per frame");
    // The help text and the list of accepted names are both built from ViewEffects(), so a new
    // effect appears in both without a change here.
    std::string names;
    for (const vxtool::ViewEffect& e : vxtool::ViewEffects())
        names += std::string(names.empty() ? "" : ", ") + e.name;
    std::vector<std::string> effect_names;
    for (const vxtool::ViewEffect& e : vxtool::ViewEffects()) effect_names.push_back(e.name);
    view->add_option("--effect", v.effect, "the effect shown first: " + names)
        ->check(CLI::IsMember(effect_names))
        ->capture_default_str();
    view->add_option("--format", v.format, "surface format: 8, 555, 565, 24 or 32")
        ->check(CLI::IsMember({"8", "555", "565", "24", "32"}))
        ->capture_default_str();
    view->add_option_function<std::string>(
            "--size",
            [&v](const std::string& text) {
                int w = 0, h = 0;
                char x = 0, extra = 0;
                // Exactly three conversions must succeed: "640x480" gives 3, "640x" gives 2, and
                // "640x480p" gives 4 because the last %c picks up trailing text. The fields of `v`
                // are set only after the sides are checked, and the exception is a CLI11 parse
                // error, which main reports with status 2.
                if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' ||
                    w < 16 || h < 16 || w > 4096 || h > 4096)
                    throw CLI::ValidationError("--size", "'" + text +
                                                             "' is not WxH with sides 16 to 4096");
                v.width = w;
                v.height = h;
            },
            "window and surface size (default 640x480)")
        ->type_name("WxH");
    view->add_option("--frames", v.frames,
                     "quit after this many frames (frame 0 first) and print the figures")
        ->check(Whole(1, 100000000));
    view->add_option("--screenshot", v.screenshot,
                     "write the last frame as the window shows it to this PNG file")
        ->type_name("PNG");
    view->add_flag("--no-simd", v.no_simd, "start with DisableMMX: the plain kernels");
    view->add_flag("--vsync", v.vsync, "present in step with the display's refresh");
    return view;
}
#endif

// Works in three steps: define the subcommands, parse, then run the one that was chosen. The parse
// and run steps have separate try blocks because they map failures to the exit status differently.
// `o` is declared before `cli`, which keeps a reference to it, and so is destroyed after it.
int main(int argc, char** argv) {
    Options o;
    Cli cli(o);
    CLI::App& app = cli.app;
    // Exactly one subcommand, which is why the loop at the end may return after the first parsed
    // command.
    app.require_subcommand(1);
    // The two texts are joined by the preprocessor's neighbouring-literal rule, so the version
    // macro must expand to a string literal.
    app.set_version_flag("--version", "vellix2 " VELLIX2_VERSION_STRING,
                         "print the version of the tool and library and exit");
    app.footer(
        "Surfaces of 8 bits get a palette (--palette). The gallery needs no input: "
        "'vellix2 gallery -o DIR' writes DIR/index.html.\n"
        "Exit status: 0 done, 1 a library or platform call failed, 2 bad arguments or "
        "files.");
    Define(cli, o);
    CLI::App* gallery = app.add_subcommand(
        "gallery",
        "render every effect at every surface format onto built-in images: one PNG per case "
        "and an index.html laid out by effect and format");
    // Fills its own field rather than o.out, because here the option names a directory and has a
    // default.
    gallery->add_option("-o,--out", o.gallery_dir, "output directory (made if missing)")
        ->capture_default_str()
        ->type_name("DIR");
    gallery
        ->add_option("--reference", o.reference,
                     "address of the API reference's index.html relative to the page (found "
                     "by itself when the gallery lies inside the reference)")
        ->type_name("URL")
        ->check([](const std::string& url) {
            // Relative addresses only: the page and the reference move together.
            if (url.empty() || url[0] == '/' || url.find(':') != std::string::npos)
                return std::string("must be a relative address");
            return std::string();
        });
#ifdef VELLIX2_TOOL_VIEW
    // Declared at this level because the options hold references to it through parsing and RunView
    // reads it afterwards.
    vxtool::ViewOptions view_options;
    CLI::App* view = DefineView(app, view_options);
#endif

    // A first word that is no option must name a subcommand.
    if (argc < 2) return Fail(2, "a subcommand is required (vellix2 --help lists them)");
    if (argv[1][0] != '-') {
        bool known = false;
        // With a filter argument, even an empty one, get_subcommands returns all defined
        // subcommands; without arguments it returns those that were parsed, and nothing has been
        // parsed yet.
        for (CLI::App* sub : app.get_subcommands(std::function<bool(CLI::App*)>()))
            known = known || sub->check_name(argv[1]);
        if (!known)
            return Fail(
                2, std::string("unknown subcommand '") + argv[1] + "' (vellix2 --help lists them)");
    }
    // The order of the handlers matters: the help, version and extras exceptions all derive from
    // ParseError. If that handler came first, --help would print an error and end with status 2
    // instead of showing the help and ending with 0.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ExtrasError& e) {
        // Name the first word no option of the subcommand took.
        for (CLI::App* sub : app.get_subcommands()) {
            const std::vector<std::string> left = sub->remaining();
            if (left.empty()) continue;
            // An unknown option leaves its value behind as well, so words starting with a dash are
            // preferred: for "--foo 3" the message names --foo. Only when there is none is the
            // first leftover word reported.
            auto option = std::find_if(left.begin(), left.end(),
                                       [](const std::string& w) { return w[0] == '-'; });
            if (option != left.end())
                return Fail(2, *option + ": not an option of '" + sub->get_name() + "' (vellix2 " +
                                   sub->get_name() + " --help lists them)");
            return Fail(2, "'" + left.front() + "': unexpected argument to '" + sub->get_name() +
                               "' (vellix2 " + sub->get_name() + " --help lists its options)");
        }
        return Fail(2, e.what());
    } catch (const CLI::ParseError& e) {
        // Covers the remaining problems, such as a required option not given or a validator's
        // message, and replaces CLI11's own exit codes with 2.
        return Fail(2, e.what());
    }

    // UsageError must be caught before std::exception, its base, or bad files and rectangles found
    // while running would end with status 1 instead of 2.
    try {
        // The gallery and the view have no entry in cli.commands, so they are tested before the
        // loop.
        if (gallery->parsed()) return RunGallery(o.gallery_dir, o.reference);
#ifdef VELLIX2_TOOL_VIEW
        if (view->parsed()) return RunView(view_options);
#endif
        for (const Command& c : cli.commands) {
            if (!c.app->parsed()) continue;
            // A static call with no surface involved, made before run() so that it's in force when
            // the effect starts.
            if (o.no_simd) CSurfaceWrapper::DisableMMX();
            // The result is complete in memory before the output is touched, so an effect that
            // throws leaves an existing output file as it was. SavePng is called without its alpha
            // argument, so the file is plain RGB.
            vxtool::Image out = c.run();
            SavePng(o.out, out, "--out");
            return 0;
        }
        // Reached when the parsed subcommand has no entry in cli.commands.
        return Fail(2, "no subcommand given (vellix2 --help lists them)");
    } catch (const UsageError& e) {
        return Fail(2, e.what());
    } catch (const CallError& e) {
        return Fail(1, e.what());
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
}
