// `vellix2 view` as a person uses it, on a virtual display (run under xvfb-run): its
// screenshot of frame K, reduced to the surface's own format, must equal what the
// library draws for frame K onto a platform surface here; key presses change the effect
// and the format; without a display it says so and exits 2.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "effect_table.h"
#include "hresult.h"
#include "image.h"
#include "scenes.h"
#include "surfaces.h"

using namespace vxtool;

namespace {

const int kWidth = 96, kHeight = 72;
const long kFrame = 7;  // the frame compared: the viewer runs frames 0 to 7

std::string Shots() {
    mkdir(VELLIX2_VIEW_SHOTS, 0755);
    return VELLIX2_VIEW_SHOTS;
}

// Runs a shell command; returns its exit status and standard output.
int Shell(const std::string& command, std::string* out) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) out->append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The value of a component as the format keeps it.
int Reduce(int v, int bits) {
    return v >> (8 - bits);
}

struct Bits {
    int r, g, b;
};
Bits BitsOf(Depth d) {
    switch (d) {
        case Depth::RGB555:
            return {5, 5, 5};
        case Depth::RGB565:
            return {5, 6, 5};
        default:
            return {8, 8, 8};  // 8-bit frames show their palette's colours exactly
    }
}

// Runs the viewer on scene `index` for frames 0 to K and compares its screenshot with
// frame K drawn here; the figures line must begin with the scene's name and call.
void CompareFrame(int index, Depth depth) {
    const SceneRef& scene = Scenes()[static_cast<std::size_t>(index)];
    const std::string effect = scene.variant->id;
    SCOPED_TRACE(effect + " at " + DepthName(depth));
    const std::string shot = Shots() + "/" + effect + "-" + DepthName(depth) + ".png";
    std::remove(shot.c_str());
    std::string out;
    const std::string command =
        std::string(VELLIX2_TOOL_COMMAND) + " view --effect " + effect + " --format " +
        DepthName(depth) + " --size " + std::to_string(kWidth) + "x" + std::to_string(kHeight) +
        " --frames " + std::to_string(kFrame + 1) + " --screenshot " + shot + " 2>&1";
    ASSERT_EQ(0, Shell(command, &out)) << out;
    EXPECT_EQ(0u, out.find(effect + " " + scene.variant->call + " " + DepthName(depth) + " " +
                           std::to_string(kWidth) + "x" + std::to_string(kHeight) + " "))
        << out;
    // A format the library refuses the call on: the call is named, with its result, as
    // the gallery names it.
    const bool refused = !scene.effect->DrawsOn(depth);
    if (refused) {
        EXPECT_NE(std::string::npos, out.find(scene.variant->call + " failed: 0x")) << out;
    }
    const Image seen = LoadPng(shot, "--screenshot");
    ASSERT_EQ(kWidth, seen.width);
    ASSERT_EQ(kHeight, seen.height);

    // Frame K drawn here by the library on a surface of the same format and size.
    SceneSurfaces scenes(depth, kWidth, kHeight);
    SurfaceMaker maker(depth, PaletteMode::Fixed, {}, {});
    Surface surface = maker.Blank(kWidth, kHeight);
    const HRESULT hr = scenes.Draw(index, kFrame, surface.get());
    const Image drawn = ImageFromSurface(surface.get());
    // Every call draws, but the one the library refuses; a scene that only shows its
    // background would pass the comparison below.
    Surface background = maker.Blank(kWidth, kHeight);
    ASSERT_EQ(S_OK, scenes.DrawBackground(background.get()));
    if (refused) {
        EXPECT_TRUE(FAILED(hr));
    } else {
        EXPECT_EQ(S_OK, hr);
        EXPECT_EQ(std::string::npos, out.find("failed")) << out;
        EXPECT_TRUE(ImageFromSurface(background.get()).rgba != drawn.rgba)
            << "the call drew nothing";
    }

    const Bits bits = BitsOf(depth);
    int differing = 0;
    std::string first;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* a = seen.at(x, y);
            const std::uint8_t* b = drawn.at(x, y);
            if (Reduce(a[0], bits.r) == Reduce(b[0], bits.r) &&
                Reduce(a[1], bits.g) == Reduce(b[1], bits.g) &&
                Reduce(a[2], bits.b) == Reduce(b[2], bits.b))
                continue;
            if (!differing++) {
                std::ostringstream where;
                where << "first at (" << x << "," << y << "): window " << int(a[0]) << ","
                      << int(a[1]) << "," << int(a[2]) << ", library " << int(b[0]) << ","
                      << int(b[1]) << "," << int(b[2]);
                first = where.str();
            }
        }
    EXPECT_EQ(0, differing) << first;
}

TEST(View, EverySceneAt32And565Bits) {
    for (std::size_t i = 0; i < Scenes().size(); ++i)
        for (Depth d : {Depth::RGB32, Depth::RGB565}) CompareFrame(static_cast<int>(i), d);
}

