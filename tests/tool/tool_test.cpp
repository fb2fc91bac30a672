// Runs the built vellix2 executable on small PNG files and checks its pictures against
// the library's own results, computed here through the library API on the same pixels,
// or against numbers written out; and checks that bad input is refused cleanly.
#include <vellix2/aa_line.h>
#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_dc.h>
#include <vellix2/surface_wrapper.h>
#include <vellix2/textured_blit.h>

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_surfaces.h"

#ifndef VELLIX2_TOOL_PATH
#error "VELLIX2_TOOL_PATH must name the vellix2 executable"
#endif

namespace {

namespace fs = std::filesystem;
using vxtest::Fmt;

// Angles go to the tool in degrees and to the library in radians, so the expected side of a test
// multiplies by kPi / 180: "--angle 40" pairs with 40 * kPi / 180, about 0.698.
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------- images and files

struct Rgb {
    std::uint8_t r, g, b;
    // Exact equality with no tolerance; ExpectSame and Changed rest on it, so a difference of one
    // level in one component counts as a different pixel.
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// An RGB picture in rows from the top, pixel (x, y) at index y * width + x. `alpha` is either
// empty or holds one byte per pixel in the same order; WritePng looks at it to choose the file's
// format, while ReadPng leaves it empty and comparisons ignore it.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    std::vector<std::uint8_t> alpha;  // filled when written with an alpha channel
    Picture() = default;
    // Pixels start as black, because the vector value-initialises its elements. The cast comes
    // before the multiplication so that the product is formed in std::size_t.
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    // No range check: x must lie in 0..width-1 and y in 0..height-1. An x equal to width would
    // quietly name the first pixel of the next row.
    Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Rgb& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

std::string Str(const Rgb& c) {
    char text[16];
    std::snprintf(text, sizeof(text), "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

// Returns void because ASSERT_TRUE needs that. A failed write therefore ends this function alone,
// and ToolTest::Write still hands the path to its caller.
void WritePng(const std::string& path, const Picture& p) {
    png_image image;
    // libpng's simplified interface wants the control structure zeroed and its version set before
    // the first call.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    std::vector<std::uint8_t> bytes;
    if (p.alpha.empty()) {
        image.format = PNG_FORMAT_RGB;
        for (const Rgb& c : p.pixels) bytes.insert(bytes.end(), {c.r, c.g, c.b});
    } else {
        image.format = PNG_FORMAT_RGBA;
        // Indexes alpha alongside the pixels, so a picture with a non-empty alpha must have as
        // many alpha bytes as pixels.
        for (std::size_t i = 0; i < p.pixels.size(); ++i)
            bytes.insert(bytes.end(), {p.pixels[i].r, p.pixels[i].g, p.pixels[i].b, p.alpha[i]});
    }
    // A row stride of 0 tells libpng that rows are packed without padding, which is how `bytes`
    // was filled.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr)) << path;
}

// Gives back a 0 x 0 picture when the file can't be opened or decoded. ADD_FAILURE is used since a
// function with a return value can't hold an ASSERT; a later ExpectSame then stops at its width
// check.
Picture ReadPng(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    Picture p;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        ADD_FAILURE() << "cannot read " << path;
        return p;
    }
    // Must follow the begin call, which fills in the file's own format. Overwriting it asks libpng
    // to convert, so a grey or RGBA file also arrives as three bytes per pixel.
    image.format = PNG_FORMAT_RGB;
    p = Picture(static_cast<int>(image.width), static_cast<int>(image.height));
    // Three bytes per pixel and no padding, in agreement with the stride of 0 passed to the read
    // call.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(p.width) * p.height * 3);
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        ADD_FAILURE() << "cannot decode " << path;
        return Picture();
    }
    for (std::size_t i = 0; i < p.pixels.size(); ++i)
        p.pixels[i] = {bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return p;
}

// A deterministic colourful picture; every tenth pixel is the key colour #ff00ff.
Picture Noise(int w, int h, std::uint32_t seed, bool with_key = false) {
    Picture p(w, h);
    vxtest::Rng rng(seed);
    // A braced list is evaluated left to right, so red, green and blue take successive bytes of
    // the generator in a fixed order. Written as function arguments the order would be
    // unspecified, and pictures could differ between compilers.
    for (Rgb& c : p.pixels) c = {rng.Byte(), rng.Byte(), rng.Byte()};
    // Keys are written over finished noise, so the other pixels are the same with and without keys
    // for one seed. A 9 x 7 picture has 63 pixels and gets keys at indices 3, 13, 23, 33, 43 and
    // 53.
    if (with_key)
        for (std::size_t i = 3; i < p.pixels.size(); i += 10) p.pixels[i] = {255, 0, 255};
    return p;
}

// Equal components let a picture serve as a plane of weights or levels: PlaneOf can take red
// alone, and nothing is lost when the file is reduced to grey.
Picture Grey(int w, int h, std::uint32_t seed) {
    Picture p(w, h);
    vxtest::Rng rng(seed);
    for (Rgb& c : p.pixels) {
        std::uint8_t v = rng.Byte();
        c = {v, v, v};
    }
    return p;
}

// ---------------------------------------------------------------- the model of the tool's surfaces

// The tool stores the top bits of each component, and widens fields by repeating bits.
DWORD Native(Fmt f, const Rgb& c) {
    // Red ends up in the highest field for every format handled here. That is the reverse of the
    // COLORREF built by RGB(), which has red in the low byte, so the two kinds of value must not
    // be exchanged.
    switch (f) {
        case Fmt::RGB555:
            // For #3366cc the fields are 6, 12 and 25, giving 6 << 10 | 12 << 5 | 25 = 0x1999. The
            // shifts bind tighter than the bitwise or.
            return (c.r >> 3) << 10 | (c.g >> 3) << 5 | c.b >> 3;
        case Fmt::RGB565:
            // Green keeps six bits here: #3366cc gives 6, 25 and 25, packed as 0x3339.
            return (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3;
        case Fmt::RGB24:
        case Fmt::RGB32:
            return static_cast<DWORD>(c.r) << 16 | c.g << 8 | c.b;
        // A palettised pixel is an index and can't be packed from components; SurfaceOf uses
        // CubeIndex for it instead.
        case Fmt::P8:
            break;
    }
    return 0;
}

// Copies the top bits of the field into the low bits, so 0 stays 0 and 31 becomes 255. For example
// 6 gives 48 | 1 = 0x31 and 25 gives 200 | 6 = 0xCE. The mask lets callers pass a whole pixel
// shifted right, with higher fields still in it.
std::uint8_t Widen5(DWORD v) {
    return static_cast<std::uint8_t>((v & 31) << 3 | (v & 31) >> 2);
}
// The six-bit counterpart for the green of 565: 63 becomes 252 | 3 = 255, and 25 becomes 100 | 1 =
// 0x65.
std::uint8_t Widen6(DWORD v) {
    return static_cast<std::uint8_t>((v & 63) << 2 | (v & 63) >> 4);
}

// Reverses Native except for the bits that were dropped. Expected pictures pass through it because
// the tool's PNG shows widened fields, not the original components: at 565 an input of #3366cc is
// expected back as #3165ce.
Rgb FromNative(Fmt f, DWORD v) {
    switch (f) {
        case Fmt::RGB555:
            return {Widen5(v >> 10), Widen5(v >> 5), Widen5(v)};
        case Fmt::RGB565:
            return {Widen5(v >> 11), Widen6(v >> 5), Widen5(v)};
        case Fmt::RGB24:
        case Fmt::RGB32:
            // The casts drop anything above bit 23, so the unused top byte of a 32-bit pixel never
            // takes part in a comparison.
            return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
                    static_cast<std::uint8_t>(v)};
        case Fmt::P8:
            break;
    }
    return {0, 0, 0};
}

// The fixed palette of --palette fixed: a 6x6x6 cube (index r*36 + g*6 + b, steps of 51)
// followed by greys; only the cube is used here.
int CubeIndex(const Rgb& c) {
    // The divisions round down, so the index is exact just for components that are multiples of
    // 51. #3366cc has digits 1, 2 and 4 and gives 36 + 12 + 4 = 52; white gives 215, the last cube
    // entry.
    return c.r / 51 * 36 + c.g / 51 * 6 + c.b / 51;
}

// Builds an 8-bit surface whose palette is worked out here from the layout above, independently of
// the tool, so that an index written by SurfaceOf means the same colour on both sides.
vxtest::SurfacePtr CubeSurface(int w, int h) {
    auto s = vxtest::CreateSurface(w, h, Fmt::P8);
    PALETTEENTRY entries[256] = {};
    // Undoes CubeIndex digit by digit. Entry 52 has red 52 / 36 = 1, green 52 / 6 % 6 = 2 and blue
    // 52 % 6 = 4, hence 51, 102 and 204.
    for (int i = 0; i < 216; ++i)
        entries[i] = {static_cast<BYTE>(i / 36 * 51), static_cast<BYTE>(i / 6 % 6 * 51),
                      static_cast<BYTE>(i % 6 * 51), 0};
    // The 40 greys fill entries 216 to 255, running from 6 at k = 0 to 6 + 243 = 249 at k = 39.
    for (int k = 0; k < 40; ++k) {
        BYTE v = static_cast<BYTE>(6 + k * 243 / 39);
        entries[216 + k] = {v, v, v, 0};
    }
    IDirectDrawPalette* pal = nullptr;
    EXPECT_EQ(vxtest::TestDirectDraw()->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries,
                                                      &pal, nullptr),
              DD_OK);
    s->SetPalette(pal);
    // Drops the reference that CreatePalette gave to this function. The palette lives on through
    // the reference a DirectDraw surface takes in SetPalette, which is why the release comes
    // second.
    pal->Release();
    return s;
}

// Makes the library's copy of a test input, holding the pixel values the tool is expected to store
// for the same picture. With P8 the colours should lie on the cube, since others are rounded down
// to it.
vxtest::SurfacePtr SurfaceOf(const Picture& p, Fmt f) {
    auto s =
        f == Fmt::P8 ? CubeSurface(p.width, p.height) : vxtest::CreateSurface(p.width, p.height, f);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            vxtest::SetPixelValue(
                s.get(), x, y,
                f == Fmt::P8 ? static_cast<DWORD>(CubeIndex(p.at(x, y))) : Native(f, p.at(x, y)));
    return s;
}

// A one-byte plane holding the grey levels.
vxtest::SurfacePtr PlaneOf(const Picture& p) {
    // No palette is attached because the bytes are weights or levels, not colours. The red
    // component is taken as the level, so the picture is expected to be grey.
    auto s = vxtest::CreateSurface(p.width, p.height, Fmt::P8);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) vxtest::SetPixelValue(s.get(), x, y, p.at(x, y).r);
    return s;
}

// Turns the library's result into the form the tool's output is read in. Width and height come
// from the surface itself, so the size check in ExpectSame is a real comparison.
Picture PictureOf(IDirectDrawSurface2* s, Fmt f) {
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof(d));
    // DirectDraw uses dwSize to recognise the structure's version, so it has to be set before
    // GetSurfaceDesc.
    d.dwSize = sizeof(d);
    s->GetSurfaceDesc(&d);
    Picture p(static_cast<int>(d.dwWidth), static_cast<int>(d.dwHeight));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            DWORD v = vxtest::GetPixelValue(s, x, y);
            if (f == Fmt::P8) {
                int i = static_cast<int>(v);
                // Decodes a cube index into its colour. An index from 216 on yields 1, 2, 3, none
                // of them a multiple of 51, so it can't pass for a cube colour.
                p.at(x, y) = i < 216 ? Rgb{static_cast<std::uint8_t>(i / 36 * 51),
                                           static_cast<std::uint8_t>(i / 6 % 6 * 51),
                                           static_cast<std::uint8_t>(i % 6 * 51)}
                                     : Rgb{1, 2, 3};  // not expected in these tests
            } else {
                p.at(x, y) = FromNative(f, v);
            }
        }
    return p;
}

