// AALine on real surfaces of every format, against a model of the line written here.
#include <vellix2/aa_line.h>
#include <vellix2/surface_dc.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/test_surfaces.h"

namespace {

using vxtest::Fmt;

const Fmt kFormats[] = {Fmt::P8, Fmt::RGB555, Fmt::RGB565, Fmt::RGB24, Fmt::RGB32};

// --- The model: the line's arithmetic written out step by step -------------------------

void ModelPlot(HDC dc, int x, int y, DWORD colour, double distance) {
    const double a = std::fabs(distance);
    if (a == 0) {
        SetPixelV(dc, x, y, colour);
        return;
    }
    const COLORREF present = GetPixel(dc, x, y);
    if (present == CLR_INVALID) return;  // not on the device: GDI ignores the write too
    const int r = static_cast<int>(GetRValue(present) * a + GetRValue(colour) * (1 - a));
    const int g = static_cast<int>(GetGValue(present) * a + GetGValue(colour) * (1 - a));
    const int b = static_cast<int>(GetBValue(present) * a + GetBValue(colour) * (1 - a));
    SetPixelV(dc, x, y, RGB(r, g, b));
}

// Every step of the walk, in int, for lines whose extents fit in int.
void ModelLine(HDC dc, double x1, double y1, double x2, double y2, DWORD colour) {
    const int dx = x2 > x1 ? static_cast<int>(x2 - x1 + 0.5) : static_cast<int>(x2 - x1 - 0.5);
    const int dy = y2 > y1 ? static_cast<int>(y2 - y1 + 0.5) : static_cast<int>(y2 - y1 - 0.5);
    if (std::abs(dx) > std::abs(dy)) {
        int x = static_cast<int>(std::floor(x1 + 0.5));
        const int step = dx < 0 ? -1 : 1;
        double y = y1;
        double slope = static_cast<double>(dy) / dx;
        if (dx < 0) slope = -slope;
        for (int i = 0; i < std::abs(dx); ++i) {
            const int yi = static_cast<int>(std::floor(y + 0.5));
            const double f = y - yi;
            ModelPlot(dc, x, yi, colour, f);
            const int yn = f > 0 ? yi + 1 : yi - 1;
            ModelPlot(dc, x, yn, colour, y - yn);
            x += step;
            y += slope;
        }
    } else {
        int y = static_cast<int>(std::floor(y1 + 0.5));
        const int step = dy < 0 ? -1 : 1;
        double x = x1;
        double slope = dy == 0 ? 0 : static_cast<double>(dx) / dy;
        if (dy < 0) slope = -slope;
        for (int i = 0; i < std::abs(dy); ++i) {
            const int xi = static_cast<int>(std::floor(x + 0.5));
            const double f = x - xi;
            ModelPlot(dc, xi, y, colour, f);
            const int xn = f > 0 ? xi + 1 : xi - 1;
            ModelPlot(dc, xn, y, colour, x - xn);
            y += step;
            x += slope;
        }
    }
}

// Two surfaces of one format with the same random pixels: AALine draws on one, the
// model on the other.
struct Twin {
    Twin(int w, int h, Fmt f, std::uint32_t seed)
        : under_test(vxtest::CreateSurface(w, h, f)), model(vxtest::CreateSurface(w, h, f)) {
        vxtest::FillRandom(under_test.get(), seed);
        vxtest::FillRandom(model.get(), seed);
    }
    vxtest::SurfacePtr under_test;
    vxtest::SurfacePtr model;
};

struct Line {
    double x1, y1, x2, y2;
};

std::vector<Line> RandomLines(vxtest::Rng& rng, int count, int w, int h, int reach) {
    auto coordinate = [&rng](int low, int high) {
        return low +
               static_cast<double>(rng.Next() % static_cast<std::uint32_t>((high - low) * 1000)) /
                   1000.0;
    };
    std::vector<Line> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back({coordinate(-reach, w + reach), coordinate(-reach, h + reach),
                         coordinate(-reach, w + reach), coordinate(-reach, h + reach)});
    }
    return lines;
}

