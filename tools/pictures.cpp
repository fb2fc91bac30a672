/*
 * Computes each picture pixel by pixel from fixed formulas, without random numbers or kept state,
 * so the same size gives the same picture. Some build on others: the evening scene on the daytime
 * one, the panel on the evening scene, the lit relief on the height map; changing a base changes
 * what is derived from it. Colours are worked out as doubles that may leave the byte range and are
 * limited when stored.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace vxtool {

namespace {

// Limits before converting, since casting an out-of-range double to a byte is undefined. Adding
// 0.5 rounds to nearest: 119.6 gives 120, and 255 becomes 255.5, which truncates to 255.
std::uint8_t Clamp(double v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5);
}

// Does not check x and y; the caller keeps them inside the image.
void Put(Image& img, int x, int y, double r, double g, double b) {
    std::uint8_t* p = img.at(x, y);
    p[0] = Clamp(r);
    p[1] = Clamp(g);
    p[2] = Clamp(b);
    p[3] = 255;
}

void PutGrey(Image& img, int x, int y, double v) {
    Put(img, x, y, v, v, v);
}

}  // namespace

Image SceneImage(int w, int h) {
    Image img(w, h);
    const double horizon = h * 0.55;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = static_cast<double>(x) / w, fy = static_cast<double>(y) / h;
            double r, g, b;
            if (y < horizon) {  // sky from deep blue to a warm haze, and a sun with a glow
                // Runs from 0 at the top towards 1 at the horizon, taking the sky from (40, 80,
                // 200) to (240, 200, 160).
                const double t = y / horizon;
                r = 40 + 200 * t;
                g = 80 + 120 * t;
                b = 200 - 40 * t;
                // Distances are fractions of width and height, so the sun is round only in a
                // square picture.
                const double dx = fx - 0.72, dy = fy - 0.30;
                const double d = std::sqrt(dx * dx + dy * dy);
                // 1 at the sun's centre and about 0.53 at the edge of its disc; the sums may pass
                // 255 and are cut by Put.
                const double glow = std::exp(-d * 9.0);
                r += 255 * glow;
                g += 200 * glow;
                b += 80 * glow;
                if (d < 0.07) r = 255, g = 240, b = 190;
            } else {  // rolling hills with striped fields
                // The two waves are in pixels and move the edge by less than 20 either way. Where
                // it rises above the horizon there is no haze, and the fields start at the
                // horizon.
                const double hill =
                    horizon + 12 * std::sin(fx * 9.0) + 8 * std::sin(fx * 23.0 + 1.0);
                const double t = (y - horizon) / (h - horizon);
                const double stripe = 0.5 + 0.5 * std::sin(fx * 40.0 + t * 60.0);
                if (y < hill) {
                    r = 120, g = 150, b = 190;  // distant haze
                } else {
                    r = 40 + 60 * t + 30 * stripe;
                    g = 110 + 70 * (1 - t) + 20 * stripe;
                    b = 40 + 20 * stripe;
                }
            }
            Put(img, x, y, r, g, b);
        }
    return img;
}

Image SpriteImage(int w, int h) {
    Image img(w, h);
    const double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) * 0.46;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double a = std::atan2(dy, dx), d = std::sqrt(dx * dx + dy * dy);
            // Five petals: the outline reaches the full radius where the cosine is 1 and shrinks
            // to a tenth of it where it is -1.
            const double petal = radius * (0.55 + 0.45 * std::cos(5 * a));
            // The edge is hard, without blending, so background pixels hold exactly the key
            // colour.
            if (d > petal) {
                Put(img, x, y, 255, 0, 255);  // the key colour
                continue;
            }
            const double t = d / radius;
            Put(img, x, y, 250 - 60 * t, 210 - 170 * t, 40 + 140 * t);
            // Comes after the outline test, so the core is notched between petals, where the
            // outline is narrower than 0.16 of the radius.
            if (d < radius * 0.16) Put(img, x, y, 255, 250, 235);
        }
    return img;
}

Image HeightMapImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double v = 128 + 40 * std::sin(x * 0.11) * std::sin(y * 0.09);  // ripples
            for (int k = 0; k < 5; ++k) {                                   // domes and hollows
                // Even k gives domes at 0.3 of the height, odd k hollows at 0.7.
                const double cx = w * (0.14 + 0.18 * k), cy = h * (0.3 + 0.4 * (k % 2));
                const double d = std::hypot(x - cx, y - cy) / (std::min(w, h) * 0.16);
                // The profile is 0 at the rim, so there is no step. Ripples span 88 to 168 and the
                // shapes do not overlap, so heights stay within 8 to 248.
                if (d < 1) v += 80 * std::sqrt(1 - d * d) * (k % 2 ? -1 : 1);
            }
            PutGrey(img, x, y, v);
        }
    return img;
}

Image AlphaRampImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dy = (y - h / 2.0) / (h / 2.0);
            // Dividing by w - 1 lets the last column reach 255 at mid-height, and max avoids a
            // zero divisor at width 1. The top row is scaled by 0.4, so it ends at 102.
            PutGrey(img, x, y, 255.0 * x / std::max(1, w - 1) * (1 - 0.6 * dy * dy));
        }
    return img;
}

Image RadialImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d =
                std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / (std::min(w, h) / 2.0);
            PutGrey(img, x, y, d < 1 ? 255 * (1 - d) : 0);
        }
    return img;
}

Image EveningImage(int w, int h) {
    Image img = SceneImage(w, h);
    // Steps over whole RGBA pixels; green and alpha stay.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) std::swap(img.rgba[i], img.rgba[i + 2]);
    return img;
}

Image PanelImage(int w, int h) {
    Image img = EveningImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (((x / 16) + (y / 16)) % 2) {
                std::uint8_t* p = img.at(x, y);
                // The product is an int, so it cannot overflow the byte: 200 gives 600, then 150.
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * 3 / 4);
            }
            if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4) Put(img, x, y, 250, 250, 250);
        }
    // Drawn last, over the checks and just inside the 4-pixel frame. It covers pixels 4 to 19 both
    // ways, so the picture must measure at least 20 by 20.
    for (int y = 4; y < 20; ++y)  // a red top-left corner
        for (int x = 4; x < 20; ++x) Put(img, x, y, 220, 30, 30);
    return img;
}

Image LitReliefImage(int w, int h) {
    Image img = HeightMapImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x - w / 2.0, y - h / 2.0) / (std::min(w, h) / 4.0);
            std::uint8_t* p = img.at(x, y);
            // Contrast shrinks to 60% around 128, then the spot adds up to 110. A height of 200
            // becomes 171.2: outside the spot 151, at its centre 281, which the clamp cuts to 255.
            const double v = (p[0] - 128) * 0.6 + 128 + (d < 1 ? 110 * (1 - d * d) : -20);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
        }
    return img;
}

}  // namespace vxtool