// ---------------------------------------------------------------- running the tool

struct Result {
    // Holds the exit code, or 128 plus the signal number if the tool was killed. The tests expect
    // 0 for success, 1 for a failed library call and 2 for refused input; 127 means the program
    // could not be started.
    int status = -1;
    std::string out, err;
};

// A file that can't be opened gives an empty string and no failure. The bytes are taken unchanged
// on POSIX systems, so this also serves to load a PNG for cutting.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test a temporary directory of its own, so file names can repeat between tests and
// ExpectOnly can account for every entry. Run starts the real executable in a child process;
// RunEffect builds on it for commands that must produce a picture.
class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An array and not a pointer to a literal, because mkdtemp replaces the X characters in
        // place.
        char pattern[] = "/tmp/vellix2-tool-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error_code overloads keep a failed cleanup from throwing out of TearDown.
        std::error_code ec;
        // Changes the top directory only, not what lies below. The folder that one test sets to
        // 0555 is still removable, because it is empty and deleting it needs write permission on
        // its parent.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    std::string Write(const std::string& name, const Picture& p) {
        WritePng(Path(name), p);
        return Path(name);
    }

    // Runs the tool once, waits for it and returns its exit status and both output streams. The
    // arguments are taken by value because execv wants pointers to mutable characters; they point
    // into this copy, which stays alive until the exec.
    Result Run(std::vector<std::string> args) {
        Result r;
        const std::string out = Path("stdout.txt"), err = Path("stderr.txt");
        // Empties the stdio buffers before the process is duplicated, since a buffer inherited by
        // the child could otherwise be written a second time.
        std::fflush(nullptr);
        pid_t child = fork();
        if (child == 0) {
            int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Descriptors 1 and 2 survive the exec, so whatever the tool prints lands in the two
            // files. Files, unlike pipes, can't fill up and block the tool while the parent waits.
            dup2(o, 1);
            dup2(e, 2);
            std::vector<char*> argv;
            static std::string tool = VELLIX2_TOOL_PATH;
            argv.push_back(&tool[0]);
            for (std::string& a : args) argv.push_back(&a[0]);
            // execv finds the end of the arguments by this null pointer; the tool's own path goes
            // first as argv[0].
            argv.push_back(nullptr);
            execv(tool.c_str(), argv.data());
            // Reached only if execv failed. _exit skips the exit handlers and static destructors
            // that this copy of the test program inherited, and 127 matches none of the statuses
            // the tests expect.
            _exit(127);
        }
        int status = 0;
        // The output files are complete only once the child has ended, so the wait has to come
        // before they are read.
        waitpid(child, &status, 0);
        // A crash becomes a number of its own: signal 11 gives 139, which can't be mistaken for a
        // refusal with status 2.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = Slurp(out);
        r.err = Slurp(err);
        // Both capture files lie in the test directory, so they are deleted before returning;
        // ExpectOnly would otherwise report them as leftovers.
        std::remove(out.c_str());
        std::remove(err.c_str());
        return r;
    }

    // Runs an effect subcommand that must succeed and returns its picture.
    Picture RunEffect(std::vector<std::string> args) {
        // Adds the output option itself, so callers leave out "-o". The one fixed name can be
        // reused because the file is removed after each read.
        const std::string output = Path("out.png");
        args.push_back("-o");
        args.push_back(output);
        Result r = Run(args);
        // Non-fatal, so a failing command goes on to ReadPng, which records a second failure for
        // the absent file. Stderr must be empty as well: a warning beside a good picture fails the
        // test.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        Picture p = ReadPng(output);
        // Without this a later command in the same test that wrote nothing could be judged by the
        // previous picture.
        std::remove(output.c_str());
        return p;
    }

    // The directory holds nothing but the inputs (no output, no temporary file).
    void ExpectOnly(const std::set<std::string>& names) {
        // Looks at the names directly inside the directory, subdirectories included but not
        // entered. Sets make the order of the listing irrelevant.
        std::set<std::string> found;
        for (const auto& e : fs::directory_iterator(dir)) found.insert(e.path().filename());
        EXPECT_EQ(found, names);
    }

    std::string dir;
};