TEST(AALine, MatchesTheModelOnEveryFormat) {
    // Lines of every direction, many partly or wholly off the 40 x 30 surface.
    for (const Fmt f : kFormats) {
        Twin twin(40, 30, f, 7);
        vxtest::Rng rng(11);
        const std::vector<Line> lines = RandomLines(rng, 150, 40, 30, 25);
        {
            CSurfaceDC dc(twin.under_test.get(), nullptr);
            CSurfaceDC model_dc(twin.model.get(), nullptr);
            ASSERT_NE(static_cast<HDC>(dc), nullptr);
            for (const Line& l : lines) {
                const DWORD colour = rng.Next() & 0xFFFFFF;
                AALine(dc, l.x1, l.y1, l.x2, l.y2, colour);
                ModelLine(model_dc, l.x1, l.y1, l.x2, l.y2, colour);
            }
        }
        EXPECT_EQ(vxtest::Snapshot(twin.under_test.get()), vxtest::Snapshot(twin.model.get()))
            << vxtest::FormatName(f) << "-bit";
        EXPECT_NE(vxtest::Snapshot(twin.model.get()),
                  vxtest::Snapshot(Twin(40, 30, f, 7).model.get()));
    }
}

TEST(AALine, MatchesTheModelInsideAClipRectangle) {
    for (const Fmt f : kFormats) {
        Twin twin(48, 36, f, 3);
        RECT clip = {10, 7, 31, 25};
        vxtest::Rng rng(5);
        const std::vector<Line> lines = RandomLines(rng, 100, 48, 36, 10);
        {
            CSurfaceDC dc(twin.under_test.get(), &clip);
            // The model draws without a clip; pixels outside it are restored below.
            CSurfaceDC model_dc(twin.model.get(), nullptr);
            for (const Line& l : lines) {
                const DWORD colour = rng.Next() & 0xFFFFFF;
                AALine(dc, l.x1, l.y1, l.x2, l.y2, colour);
                ModelLine(model_dc, l.x1, l.y1, l.x2, l.y2, colour);
            }
        }
        Twin untouched(48, 36, f, 3);
        const int bpp = vxtest::BytesPerPixel(f);
        std::vector<std::uint8_t> expected = vxtest::Snapshot(twin.model.get());
        const std::vector<std::uint8_t> original = vxtest::Snapshot(untouched.model.get());
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 48; ++x) {
                if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) continue;
                for (int b = 0; b < bpp; ++b) {
                    const size_t i = (static_cast<size_t>(y) * 48 + x) * bpp + b;
                    expected[i] = original[i];
                }
            }
        }
        EXPECT_EQ(vxtest::Snapshot(twin.under_test.get()), expected)
            << vxtest::FormatName(f) << "-bit";
        EXPECT_NE(expected, original);
    }
}

// --- Written-out cases on a uniform 32-bit surface -------------------------------------

class AALine32 : public ::testing::Test {
protected:
    static constexpr int kW = 24;
    static constexpr int kH = 16;
    static constexpr COLORREF kBackground = RGB(200, 100, 40);

    void SetUp() override {
        surface_ = vxtest::CreateSurface(kW, kH, Fmt::RGB32);
        // Native 32-bit pixels hold blue in the low byte.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) vxtest::SetPixelValue(surface_.get(), x, y, 0xC86428);
    }

    // Pixels that are not the background, as (x, y, COLORREF).
    struct Pixel {
        int x, y;
        COLORREF colour;
        bool operator==(const Pixel& o) const { return x == o.x && y == o.y && colour == o.colour; }
        friend void PrintTo(const Pixel& p, std::ostream* os) {
            *os << "(" << p.x << ", " << p.y << ": 0x" << std::hex << p.colour << std::dec << ")";
        }
    };
    std::vector<Pixel> Changed() {
        CSurfaceDC dc(surface_.get(), nullptr);
        std::vector<Pixel> changed;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                if (c != kBackground) changed.push_back({x, y, c});
            }
        }
        return changed;
    }
    void Draw(double x1, double y1, double x2, double y2, COLORREF colour) {
        CSurfaceDC dc(surface_.get(), nullptr);
        AALine(dc, x1, y1, x2, y2, colour);
    }

    vxtest::SurfacePtr surface_;
};

