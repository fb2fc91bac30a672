#include "cases.h"

#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>

#include <cmath>

#include "pictures.h"

namespace vxtool {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kKey = RGB(255, 0, 255);

struct Pictures {
    Image scene = SceneImage(kCaseWidth, kCaseHeight);
    Image evening = EveningImage(kCaseWidth, kCaseHeight);
    Image sprite = SpriteImage(96, 96);
    Image panel = PanelImage(128, 96);
    Image heights = HeightMapImage(kCaseWidth, kCaseHeight);
    Image ramp = AlphaRampImage(kCaseWidth, kCaseHeight);
    Image radial = RadialImage(kCaseWidth, kCaseHeight);
    // The turned cases use a ramp: turning a radial plane would hardly show.
    Image small_ramp = AlphaRampImage(128, 96);
};

// Made once, on first use, for the length of the run.
const Pictures& P() {
    static const Pictures pictures;
    return pictures;
}

Placement At(int x, int y) {
    Placement p;
    p.x = x;
    p.y = y;
    return p;
}

double Degrees(double d) {
    return d * kPi / 180;
}

}  // namespace

const std::vector<CaseInput>& CaseInputs() {
    static const std::vector<CaseInput> inputs = {
        {"input-scene.png", "scene: the destination of every effect", &P().scene},
        {"input-evening.png", "evening scene: source and second surface", &P().evening},
        {"input-sprite.png", "sprite on the key colour #ff00ff", &P().sprite},
        {"input-panel.png", "panel: source of the textured quads", &P().panel},
        {"input-heights.png", "height map (bump map)", &P().heights},
        {"input-ramp.png", "alpha ramp (alpha plane)", &P().ramp},
        {"input-radial.png", "radial alpha plane", &P().radial},
    };
    return inputs;
}

Image CaseShadow(const Target& t) {
    return Shadow(P().scene, t, Rect(40, 30, 216, 162), 50, std::nullopt);
}

Image CaseShadowMask(const Target& t) {
    return ShadowWithMask(P().scene, P().sprite, kKey, t, At(92, 60), 60);
}

Image CaseAlphaConst(const Target& t) {
    return AlphaConst(P().scene, P().sprite, nullptr, kKey, t, At(80, 48), 160, std::nullopt);
}

Image CaseAlphaConstSecond(const Target& t) {
    return AlphaConst(P().scene, P().sprite, &P().evening, kKey, t, At(80, 48), 160, std::nullopt);
}

Image CaseAlphaPlane(const Target& t) {
    return AlphaPlane(P().scene, P().evening, Plane{&P().ramp, false}, t, At(0, 0), std::nullopt);
}

Image CaseAlphaColor(const Target& t) {
    return AlphaColor(P().scene, Plane{&P().radial, false}, RGB(255, 204, 0), t, At(0, 0),
                      std::nullopt);
}

Image CaseAlphaRotate(const Target& t) {
    return AlphaRotate(P().scene, P().panel, Plane{&P().small_ramp, false}, t,
                       Rect(64, 48, 192, 144), Degrees(30), POINT{128, 96}, std::nullopt,
                       std::nullopt, std::nullopt);
}

Image CaseAlphaRotateParts(const Target& t) {
    return AlphaRotate(P().scene, P().panel, Plane{&P().small_ramp, false}, t,
                       Rect(64, 48, 160, 144), Degrees(-25), POINT{112, 96}, Rect(0, 0, 96, 96),
                       Rect(16, 0, 112, 96), Rect(0, 0, 256, 160));
}

Image CaseBump(const Target& t) {
    return Bump(P().scene, P().heights, t, At(0, 0), 60, std::nullopt);
}

Image CaseRotate(const Target& t) {
    return Rotate(P().scene, P().sprite, kKey, t, Rect(80, 48, 176, 144), Degrees(30),
                  POINT{128, 96}, std::nullopt, std::nullopt);
}

Image CaseQuad(const Target& t) {
    POINT list[4];
    BuildScaledRotatedVertexList(Rect(64, 48, 192, 144), POINT{128, 96}, Degrees(-20), 1.4, list);
    return Quad(P().scene, P().panel, std::nullopt, t, {list[0], list[1], list[2], list[3]},
                std::nullopt, std::nullopt);
}

Image CaseQuad3d(const Target& t) {
    POINT list[4];
    BuildScaledRotatedVertexList3d(Rect(64, 48, 192, 144), POINT{128, 96}, Degrees(35), Degrees(45),
                                   Degrees(15), 1.5, list);
    return Quad(P().scene, P().panel, std::nullopt, t, {list[0], list[1], list[2], list[3]},
                std::nullopt, std::nullopt);
}

Image CaseQuadKeyed(const Target& t) {
    return Quad(P().scene, P().sprite, kKey, t,
                {POINT{70, 20}, POINT{220, 60}, POINT{180, 180}, POINT{30, 150}}, std::nullopt,
                std::nullopt);
}

Image CaseTriangle(const Target& t) {
    const Image first = Triangle(P().scene, P().panel, std::nullopt, t,
                                 {POINT{40, 20}, POINT{230, 170}, POINT{20, 180}}, false,
                                 std::nullopt, std::nullopt);
    return Triangle(first, P().panel, std::nullopt, t,
                    {POINT{60, 10}, POINT{240, 10}, POINT{240, 150}}, true, std::nullopt,
                    std::nullopt);
}

Image CaseTriangleKeyed(const Target& t) {
    const Image first =
        Triangle(P().scene, P().sprite, kKey, t, {POINT{30, 40}, POINT{150, 180}, POINT{10, 170}},
                 false, std::nullopt, std::nullopt);
    return Triangle(first, P().sprite, kKey, t, {POINT{110, 10}, POINT{250, 30}, POINT{230, 160}},
                    true, std::nullopt, std::nullopt);
}

Image CaseBlit(const Target& t) {
    const Image first = BlitFast(P().scene, P().sprite, kKey, t, At(-30, 120), std::nullopt);
    return BlitFast(first, P().sprite, std::nullopt, t, At(180, 10), Rect(16, 16, 80, 80));
}

Image CaseStretch(const Target& t) {
    return BlitStretch(P().scene, P().sprite, kKey, t, Rect(20, 10, 236, 100), std::nullopt,
                       Rect(0, 0, 200, 192));
}

Image CaseFill(const Target& t) {
    const Image first = Fill(P().scene, RGB(0x30, 0x60, 0xC0), t, Rect(30, 40, 130, 120));
    return Fill(first, RGB(0xF0, 0xE0, 0x40), t, Rect(150, 100, 230, 170));
}

Image CaseMask(const Target& t) {
    return Mask(P().sprite, kKey, t, 6, 0, 255);
}

Image CaseLine(const Target& t) {
    std::vector<Line> lines;
    for (int k = 0; k < 24; ++k) {
        const double a = k * kPi / 12;
        lines.push_back({128, 96, 128 + 120 * std::cos(a), 96 + 90 * std::sin(a)});
    }
    return Lines(P().scene, lines, RGB(255, 255, 255), t, std::nullopt);
}

}  // namespace vxtool