// The sizes are asserted first because at() does no range check. On a mismatch only this function
// returns, and the calling test carries on with its next case.
void ExpectSame(const Picture& got, const Picture& want, const std::string& what) {
    ASSERT_EQ(got.width, want.width) << what;
    ASSERT_EQ(got.height, want.height) << what;
    int shown = 0, differing = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x)
            if (!(got.at(x, y) == want.at(x, y))) {
                ++differing;
                // Prints the first five differing pixels at most, while `differing` goes on
                // counting, so the closing check reports the full number.
                if (shown++ < 5)
                    ADD_FAILURE() << what << ": pixel (" << x << "," << y << ") is "
                                  << Str(got.at(x, y)) << ", the library gives "
                                  << Str(want.at(x, y));
            }
    EXPECT_EQ(differing, 0) << what;
}

// Guards against tests that prove nothing: two pictures also agree when neither side drew. It
// compares pixels and not sizes, so it is meant for pictures of equal dimensions.
bool Changed(const Picture& a, const Picture& b) {
    return !(a.pixels == b.pixels);
}

// Left and top are inside, right and bottom outside, in the same order as the tool's rectangle
// options: R(2, 1, 11, 8) is 9 wide and 7 high and stands for "2,1,11,8".
RECT R(LONG l, LONG t, LONG r, LONG b) {
    RECT rect;
    SetRect(&rect, l, t, r, b);
    return rect;
}

// Equal low and high values make the key a single colour. The value must already be in the
// surface's own pixel format, which is why callers pass it through Native.
void SetKey(IDirectDrawSurface2* s, DWORD native) {
    DDCOLORKEY key;
    key.dwColorSpaceLowValue = key.dwColorSpaceHighValue = native;
    ASSERT_EQ(s->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
}

// The colour Noise plants and the tests pass as "#ff00ff". Its components are all ones or all
// zeros, so it fills whole fields: 0x7C1F at 555 and 0xF81F at 565. At those depths neighbours
// such as #f800f8 reduce to the same key.
const Rgb kMagenta{255, 0, 255};

// ---------------------------------------------------------------- effects

TEST_F(ToolTest, ShadowMatchesShadowBltAt565And8Bits) {
    const Picture in = Noise(13, 9, 1);
    const std::string file = Write("in.png", in);
    for (Fmt f : {Fmt::RGB565, Fmt::RGB32}) {
        // The clip ends at column 9 while the area runs to 11, so the shadow covers columns 2 to 8
        // and rows 1 to 7, and a tool that ignored --clip would darken two columns too many.
        Picture got = RunEffect({"shadow", "-i", file, "--format", vxtest::FormatName(f), "--area",
                                 "2,1,11,8", "--strength", "40", "--clip", "0,0,9,9"});
        auto s = SurfaceOf(in, f);
        RECT area = R(2, 1, 11, 8), clip = R(0, 0, 9, 9);
        ASSERT_EQ(CSurfaceWrapper(s.get()).ShadowBlt(&area, 40, &clip), S_OK);
        ExpectSame(got, PictureOf(s.get(), f), std::string("shadow at ") + vxtest::FormatName(f));
    }
    // 8 bits, fixed palette: strength 100 fills with entry 0, black.
    Picture cube(6, 4);
    // Red runs over the six cube steps with green 102 and blue 255, so each pixel is an exact
    // palette entry and those outside the area must return unchanged.
    for (int i = 0; i < 24; ++i) cube.pixels[i] = {static_cast<std::uint8_t>(i % 6 * 51), 102, 255};
    Picture got = RunEffect({"shadow", "-i", Write("cube.png", cube), "--format", "8", "--palette",
                             "fixed", "--area", "1,1,4,3", "--strength", "100"});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            // Half-open like the rectangle option: "1,1,4,3" covers columns 1 to 3 and rows 1 and
            // 2, six pixels.
            bool inside = x >= 1 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(got.at(x, y), (inside ? Rgb{0, 0, 0} : cube.at(x, y))) << x << "," << y;
        }
}

TEST_F(ToolTest, ShadowMaskMatchesShadowBltWithMask) {
    // The 7 x 6 mask placed at (6, -1) on a 12 x 10 picture loses its top row and its last column,
    // so placement and clipping are both tested.
    const Picture in = Noise(12, 10, 2), mask = Noise(7, 6, 3, true);
    Picture got = RunEffect({"shadow-mask", "-i", Write("in.png", in), "--mask",
                             Write("mask.png", mask), "--key", "#ff00ff", "--x", "6", "--y", "-1",
                             "--strength", "60", "--format", "555"});
    auto s = SurfaceOf(in, Fmt::RGB555);
    auto m = SurfaceOf(mask, Fmt::RGB555);
    // On the library side the key belongs to the mask surface and must be set before the call; it
    // corresponds to the tool's --key.
    SetKey(m.get(), Native(Fmt::RGB555, kMagenta));
    ASSERT_EQ(CSurfaceWrapper(s.get()).ShadowBltWithMask(6, -1, 60, m.get(), nullptr), S_OK);
    ExpectSame(got, PictureOf(s.get(), Fmt::RGB555), "shadow-mask");
}

TEST_F(ToolTest, AlphaMatchesBltAlphaConstKeyedAndWithSecondSurface) {
    // The second picture has the source's size because it must cover it; the tool refuses a
    // smaller one, as the bad-input test shows.
    const Picture dest = Noise(14, 9, 4), src = Noise(9, 7, 5, true), second = Noise(9, 7, 6);
    const std::string d = Write("d.png", dest), s = Write("s.png", src),
                      s2 = Write("s2.png", second);
    struct Case {
        Fmt f;
        bool with_second;
    };
    for (Case c : {Case{Fmt::RGB555, false}, Case{Fmt::RGB24, true}, Case{Fmt::RGB32, true}}) {
        std::vector<std::string> args = {"alpha",
                                         "-i",
                                         d,
                                         "--src",
                                         s,
                                         "--key",
                                         "#ff00ff",
                                         "--alpha",
                                         "100",
                                         "--x",
                                         "-2",
                                         "--y",
                                         "3",
                                         "--src-rect",
                                         "1,0,9,7",
                                         "--clip",
                                         "0,0,12,9",
                                         "--format",
                                         vxtest::FormatName(c.f)};
        if (c.with_second) args.insert(args.end(), {"--second", s2});
        Picture got = RunEffect(args);
        auto ds = SurfaceOf(dest, c.f), ss = SurfaceOf(src, c.f), s2s = SurfaceOf(second, c.f);
        SetKey(ss.get(), Native(c.f, kMagenta));
        // The 8 x 7 part placed at (-2, 3) on the 14 x 9 destination loses two columns on the left
        // and its last row at the bottom.
        RECT part = R(1, 0, 9, 7), clip = R(0, 0, 12, 9);
        // A null second surface stands for a command without --second.
        ASSERT_EQ(
            CSurfaceWrapper(ds.get()).BltAlphaConst(
                -2, 3, ss.get(), &part, c.with_second ? s2s.get() : nullptr, 100, &clip, nullptr),
            S_OK);
        ExpectSame(got, PictureOf(ds.get(), c.f),
                   std::string("alpha at ") + vxtest::FormatName(c.f));
    }
}