TEST_F(AALine32, ShortLinesDrawNothing) {
    Draw(3.2, 4.1, 3.4, 4.3, RGB(0, 0, 0));
    Draw(5, 5, 5, 5, RGB(0, 0, 0));
    Draw(5.4, 5, 5.1, 5.4, RGB(0, 0, 0));  // -0.3 and 0.4 round to 0
    EXPECT_TRUE(Changed().empty());
}

TEST_F(AALine32, HorizontalOnPixelCentres) {
    // Ten columns from 2; the end column 12 is not drawn. The neighbour row 4 is rewritten
    // with its own colour.
    Draw(2, 5, 12, 5, RGB(1, 2, 3));
    const std::vector<Pixel> changed = Changed();
    ASSERT_EQ(changed.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(changed[i].x, 2 + i);
        EXPECT_EQ(changed[i].y, 5);
        EXPECT_EQ(changed[i].colour, RGB(1, 2, 3));
    }
}

TEST_F(AALine32, QuarterOffsetSplitsThreeToOne) {
    // Row 5 at distance 0.25: 25 % of (200, 100, 40) and 75 % of (0, 255, 128), truncated;
    // row 6 at distance 0.75.
    Draw(2, 5.25, 12, 5.25, RGB(0, 255, 128));
    const COLORREF near_row = RGB(50, 216, 106);
    const COLORREF far_row = RGB(150, 138, 62);
    std::vector<Pixel> expected;
    for (int x = 2; x < 12; ++x) expected.push_back({x, 5, near_row});
    for (int x = 2; x < 12; ++x) expected.push_back({x, 6, far_row});
    EXPECT_EQ(Changed(), expected);
}

TEST_F(AALine32, HalfwayBlendTruncates) {
    // y = 5.5: row 6 is nearest at f = -0.5, so the neighbour is row 5 at 0.5. Both get
    // half of 255 and half of 0: 127.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) vxtest::SetPixelValue(surface_.get(), x, y, 0xFFFFFF);
    Draw(0, 5.5, 4, 5.5, RGB(0, 0, 0));
    CSurfaceDC dc(surface_.get(), nullptr);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(GetPixel(dc, x, 5), RGB(127, 127, 127)) << x;
        EXPECT_EQ(GetPixel(dc, x, 6), RGB(127, 127, 127)) << x;
        EXPECT_EQ(GetPixel(dc, x, 4), RGB(255, 255, 255)) << x;
        EXPECT_EQ(GetPixel(dc, x, 7), RGB(255, 255, 255)) << x;
    }
    EXPECT_EQ(GetPixel(dc, 4, 5), RGB(255, 255, 255));
}

TEST_F(AALine32, EqualExtentsWalkRows) {
    // (0, 0) to (5, 5) moved to (3, 2): y-major, one column per row, exactly on centres.
    Draw(3, 2, 8, 7, RGB(9, 9, 9));
    std::vector<Pixel> expected;
    for (int k = 0; k < 5; ++k) expected.push_back({3 + k, 2 + k, RGB(9, 9, 9)});
    EXPECT_EQ(Changed(), expected);
}

TEST_F(AALine32, SmallMinorExtentRoundsToZeroSlope) {
    // dx = 0.4 rounds to 0: five rows straight down column 3.
    Draw(3, 2, 3.4, 7, RGB(9, 9, 9));
    std::vector<Pixel> expected;
    for (int k = 0; k < 5; ++k) expected.push_back({3, 2 + k, RGB(9, 9, 9)});
    EXPECT_EQ(Changed(), expected);
}

TEST_F(AALine32, NegativeCoordinatesRoundDown) {
    // The start column -0.7 rounds to -1 (not 0): four columns -1 to 2, three on the
    // surface. The minor coordinate -0.8 of a column walk gives column -1 (f = 0.2) and
    // column 0 at distance 0.8.
    Draw(-0.7, 5, 3.3, 5, RGB(0, 0, 0));
    Draw(-0.8, 9, -0.8, 12, RGB(0, 0, 0));
    std::vector<Pixel> expected;
    for (int x = 0; x < 3; ++x) expected.push_back({x, 5, RGB(0, 0, 0)});
    for (int y = 9; y < 12; ++y) expected.push_back({0, y, RGB(160, 80, 32)});
    EXPECT_EQ(Changed(), expected);
}