// Each scene at one of the other formats, in turn; the refused masked shadow at 8 bits.
TEST(View, EverySceneAtAnotherFormat) {
    const Depth others[] = {Depth::RGB555, Depth::RGB24, Depth::P8};
    for (std::size_t i = 0; i < Scenes().size(); ++i)
        CompareFrame(static_cast<int>(i), others[i % 3]);
    CompareFrame(FindScene("shadow-mask"), Depth::P8);
}

// The viewer's scenes are the gallery's cases: every effect of the table has one per
// variant, and every call the gallery draws is among them, each under a name of its own.
TEST(View, ScenesComeFromTheTable) {
    std::set<std::string> names, calls;
    std::size_t variants = 0;
    for (const EffectDef& e : Effects()) {
        variants += e.variants.size();
        EXPECT_EQ(e.name, e.variants.front().id) << "an effect's first scene carries its name";
        for (const Variant& v : e.variants) {
            EXPECT_TRUE(names.insert(v.id).second) << v.id;
            EXPECT_EQ(0u, v.id.find(e.name)) << v.id;
            calls.insert(v.call);
        }
        for (const std::string& a : e.aliases) EXPECT_EQ(FindScene(a), FindScene(e.name)) << a;
    }
    EXPECT_EQ(variants, Scenes().size());
    for (const char* call :
         {"BltAlphaConst", "BltAlphaPlane", "BltAlphaColor", "BltAlphaPlaneRotate2",
          "BltAlphaPlaneRotate", "ShadowBlt", "ShadowBltWithMask", "BumpBlt", "BltRotate", "BltTex",
          "BltTexTrans", "BltTexTri", "BltTexTriTrans", "BltFast", "Blt", "FillSurface", "MakeMask",
          "AALine"})
        EXPECT_EQ(1u, calls.count(call)) << call;
    EXPECT_GE(FindScene("quad-3d"), 0);
    EXPECT_EQ(FindScene("alpha"), FindScene("alpha-const"));
    EXPECT_EQ(-1, FindScene("blur"));
}

// What the table says of each effect's formats holds for its gallery cases and its
// scenes at every format: each draws exactly where the effect is said to draw, and a
// scene's call changes the frame.
TEST(Table, CasesAndScenesDrawOnTheEffectsFormats) {
    for (Depth d : kAllDepths) {
        SCOPED_TRACE(DepthName(d));
        SceneSurfaces scenes(d, kWidth, kHeight);
        SurfaceMaker maker(d, PaletteMode::Fixed, {}, {});
        Surface background = maker.Blank(kWidth, kHeight);
        ASSERT_EQ(S_OK, scenes.DrawBackground(background.get()));
        const Image plain = ImageFromSurface(background.get());
        for (std::size_t i = 0; i < Scenes().size(); ++i) {
            const SceneRef& s = Scenes()[i];
            SCOPED_TRACE(s.variant->id);
            const bool drawn = s.effect->DrawsOn(d);
            Target t;
            t.depth = d;
            bool rendered = true;
            try {
                s.variant->render(t);
            } catch (const CallError&) {
                rendered = false;
            }
            EXPECT_EQ(drawn, rendered);
            Surface frame = maker.Blank(kWidth, kHeight);
            const HRESULT hr = scenes.Draw(static_cast<int>(i), kFrame, frame.get());
            EXPECT_EQ(drawn, SUCCEEDED(hr)) << hr;
            if (drawn) {
                EXPECT_TRUE(ImageFromSurface(frame.get()).rgba != plain.rgba);
            }
        }
    }
}

TEST(View, KeysChangeEffectAndFormat) {
    const std::string log = Shots() + "/keys.txt";
    const std::string pid_file = Shots() + "/keys.pid";
    std::remove(log.c_str());
    // The viewer runs until a key quits it, at most 20 seconds.
    std::string ignored;
    ASSERT_EQ(0, Shell("timeout 20 " + std::string(VELLIX2_TOOL_COMMAND) +
                           " view --effect alpha-const --format 32 --size 96x72 > " + log +
                           " 2>&1 & echo $! > " + pid_file,
                       &ignored));
    std::string id;
    ASSERT_EQ(0, Shell("timeout 10 xdotool search --sync --name '^vellix2 view' | head -n 1", &id));
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    ASSERT_FALSE(id.empty());
    // Right: the next effect; f: the next format (after 32 bits, 8 bits); q: quit.
    EXPECT_EQ(
        0, Shell("xdotool windowfocus --sync " + id + " key --delay 100 Right f q 2>&1", &ignored))
        << ignored;
    std::string out;
    for (int i = 0; i < 100; ++i) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        out = text.str();
        if (out.find("frames") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(0u, out.find("alpha-const-second BltAlphaConst 8 96x72")) << out;
}

TEST(View, WithoutADisplayOneLineAndStatus2) {
    std::string out;
    EXPECT_EQ(2, Shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                           std::string(VELLIX2_TOOL_COMMAND) + " view --frames 1 2>&1",
                       &out));
    EXPECT_EQ(0u, out.find("vellix2 view: no display")) << out;
    EXPECT_EQ(out.size() - 1, out.find('\n')) << out;
}

}  // namespace