TEST_F(ToolTest, AlphaPlaneMatchesBltAlphaPlaneFromGreyOrAlphaChannel) {
    const Picture dest = Noise(11, 8, 7), src = Noise(8, 6, 8);
    Picture plane = Grey(8, 6, 9);
    const std::string d = Write("d.png", dest), s = Write("s.png", src), p = Write("p.png", plane);
    // The same weights in the alpha channel of a colourful picture.
    Picture carrier = Noise(8, 6, 10);
    // The carrier's colours are unrelated noise, so a tool that read them instead of the alpha
    // channel under --plane-alpha would produce a different picture.
    for (const Rgb& c : plane.pixels) carrier.alpha.push_back(c.r);
    const std::string pa = Write("pa.png", carrier);
    for (Fmt f : {Fmt::RGB565, Fmt::RGB24}) {
        auto ds = SurfaceOf(dest, f), ss = SurfaceOf(src, f), ps = PlaneOf(plane);
        ASSERT_EQ(CSurfaceWrapper(ds.get()).BltAlphaPlane(4, -1, ss.get(), nullptr, ps.get(),
                                                          nullptr, nullptr),
                  S_OK);
        // One expected picture serves both commands: grey levels and alpha bytes carry the same
        // weights and must lead to the same pixels.
        const Picture want = PictureOf(ds.get(), f);
        ExpectSame(RunEffect({"alpha-plane", "-i", d, "--src", s, "--alpha-plane", p, "--x", "4",
                              "--y", "-1", "--format", vxtest::FormatName(f)}),
                   want, "alpha-plane, grey");
        ExpectSame(
            RunEffect({"alpha-plane", "-i", d, "--src", s, "--alpha-plane", pa, "--plane-alpha",
                       "--x", "4", "--y", "-1", "--format", vxtest::FormatName(f)}),
            want, "alpha-plane, alpha channel");
    }
}

// White through weight 255 onto black: 254 on the plain path, 253 on the vector path
// (numbers written out); --no-simd must reach the plain kernels.
TEST_F(ToolTest, AlphaColorVectorAndNoSimdGiveTheirOwnRounding) {
    Picture black(12, 3);
    for (Rgb& c : black.pixels) c = {0, 0, 0};
    Picture plane(12, 3);
    for (Rgb& c : plane.pixels) c = {255, 255, 255};
    const std::string d = Write("d.png", black), p = Write("p.png", plane);
    for (const char* f : {"24", "32"}) {
        Picture vec = RunEffect(
            {"alpha-color", "-i", d, "--alpha-plane", p, "--colour", "#ffffff", "--format", f});
        Picture plain = RunEffect({"alpha-color", "-i", d, "--alpha-plane", p, "--colour",
                                   "#ffffff", "--format", f, "--no-simd"});
        // Fixed numbers tell the two paths apart. If --no-simd were ignored, both pictures would
        // hold 253 and the second loop would fail. The extra parentheses keep the commas inside
        // the braces from splitting the macro's arguments.
        for (const Rgb& c : vec.pixels) EXPECT_EQ(c, (Rgb{253, 253, 253})) << f;
        for (const Rgb& c : plain.pixels) EXPECT_EQ(c, (Rgb{254, 254, 254})) << f;
    }
}

TEST_F(ToolTest, AlphaColorMatchesBltAlphaColorWithAlphaRect) {
    const Picture dest = Noise(10, 8, 11), plane = Grey(9, 9, 12);
    Picture got =
        RunEffect({"alpha-color", "-i", Write("d.png", dest), "--alpha-plane",
                   Write("p.png", plane), "--colour", "#3080f0", "--alpha-rect", "2,1,9,7", "--x",
                   "1", "--y", "2", "--clip", "0,0,8,8", "--format", "565"});
    auto ds = SurfaceOf(dest, Fmt::RGB565), ps = PlaneOf(plane);
    // The 7 x 6 part placed at (1, 2) covers columns 1 to 7 and rows 2 to 7, ending exactly at the
    // corner of the clip.
    RECT part = R(2, 1, 9, 7), clip = R(0, 0, 8, 8);
    // RGB() builds a COLORREF with red in the low byte, 0x00F08030 here, while the option spells
    // the same colour red first as #3080f0.
    ASSERT_EQ(CSurfaceWrapper(ds.get()).BltAlphaColor(1, 2, RGB(0x30, 0x80, 0xF0), ps.get(), &part,
                                                      &clip, nullptr),
              S_OK);
    ExpectSame(got, PictureOf(ds.get(), Fmt::RGB565), "alpha-color");
}

TEST_F(ToolTest, AlphaRotateMatchesBothRotatedAlphaPlaneBlits) {
    const Picture dest = Noise(24, 20, 13), src = Noise(12, 10, 14), plane = Grey(12, 10, 15);
    const std::string d = Write("d.png", dest), s = Write("s.png", src), p = Write("p.png", plane);
    {
        auto ds = SurfaceOf(dest, Fmt::RGB32), ss = SurfaceOf(src, Fmt::RGB32), ps = PlaneOf(plane);
        RECT rect = R(5, 4, 17, 14);
        POINT centre{11, 9};
        // The command compared with this call passes no source, alpha or clip rectangle; the block
        // below gives all three and expects the picture of BltAlphaPlaneRotate.
        ASSERT_EQ(CSurfaceWrapper(ds.get()).BltAlphaPlaneRotate2(&rect, 40 * kPi / 180, &centre,
                                                                 ss.get(), ps.get(), nullptr),
                  S_OK);
        ExpectSame(RunEffect({"alpha-rotate", "-i", d, "--src", s, "--alpha-plane", p, "--rect",
                              "5,4,17,14", "--angle", "40", "--centre", "11,9", "--format", "32"}),
                   PictureOf(ds.get(), Fmt::RGB32), "alpha-rotate (BltAlphaPlaneRotate2)");
    }
    {
        auto ds = SurfaceOf(dest, Fmt::RGB32), ss = SurfaceOf(src, Fmt::RGB32), ps = PlaneOf(plane);
        // Source and alpha rectangles are both 8 x 8 but start at different corners, so exchanging
        // them, or using one for both, would change the picture.
        RECT rect = R(5, 4, 17, 14), src_rect = R(2, 1, 10, 9), alpha_rect = R(0, 0, 8, 8),
             clip = R(0, 0, 20, 16);
        POINT centre{10, 10};
        ASSERT_EQ(
            CSurfaceWrapper(ds.get()).BltAlphaPlaneRotate(&rect, -30 * kPi / 180, &centre, ss.get(),
                                                          &src_rect, ps.get(), &alpha_rect, &clip),
            S_OK);
        ExpectSame(RunEffect({"alpha-rotate",
                              "-i",
                              d,
                              "--src",
                              s,
                              "--alpha-plane",
                              p,
                              "--rect",
                              "5,4,17,14",
                              "--angle",
                              "-30",
                              "--centre",
                              "10,10",
                              "--src-rect",
                              "2,1,10,9",
                              "--alpha-rect",
                              "0,0,8,8",
                              "--clip",
                              "0,0,20,16",
                              "--format",
                              "32"}),
                   PictureOf(ds.get(), Fmt::RGB32), "alpha-rotate (BltAlphaPlaneRotate)");
    }
}

TEST_F(ToolTest, BumpMatchesBumpBlt) {
    const Picture dest = Noise(12, 9, 16), map = Grey(10, 7, 17);
    const std::string d = Write("d.png", dest), m = Write("m.png", map);
    for (Fmt f : {Fmt::RGB565, Fmt::RGB32}) {
        auto ds = SurfaceOf(dest, f), ms = PlaneOf(map);
        // A 9 x 6 part of the map placed at (3, 2) just reaches the right edge of the 12 x 9
        // picture. The negative strength also checks that "-45" is read as a value and not as an
        // option.
        RECT part = R(1, 1, 10, 7);
        ASSERT_EQ(CSurfaceWrapper(ds.get()).BumpBlt(3, 2, ms.get(), &part, -45, nullptr, nullptr),
                  S_OK);
        ExpectSame(
            RunEffect({"bump", "-i", d, "--bump-map", m, "--src-rect", "1,1,10,7", "--x", "3",
                       "--y", "2", "--strength", "-45", "--format", vxtest::FormatName(f)}),
            PictureOf(ds.get(), f), std::string("bump at ") + vxtest::FormatName(f));
    }
}