TEST_F(AALine32, RightToLeftWalk) {
    // (10, 0) to (0, 3), moved down by 4: columns 10 down to 1, y = 4 + 0.3 k. Black on
    // (200, 100, 40): a pixel at distance d keeps d of the background.
    Draw(10, 4, 0, 7, RGB(0, 0, 0));
    CSurfaceDC dc(surface_.get(), nullptr);
    for (int k = 0; k < 10; ++k) {
        const int x = 10 - k;
        // The walk adds 0.3 k times; the nearest row and the two weights follow from it.
        double y = 4;
        for (int i = 0; i < k; ++i) y += 0.3;
        const int near_row = static_cast<int>(std::floor(y + 0.5));
        const double f = y - near_row;
        const int far_row = f > 0 ? near_row + 1 : near_row - 1;
        const double weights[2] = {std::fabs(f), std::fabs(y - far_row)};
        const int rows[2] = {near_row, far_row};
        for (int j = 0; j < 2; ++j) {
            const COLORREF want =
                RGB(static_cast<int>(200 * weights[j]), static_cast<int>(100 * weights[j]),
                    static_cast<int>(40 * weights[j]));
            EXPECT_EQ(GetPixel(dc, x, rows[j]), want) << "column " << x;
        }
    }
    EXPECT_EQ(GetPixel(dc, 0, 7), kBackground);  // the end column
    EXPECT_EQ(GetPixel(dc, 11, 4), kBackground);
    // Spot values: column 10 on row 4 exactly; column 9 at y 4.3 gives row 4 70 %
    // black, row 5 30 % black.
    EXPECT_EQ(GetPixel(dc, 10, 4), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 9, 4), RGB(59, 29, 11));
    EXPECT_EQ(GetPixel(dc, 9, 5), RGB(140, 70, 28));
}

TEST_F(AALine32, ColourOnTheLineIsWrittenAsPassed) {
    // At distance 0 the colour goes to SetPixelV as given; blends drop the top byte.
    Draw(2, 5, 6, 5, 0x00123456);
    Draw(2, 9.25, 6, 9.25, 0x00123456);
    CSurfaceDC dc(surface_.get(), nullptr);
    EXPECT_EQ(GetPixel(dc, 3, 5), 0x00123456u);
    EXPECT_EQ(GetPixel(dc, 3, 9) >> 24, 0u);
}

// --- Mended: end points that are not finite or reach far off the device ---------------

TEST_F(AALine32, NonFiniteEndPointsDrawNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Line lines[] = {
        {nan, 5, 10, 5},  {0, nan, 10, 5}, {0, 5, nan, 5},    {0, 5, 10, nan},
        {-inf, 5, 10, 5}, {0, 5, inf, 5},  {0, -inf, 0, inf}, {inf, inf, inf, inf},
    };
    for (const Line& l : lines) Draw(l.x1, l.y1, l.x2, l.y2, RGB(0, 0, 0));
    EXPECT_TRUE(Changed().empty());
}

TEST_F(AALine32, EndPointsBeyondAnyRangeDrawNothing) {
    // Extents far beyond 2^62 pixels, or differences that overflow to infinity.
    Draw(-1e300, 5, 1e300, 5, RGB(0, 0, 0));
    Draw(-1.7e308, 5, 1.7e308, 5, RGB(0, 0, 0));
    Draw(5, -1e30, 5, 1e30, RGB(0, 0, 0));
    EXPECT_TRUE(Changed().empty());
}

TEST_F(AALine32, FarMinorCoordinatesAreSkipped) {
    // Every step lies on a row far outside the device.
    Draw(0, 1e300, 20, 1e300, RGB(0, 0, 0));
    Draw(0, -3e9, 20, -3e9 + 5, RGB(0, 0, 0));
    Draw(1e12, 0, 1e12 + 3, 10, RGB(0, 0, 0));
    EXPECT_TRUE(Changed().empty());
}

