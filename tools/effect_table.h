// The one table of the library's effects. Each entry names the effect once and says what
// it calls, needs, draws on and takes; the tool's subcommands (cli.cpp), the gallery's
// sections (gallery.cpp) and the viewer's scenes (view/view.cpp) are all made from it.
// Plain C++ over the library and the platform: no PNG, no SDL, no command-line parser.
#ifndef VELLIX2_TOOL_EFFECT_TABLE_H
#define VELLIX2_TOOL_EFFECT_TABLE_H

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "effects.h"
#include "image.h"
#include "surfaces.h"

namespace vxtool {

class SceneSurfaces;

// The values of one subcommand's options (one subcommand runs per process), named as the
// library names its parameters. Filled by the command line; read by the effect's run.
struct Args {
    std::string in, format = "32", palette = "image", clip;
    bool no_simd = false;
    int x = 0, y = 0;
    std::string src, second, alpha_plane, bump_map, mask, key, colour, area, rect, dest_rect,
        target_rect, src_rect, alpha_rect, centre, quad, triangle;
    std::vector<std::string> lines;
    int alpha = 128, strength = 50, border = 0, outside_value = 0, inside_value = 255;
    double angle = 0, angle_x = 0, angle_y = 0, scale = 1.0;
    bool plane_alpha = false, upper_right = false;
    // The options given on the command line (their long names).
    std::set<std::string> given;
    // Reads the picture at `path`; `argument` names the option in messages.
    std::function<Image(const std::string& path, const char* argument)> load;

    Target target() const;
    Placement placement() const;
};

// What an option's text must be; the command line checks it before the run.
enum class Value {
    Picture,   // a PNG file
    Flag,      // no value
    Rect,      // left,top,right,bottom, not empty
    Point,     // x,y
    Colour,    // #rrggbb
    Quad,      // four points
    Triangle,  // three points
    Line,      // x1,y1,x2,y2 (decimals); may be repeated
    Whole,     // a whole number in [low, high]
    Real,      // a finite number in [low, high]
};

struct OptionDef {
    std::string names;  // "--src", "--colour,--color"
    Value value;
    std::string help;
    bool required = false;
    // The field it fills: `text` for every value but Flag (flag), Whole (whole), Real
    // (real) and Line (lines).
    std::string Args::*text = nullptr;
    bool Args::*flag = nullptr;
    int Args::*whole = nullptr;
    double Args::*real = nullptr;
    std::vector<std::string> Args::*lines = nullptr;
    double low = 0, high = 0;  // Whole and Real
    std::string type;          // shown in the help instead of the value's form, if set
};

// What a call needs besides the destination.
enum Need : unsigned {
    kNeedsSource = 1,   // a source picture
    kNeedsPlane = 2,    // an alpha plane
    kNeedsHeights = 4,  // a height map (bump map)
    kNeedsMask = 8,     // a colour-keyed mask picture
    kNeedsColour = 16,  // a colour
    kNeedsKey = 32,     // a colour key (a transparent colour)
    kKeyOptional = 64,  // a colour key when given
};

// One use of the effect: a gallery case and, drawn with the same call, a viewer scene.
struct Variant {
    std::string id;      // the gallery's file names and anchor, the viewer's --effect
    std::string call;    // the library call(s) it makes
    std::string params;  // what the gallery's case is given
    std::string note;    // shown with the case, and in refused cells
    // The gallery's picture at one surface format; throws CallError when the call fails.
    Image (*render)(const Target&);
    // The viewer's frame `frame` of the call (frame number only), drawn over the scene's
    // background onto `dest`; returns the call's result.
    HRESULT (*animate)(const SceneSurfaces&, long frame, IDirectDrawSurface2* dest);
};

struct EffectDef {
    std::string name;                  // the subcommand, the gallery section, the scenes
    std::vector<std::string> aliases;  // older names that still work
    std::string summary;               // one line: what it does and its call(s)
    std::string in_help;               // what --in is
    unsigned needs;                    // Need bits
    std::vector<Depth> formats;        // formats the library draws it on
    bool vector;                       // has vector kernels that DisableMMX turns off
    std::vector<OptionDef> options;   // beyond --in, --out, --format, --palette, --no-simd
    Image (*run)(const Args&);         // the subcommand: loads its pictures, makes the call
    std::vector<Variant> variants;     // first: the effect's main use

    bool DrawsOn(Depth d) const;
    std::string CallsText() const;  // the variants' calls, each once: "BltTex, BltTexTrans"
    std::string NeedsText() const;  // "a source picture, a colour key", or ""
};

// Every effect, in the order the gallery and the viewer show them.
const std::vector<EffectDef>& Effects();

// The effect named `name` or one of its aliases; null if none.
const EffectDef* FindEffect(const std::string& name);

// A viewer scene: one variant of one effect.
struct SceneRef {
    const EffectDef* effect;
    const Variant* variant;
};
// Every variant of every effect, in table order.
const std::vector<SceneRef>& Scenes();
// The scene of variant id `name`, or the first scene of the effect (or alias) `name`;
// -1 if none.
int FindScene(const std::string& name);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_EFFECT_TABLE_H