TEST_F(ToolTest, RotateMatchesBltRotateKeyed) {
    const Picture dest = Noise(20, 16, 18), src = Noise(9, 7, 19, true);
    Picture got = RunEffect({"rotate", "-i", Write("d.png", dest), "--src", Write("s.png", src),
                             "--dest-rect", "4,3,13,10", "--angle", "30", "--centre", "8,6",
                             "--key", "#ff00ff", "--format", "565"});
    auto ds = SurfaceOf(dest, Fmt::RGB565), ss = SurfaceOf(src, Fmt::RGB565);
    SetKey(ss.get(), Native(Fmt::RGB565, kMagenta));
    // The rectangle is 9 x 7 like the source, so this case turns the picture without scaling it.
    RECT rect = R(4, 3, 13, 10);
    POINT centre{8, 6};
    // BltRotate has no key parameter; the colour key set on the source surface above is the
    // counterpart of --key. The two null arguments match a command without source rectangle and
    // clip.
    ASSERT_EQ(BltRotate(ds.get(), &rect, 30 * kPi / 180, &centre, ss.get(), nullptr, nullptr),
              S_OK);
    ExpectSame(got, PictureOf(ds.get(), Fmt::RGB565), "rotate");
}

TEST_F(ToolTest, QuadMatchesBltTexForGivenAndComputedCorners) {
    const Picture dest = Noise(24, 18, 20), src = Noise(10, 8, 21, true);
    const std::string d = Write("d.png", dest), s = Write("s.png", src);
    {  // given corners, keyed: BltTexTrans
        auto ds = SurfaceOf(dest, Fmt::RGB24), ss = SurfaceOf(src, Fmt::RGB24);
        // The corners go clockwise from the one that takes the source's top left: top left, top
        // right, bottom right, bottom left. The option lists them in the same order.
        POINT quad[4] = {{3, 2}, {20, 4}, {18, 15}, {1, 12}};
        RECT clip = R(0, 0, 16, 18);
        // The key is an argument here, already in the surface's format, so no SetKey call is
        // needed.
        ASSERT_EQ(
            BltTexTrans(ds.get(), quad, &clip, ss.get(), nullptr, Native(Fmt::RGB24, kMagenta)),
            S_OK);
        ExpectSame(RunEffect({"quad", "-i", d, "--src", s, "--quad", "3,2,20,4,18,15,1,12", "--key",
                              "#ff00ff", "--clip", "0,0,16,18", "--format", "24"}),
                   PictureOf(ds.get(), Fmt::RGB24), "quad, given corners");
    }
    {  // three-axis turn of the default rectangle (the source centred): BltTex
        auto ds = SurfaceOf(dest, Fmt::RGB32), ss = SurfaceOf(src, Fmt::RGB32);
        POINT list[4];
        // The command names no rectangle, so the expected default is written out: a 10 x 8 source
        // centred on 24 x 18 starts at (24 - 10) / 2 = 7 and (18 - 8) / 2 = 5 and is centred on
        // (12, 9). The angles follow in the order --angle-x, --angle-y, --angle.
        BuildScaledRotatedVertexList3d(R(7, 5, 17, 13), POINT{12, 9}, 20 * kPi / 180,
                                       35 * kPi / 180, 10 * kPi / 180, 1.5, list);
        // Without a key the magenta pixels of the source are drawn like any others.
        ASSERT_EQ(BltTex(ds.get(), list, nullptr, ss.get(), nullptr), S_OK);
        ExpectSame(RunEffect({"quad", "-i", d, "--src", s, "--angle-x", "20", "--angle-y", "35",
                              "--angle", "10", "--scale", "1.5", "--format", "32"}),
                   PictureOf(ds.get(), Fmt::RGB32), "quad, three axes");
    }
    {  // flat turn with a given rectangle and centre
        auto ds = SurfaceOf(dest, Fmt::RGB32), ss = SurfaceOf(src, Fmt::RGB32);
        POINT list[4];
        // The turning point (6, 6) is not the middle of the rectangle, which is (8, 7), so a tool
        // that replaced --centre by the middle would fail.
        BuildScaledRotatedVertexList(R(2, 2, 14, 12), POINT{6, 6}, -25 * kPi / 180, 0.8, list);
        RECT part = R(1, 1, 9, 7);
        ASSERT_EQ(BltTex(ds.get(), list, nullptr, ss.get(), &part), S_OK);
        ExpectSame(RunEffect({"quad", "-i", d, "--src", s, "--rect", "2,2,14,12", "--centre", "6,6",
                              "--angle", "-25", "--scale", "0.8", "--src-rect", "1,1,9,7",
                              "--format", "32"}),
                   PictureOf(ds.get(), Fmt::RGB32), "quad, flat turn");
    }
}

TEST_F(ToolTest, TriangleMatchesBltTexTri) {
    const Picture dest = Noise(16, 14, 22), src = Noise(8, 8, 23, true);
    const std::string d = Write("d.png", dest), s = Write("s.png", src);
    // Two cases cover both halves of the source and both functions: the lower left without a key,
    // the upper right with one.
    for (bool upper : {false, true}) {
        auto ds = SurfaceOf(dest, Fmt::RGB565), ss = SurfaceOf(src, Fmt::RGB565);
        POINT tri[3] = {{2, 1}, {14, 6}, {3, 13}};
        // The flag before the key chooses the half of the source and corresponds to --upper-right.
        // Both branches give an HRESULT, so one assertion serves them.
        ASSERT_EQ(upper ? BltTexTriTrans(ds.get(), tri, nullptr, ss.get(), nullptr, true,
                                         Native(Fmt::RGB565, kMagenta))
                        : BltTexTri(ds.get(), tri, nullptr, ss.get(), nullptr, false),
                  S_OK);
        std::vector<std::string> args = {
            "triangle", "-i", d, "--src", s, "--triangle", "2,1,14,6,3,13", "--format", "565"};
        if (upper) args.insert(args.end(), {"--upper-right", "--key", "#ff00ff"});
        ExpectSame(RunEffect(args), PictureOf(ds.get(), Fmt::RGB565),
                   upper ? "triangle, upper right, keyed" : "triangle, lower left");
    }
}

TEST_F(ToolTest, BlitAndStretchMatchBltFastAndBlt) {
    const Picture dest = Noise(16, 12, 24), src = Noise(8, 6, 25, true);
    const std::string d = Write("d.png", dest), s = Write("s.png", src);
    {
        auto ds = SurfaceOf(dest, Fmt::RGB32), ss = SurfaceOf(src, Fmt::RGB32);
        SetKey(ss.get(), Native(Fmt::RGB32, kMagenta));
        RECT clip = R(0, 0, 14, 12);
        // The 8 x 6 source at (-3, 7) overhangs the 16 x 12 destination by three columns on the
        // left and one row at the bottom, and the call must still succeed.
        ASSERT_EQ(
            CSurfaceWrapper(ds.get()).BltFast(
                -3, 7, ss.get(), nullptr, DDBLTFAST_WAIT | DDBLTFAST_SRCCOLORKEY, &clip, nullptr),
            S_OK);
        ExpectSame(RunEffect({"blit", "-i", d, "--src", s, "--key", "#ff00ff", "--x", "-3", "--y",
                              "7", "--clip", "0,0,14,12", "--format", "32"}),
                   PictureOf(ds.get(), Fmt::RGB32), "blit");
    }
    {
        auto ds = SurfaceOf(dest, Fmt::RGB565), ss = SurfaceOf(src, Fmt::RGB565);
        // A 6 x 4 part is stretched to 17 x 8, a factor that is not whole across and 2 down. The
        // target ends at column 19 of a 16 wide picture, so three columns have to be cut without
        // changing the scale of the rest.
        RECT target = R(2, 1, 19, 9), part = R(1, 1, 7, 5);
        ASSERT_EQ(CSurfaceWrapper(ds.get()).Blt(&target, ss.get(), &part, DDBLT_WAIT, nullptr,
                                                nullptr, nullptr),
                  S_OK);
        ExpectSame(RunEffect({"stretch", "-i", d, "--src", s, "--target-rect", "2,1,19,9",
                              "--src-rect", "1,1,7,5", "--format", "565"}),
                   PictureOf(ds.get(), Fmt::RGB565), "stretch");
    }
}