TEST_F(AALine32, LongHorizontalLineCrossesTheDevice) {
    // 2 * 10^15 steps, of which only the 24 on the device are walked.
    const auto begin = std::chrono::steady_clock::now();
    Draw(-1e15, 5.25, 1e15, 5.25, RGB(0, 255, 128));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    std::vector<Pixel> expected;
    for (int x = 0; x < kW; ++x) expected.push_back({x, 5, RGB(50, 216, 106)});
    for (int x = 0; x < kW; ++x) expected.push_back({x, 6, RGB(150, 138, 62)});
    EXPECT_EQ(Changed(), expected);
}

// Checks every pixel of the 32-bit fixture after a black line crossing the whole device
// whose minor coordinate at column x is minor_at(x): the two straddling rows keep their
// distance's share of the background, all others stay background.
template <typename MinorAt>
void ExpectBlackLineAcross(IDirectDrawSurface2* surface, int w, int h, MinorAt minor_at) {
    CSurfaceDC dc(surface, nullptr);
    for (int x = 0; x < w; ++x) {
        const double minor = minor_at(x);
        const double nearest = std::floor(minor + 0.5);
        const double f = minor - nearest;
        const double neighbour = f > 0 ? nearest + 1 : nearest - 1;
        for (int y = 0; y < h; ++y) {
            double a = -1;
            if (y == nearest) a = std::fabs(f);
            if (y == neighbour) a = std::fabs(minor - neighbour);
            const COLORREF want = a >= 0 ? RGB(static_cast<int>(200 * a), static_cast<int>(100 * a),
                                               static_cast<int>(40 * a))
                                         : RGB(200, 100, 40);
            ASSERT_EQ(GetPixel(dc, x, y), want) << "pixel " << x << ", " << y;
        }
    }
}

// Lines of slope 1/4 whose running sums are exact (every partial sum is a multiple of
// 1/8 below 2^31), so the row at any step follows from the start directly.
TEST_F(AALine32, StepCountBeyondThirtyTwoBits) {
    // 8 * 10^9 columns rising 2 * 10^9 rows: the line reaches column 0 after 4 * 10^9
    // steps, which are skipped but not lost.
    const double y0 = -1e9 + 5.125;
    Draw(-4e9, y0, 4e9, y0 + 2e9, RGB(0, 0, 0));
    ExpectBlackLineAcross(surface_.get(), kW, kH, [](int x) { return 5.125 + 0.25 * x; });
}

TEST_F(AALine32, StepCountBeyondThirtyTwoBitsRightToLeft) {
    // The same kind of line walked from its right end: column x is step 4 * 10^9 - x.
    const double y0 = 1e9 + 2.125;
    Draw(4e9, y0, -4e9, y0 - 2e9, RGB(0, 0, 0));
    ExpectBlackLineAcross(surface_.get(), kW, kH, [](int x) { return 2.125 + 0.25 * x; });
}

TEST_F(AALine32, StepCountBeyondThirtyTwoBitsRowMajor) {
    // Rows walked upwards from far below, the column falling by a quarter per row.
    const double x0 = 1.5e9 + 3.375;
    Draw(x0, 6e9, x0 - 2e9, -2e9, RGB(0, 0, 0));
    CSurfaceDC dc(surface_.get(), nullptr);
    for (int y = 0; y < kH; ++y) {
        const double minor = 3.375 + 0.25 * y;
        const double nearest = std::floor(minor + 0.5);
        const double f = minor - nearest;
        const double neighbour = f > 0 ? nearest + 1 : nearest - 1;
        for (int x = 0; x < kW; ++x) {
            double a = -1;
            if (x == nearest) a = std::fabs(f);
            if (x == neighbour) a = std::fabs(minor - neighbour);
            const COLORREF want = a >= 0 ? RGB(static_cast<int>(200 * a), static_cast<int>(100 * a),
                                               static_cast<int>(40 * a))
                                         : kBackground;
            ASSERT_EQ(GetPixel(dc, x, y), want) << "pixel " << x << ", " << y;
        }
    }
}

}  // namespace
