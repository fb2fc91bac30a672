/*
 * Turns the option text held in Args into rectangles, points, colours and loaded pictures, passes
 * them to one effect function per subcommand and returns the picture that comes back. The small
 * helpers at the top dereference the parser's result at once, so a string that reaches them must
 * already have passed the same parser. Empty text stands for an option left out; it becomes an
 * empty optional or a default worked out from picture sizes. Checks that depend on a picture's
 * size run here, after loading and before the effect is called.
 */
#include "subcommands.h"

#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>

#include <algorithm>
#include <optional>

#include "parse.h"

namespace vxtool {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// Values already checked on the command line.
RECT RectOf(const std::string& text) {
    std::string unused;
    return *ParseRect(text, &unused);
}
// Empty text yields no rectangle at all, which callers pass on as an empty OptRect rather than as
// a rectangle of zero size.
OptRect MaybeRect(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return RectOf(text);
}
POINT PointOf(const std::string& text) {
    std::string unused;
    return *ParsePoint(text, &unused);
}
DWORD ColourOf(const std::string& text) {
    std::string unused;
    return *ParseColour(text, &unused);
}
// No colour is distinct from black: a key that parses to 0 is still a key, while empty text means
// no keying.
OptColour MaybeColour(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return ColourOf(text);
}

// A rectangle that picks part of a picture must lie inside it.
OptRect PartOf(const std::string& text, const Image& image, const char* argument,
               const char* what) {
    OptRect r = MaybeRect(text);
    // Right and bottom are exclusive edges, so a part may end exactly at the picture's size: for a
    // picture 64 wide, right = 64 passes and right = 65 throws.
    if (r && (r->left < 0 || r->top < 0 || r->right > image.width || r->bottom > image.height))
        throw UsageError(argument, "'" + text + "' does not lie inside the " + what + " (" +
                                       std::to_string(image.width) + "x" +
                                       std::to_string(image.height) + ")");
    return r;
}

// A rectangle of the source's size centred on the destination.
RECT Centred(const Image& dest, const Image& src) {
    // A source larger than the destination gives negative offsets: 200 wide on 100 gives left =
    // -50 and right = 150. An odd difference is truncated, so 100 wide on 105 starts at 2.
    const int left = (dest.width - src.width) / 2, top = (dest.height - src.height) / 2;
    return Rect(left, top, left + src.width, top + src.height);
}

// An odd sum loses its half: edges 10 and 21 give 15.
POINT CentreOf(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

// Every palette text other than "fixed", empty text included, selects FromImage.
Target Args::target() const {
    Target t;
    ParseDepth(format, &t.depth);
    t.palette = palette == "fixed" ? PaletteMode::Fixed : PaletteMode::FromImage;
    return t;
}

Placement Args::placement() const {
    Placement p;
    p.x = x;
    p.y = y;
    p.clip = MaybeRect(clip);
    return p;
}

Image RunShadow(const Args& a) {
    return Shadow(a.load(a.in, "--in"), a.target(), MaybeRect(a.area), a.strength,
                  MaybeRect(a.clip));
}

// The key goes through ColourOf and not MaybeColour, so this subcommand has no form without a key.
Image RunShadowMask(const Args& a) {
    return ShadowWithMask(a.load(a.in, "--in"), a.load(a.mask, "--mask"), ColourOf(a.key),
                          a.target(), a.placement(), a.strength);
}

Image RunAlphaConst(const Args& a) {
    const Image src = a.load(a.src, "--src");
    std::optional<Image> second;
    if (!a.second.empty()) second = a.load(a.second, "--second");
    const OptRect part = PartOf(a.src_rect, src, "--src-rect", "source");
    // The second surface is read at the source's coordinates.
    const int need_w = part ? part->right : src.width, need_h = part ? part->bottom : src.height;
    // Only the far edges matter, because the second picture is not shifted to the part's corner: a
    // part from 16 to 48 needs a second picture 48 wide, not 32. A larger one is accepted.
    if (second && (second->width < need_w || second->height < need_h))
        throw UsageError("--second", "is " + std::to_string(second->width) + "x" +
                                         std::to_string(second->height) +
                                         "; it must cover the source's " + std::to_string(need_w) +
                                         "x" + std::to_string(need_h));
    // A null pointer means no second picture. The optional lives until this function returns, so
    // the address stays valid throughout the call.
    return AlphaConst(a.load(a.in, "--in"), src, second ? &*second : nullptr, MaybeColour(a.key),
                      a.target(), a.placement(), a.alpha, part);
}

Image RunAlphaPlane(const Args& a) {
    const Image src = a.load(a.src, "--src");
    const Image plane = a.load(a.alpha_plane, "--alpha-plane");
    const OptRect part = PartOf(a.src_rect, src, "--src-rect", "source");
    // Plane is given the address of the loaded picture, which is why the picture sits in a named
    // local and not in a temporary.
    return AlphaPlane(a.load(a.in, "--in"), src, Plane{&plane, a.plane_alpha}, a.target(),
                      a.placement(), part);
}

Image RunAlphaColor(const Args& a) {
    const Image plane = a.load(a.alpha_plane, "--alpha-plane");
    // The effect paints one colour, so the plane is the only picture read besides the destination,
    // and the part is checked against the plane's size.
    const OptRect part = PartOf(a.alpha_rect, plane, "--alpha-rect", "alpha plane");
    return AlphaColor(a.load(a.in, "--in"), Plane{&plane, a.plane_alpha}, ColourOf(a.colour),
                      a.target(), a.placement(), part);
}

Image RunAlphaRotate(const Args& a) {
    const Image dest = a.load(a.in, "--in");
    const Image src = a.load(a.src, "--src");
    const Image plane = a.load(a.alpha_plane, "--alpha-plane");
    const OptRect src_part = PartOf(a.src_rect, src, "--src-rect", "source");
    const OptRect plane_part = PartOf(a.alpha_rect, plane, "--alpha-rect", "alpha plane");
    // The rectangle is settled before the centre, whose default is derived from it. With neither
    // option given, a 40x20 source on a 100x100 picture gets the rectangle 30,40 to 70,60 and
    // turns about 50,50.
    const RECT rect = a.rect.empty() ? Centred(dest, src) : RectOf(a.rect);
    const POINT centre = a.centre.empty() ? CentreOf(rect) : PointOf(a.centre);
    return AlphaRotate(dest, src, Plane{&plane, a.plane_alpha}, a.target(), rect, Radians(a.angle),
                       centre, src_part, plane_part, MaybeRect(a.clip));
}

Image RunBump(const Args& a) {
    const Image map = a.load(a.bump_map, "--bump-map");
    const OptRect part = PartOf(a.src_rect, map, "--src-rect", "bump map");
    return Bump(a.load(a.in, "--in"), map, a.target(), a.placement(), a.strength, part);
}

Image RunRotate(const Args& a) {
    const Image dest = a.load(a.in, "--in");
    const Image src = a.load(a.src, "--src");
    const OptRect part = PartOf(a.src_rect, src, "--src-rect", "source");
    // The default has the size of the whole source, even when --src-rect picks a smaller part of
    // it.
    const RECT rect = a.dest_rect.empty() ? Centred(dest, src) : RectOf(a.dest_rect);
    const POINT centre = a.centre.empty() ? CentreOf(rect) : PointOf(a.centre);
    return Rotate(dest, src, MaybeColour(a.key), a.target(), rect, Radians(a.angle), centre, part,
                  MaybeRect(a.clip));
}

Image RunQuad(const Args& a) {
    // The names are looked up in given instead of comparing values, so a listed option clashes
    // with --quad whatever its value. This runs before any picture is loaded.
    if (!a.quad.empty())
        for (const char* name :
             {"--rect", "--angle", "--angle-x", "--angle-y", "--scale", "--centre"})
            if (a.given.count(name))
                throw UsageError(name, "cannot be combined with --quad (the corners are given)");
    const Image dest = a.load(a.in, "--in");
    const Image src = a.load(a.src, "--src");
    const OptRect part = PartOf(a.src_rect, src, "--src-rect", "source");
    std::array<POINT, 4> corners;
    if (!a.quad.empty()) {
        std::string unused;
        const std::vector<POINT> p = *ParsePoints(a.quad, 4, &unused);
        // The copy writes as many points as the parser returned into four slots, so it relies on
        // the count of 4 asked for above.
        std::copy(p.begin(), p.end(), corners.begin());
    } else {
        const RECT rect = a.rect.empty() ? Centred(dest, src) : RectOf(a.rect);
        const POINT centre = a.centre.empty() ? CentreOf(rect) : PointOf(a.centre);
        POINT list[4];
        // Either tilt angle selects the 3D builder, which takes --angle as its third rotation.
        // With both tilts exactly 0 the flat builder applies --angle and the scale alone.
        if (a.angle_x != 0 || a.angle_y != 0)
            BuildScaledRotatedVertexList3d(rect, centre, Radians(a.angle_x), Radians(a.angle_y),
                                           Radians(a.angle), a.scale, list);
        else
            BuildScaledRotatedVertexList(rect, centre, Radians(a.angle), a.scale, list);
        std::copy(list, list + 4, corners.begin());
    }
    return Quad(dest, src, MaybeColour(a.key), a.target(), corners, part, MaybeRect(a.clip));
}

Image RunTriangle(const Args& a) {
    const Image src = a.load(a.src, "--src");
    const OptRect part = PartOf(a.src_rect, src, "--src-rect", "source");
    std::string unused;
    const std::vector<POINT> p = *ParsePoints(a.triangle, 3, &unused);
    // Indexing p without a size test relies on the count of 3 given to ParsePoints. The corners
    // keep the order in which they were parsed.
    return Triangle(a.load(a.in, "--in"), src, MaybeColour(a.key), a.target(), {p[0], p[1], p[2]},
                    a.upper_right, part, MaybeRect(a.clip));
}

Image RunBlit(const Args& a) {
    const Image src = a.load(a.src, "--src");
    const OptRect part = PartOf(a.src_rect, src, "--src-rect", "source");
    return BlitFast(a.load(a.in, "--in"), src, MaybeColour(a.key), a.target(), a.placement(), part);
}

Image RunStretch(const Args& a) {
    const Image src = a.load(a.src, "--src");
    const OptRect part = PartOf(a.src_rect, src, "--src-rect", "source");
    // The target rectangle has no default here, so it uses RectOf, while the clip may be left out.
    return BlitStretch(a.load(a.in, "--in"), src, MaybeColour(a.key), a.target(),
                       RectOf(a.target_rect), part, MaybeRect(a.clip));
}

Image RunFill(const Args& a) {
    // The rectangle names an area of the destination, not a part to read, so it does not go
    // through PartOf.
    return Fill(a.load(a.in, "--in"), ColourOf(a.colour), a.target(), MaybeRect(a.rect));
}

Image RunMask(const Args& a) {
    return Mask(a.load(a.in, "--in"), MaybeColour(a.key), a.target(), a.border, a.outside_value,
                a.inside_value);
}

Image RunLine(const Args& a) {
    std::vector<Line> parsed;
    for (const std::string& l : a.lines) {
        std::string unused;
        const std::vector<double> v = *ParseNumbers(l, 4, &unused);
        // The coordinates stay doubles, so a line may start or end between two pixels.
        parsed.push_back(Line{v[0], v[1], v[2], v[3]});
    }
    const DWORD rgb = a.colour.empty() ? RGB(255, 255, 255) : ColourOf(a.colour);
    return Lines(a.load(a.in, "--in"), parsed, rgb, a.target(), MaybeRect(a.clip));
}

}  // namespace vxtool