TEST_F(ToolTest, FillPaintsTheMatchedColourAtEveryFormat) {
    const Picture in = Noise(9, 7, 26);
    const std::string file = Write("in.png", in);
    // #3366cc as each format stores it and the tool reads it back: the top bits of each
    // component widened again; exact in the fixed palette's cube and at 24 and 32 bits.
    struct Case {
        const char* format;
        Rgb colour;
    };
    // Traced for the 16-bit formats: 0x33 keeps 6 and widens to 0x31, and 0xCC keeps 25 and widens
    // to 0xCE. Green 0x66 keeps 12 at 555, giving 0x63, but 25 at 565, giving 0x65.
    for (const Case& c : {Case{"8", {0x33, 0x66, 0xCC}}, Case{"555", {0x31, 0x63, 0xCE}},
                          Case{"565", {0x31, 0x65, 0xCE}}, Case{"24", {0x33, 0x66, 0xCC}},
                          Case{"32", {0x33, 0x66, 0xCC}}}) {
        std::vector<std::string> args = {"fill",   "-i",      file,       "--colour", "#3366cc",
                                         "--rect", "2,1,6,5", "--format", c.format};
        // The fixed palette is known to hold #3366cc exactly, as entry 52, so the expected colour
        // can be written down.
        if (std::string(c.format) == "8") args.insert(args.end(), {"--palette", "fixed"});
        Picture got = RunEffect(args);
        for (int y = 1; y < 5; ++y)
            for (int x = 2; x < 6; ++x) EXPECT_EQ(got.at(x, y), c.colour) << c.format;
        // Pixels outside the rectangle are compared with the input at 32 bits, where storing a
        // colour loses nothing. The two probes are opposite corners of the 9 x 7 picture.
        if (std::string(c.format) == "32") {
            EXPECT_EQ(got.at(0, 0), in.at(0, 0));
            EXPECT_EQ(got.at(8, 6), in.at(8, 6));
        }
    }
}

TEST_F(ToolTest, MaskMatchesMakeMask) {
    const Picture in = Noise(7, 5, 27, true);
    Picture got = RunEffect({"mask", "-i", Write("in.png", in), "--key", "#ff00ff", "--border", "2",
                             "--outside-value", "10", "--inside-value", "200", "--format", "565"});
    auto s = SurfaceOf(in, Fmt::RGB565);
    SetKey(s.get(), Native(Fmt::RGB565, kMagenta));
    IDirectDrawSurface2* mask = nullptr;
    ASSERT_EQ(CSurfaceWrapper(s.get()).MakeMask(&mask, 2, 10, 200), S_OK);
    // Takes ownership of the surface MakeMask created, so it is released however the test ends.
    // The raw pointer remains valid for the calls below because `owned` lives to the end of the
    // test.
    vxtest::SurfacePtr owned(mask);
    DDSURFACEDESC desc;
    std::memset(&desc, 0, sizeof(desc));
    desc.dwSize = sizeof(desc);
    mask->GetSurfaceDesc(&desc);
    Picture want(static_cast<int>(desc.dwWidth), static_cast<int>(desc.dwHeight));
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            // The mask's pixels are plain byte values, so they are read as grey levels and not
            // looked up in a palette.
            auto v = static_cast<std::uint8_t>(vxtest::GetPixelValue(mask, x, y));
            want.at(x, y) = {v, v, v};
        }
    ExpectSame(got, want, "mask");
    // The border of 2 is added on each side: 7 + 2 * 2 = 11 and 5 + 2 * 2 = 9. Written out, the
    // size is checked even if tool and library were to agree on a wrong one.
    EXPECT_EQ(got.width, 11);
    EXPECT_EQ(got.height, 9);
}

TEST_F(ToolTest, LineMatchesAALineThroughASurfaceDC) {
    const Picture dest = Noise(20, 16, 28);
    Picture got =
        RunEffect({"line", "-i", Write("d.png", dest), "--line", "1.5,2,18,13.25", "--line",
                   "3,15,9,0", "--colour", "#20e0a0", "--clip", "0,0,16,16", "--format", "32"});
    auto ds = SurfaceOf(dest, Fmt::RGB32);
    {
        RECT clip = R(0, 0, 16, 16);
        // The enclosing block ends this object's life before PictureOf reads the surface;
        // DirectDraw keeps a surface locked for as long as its device context is held.
        CSurfaceDC dc(ds.get(), &clip);
        ASSERT_NE(static_cast<HDC>(dc), nullptr);
        // Same order as the two --line options. Coordinates may be fractions, which the command
        // line has to carry through unrounded.
        AALine(dc, 1.5, 2, 18, 13.25, RGB(0x20, 0xE0, 0xA0));
        AALine(dc, 3, 15, 9, 0, RGB(0x20, 0xE0, 0xA0));
    }
    Picture want = PictureOf(ds.get(), Fmt::RGB32);
    // Shows that the library drew something, so the comparison below can't succeed on two
    // untouched pictures.
    EXPECT_TRUE(Changed(want, dest));
    ExpectSame(got, want, "line");
}

// ---------------------------------------------------------------- help and the gallery

TEST_F(ToolTest, HelpListsEverySubcommandItsAliasesAndEveryOption) {
    Result top = Run({"--help"});
    EXPECT_EQ(top.status, 0);
    const std::vector<std::string> subcommands = {
        "alpha-const", "alpha-plane", "alpha-color", "alpha-rotate", "shadow", "shadow-mask",
        "bump",        "rotate",      "quad",        "triangle",     "blit",   "stretch",
        "fill",        "mask",        "line",        "gallery"};
    // The search text includes the indent before a name and the space or comma after it, so
    // "shadow" isn't satisfied by the entry for "shadow-mask".
    for (const std::string& s : subcommands) {
        // Its name, then its aliases or its description.
        EXPECT_TRUE(top.out.find("  " + s + " ") != std::string::npos ||
                    top.out.find("  " + s + ", ") != std::string::npos)
            << s;
        Result sub = Run({s, "--help"});
        EXPECT_EQ(sub.status, 0) << s;
        EXPECT_NE(sub.out.find("--out"), std::string::npos) << s;
        // The gallery takes no input picture and makes no single library call, so the common
        // options and the effect's table entries are not looked for there.
        if (s != "gallery") {
            for (const char* common : {"--in", "--format", "--palette", "--no-simd"})
                EXPECT_NE(sub.out.find(common), std::string::npos) << s << " " << common;
            // What the table says of the effect.
            EXPECT_NE(sub.out.find("Library call"), std::string::npos) << s;
            EXPECT_NE(sub.out.find("Formats: "), std::string::npos) << s;
        }
    }
    // The older names, listed beside the names they stand for.
    for (const char* listed : {"  alpha-const, alpha ", "  triangle, triangles ", "  line, lines "})
        EXPECT_NE(top.out.find(listed), std::string::npos) << listed;
    Result alpha = Run({"alpha", "--help"});
    EXPECT_EQ(alpha.status, 0);
    for (const char* o :
         {"--src", "--second", "--alpha", "--key", "--x", "--y", "--src-rect", "--clip"})
        EXPECT_NE(alpha.out.find(o), std::string::npos) << o;
    EXPECT_NE(alpha.out.find("Library call: BltAlphaConst"), std::string::npos) << alpha.out;
    // Several calls are announced in the plural. The loop above searches for "Library call"
    // without the colon and so accepts either form.
    EXPECT_NE(Run({"quad", "--help"}).out.find("Library calls: BltTex, BltTexTrans."),
              std::string::npos);
    EXPECT_NE(Run({"alpha-rotate", "--help"})
                  .out.find("Library calls: BltAlphaPlaneRotate2, BltAlphaPlaneRotate."),
              std::string::npos);
    // No 8 in this list: the library refuses ShadowBltWithMask on palettised surfaces, as the last
    // test shows.
    Result mask = Run({"shadow-mask", "--help"});
    EXPECT_NE(mask.out.find("Formats: 555, 565, 24, 32."), std::string::npos) << mask.out;
}

