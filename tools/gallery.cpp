#include "gallery.h"

#include <vellix2/surface_wrapper.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "effects.h"

namespace vxtool {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::uint8_t Clamp(double v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5);
}

void Put(Image& img, int x, int y, double r, double g, double b) {
    std::uint8_t* p = img.at(x, y);
    p[0] = Clamp(r);
    p[1] = Clamp(g);
    p[2] = Clamp(b);
    p[3] = 255;
}

}  // namespace

Image SceneImage(int w, int h) {
    Image img(w, h);
    const double horizon = h * 0.55;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double fx = static_cast<double>(x) / w, fy = static_cast<double>(y) / h;
            double r, g, b;
            if (y < horizon) {  // sky: deep blue to warm haze
                double t = y / horizon;
                r = 40 + 200 * t;
                g = 80 + 120 * t;
                b = 200 - 40 * t;
                double dx = fx - 0.72, dy = fy - 0.30;  // sun with a glow
                double d = std::sqrt(dx * dx + dy * dy);
                double glow = std::exp(-d * 9.0);
                r += 255 * glow;
                g += 200 * glow;
                b += 80 * glow;
                if (d < 0.07) r = 255, g = 240, b = 190;
            } else {  // rolling hills with stripes of field
                double hill = horizon + 12 * std::sin(fx * 9.0) + 8 * std::sin(fx * 23.0 + 1.0);
                double t = (y - horizon) / (h - horizon);
                double stripe = 0.5 + 0.5 * std::sin((fx * 40.0 + t * 60.0));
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
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double a = std::atan2(dy, dx), d = std::sqrt(dx * dx + dy * dy);
            double star = radius * (0.62 + 0.38 * std::cos(5 * a));  // five-pointed shape
            if (d > star) {
                Put(img, x, y, 255, 0, 255);  // the key colour
                continue;
            }
            double t = d / radius;
            Put(img, x, y, 250 - 80 * t, 200 - 150 * t, 40 + 120 * t);
            if (d < radius * 0.18) Put(img, x, y, 255, 255, 255);
        }
    return img;
}

Image HeightMapImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double v = 128;
            v += 40 * std::sin(x * 0.11) * std::sin(y * 0.09);  // ripples
            for (int k = 0; k < 5; ++k) {  // domes
                double cx = w * (0.15 + 0.18 * k), cy = h * (0.3 + 0.4 * (k % 2));
                double d = std::hypot(x - cx, y - cy) / (std::min(w, h) * 0.14);
                if (d < 1) v += 90 * std::sqrt(1 - d * d) * (k % 2 ? -1 : 1);
            }
            Put(img, x, y, v, v, v);
        }
    return img;
}

Image AlphaRampImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double ramp = 255.0 * x / (w - 1);
            double dy = (y - h / 2.0) / (h / 2.0);
            double v = ramp * (1 - 0.6 * dy * dy);
            Put(img, x, y, v, v, v);
        }
    return img;
}

namespace {

struct Cell {
    std::string file;     // empty when the case failed
    std::string caption;  // effect, depth, parameters, path
    std::string error;
};

struct Row {
    std::string effect;
    std::string path;  // "vector", "plain" or "-" (no vector kernels)
    std::map<std::string, Cell> cells;  // by depth name
};

std::string Escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '<') out += "&lt;";
        else if (ch == '>') out += "&gt;";
        else if (ch == '&') out += "&amp;";
        else out += ch;
    }
    return out;
}

bool MakeDirectory(const std::string& dir) {
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    return mkdir(dir.c_str(), 0755) == 0;
}

struct Case {
    const char* effect;
    const char* params;
    bool has_vector_path;
    std::function<Image(const Target&)> render;
};

}  // namespace

