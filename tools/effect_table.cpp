/*
 * Builds the constant table that describes the effects, and answers lookups on it. Small builder
 * functions make option records that point at members of Args, so a record says where a parsed
 * value goes without holding an Args itself. MakeEffects assembles the entries, whose run, render
 * and animate members are plain function pointers; nothing is drawn while the table is built.
 * Effects() keeps that table for the life of the process, and Scenes() flattens its variants into
 * a list of pointers into it. FindEffect and FindScene search these two lists by name, so the
 * order of entries and variants here settles both scene indexes and which match is found first.
 */
#include "effect_table.h"

#include <algorithm>

#include "cases.h"
#include "parse.h"
#include "scenes.h"
#include "subcommands.h"

namespace vxtool {

namespace {

// A double because OptionDef keeps its limits as doubles, for whole numbers too; it serves as the
// bound in both directions for --x and --y.
constexpr double kMaxPosition = static_cast<double>(kMaxCoordinate);

// The value kind and the member pointer must agree, since the kind tells a reader of the record
// which pointer is set. This builder fills `text`, so it suits the kinds kept as a string
// (Picture, Rect, Point, Colour, Quad, Triangle) and not Flag, Whole, Real or Line, which have
// pointers of their own.
OptionDef Text(std::string names, Value value, std::string Args::*field, std::string help,
                bool required = false) {
    OptionDef o;
    o.names = std::move(names);
    o.value = value;
    o.text = field;
    o.help = std::move(help);
    o.required = required;
    return o;
}
// Pictures are required unless the caller says otherwise, the reverse of the default in Text. The
// field receives the path; the image itself is read later through Args::load.
OptionDef Picture(std::string names, std::string Args::*field, std::string help,
                   bool required = true) {
    return Text(std::move(names), Value::Picture, field, std::move(help), required);
}
// Leaves `required` false: a flag that is absent keeps the false that Args gives the field.
OptionDef Flag(std::string names, bool Args::*field, std::string help) {
    OptionDef o;
    o.names = std::move(names);
    o.value = Value::Flag;
    o.flag = field;
    o.help = std::move(help);
    return o;
}
// Both limits are inclusive and must be passed, because OptionDef's own defaults of 0 and 0 would
// admit nothing but zero. The option's default is not stated here; it is the initial value of the
// field in Args, such as 128 for alpha.
OptionDef Whole(std::string names, int Args::*field, double low, double high, std::string help) {
    OptionDef o;
    o.names = std::move(names);
    o.value = Value::Whole;
    o.whole = field;
    o.low = low;
    o.high = high;
    o.help = std::move(help);
    return o;
}
OptionDef Real(std::string names, double Args::*field, double low, double high, std::string help) {
    OptionDef o;
    o.names = std::move(names);
    o.value = Value::Real;
    o.real = field;
    o.low = low;
    o.high = high;
    o.help = std::move(help);
    return o;
}
OptionDef Angle(std::string names, double Args::*field, std::string help) {
    return Real(std::move(names), field, -36000.0, 36000.0, std::move(help));
}

// Options several effects share.
std::vector<OptionDef> Placed(const std::string& what) {
    // Negative positions are allowed, so a picture can start left of or above the destination and
    // be clipped. This returns a vector rather than one option, which is why the entries that use
    // it go through Join.
    return {Whole("--x", &Args::x, -kMaxPosition, kMaxPosition,
                  "destination column of the " + what + "'s top-left pixel"),
            Whole("--y", &Args::y, -kMaxPosition, kMaxPosition,
                  "destination row of the " + what + "'s top-left pixel")};
}
OptionDef Clip() {
    return Text("--clip", Value::Rect, &Args::clip,
                "clip rectangle on the destination (clip_rect)");
}
OptionDef SrcRect(const std::string& of) {
    return Text("--src-rect", Value::Rect, &Args::src_rect,
                "the part of the " + of + " to use (src_rect; default: all)");
}
// `required` goes with the entry's need bits: true beside kNeedsKey, false beside kKeyOptional.
OptionDef Key(const std::string& help, bool required = false) {
    return Text("--key", Value::Colour, &Args::key, help, required);
}
// The upper limit is 100 for each user; the lower one varies, 0 for the shadows and -99 for the
// bump map, where a negative value inverts the relief.
OptionDef Strength(double low, const std::string& help) {
    return Whole("--strength", &Args::strength, low, 100, help);
}
OptionDef PlaneAlpha() {
    return Flag("--plane-alpha", &Args::plane_alpha,
                "take the weights from the alpha plane image's alpha channel instead");
}
// `of` is the name of the rectangle option whose centre is the default, so it must match an option
// in the same entry: --rect for alpha-rotate and quad, --dest-rect for rotate.
OptionDef Centre(const std::string& of) {
    return Text("--centre,--center", Value::Point, &Args::centre,
                "centre of the turn (default: " + of + "'s centre)");
}

// Concatenates in argument order, which becomes the order of the entry's options. Elements of an
// initializer_list are const, so the records are copied and cannot be moved out.
std::vector<OptionDef> Join(std::initializer_list<std::vector<OptionDef>> parts) {
    std::vector<OptionDef> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// These two vectors are filled when this file's static objects are initialised, and MakeEffects
// copies them into the entries. A first call of Effects() from another file's static initialiser
// could come too early and store empty format lists for good; calls made from main onwards are in
// order.
const std::vector<Depth> kEvery(kAllDepths.begin(), kAllDepths.end());
const std::vector<Depth> kDirectColour = {Depth::RGB555, Depth::RGB565, Depth::RGB24, Depth::RGB32};

// Entries are filled by position, so they follow the member order of EffectDef (name, aliases,
// summary, in_help, needs, formats, vector, options, run, variants) and of Variant (id, call,
// params, note, render, animate). A new member in the middle of either struct means a change to
// each entry. The need bits are not derived from the options; keep the two in step by hand.
std::vector<EffectDef> MakeEffects() {
    std::vector<EffectDef> e;
    // --second is the one picture in the table that may be left out, hence the explicit false. The
    // key is optional too, which kKeyOptional records.
    e.push_back(
        {"alpha-const",
         {"alpha"},
         "draw a source at constant opacity (BltAlphaConst)",
         "destination image",
         kNeedsSource | kKeyOptional,
         kEvery,
         true,
         Join({{Picture("--src", &Args::src, "source image"),
                Picture("--second", &Args::second,
                        "second image mixed with the source instead of the destination "
                        "(second_surface; its size must cover the source's)",
                        false),
                Whole("--alpha", &Args::alpha, 0, 255,
                      "weight of the source, 0 (none) to 255 (all)"),
                Key("the source's transparent colour (its source colour key)")},
               Placed("source"),
               {SrcRect("source"), Clip()}}),
         RunAlphaConst,
         {{"alpha-const", "BltAlphaConst",
           "the flower sprite keyed on #ff00ff at (80,48), alpha 160", "", CaseAlphaConst,
           AnimateAlphaConst},
          {"alpha-const-second", "BltAlphaConst",
           "the keyed sprite at (80,48), alpha 160, mixed with the evening scene as second surface",
           "Under transparent pixels the vector kernels write the second surface's pixel and the "
           "plain ones leave the destination's, so the two paths differ there.",
           CaseAlphaConstSecond, AnimateAlphaConstSecond}}});
    e.push_back({"alpha-plane",
                 {},
                 "draw a source through a per-pixel alpha plane (BltAlphaPlane)",
                 "destination image",
                 kNeedsSource | kNeedsPlane,
                 kEvery,
                 true,
                 Join({{Picture("--src", &Args::src, "source image"),
                        Picture("--alpha-plane", &Args::alpha_plane,
                                "weights, 0 (destination) to 255 (source): the image's grey level"),
                        PlaneAlpha()},
                       Placed("source"),
                       {SrcRect("source"), Clip()}}),
                 RunAlphaPlane,
                 {{"alpha-plane", "BltAlphaPlane",
                   "the evening scene through the alpha ramp (dark left: destination, light right: "
                   "source)",
                   "", CaseAlphaPlane, AnimateAlphaPlane}}});
    // There is no source picture: the plane gives the shape and the colour gives the paint. That
    // is why the position options speak of the alpha plane, and why --alpha-rect stands where
    // other entries have --src-rect.
    e.push_back(
        {"alpha-color",
         {},
         "paint a colour through an alpha plane (BltAlphaColor)",
         "destination image",
         kNeedsPlane | kNeedsColour,
         kEvery,
         true,
         Join({{Picture("--alpha-plane", &Args::alpha_plane,
                        "weights, 0 (destination) to 255 (colour): the image's grey level"),
                PlaneAlpha(),
                Text("--colour,--color", Value::Colour, &Args::colour, "the colour painted", true),
                Text("--alpha-rect", Value::Rect, &Args::alpha_rect,
                     "the part of the alpha plane to use (default: all)")},
               Placed("alpha plane"),
               {Clip()}}),
         RunAlphaColor,
         {{"alpha-color", "BltAlphaColor", "#ffcc00 through the radial alpha plane", "",
           CaseAlphaColor, AnimateAlphaColor}}});
    // The plane is placed by --rect instead of --x and --y, since it may be scaled as well as
    // turned. One subcommand covers two library calls, so there is a variant for each. In the
    // second, the source part, the plane part and the rectangle are all 96 by 96.
    e.push_back(
        {"alpha-rotate",
         {},
         "draw a source through a turned alpha plane (BltAlphaPlaneRotate2; BltAlphaPlaneRotate "
         "when --src-rect or --alpha-rect is given)",
         "destination image",
         kNeedsSource | kNeedsPlane,
         kEvery,
         true,
         {Picture("--src", &Args::src, "source image"),
          Picture("--alpha-plane", &Args::alpha_plane,
                  "weights, 0 (destination) to 255 (source): the image's grey level"),
          PlaneAlpha(),
          Text("--rect", Value::Rect, &Args::rect,
               "where the alpha plane lies before the turn (default: the source's size centred "
               "on the destination)"),
          Angle("--angle", &Args::angle, "degrees, positive clockwise"), Centre("--rect"),
          SrcRect("source"),
          Text("--alpha-rect", Value::Rect, &Args::alpha_rect,
               "the part of the alpha plane to turn (default: all)"),
          Clip()},
         RunAlphaRotate,
         {{"alpha-rotate", "BltAlphaPlaneRotate2",
           "the 128x96 panel through a 128x96 alpha ramp mapped onto (64,48)-(192,144) and "
           "turned 30 degrees about (128,96)",
           "", CaseAlphaRotate, AnimateAlphaRotate},
          {"alpha-rotate-parts", "BltAlphaPlaneRotate",
           "the panel's part (0,0)-(96,96) through the ramp's part (16,0)-(112,96), on "
           "(64,48)-(160,144) turned -25 degrees about (112,96), clipped to (0,0)-(256,160)",
           "", CaseAlphaRotateParts, AnimateAlphaRotateParts}}});
    // Needs is 0 because the destination is also the input, so NeedsText gives an empty string for
    // this entry.
    e.push_back(
        {"shadow",
         {},
         "darken a rectangle in place by a percentage (ShadowBlt)",
         "image darkened (the wrapped surface)",
         0,
         kEvery,
         true,
         {Text("--area", Value::Rect, &Args::area, "rectangle darkened (default: everything)"),
          Strength(0, "percent: 0 leaves it, 100 makes it black"), Clip()},
         RunShadow,
         {{"shadow", "ShadowBlt", "area (40,30)-(216,162), strength 50", "", CaseShadow,
           AnimateShadow}}});
    // The one entry limited to kDirectColour, so DrawsOn is false here for a palettised depth. The
    // key is required, as without it no pixel of the mask could be told apart as transparent. The
    // variant's note doubles as the text for refused cells, so it has to explain the refusal.
    e.push_back(
        {"shadow-mask",
         {},
         "darken in the shape of a colour-keyed image (ShadowBltWithMask; refused at 8 bits)",
         "image darkened (the wrapped surface)",
         kNeedsMask | kNeedsKey,
         kDirectColour,
         false,
         Join({{Picture("--mask", &Args::mask,
                        "image whose pixels other than --key cast the shadow"),
                Key("the mask's transparent colour", true)},
               Placed("mask"),
               {Strength(0, "percent: 0 leaves it, 100 makes it black"), Clip()}}),
         RunShadowMask,
         {{"shadow-mask", "ShadowBltWithMask",
           "the sprite's shape (key #ff00ff) at (92,60), strength 60",
           "The masked shadow works field by field on direct-colour surfaces of 2 to 4 bytes a "
           "pixel; a palettised destination is refused.",
           CaseShadowMask, AnimateShadowMask}}});
    // The lower limit of -99 is passed to Strength, where the shadows pass 0.
    e.push_back(
        {"bump",
         {},
         "light and shade by a height map (BumpBlt)",
         "destination image",
         kNeedsHeights,
         kEvery,
         true,
         Join({{Picture("--bump-map", &Args::bump_map,
                        "heights: the image's grey level, 128 neutral"),
                Strength(-99, "percent, -99 to 100 (negative: the relief inverted)")},
               Placed("bump map"),
               {SrcRect("bump map"), Clip()}}),
         RunBump,
         {{"bump", "BumpBlt", "the height map at (0,0), strength 60", "", CaseBump, AnimateBump}}});
    e.push_back(
        {"rotate",
         {},
         "draw a source turned about a point (BltRotate)",
         "destination image",
         kNeedsSource | kKeyOptional,
         kEvery,
         false,
         {Picture("--src", &Args::src, "source image"),
          Text("--dest-rect", Value::Rect, &Args::dest_rect,
               "where the source lies before the turn (default: its size centred on the "
               "destination)"),
          Angle("--angle", &Args::angle, "degrees, positive clockwise"), Centre("--dest-rect"),
          Key("the source's transparent colour (its source colour key)"), SrcRect("source"),
          Clip()},
         RunRotate,
         {{"rotate", "BltRotate",
           "the keyed sprite on (80,48)-(176,144) turned 30 degrees about (128,96)", "", CaseRotate,
           AnimateRotate}}});
    // --quad cannot be marked as required, because the corners may instead be worked out from
    // --rect, the angles and --scale. The scale starts at 0.01, as zero would shrink the quad to a
    // point. In the first variant the rectangle is 128 by 96, so scale 1.4 makes it about 179 by
    // 134 before the turn of -20 degrees.
    e.push_back(
        {"quad",
         {},
         "map a source onto a quadrilateral (BltTex; BltTexTrans with --key): given corners, or "
         "--rect turned and scaled about --centre (BuildScaledRotatedVertexList), about three "
         "axes with --angle-x/--angle-y (BuildScaledRotatedVertexList3d)",
         "destination image",
         kNeedsSource | kKeyOptional,
         kEvery,
         false,
         {Picture("--src", &Args::src, "source image"),
          Text("--quad", Value::Quad, &Args::quad,
               "corners for the source's top-left, top-right, bottom-right and bottom-left"),
          Text("--rect", Value::Rect, &Args::rect,
               "rectangle turned into the corners (default: the source's size centred on the "
               "destination)"),
          Angle("--angle", &Args::angle, "degrees about the screen axis, positive clockwise"),
          Angle("--angle-x", &Args::angle_x, "degrees about the horizontal axis"),
          Angle("--angle-y", &Args::angle_y, "degrees about the vertical axis"),
          Real("--scale", &Args::scale, 0.01, 100.0, "scale about the centre, 0.01 to 100"),
          Centre("--rect"), Key("the source's transparent colour"), SrcRect("source"), Clip()},
         RunQuad,
         {{"quad", "BltTex",
           "the panel on BuildScaledRotatedVertexList of (64,48)-(192,144), -20 degrees about "
           "(128,96), scale 1.4",
           "", CaseQuad, AnimateQuad},
          {"quad-3d", "BltTex",
           "the panel on BuildScaledRotatedVertexList3d of (64,48)-(192,144): 35 degrees about x, "
           "45 about y, 15 about z, scale 1.5",
           "", CaseQuad3d, AnimateQuad3d},
          {"quad-keyed", "BltTexTrans",
           "the keyed sprite on the quad (70,20) (220,60) (180,180) (30,150)", "", CaseQuadKeyed,
           AnimateQuadKeyed}}});
    // Unlike --quad, --triangle is required, as nothing else here can supply the corners.
    // --upper-right changes which source corners the three points stand for, so the same points
    // give a different picture with it.
    e.push_back(
        {"triangle",
         {"triangles"},
         "map half a source onto a triangle (BltTexTri; BltTexTriTrans with --key)",
         "destination image",
         kNeedsSource | kKeyOptional,
         kEvery,
         false,
         {Picture("--src", &Args::src, "source image"),
          Text("--triangle", Value::Triangle, &Args::triangle,
               "corners for the source's top-left, bottom-right and bottom-left (with "
               "--upper-right: top-left, top-right, bottom-right)",
               true),
          Flag("--upper-right", &Args::upper_right, "map the source's upper-right half"),
          Key("the source's transparent colour"), SrcRect("source"), Clip()},
         RunTriangle,
         {{"triangle", "BltTexTri",
           "the panel's lower-left half on (40,20) (230,170) (20,180), and its upper-right half "
           "on (60,10) (240,10) (240,150)",
           "", CaseTriangle, AnimateTriangle},
          {"triangle-keyed", "BltTexTriTrans",
           "the keyed sprite's lower-left half on (30,40) (150,180) (10,170), and its upper-right "
           "half on (110,10) (250,30) (230,160)",
           "", CaseTriangleKeyed, AnimateTriangleKeyed}}});
    e.push_back(
        {"blit",
         {},
         "copy a source, clipped (BltFast)",
         "destination image",
         kNeedsSource | kKeyOptional,
         kEvery,
         false,
         Join({{Picture("--src", &Args::src, "source image"),
                Key("the source's transparent colour (DDBLTFAST_SRCCOLORKEY)")},
               Placed("source"),
               {SrcRect("source"), Clip()}}),
         RunBlit,
         {{"blit", "BltFast",
           "the sprite keyed (DDBLTFAST_SRCCOLORKEY) at (-30,120), clipped by the destination; "
           "and its part (16,16)-(80,80) unkeyed at (180,10)",
           "", CaseBlit, AnimateBlit}}});
    // The target rectangle sets both place and size, so there is no --x or --y. In the variant it
    // is 216 columns wide (20 to 236), and the clip at 200 leaves 180 of them; the clip does not
    // change the scale.
    e.push_back({"stretch",
                 {},
                 "stretch a source onto a rectangle, clipped (Blt)",
                 "destination image",
                 kNeedsSource | kKeyOptional,
                 kEvery,
                 false,
                 {Picture("--src", &Args::src, "source image"),
                  Text("--target-rect", Value::Rect, &Args::target_rect,
                       "where the source is stretched to", true),
                  Key("the source's transparent colour (DDBLT_KEYSRC)"), SrcRect("source"), Clip()},
                 RunStretch,
                 {{"stretch", "Blt",
                   "the keyed sprite (DDBLT_KEYSRC) stretched onto (20,10)-(236,100), clipped to "
                   "(0,0)-(200,192)",
                   "", CaseStretch, AnimateStretch}}});
    // No Clip() here: Fill in effects.h has no clip parameter, so the rectangle is the only limit
    // on what is painted.
    e.push_back(
        {"fill",
         {},
         "fill a rectangle with a colour (FillSurface, through MatchColor)",
         "image filled",
         kNeedsColour,
         kEvery,
         false,
         {Text("--colour,--color", Value::Colour, &Args::colour, "the colour", true),
          Text("--rect", Value::Rect, &Args::rect, "rectangle filled (default: everything)")},
         RunFill,
         {{"fill", "FillSurface",
           "#3060c0 into (30,40)-(130,120) and #f0e040 into (150,100)-(230,170), colours "
           "converted by MatchColor",
           "", CaseFill, AnimateFill}}});
    // --in is the picture being examined, not a surface drawn on, so position and clip options are
    // absent. The border is added on each side: with 6, the mask is 12 wider and 12 higher than
    // the image. Both byte values stop at 255 because a mask pixel is one byte.
    e.push_back(
        {"mask",
         {},
         "make a one-byte mask of an image's colour key (MakeMask); the mask is written as grey "
         "levels",
         "image the mask is made of",
         kKeyOptional,
         kEvery,
         false,
         {Key("the transparent colour (none: every pixel is inside)"),
          Whole("--border", &Args::border, 0, 4096,
                "border added on every side, in pixels, 0 to 4096"),
          Whole("--outside-value", &Args::outside_value, 0, 255,
                "byte for transparent pixels and the border, 0 to 255"),
          Whole("--inside-value", &Args::inside_value, 0, 255,
                "byte for the other pixels, 0 to 255")},
         RunMask,
         {{"mask", "MakeMask",
           "the sprite's key #ff00ff, border 6, outside value 0, inside value 255 (one byte a "
           "pixel, shown as grey)",
           "The viewer paints white through the mask it makes, so the mask shows as a shape.",
           CaseMask, AnimateMask}}});
    // Filled in by hand because no builder above sets the `lines` pointer, which is a vector so
    // that the option can be repeated. Marking it required means at least one line must be given.
    OptionDef lines;
    lines.names = "--line";
    lines.value = Value::Line;
    lines.lines = &Args::lines;
    lines.help = "a line from (x1, y1) towards (x2, y2); repeat for more";
    lines.required = true;
    // The call needs a colour, so kNeedsColour is set, yet --colour may be omitted because there
    // is a default. The need bits describe the call, not which options the user must type.
    e.push_back(
        {"line",
         {"lines"},
         "draw anti-aliased lines (AALine) through a device context on the surface (CSurfaceDC)",
         "destination image",
         kNeedsColour,
         kEvery,
         false,
         {lines,
          Text("--colour,--color", Value::Colour, &Args::colour,
               "the lines' colour (default #ffffff)"),
          Clip()},
         RunLine,
         {{"line", "AALine",
           "a fan of 24 white anti-aliased lines from (128,96), through CSurfaceDC", "", CaseLine,
           AnimateLine}}});
    return e;
}

}  // namespace

bool EffectDef::DrawsOn(Depth d) const {
    return std::find(formats.begin(), formats.end(), d) != formats.end();
}

std::string EffectDef::CallsText() const {
    // The list of calls already taken keeps the order of first appearance, which a sorted set
    // would lose. For quad the variants give BltTex, BltTex, BltTexTrans, and the result is
    // "BltTex, BltTexTrans".
    std::vector<std::string> seen;
    std::string text;
    for (const Variant& v : variants) {
        if (std::find(seen.begin(), seen.end(), v.call) != seen.end()) continue;
        seen.push_back(v.call);
        text += (text.empty() ? "" : ", ") + v.call;
    }
    return text;
}

std::string EffectDef::NeedsText() const {
    // The order of rows is the order of words in the result. A Need bit without a row here would
    // be left out of the text without any error.
    static const std::pair<unsigned, const char*> names[] = {
        {kNeedsSource, "a source picture"},
        {kNeedsPlane, "an alpha plane"},
        {kNeedsHeights, "a height map"},
        {kNeedsMask, "a mask picture"},
        {kNeedsColour, "a colour"},
        {kNeedsKey, "a colour key"},
        {kKeyOptional, "a colour key (optional)"}};
    std::string text;
    // Each row is tested on its own, so bits combine: alpha-const has 1 | 64 = 65 and gives "a
    // source picture, a colour key (optional)". The std::string conversion is needed because two C
    // strings cannot be joined with +.
    for (const auto& n : names)
        if (needs & n.first) text += (text.empty() ? "" : ", ") + std::string(n.second);
    return text;
}

const std::vector<EffectDef>& Effects() {
    // Built once, on the first call, and never changed afterwards. The pointers that FindEffect
    // and Scenes hand out stay valid because this vector does not grow or move.
    static const std::vector<EffectDef> effects = MakeEffects();
    return effects;
}

const EffectDef* FindEffect(const std::string& name) {
    // The match is exact, including case. Each entry is tested by name and then by its aliases
    // before the next one, so an alias equal to a later entry's name would hide that entry; keep
    // names and aliases distinct.
    for (const EffectDef& e : Effects()) {
        if (e.name == name) return &e;
        for (const std::string& alias : e.aliases)
            if (alias == name) return &e;
    }
    return nullptr;
}

const std::vector<SceneRef>& Scenes() {
    static const std::vector<SceneRef> scenes = [] {
        std::vector<SceneRef> all;
        // Calling Effects() in here also means its table is complete before this list and
        // destroyed after it. The references matter: looping over copies would store pointers to
        // variables that are gone after each step. The indexes run on across effects: alpha-const
        // takes 0 and 1, alpha-plane 2, alpha-color 3.
        for (const EffectDef& e : Effects())
            for (const Variant& v : e.variants) all.push_back({&e, &v});
        return all;
    }();
    return scenes;
}

int FindScene(const std::string& name) {
    const std::vector<SceneRef>& scenes = Scenes();
    // Variant ids are searched through the whole list first, so an id wins over an effect name or
    // alias. Each effect's first variant currently shares the effect's name, so such a name is
    // already found here.
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].variant->id == name) return static_cast<int>(i);
    // This pass therefore serves the aliases: "alpha" leads to alpha-const and index 0,
    // "triangles" to triangle and index 13. Comparing addresses is enough, since both pointers
    // come from the same table, and the first hit is the effect's main use.
    if (const EffectDef* e = FindEffect(name))
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].effect == e) return static_cast<int>(i);
    // Callers must test for -1 before using the result as an index into Scenes().
    return -1;
}

}  // namespace vxtool