// Scripts that use the older names keep working: each alias draws what its effect draws.
TEST_F(ToolTest, AliasesRunTheirEffects) {
    const std::string d = Write("d.png", Noise(16, 12, 40)), s = Write("s.png", Noise(8, 6, 41));
    // In each row the first entry is the name, the second its alias, and the rest are the
    // arguments both share.
    const std::vector<std::vector<std::string>> pairs = {
        {"alpha-const", "alpha", "-i", d, "--src", s, "--alpha", "90", "--x", "3"},
        {"triangle", "triangles", "-i", d, "--src", s, "--triangle", "1,1,14,10,0,11"},
        {"line", "lines", "-i", d, "--line", "0,0,15,11", "--colour", "#ff8000"},
    };
    for (const std::vector<std::string>& p : pairs) {
        // The declarators are initialised in order, so by_alias copies the shared arguments before
        // either name is put in front.
        std::vector<std::string> by_name(p.begin() + 2, p.end()), by_alias = by_name;
        by_name.insert(by_name.begin(), p[0]);
        by_alias.insert(by_alias.begin(), p[1]);
        const Picture a = RunEffect(by_name), b = RunEffect(by_alias);
        // If the effect drew nothing, name and alias would agree without proving anything.
        EXPECT_TRUE(Changed(a, ReadPng(d))) << p[0];
        ExpectSame(b, a, p[1]);
    }
}

// Every address in the page's src and href attributes, without its #fragment; links
// within the page are left out.
std::vector<std::string> Links(const std::string& html) {
    // Collects the src addresses first and then the href ones, keeping duplicates so that callers
    // can count them. An address to another site is returned as well and would fail the callers'
    // file check, so the page may refer to local files only.
    std::vector<std::string> links;
    for (const std::string attribute : {"src=\"", "href=\""})
        for (std::size_t at = html.find(attribute); at != std::string::npos;
             at = html.find(attribute, at + 1)) {
            const std::size_t begin = at + attribute.size(), end = html.find('"', begin);
            const std::string link = html.substr(begin, end - begin);
            // Skips empty addresses and links such as "#top"; an address like "a.html#top" is kept
            // below as "a.html". When there is no '#', find gives npos and substr keeps the whole
            // text.
            if (link.empty() || link[0] == '#') continue;
            links.push_back(link.substr(0, link.find('#')));
        }
    return links;
}