int RunGallery(const std::string& directory) {
    if (!MakeDirectory(directory))
        throw UsageError("--out", "cannot create directory '" + directory + "': " +
                                      std::strerror(errno));
    const int W = 256, H = 192;
    const Image scene = SceneImage(W, H);
    const Image sprite = SpriteImage(96, 96);
    const Image heights = HeightMapImage(W, H);
    const Image ramp = AlphaRampImage(W, H);
    Image scene2 = SceneImage(W, H);  // the same scene in evening colours, for mixing
    for (std::size_t i = 0; i < scene2.rgba.size(); i += 4)
        std::swap(scene2.rgba[i], scene2.rgba[i + 2]);
    Image radial(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double d = std::hypot(x - W / 2.0, y - H / 2.0) / (H / 2.0);
            double v = d < 1 ? 255 * (1 - d) : 0;
            std::uint8_t* p = radial.at(x, y);
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(v);
        }
    const DWORD magenta = RGB(255, 0, 255);
    Placement at_sprite;
    at_sprite.x = 80;
    at_sprite.y = 50;

    const std::vector<Case> cases = {
        {"alpha-const", "keyed sprite at (80,50), alpha 160", true,
         [&](const Target& t) {
             return AlphaConst(scene, sprite, std::nullopt, magenta, t, at_sprite, 160,
                               std::nullopt);
         }},
        {"alpha-const-second", "evening scene mixed with a second image, alpha 100", true,
         [&](const Target& t) {
             return AlphaConst(scene, scene2, ramp, std::nullopt, t, Placement{}, 100,
                               std::nullopt);
         }},
        {"alpha-plane", "evening scene through a horizontal alpha ramp", true,
         [&](const Target& t) {
             return AlphaPlane(scene, scene2, ramp, false, t, Placement{}, std::nullopt);
         }},
        {"alpha-color", "#ffcc00 through a radial alpha plane", true,
         [&](const Target& t) {
             return AlphaColor(scene, radial, false, RGB(255, 204, 0), t, Placement{},
                               std::nullopt);
         }},
        {"alpha-rotate", "evening scene through the radial plane turned 30 degrees", true,
         [&](const Target& t) {
             RECT r{40, 30, 200, 150};
             POINT c{120, 90};
             return AlphaRotate(scene, scene2, radial, false, t, r, c, 30 * kPi / 180, std::nullopt);
         }},
        {"shadow", "area (40,30)-(200,150), strength 50", true,
         [&](const Target& t) {
             return Shadow(scene, t, RECT{40, 30, 200, 150}, 50, std::nullopt);
         }},
        {"shadow-mask", "sprite-shaped shadow at (90,62), strength 60", false,
         [&](const Target& t) {
             Placement p;
             p.x = 90;
             p.y = 62;
             return ShadowWithMask(scene, sprite, magenta, t, p, 60);
         }},
        {"bump", "height map, strength 60", true,
         [&](const Target& t) { return Bump(scene, heights, t, Placement{}, 60, std::nullopt); }},
        {"rotate", "keyed sprite turned 30 degrees, scale 1.3", false,
         [&](const Target& t) {
             Turn turn;
             turn.radians = 30 * kPi / 180;
             turn.scale = 1.3;
             return TexturedQuad(scene, sprite, magenta, t, at_sprite, turn);
         }},
        {"rotate-3d", "scene panel turned 40 degrees about y, 20 about x, 10 about z, scale 0.6",
         false,
         [&](const Target& t) {
             Turn turn;
             turn.three_axis = true;
             turn.radians_x = 20 * kPi / 180;
             turn.radians_y = 40 * kPi / 180;
             turn.radians = 10 * kPi / 180;
             turn.scale = 0.6;
             return TexturedQuad(scene, scene2, std::nullopt, t, Placement{}, turn);
         }},
        {"blit", "keyed sprite copied to (-30,120), clipped", false,
         [&](const Target& t) {
             Placement p;
             p.x = -30;
             p.y = 120;
             return Blit(scene, sprite, magenta, t, p, std::nullopt, std::nullopt);
         }},
        {"stretch", "keyed sprite stretched onto (20,10)-(236,100)", false,
         [&](const Target& t) {
             return Blit(scene, sprite, magenta, t, Placement{}, RECT{20, 10, 236, 100},
                         std::nullopt);
         }},
        {"fill", "#3060c0 into (30,40)-(130,120)", false,
         [&](const Target& t) {
             return Fill(scene, RGB(0x30, 0x60, 0xC0), t, RECT{30, 40, 130, 120});
         }},
        {"mask", "mask of the sprite's key, border 6, outside 0, inside 255", false,
         [&](const Target& t) { return Mask(sprite, magenta, t, 6, 0, 255); }},
        {"line", "a fan of anti-aliased white lines", false,
         [&](const Target& t) {
             std::vector<Line> lines;
             for (int k = 0; k < 24; ++k) {
                 double a = k * kPi / 12;
                 lines.push_back({128, 96, 128 + 120 * std::cos(a), 96 + 90 * std::sin(a)});
             }
             return Lines(scene, lines, RGB(255, 255, 255), t, std::nullopt);
         }},
    };

    std::vector<Row> rows;
    auto render_stage = [&](bool vector_stage) {
        for (const Case& c : cases) {
            if (!vector_stage && !c.has_vector_path) continue;
            Row row;
            row.effect = c.effect;
            row.path = c.has_vector_path ? (vector_stage ? "vector" : "plain") : "-";
            int written = 0;
            for (Depth d : kAllDepths) {
                Target t;
                t.depth = d;
                Cell cell;
                std::string path_name = c.has_vector_path ? "-" + row.path : "";
                cell.caption = std::string(c.effect) + ", " + DepthName(d) + " bits, " +
                               c.params + (c.has_vector_path ? ", " + row.path + " path" : "");
                try {
                    Image out = c.render(t);
                    cell.file = std::string(c.effect) + "-" + DepthName(d) + path_name + ".png";
                    SavePng(directory + "/" + cell.file, out, "--out");
                    ++written;
                } catch (const LibraryError& e) {
                    cell.file.clear();
                    cell.error = e.what();
                }
                row.cells[DepthName(d)] = cell;
            }
            std::printf("gallery: %-18s %-6s %d of %zu depths\n", c.effect,
                        row.path == "-" ? "" : row.path.c_str(), written, kAllDepths.size());
            std::fflush(stdout);
            rows.push_back(row);
        }
    };
    render_stage(true);
    // The plain kernels, for the effects that have vector ones: forbidding the vector
    // path is permanent for the process, so this stage comes last.
    CSurfaceWrapper::DisableMMX();
    render_stage(false);

    std::string page = directory + "/index.html";
    std::string temporary = page + ".tmp-vellix2";
    {
        std::ofstream html(temporary);
        html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Vellix2 gallery"
                "</title>\n<style>body{font-family:sans-serif;background:#222;color:#ddd}"
                "table{border-collapse:collapse}td,th{padding:6px;vertical-align:top}"
                "figure{margin:0}figcaption{font-size:12px;max-width:256px}"
                "img{image-rendering:pixelated;border:1px solid #555}"
                ".err{color:#f88;font-size:12px;max-width:256px}</style></head><body>\n"
                "<h1>Vellix2 gallery</h1>\n<p>Every effect at every surface format, on built-in "
                "images. Rows: effect (and kernel path where an effect has vector kernels); "
                "columns: surface format.</p>\n<table>\n<tr><th>effect</th>";
        for (Depth d : kAllDepths) html << "<th>" << DepthName(d) << " bits</th>";
        html << "</tr>\n";
        for (const Row& row : rows) {
            html << "<tr><th>" << Escape(row.effect)
                 << (row.path == "-" ? "" : "<br>" + row.path + " path") << "</th>";
            for (Depth d : kAllDepths) {
                const Cell& cell = row.cells.at(DepthName(d));
                html << "<td>";
                if (!cell.file.empty())
                    html << "<figure><img src=\"" << cell.file << "\" alt=\""
                         << Escape(cell.caption) << "\"><figcaption>" << Escape(cell.caption)
                         << "</figcaption></figure>";
                else
                    html << "<div class=\"err\">" << Escape(cell.caption)
                         << ": not drawn at this format (" << Escape(cell.error) << ")</div>";
                html << "</td>";
            }
            html << "</tr>\n";
        }
        html << "</table>\n</body></html>\n";
        if (!html) throw UsageError("--out", "cannot write '" + page + "'");
    }
    if (std::rename(temporary.c_str(), page.c_str()) != 0)
        throw UsageError("--out", "cannot write '" + page + "': " + std::strerror(errno));
    std::printf("gallery written: %s\n", page.c_str());
    return 0;
}

}  // namespace vxtool