TEST_F(ToolTest, GalleryWritesAPageThatReferencesOnlyExistingFiles) {
    // Neither folder exists yet, so the tool has to create the parent as well.
    const std::string out = Path("gallery/nested");
    Result r = Run({"gallery", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string page = out + "/index.html";
    ASSERT_TRUE(fs::exists(page));
    // One progress line per effect, then the page's path.
    std::vector<std::string> lines;
    std::istringstream text(r.out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 2u);
    // canonical() resolves symbolic links, so the comparison also holds where the temporary
    // directory is reached through one.
    EXPECT_EQ(lines.back(), "gallery written: " + fs::canonical(page).string());
    std::set<std::string> calls;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::istringstream words(lines[i]);
        std::string gallery, counter, id, call;
        words >> gallery >> counter;
        // A padded counter splits into two words, "[" and "1/19]", and needs one more read,
        // whereas "[10/19]" is a single word. Without this step the id would be taken for the
        // call.
        if (counter == "[") words >> counter;  // "[ 1/19]"
        words >> id >> call;
        calls.insert(call);
    }
    // A set lookup matches whole names, so "Blt" is not satisfied by "BltFast" or "BltTex".
    for (const char* call :
         {"BltAlphaConst", "BltAlphaPlane", "BltAlphaColor", "BltAlphaPlaneRotate2",
          "BltAlphaPlaneRotate", "ShadowBlt", "ShadowBltWithMask", "BumpBlt", "BltRotate", "BltTex",
          "BltTexTrans", "BltTexTri", "BltTexTriTrans", "BltFast", "Blt", "FillSurface",
          "MakeMask", "AALine"})
        EXPECT_EQ(calls.count(call), 1u) << call;

    const std::string html = Slurp(page);
    const std::vector<std::string> links = Links(html);
    for (const std::string& link : links)
        EXPECT_TRUE(fs::is_regular_file(out + "/" + link)) << link;
    // Keeps the loop above from passing on an empty list, should the page's markup change so that
    // Links finds nothing.
    EXPECT_GT(links.size(), 100u);
    // No reference lies beside it: the page names the command that builds one.
    EXPECT_EQ(std::count(links.begin(), links.end(), "../index.html"), 0);
    EXPECT_NE(html.find("--target docs"), std::string::npos);
    // A format the library refuses is shown as such, not dropped.
    EXPECT_NE(html.find("Not drawn at 8-bit palettised:</strong> ShadowBltWithMask failed: "
                        "0x80004005 (E_FAIL)"),
              std::string::npos);
    // The refused format leaves no picture behind, just the message checked above.
    EXPECT_FALSE(fs::exists(out + "/shadow-mask-8.png"));
    for (const char* file : {"shadow-mask-565.png", "alpha-plane-32-vector.png",
                             "alpha-plane-32-plain.png", "line-8.png", "input-scene.png"})
        EXPECT_TRUE(fs::exists(out + "/" + file)) << file;
    // No temporary file is left.
    for (const auto& e : fs::directory_iterator(out))
        EXPECT_TRUE(e.path().extension() == ".png" || e.path().filename() == "index.html")
            << e.path();
}

// Inside an API reference (its index.html and doxygen.css one folder up), the page links
// to it by a relative address, which still resolves when the pair moves; a --reference
// must be relative.
TEST_F(ToolTest, GalleryInsideAReferenceLinksToItRelatively) {
    const std::string html_dir = Path("reference/html");
    fs::create_directories(html_dir);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tool runs.
    std::ofstream(html_dir + "/index.html") << "<html></html>";
    std::ofstream(html_dir + "/doxygen.css") << "";
    ASSERT_EQ(Run({"gallery", "-o", html_dir + "/gallery"}).status, 0);
    // Moving the whole tree before the links are checked exposes any absolute address, which would
    // still name the old place.
    fs::rename(Path("reference"), Path("moved"));
    const std::string out = Path("moved/html/gallery");
    const std::vector<std::string> links = Links(Slurp(out + "/index.html"));
    EXPECT_EQ(std::count(links.begin(), links.end(), "../index.html"), 1);
    // "../index.html" is resolved from the gallery's new folder and must find the reference's page
    // there.
    for (const std::string& link : links)
        EXPECT_TRUE(fs::is_regular_file(out + "/" + link)) << link;

    Result absolute = Run({"gallery", "-o", Path("g"), "--reference", "/abs/index.html"});
    // An absolute reference is treated as bad input: status 2, the option named in the message and
    // no page written.
    EXPECT_EQ(absolute.status, 2);
    EXPECT_NE(absolute.err.find("--reference"), std::string::npos) << absolute.err;
    EXPECT_FALSE(fs::exists(Path("g/index.html")));
}

// ---------------------------------------------------------------- bad input

struct BadCase {
    // Used in failure messages alone, to tell which case went wrong.
    const char* what;
    std::vector<std::string> args;  // "@" prefixes a file name in the test directory
    const char* argument;           // the argument the message must name
    const char* problem;            // a part of the message
};

TEST_F(ToolTest, BadInputGetsOneMessageStatusTwoAndNoOutput) {
    // The sizes matter: the messages expected below quote 6x5 for this picture and 4x3 for the
    // next.
    Write("in.png", Noise(6, 5, 29));
    Write("src.png", Noise(4, 3, 30));
    {
        std::ofstream text(Path("text.png"));
        text << "this is not a picture\n";
    }
    {  // a PNG cut short after its header
        Write("whole.png", Noise(40, 40, 31));
        std::string bytes = Slurp(Path("whole.png"));
        std::ofstream cut(Path("cut.png"), std::ios::binary);
        // The first half keeps the signature and header, 33 bytes, and ends inside the image data,
        // since noise hardly compresses. The file thus opens as a PNG and fails later, while its
        // pixels are decoded.
        cut << bytes.substr(0, bytes.size() / 2);
        // Removed because it is not in the list of files that must remain after each case.
        fs::remove(Path("whole.png"));
    }
    // The name ends in .png so that the refusal must come from its being a directory and not from
    // its extension.
    fs::create_directory(Path("folder.png"));
    {
        std::ofstream file(Path("plainfile"));
        file << "x";
    }
    // Several values sit just past a limit: alpha 300, strength 101, and a source rectangle 5 wide
    // on a 4 wide picture. "4,4,2,6" has its right edge left of its left edge and counts as empty.
    // "nan" and "1e9" are spellings a number parser may accept, so they test the check that
    // follows parsing.
    const std::vector<BadCase> cases = {
        {"missing file",
         {"shadow", "-i", "@nothere.png", "-o", "@out.png"},
         "--in",
         "No such file"},
        {"a directory as input",
         {"shadow", "-i", "@folder.png", "-o", "@out.png"},
         "--in",
         "is a directory"},
        {"not a PNG",
         {"alpha", "-i", "@in.png", "--src", "@text.png", "-o", "@out.png"},
         "--src",
         "is not a PNG file"},
        {"damaged PNG", {"shadow", "-i", "@cut.png", "-o", "@out.png"}, "--in", "damaged"},
        {"unknown format",
         {"shadow", "-i", "@in.png", "--format", "12", "-o", "@out.png"},
         "--format",
         "12"},
        {"unknown palette",
         {"shadow", "-i", "@in.png", "--palette", "web", "-o", "@out.png"},
         "--palette",
         "web"},
        {"unknown subcommand",
         {"blur", "-i", "@in.png", "-o", "@out.png"},
         "blur",
         "unknown subcommand"},
        {"unknown option",
         {"shadow", "-i", "@in.png", "--radius", "3", "-o", "@out.png"},
         "--radius",
         "not an option of 'shadow'"},
        {"alpha out of range",
         {"alpha", "-i", "@in.png", "--src", "@src.png", "--alpha", "300", "-o", "@out.png"},
         "--alpha",
         "300"},
        {"strength out of range",
         {"shadow", "-i", "@in.png", "--strength", "101", "-o", "@out.png"},
         "--strength",
         "101"},
        {"malformed number",
         {"bump", "-i", "@in.png", "--bump-map", "@src.png", "--strength", "lots", "-o",
          "@out.png"},
         "--strength",
         "lots"},
        {"malformed rectangle",
         {"shadow", "-i", "@in.png", "--clip", "1,2,3", "-o", "@out.png"},
         "--clip",
         "left,top,right,bottom"},
        {"empty rectangle",
         {"shadow", "-i", "@in.png", "--area", "4,4,2,6", "-o", "@out.png"},
         "--area",
         "empty"},
        {"malformed colour",
         {"fill", "-i", "@in.png", "--colour", "red", "-o", "@out.png"},
         "--colour",
         "#rrggbb"},
        {"malformed point",
         {"rotate", "-i", "@in.png", "--src", "@src.png", "--centre", "1;2", "-o", "@out.png"},
         "--centre",
         "x,y"},
        {"angle not a number",
         {"rotate", "-i", "@in.png", "--src", "@src.png", "--angle", "nan", "-o", "@out.png"},
         "--angle",
         "is not a number"},
        {"no subcommand", {}, "subcommand", "required"},
        {"angle out of range",
         {"rotate", "-i", "@in.png", "--src", "@src.png", "--angle", "1e9", "-o", "@out.png"},
         "--angle",
         "1e9"},
        {"source rectangle outside the source",
         {"blit", "-i", "@in.png", "--src", "@src.png", "--src-rect", "0,0,5,3", "-o", "@out.png"},
         "--src-rect",
         "does not lie inside the source (4x3)"},
        {"second image smaller than the source",
         {"alpha", "-i", "@in.png", "--src", "@in.png", "--second", "@src.png", "-o", "@out.png"},
         "--second",
         "must cover the source's 6x5"},
        {"missing required option",
         {"alpha", "-i", "@in.png", "-o", "@out.png"},
         "--src",
         "required"},
        {"output directory missing",
         {"shadow", "-i", "@in.png", "-o", "@nodir/out.png"},
         "--out",
         "No such file or directory"},
        {"output is a directory",
         {"shadow", "-i", "@in.png", "-o", "@folder.png"},
         "--out",
         "cannot write"},
        {"gallery directory under a file",
         {"gallery", "-o", "@plainfile/gallery"},
         "--out",
         "cannot make directory"},
    };
    // The complete content of the directory after the set-up. Because it is compared after every
    // case, a leftover is reported with the command that made it.
    const std::set<std::string> before = {"in.png",  "src.png",    "text.png",
                                          "cut.png", "folder.png", "plainfile"};
    for (const BadCase& c : cases) {
        std::vector<std::string> args;
        // Only here does the random directory name become known, so the table marks file names
        // with "@" and the full path is put in its place.
        for (const std::string& a : c.args) args.push_back(a[0] == '@' ? Path(a.substr(1)) : a);
        Result r = Run(args);
        EXPECT_EQ(r.status, 2) << c.what << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.what;
        // Exactly one line break means one message of one line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.what << ": " << r.err;
        // rfind with position 0 can match at the start only, so this checks that the message
        // begins with the program's name.
        EXPECT_EQ(r.err.rfind("vellix2: ", 0), 0u) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.argument), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find(c.problem), std::string::npos) << c.what << ": " << r.err;
        ExpectOnly(before);
        // ExpectOnly does not look inside subdirectories, so a temporary file left in the folder
        // used as output needs a check of its own.
        EXPECT_TRUE(fs::is_empty(Path("folder.png"))) << c.what;
    }
}

TEST_F(ToolTest, UnreadableFileIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    const std::string file = Write("in.png", Noise(3, 3, 32));
    // Takes away all access to the file itself. TearDown can still delete it, as that depends on
    // the directory's permissions.
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    Result r = Run({"shadow", "-i", file, "-o", Path("out.png")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--in: cannot read"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Permission denied"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Path("out.png")));
}

TEST_F(ToolTest, UnwritableOutputDirectoryIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
    const std::string file = Write("in.png", Noise(3, 3, 33));
    fs::create_directory(Path("locked"));
    // 0555 allows the folder to be listed and entered but no file to be created in it.
    ASSERT_EQ(chmod(Path("locked").c_str(), 0555), 0);
    Result r = Run({"shadow", "-i", file, "-o", Path("locked/out.png")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--out: cannot write"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(Path("locked")));
    // The gallery's folder exists already, so here the failure comes from writing into it and not
    // from making it.
    r = Run({"gallery", "-o", Path("locked")});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--out: cannot write"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::is_empty(Path("locked")));
}

// A call the library refuses: its name and HRESULT, status 1, no output file.
TEST_F(ToolTest, FailingLibraryCallReportsItsResult) {
    const std::string in = Write("in.png", Noise(8, 8, 34));
    const std::string mask = Write("mask.png", Noise(4, 4, 35, true));
    // The arguments are valid and the files readable, so the refusal comes from the library call.
    // That is status 1, in contrast to the 2 given for bad input.
    Result r = Run({"shadow-mask", "-i", in, "--mask", mask, "--key", "#ff00ff", "--format", "8",
                    "-o", Path("out.png")});
    EXPECT_EQ(r.status, 1);
    // The whole of stderr is compared, final line break included, so no second message may
    // accompany the call's name and result.
    EXPECT_EQ(r.err, "vellix2: ShadowBltWithMask failed: 0x80004005 (E_FAIL)\n");
    EXPECT_FALSE(fs::exists(Path("out.png")));
}

}  // namespace
