/*
 * Draws a fixed list of effect cases at each surface format, saves the pictures as PNG files and
 * writes an HTML page around them. RunGallery saves the input pictures, then takes each case
 * through Draw in this process and, if it has vector kernels, again in a forked child that has
 * switched them off. The parent keeps the first pictures in memory and compares them with the
 * files the child wrote. Outcomes run parallel to cases, and cells to kAllDepths, up to WritePage,
 * which comes last. A refused library call becomes a cell's text, while file trouble ends the run
 * by exception.
 */
#include "gallery.h"

#include <vellix2/projected_vertex_list.h>
#include <vellix2/quad_geometry.h>
#include <vellix2/surface_wrapper.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "effects.h"

namespace vxtool {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The same magenta that SpriteImage writes as 255, 0, 255. The two must stay equal, or the
// sprite's background would be drawn instead of skipped.
constexpr DWORD kKey = RGB(255, 0, 255);

// Rounds to the nearest level and limits to 0 to 255: 99.5 becomes 100, 300 becomes 255. Callers
// rely on the limit, as the sun's glow adds up to more than 255. At exactly 255 the added half is
// cut off again, so the byte does not wrap.
std::uint8_t Clamp(double v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v + 0.5);
}

// Each pixel written here is opaque, whatever alpha it had before.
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

// The picture depends on nothing but its size, so RunGallery and Cases can each draw their own
// copy and get identical pixels. The same is true of the other built-in pictures.
Image SceneImage(int w, int h) {
    Image img(w, h);
    // With a height of 192 this is 105.6, so rows 0 to 105 are sky and rows 106 to 191 are ground.
    const double horizon = h * 0.55;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = static_cast<double>(x) / w, fy = static_cast<double>(y) / h;
            double r, g, b;
            if (y < horizon) {  // sky from deep blue to a warm haze, and a sun with a glow
                // Runs from 0 at the top to nearly 1 at the horizon, taking red from 40 towards
                // 240 and blue from 200 towards 160.
                const double t = y / horizon;
                r = 40 + 200 * t;
                g = 80 + 120 * t;
                b = 200 - 40 * t;
                // Distances are fractions of the width and height, so the sun is an ellipse unless
                // the picture is square: at 256x192 its limit of 0.07 is about 18 pixels across
                // the width but 13 down the height.
                const double dx = fx - 0.72, dy = fy - 0.30;
                const double d = std::sqrt(dx * dx + dy * dy);
                const double glow = std::exp(-d * 9.0);
                r += 255 * glow;
                g += 200 * glow;
                b += 80 * glow;
                if (d < 0.07) r = 255, g = 240, b = 190;
            } else {  // rolling hills with striped fields
                // The wave swings at most 20 pixels about the horizon, whatever the picture's
                // size. Where it rises above the horizon there is no haze at all, because this
                // branch begins at the horizon.
                const double hill =
                    horizon + 12 * std::sin(fx * 9.0) + 8 * std::sin(fx * 23.0 + 1.0);
                // Depth into the ground, 0 at the horizon and near 1 at the bottom. Adding it to
                // the phase of the stripes makes them run aslant instead of straight down.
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

// A five-petalled flower on a flat background in the key colour, meant to be drawn with that
// colour transparent.
Image SpriteImage(int w, int h) {
    Image img(w, h);
    const double cx = w / 2.0, cy = h / 2.0, radius = std::min(w, h) * 0.46;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Measured from pixel centres, so the flower sits evenly about the middle of the
            // image.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double a = std::atan2(dy, dx), d = std::sqrt(dx * dx + dy * dy);
            // The edge swings between 0.1 and 1 times the radius, reaching its maximum at five
            // angles. For a 96x96 sprite the radius is 44.16, so the edge lies between 4.4 and
            // 44.16 pixels from the centre.
            const double petal = radius * (0.55 + 0.45 * std::cos(5 * a));
            // The edge is hard on purpose of the key: a colour key matches exact values, so
            // blended edge pixels would not count as background and would show as a magenta
            // fringe.
            if (d > petal) {
                Put(img, x, y, 255, 0, 255);  // the key colour
                continue;
            }
            const double t = d / radius;
            Put(img, x, y, 250 - 60 * t, 210 - 170 * t, 40 + 140 * t);
            // Painted over the petal colour. Its limit of about 7 pixels exceeds the 4.4 of the
            // gaps between petals, but background pixels have already been skipped, so the gaps
            // notch the heart.
            if (d < radius * 0.16) Put(img, x, y, 255, 250, 235);
        }
    return img;
}

Image HeightMapImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Ripples alone stay between 88 and 168, which leaves room for the 80 added or taken
            // below.
            double v = 128 + 40 * std::sin(x * 0.11) * std::sin(y * 0.09);  // ripples
            for (int k = 0; k < 5; ++k) {                                   // domes and hollows
                // The centres step across at 14, 32, 50, 68 and 86 percent of the width, at 30
                // percent of the height for even k and 70 percent for odd.
                const double cx = w * (0.14 + 0.18 * k), cy = h * (0.3 + 0.4 * (k % 2));
                // The distance in units of the dome's radius, so 1 is the rim. At 256x192 that
                // radius is about 30.7 pixels, small enough that no two domes overlap.
                const double d = std::hypot(x - cx, y - cy) / (std::min(w, h) * 0.16);
                // A half-ellipsoid: 80 at the centre, 0 at the rim, with odd k turned into
                // hollows. Without overlaps the total stays between 8 and 248, so Clamp flattens
                // nothing. The test of d also keeps the root's argument positive.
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
            // From -1 in the top row through 0 in the middle to just under 1 at the bottom.
            const double dy = (y - h / 2.0) / (h / 2.0);
            // Grows from left to right and fades towards the top and bottom: the last column is
            // 255 at mid-height but 102 in the top row, where the factor is 0.4. The max keeps a
            // one-column image from dividing by zero.
            PutGrey(img, x, y, 255.0 * x / std::max(1, w - 1) * (1 - 0.6 * dy * dy));
        }
    return img;
}

namespace {

// Grey 255 in the middle falling to 0 at the rim of a disc.
Image RadialImage(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The disc's radius is half the shorter side, 96 pixels at 256x192, so the left and
            // right ends of a wide image are wholly 0. Halfway out the value is 127.5, stored as
            // 128.
            const double d =
                std::hypot(x + 0.5 - w / 2.0, y + 0.5 - h / 2.0) / (std::min(w, h) / 2.0);
            PutGrey(img, x, y, d < 1 ? 255 * (1 - d) : 0);
        }
    return img;
}

// The scene in evening colours: red and blue swapped.
Image EveningImage(int w, int h) {
    Image img = SceneImage(w, h);
    // Steps through the bytes four at a time, so green and alpha keep their values.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) std::swap(img.rgba[i], img.rgba[i + 2]);
    return img;
}

// A framed and checked panel, for the textured quads: shows where each corner goes.
Image PanelImage(int w, int h) {
    Image img = EveningImage(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Squares of 16 pixels; those whose column and row numbers add up to an odd number
            // drop to three quarters, for example 200 to 150.
            if (((x / 16) + (y / 16)) % 2) {
                std::uint8_t* p = img.at(x, y);
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] * 3 / 4);
            }
            if (x < 4 || y < 4 || x >= w - 4 || y >= h - 4) Put(img, x, y, 250, 250, 250);
        }
    // Painted last, over the checks and just inside the four-pixel frame, so the corner can be
    // told apart however the panel is turned. The panel must measure at least 20 pixels each way.
    for (int y = 4; y < 20; ++y)  // a red top-left corner
        for (int x = 4; x < 20; ++x) Put(img, x, y, 220, 30, 30);
    return img;
}

// The clip stays empty, which leaves the destination's own edges as the limit.
Placement At(int x, int y) {
    Placement p;
    p.x = x;
    p.y = y;
    return p;
}

// Handles each character once, so the ampersands it adds are not escaped again. Single quotes pass
// unchanged, so attributes that take its result must be in double quotes.
std::string Escape(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '<')
            out += "&lt;";
        else if (ch == '>')
            out += "&gt;";
        else if (ch == '&')
            out += "&amp;";
        else if (ch == '"')
            out += "&quot;";
        else
            out += ch;
    }
    return out;
}

// The address of the library's API reference relative to the page: the one given, or
// "../index.html" when the gallery lies inside a Doxygen reference (where the docs target
// renders it); empty when there is none. Only relative addresses, so the pair can move.
std::string ApiReference(const std::string& directory, const std::string& given) {
    namespace fs = std::filesystem;
    // A given address wins and is not checked against the disk.
    if (!given.empty()) return given;
    std::error_code error;
    // The non-throwing overloads are used, so a file system error simply counts as no reference
    // found. Both files are required because an index.html alone could belong to any site, while
    // doxygen.css marks Doxygen output.
    const fs::path parent = fs::absolute(directory, error).lexically_normal().parent_path();
    if (!error && fs::is_regular_file(parent / "index.html", error) &&
        fs::is_regular_file(parent / "doxygen.css", error))
        return "../index.html";
    return "";
}

// One section of the page. The render function must be repeatable: it runs once for each format,
// and for vector cases again in the child, with the target format as its only input.
struct Case {
    std::string id;      // file names
    std::string call;    // the library call
    std::string params;  // what it was given
    bool vector;         // whether the effect has vector kernels (drawn twice)
    std::function<Image(const Target&)> render;
    std::string note;  // shown under the section's title, and in refused cells
};

// One drawn (or refused) picture.
struct Cell {
    // An empty name is the mark of a refused picture that the rest of the code tests for.
    std::string file;   // empty when not drawn
    std::string error;  // the failure when not drawn
    // Filled in by Draw when it catches a failure. Cells rebuilt from the child's report keep S_OK
    // even when refused, because only text crosses the pipe.
    HRESULT hr = S_OK;  // its result
    std::string note;   // comparison with the vector path
};

struct Outcome {
    // Also used by cases without vector kernels, whose other array then stays blank. Draw takes
    // arrays of exactly five cells, so a change in the number of formats has to be made there too,
    // or the call will not compile.
    Cell vector[kAllDepths.size()];  // the first (or only) drawing
    Cell plain[kAllDepths.size()];
    // Stays false both when the case has no second drawing and when the child failed, so it means
    // something only together with the case's vector flag.
    bool plain_drawn = false;
};

// Cases drawn twice get the path as a suffix, which keeps the second drawing from overwriting the
// first; for the others the path is ignored.
std::string FileName(const Case& c, Depth d, const char* path) {
    return c.id + "-" + DepthName(d) + (c.vector ? std::string("-") + path : "") + ".png";
}

// Draws every format of the case; `path` names the files. Failing library calls are kept
// as the cell's error; anything else (an unwritable directory) propagates.
void Draw(const Case& c, const std::string& dir, const char* path, Cell (&cells)[5],
          std::vector<Image>* images) {
    for (std::size_t i = 0; i < kAllDepths.size(); ++i) {
        Target t;
        // Only the depth is set, so the palette mode stays at its default, FromImage.
        t.depth = kAllDepths[i];
        Cell& cell = cells[i];
        try {
            Image out = c.render(t);
            cell.file = FileName(c, t.depth, path);
            SavePng(dir + "/" + cell.file, out, "--out");
            // The move empties the local image, so it has to follow the save.
            if (images) images->push_back(std::move(out));
        } catch (const CallError& e) {
            cell.file.clear();
            cell.error = e.what();
            cell.hr = e.hr;
            // An empty image holds the place, so that images[i] still belongs to cells[i];
            // RunGallery indexes both with the same number.
            if (images) images->push_back(Image());
        }
    }
}

// The plain stage of one case in a child process, so that DisableMMX does not reach the
// parent. The child reports one line per format on a pipe: "ok" or "error <text>".
bool DrawPlainInChild(const Case& c, const std::string& dir, Cell (&cells)[5]) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    // Text still waiting in the buffers would be copied into the child by fork and could be
    // printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    // The child works on a copy of the parent's memory: the cells it fills are lost when it exits,
    // and only its files and the report reach the parent.
    if (child == 0) {
        close(fds[0]);
        std::string report;
        try {
            // Has to come before the first drawing, or this stage would repeat the vector path.
            CSurfaceWrapper::DisableMMX();
            Draw(c, dir, "plain", cells, nullptr);
            for (const Cell& cell : cells)
                report += cell.file.empty() ? "error " + cell.error + "\n" : "ok\n";
        } catch (const std::exception& e) {
            // Assignment, not appending: a failure outside the library calls replaces the whole
            // report, so the parent finds the word at its very start.
            report = std::string("fail ") + e.what() + "\n";
        }
        const char* p = report.data();
        std::size_t left = report.size();
        // One write may accept only part of the data, so the loop goes on from where it stopped.
        // An error ends it, and the parent then finds too few lines.
        while (left > 0) {
            const ssize_t n = write(fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        close(fds[1]);
        // Ends the child without running the exit handlers and static destructors it inherited
        // from the parent, and without returning into the parent's code.
        _exit(0);
    }
    // The parent must give up its own writing end before reading, since a read reports the end of
    // the data only once every writing end is closed.
    close(fds[1]);
    std::string report;
    char buffer[4096];
    ssize_t n;
    // Read to the end before waiting for the child: the other way round, a child blocked on a full
    // pipe and a waiting parent would hold each other up.
    while ((n = read(fds[0], buffer, sizeof(buffer))) > 0)
        report.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (report.compare(0, 5, "fail ") == 0) {  // the child could not write its files
        std::string problem = report.substr(5);
        if (!problem.empty() && problem.back() == '\n') problem.pop_back();
        // The text may already start with the option's name, which UsageError is given again. A
        // report of "fail --out: disk full" thus leaves "disk full".
        if (problem.compare(0, 7, "--out: ") == 0) problem.erase(0, 7);
        throw UsageError("--out", problem);
    }
    std::istringstream lines(report);
    std::string line;
    for (std::size_t i = 0; i < kAllDepths.size(); ++i) {
        // A child that died early leaves fewer lines than formats. Cells already filled do no
        // harm, as the page ignores them when the result is false.
        if (!std::getline(lines, line)) return false;
        if (line == "ok") {
            cells[i].file = FileName(c, kAllDepths[i], "plain");
        } else {
            cells[i].file.clear();
            // Skips the six characters of "error " and keeps the message; a line with nothing
            // after them is kept whole.
            cells[i].error = line.size() > 6 ? line.substr(6) : line;
        }
    }
    return true;
}

// "same pixels as the vector path", or how many pixels differ and by how much.
std::string Compare(const Image& vector, const std::string& plain_file) {
    // The plain picture exists only in the child's file, so it is read back from there. PNG is
    // lossless, so differences come from the drawing and not from the storage.
    Image plain = LoadPng(plain_file, "--out");
    if (plain.width != vector.width || plain.height != vector.height)
        return "size differs from the vector path";
    long differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < plain.rgba.size(); i += 4) {
        int d = 0;
        // A pixel's difference is its largest over red, green and blue; alpha is left out. For
        // (10,20,30) against (12,20,25) it is 5, and the pixel counts once.
        for (int c = 0; c < 3; ++c)
            d = std::max(d, std::abs(plain.rgba[i + c] - vector.rgba[i + c]));
        if (d) ++differing;
        largest = std::max(largest, d);
    }
    if (!differing) return "same pixels as the vector path";
    return std::to_string(differing) + " pixels differ from the vector path, by at most " +
           std::to_string(largest) + " (of 255)";
}

std::string Caption(const Case& c, Depth d, const char* path) {
    std::string text = c.call + ", " + DepthLabel(d) + ", " + c.params;
    if (!c.vector) return text;
    if (std::string(path) == "plain") return text + ", plain path (DisableMMX)";
    // The first drawing of a vector case also includes 8 bits, where the label must not claim a
    // vector kernel.
    if (d == Depth::P8) return text + ", plain kernel (no vector kernel at 8 bits)";
    return text + ", vector path";
}

void WriteCell(std::ostream& html, const Case& c, Depth d, const char* path, const Cell& cell) {
    const std::string caption = Caption(c, d, path);
    html << "<td>";
    if (!cell.file.empty()) {
        html << "<figure><a href=\"" << Escape(cell.file) << "\"><img src=\"" << Escape(cell.file)
             << "\" alt=\"" << Escape(caption) << "\"></a><figcaption>" << Escape(caption);
        if (!cell.note.empty()) html << ". <em>" << Escape(cell.note) << "</em>";
        html << "</figcaption></figure>";
    } else {
        html << "<div class=\"refused\"><strong>Not drawn at " << DepthLabel(d) << ":</strong> "
             << Escape(cell.error) << ".";
        // The case's note is repeated in the cell because it may explain the refusal.
        if (!c.note.empty()) html << " " << Escape(c.note);
        html << "<br><span class=\"small\">" << Escape(caption) << "</span></div>";
    }
    html << "</td>";
}

struct Input {
    std::string file, title;
};

void WritePage(const std::string& page, const std::string& reference,
               const std::vector<Input>& inputs, const std::vector<Case>& cases,
               const std::vector<Outcome>& outcomes) {
    // The page is put together in memory first, so the disk is touched only when the whole text is
    // ready.
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
            "<title>Vellix2 effects gallery</title>\n<style>\n"
            "body{font-family:sans-serif;background:#1e1e1e;color:#ddd;margin:2em}\n"
            "a{color:#9cf}h2{margin-top:2em;border-bottom:1px solid #555}\n"
            "table{border-collapse:collapse}td,th{padding:6px;vertical-align:top;text-align:left}\n"
            "figure{margin:0}figcaption{font-size:12px;max-width:256px;margin-top:4px}\n"
            "img{image-rendering:pixelated;border:1px solid #555;display:block}\n"
            ".refused{width:256px;min-height:192px;box-sizing:border-box;padding:10px;"
            "border:1px dashed #a55;color:#f99;font-size:13px}\n"
            ".small{font-size:12px;color:#bbb}\n</style></head><body>\n"
            "<h1>Vellix2 effects gallery</h1>\n"
            "<p>Every effect of the library at every surface format it supports, drawn by "
            "the <code>vellix2</code> tool on the built-in images below. Each section is one "
            "library call; columns are surface formats (8-bit palettised, 16-bit 5-5-5 and "
            "5-6-5, 24-bit, 32-bit). Effects with vector kernels (SSE2, AVX2 or AVX-512, "
            "the best the processor has) appear twice: the vector path, then the plain kernels "
            "after "
            "<code>DisableMMX</code>, with a note of how far the two differ. A format the "
            "library refuses is shown as such. 8-bit surfaces use a palette cut from the "
            "images' colours. Click a picture for its file.</p>\n";
    if (!reference.empty())
        html << "<p>The calls are described in the <a href=\"" << Escape(reference)
             << "\">Vellix2 API reference</a>.</p>\n";
    else
        html << "<p class=\"small\">The calls are described in the Vellix2 API reference, "
                "which holds this gallery too: <code>cmake --build build --target docs</code> "
                "writes it to <code>build/docs/html/index.html</code>.</p>\n";
    html << "<h2>Inputs</h2>\n<table><tr>";
    for (const Input& in : inputs)
        html << "<td><figure><img src=\"" << Escape(in.file) << "\" alt=\"" << Escape(in.title)
             << "\"><figcaption>" << Escape(in.title) << "</figcaption></figure></td>";
    html << "</tr></table>\n<p>Contents: ";
    // These links find the section headings by the case id, so ids must be unique; they also name
    // the picture files.
    for (std::size_t i = 0; i < cases.size(); ++i)
        html << (i ? " &middot; " : "") << "<a href=\"#" << Escape(cases[i].id) << "\">"
             << Escape(cases[i].id) << "</a>";
    html << "</p>\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Outcome& o = outcomes[i];
        html << "<h2 id=\"" << Escape(c.id) << "\">" << Escape(c.id) << ": <code>" << Escape(c.call)
             << "</code></h2>\n<p>" << Escape(c.params) << "."
             << (c.note.empty() ? "" : " " + Escape(c.note)) << "</p>\n<table><tr>";
        // Only two-row tables have a column of row labels, so the heading gets its empty cell
        // under the same condition as the labels below.
        if (c.vector) html << "<th></th>";
        for (Depth d : kAllDepths) html << "<th>" << DepthLabel(d) << "</th>";
        html << "</tr>\n<tr>";
        if (c.vector) html << "<th>vector path</th>";
        for (std::size_t k = 0; k < kAllDepths.size(); ++k)
            WriteCell(html, c, kAllDepths[k], "vector", o.vector[k]);
        html << "</tr>\n";
        if (c.vector) {
            html << "<tr><th>plain path</th>";
            // Without a second drawing one wide cell takes the row's place; its span of 5 has to
            // match the number of formats.
            if (o.plain_drawn)
                for (std::size_t k = 0; k < kAllDepths.size(); ++k)
                    WriteCell(html, c, kAllDepths[k], "plain", o.plain[k]);
            else
                html << "<td colspan=\"5\" class=\"refused\">The plain stage could not be run "
                        "(no child process).</td>";
            html << "</tr>\n";
        }
        html << "</table>\n";
    }
    html << "</body></html>\n";

    // Written beside the final name and then renamed over it. Within one directory the rename
    // replaces the old page in one step, so a failed write leaves the previous page as it was.
    const std::string temporary = page + ".tmp";
    {
        std::ofstream file(temporary);
        file << html.str();
        // Closed before the test, because buffered text may reach the disk only now, and a full
        // disk would show up in the stream's state here.
        file.close();
        if (!file) {
            std::remove(temporary.c_str());
            throw UsageError("--out", "cannot write '" + page + "'");
        }
    }
    if (std::rename(temporary.c_str(), page.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw UsageError("--out", "cannot write '" + page + "'");
    }
}

// The pictures are static so that the closures can use them without capturing and still find them
// after this function has returned.
std::vector<Case> Cases() {
    const int W = 256, H = 192;
    // Shared by the closures below for the length of the run.
    static const Image scene = SceneImage(W, H);
    static const Image evening = EveningImage(W, H);
    static const Image sprite = SpriteImage(96, 96);
    static const Image heights = HeightMapImage(W, H);
    static const Image ramp = AlphaRampImage(W, H);
    static const Image radial = RadialImage(W, H);
    static const Image panel = PanelImage(128, 96);
    // The turned cases use a ramp: turning a radial plane would hardly show.
    static const Image small_ramp = AlphaRampImage(128, 96);

    // The fields follow the order of Case. The params text is written by hand and not derived from
    // the closure, so a changed number has to be changed in both.
    std::vector<Case> cases;
    cases.push_back({"alpha-const", "BltAlphaConst",
                     "the flower sprite keyed on #ff00ff at (80,48), alpha 160", true,
                     [](const Target& t) {
                         return AlphaConst(scene, sprite, nullptr, kKey, t, At(80, 48), 160,
                                           std::nullopt);
                     },
                     ""});
    cases.push_back({"alpha-const-second", "BltAlphaConst",
                     "the keyed sprite at (80,48), alpha 160, mixed with the evening scene as "
                     "second surface",
                     true,
                     [](const Target& t) {
                         return AlphaConst(scene, sprite, &evening, kKey, t, At(80, 48), 160,
                                           std::nullopt);
                     },
                     "Under transparent pixels the vector kernels write the second surface's pixel "
                     "and the plain ones leave the destination's, so the two paths differ there."});
    cases.push_back(
        {"alpha-plane", "BltAlphaPlane",
         "the evening scene through the alpha ramp (dark left: destination, light "
         "right: source)",
         true,
         [](const Target& t) {
             // Scene, source and ramp have the same size, so at (0,0) the blend covers the whole
             // picture.
             return AlphaPlane(scene, evening, Plane{&ramp, false}, t, At(0, 0), std::nullopt);
         },
         ""});
    cases.push_back({"alpha-color", "BltAlphaColor", "#ffcc00 through the radial alpha plane", true,
                     [](const Target& t) {
                         return AlphaColor(scene, Plane{&radial, false}, RGB(255, 204, 0), t,
                                           At(0, 0), std::nullopt);
                     },
                     ""});
    cases.push_back({"alpha-rotate2", "BltAlphaPlaneRotate2",
                     "the 128x96 panel through a 128x96 alpha ramp mapped onto (64,48)-(192,144) "
                     "and turned 30 degrees about (128,96)",
                     true,
                     [](const Target& t) {
                         // The rectangle is as large as the panel, and the turning point is its
                         // centre. Angles go in as radians, so 30 degrees is about 0.52. With no
                         // part rectangles AlphaRotate picks the shorter library call.
                         return AlphaRotate(scene, panel, Plane{&small_ramp, false}, t,
                                            Rect(64, 48, 192, 144), 30 * kPi / 180, POINT{128, 96},
                                            std::nullopt, std::nullopt, std::nullopt);
                     },
                     ""});
    cases.push_back({"alpha-rotate", "BltAlphaPlaneRotate",
                     "the panel's part (0,0)-(96,96) through the ramp's part "
                     "(16,0)-(112,96), on (64,48)-(160,144) turned -25 degrees about (112,96), "
                     "clipped to (0,0)-(256,160)",
                     true,
                     [](const Target& t) {
                         // The part rectangles are what selects the longer call. Both parts and
                         // the target measure 96x96, so nothing is scaled, and the clip keeps the
                         // lowest 32 rows of the scene untouched.
                         return AlphaRotate(scene, panel, Plane{&small_ramp, false}, t,
                                            Rect(64, 48, 160, 144), -25 * kPi / 180, POINT{112, 96},
                                            Rect(0, 0, 96, 96), Rect(16, 0, 112, 96),
                                            Rect(0, 0, 256, 160));
                     },
                     ""});
    cases.push_back(
        {"shadow", "ShadowBlt", "area (40,30)-(216,162), strength 50", true,
         [](const Target& t) { return Shadow(scene, t, Rect(40, 30, 216, 162), 50, std::nullopt); },
         ""});
    // At 8 bits the library's refusal arrives as a CallError, which Draw turns into the cell's
    // text, so the run goes on.
    cases.push_back(
        {"shadow-mask", "ShadowBltWithMask",
         "the sprite's shape (key #ff00ff) at (92,60), strength 60", false,
         [](const Target& t) { return ShadowWithMask(scene, sprite, kKey, t, At(92, 60), 60); },
         "The masked shadow works field by field on direct-colour surfaces of 2 to 4 "
         "bytes a pixel; a palettised destination is refused."});
    cases.push_back(
        {"bump", "BumpBlt", "the height map at (0,0), strength 60", true,
         [](const Target& t) { return Bump(scene, heights, t, At(0, 0), 60, std::nullopt); }, ""});
    cases.push_back({"rotate", "BltRotate",
                     "the keyed sprite on (80,48)-(176,144) turned 30 degrees about (128,96)",
                     false,
                     [](const Target& t) {
                         return Rotate(scene, sprite, kKey, t, Rect(80, 48, 176, 144),
                                       30 * kPi / 180, POINT{128, 96}, std::nullopt, std::nullopt);
                     },
                     ""});
    cases.push_back({"quad", "BltTex",
                     "the panel on BuildScaledRotatedVertexList of (64,48)-(192,144), -20 "
                     "degrees about (128,96), scale 1.4",
                     false,
                     [](const Target& t) {
                         // The corners are passed on in the order the library filled them in,
                         // since that order decides which corner of the panel goes where.
                         POINT list[4];
                         BuildScaledRotatedVertexList(Rect(64, 48, 192, 144), POINT{128, 96},
                                                      -20 * kPi / 180, 1.4, list);
                         return Quad(scene, panel, std::nullopt, t,
                                     {list[0], list[1], list[2], list[3]}, std::nullopt,
                                     std::nullopt);
                     },
                     ""});
    cases.push_back(
        {"quad-3d", "BltTex",
         "the panel on BuildScaledRotatedVertexList3d of (64,48)-(192,144): 35 "
         "degrees about x, 45 about y, 15 about z, scale 1.5",
         false,
         [](const Target& t) {
             POINT list[4];
             BuildScaledRotatedVertexList3d(Rect(64, 48, 192, 144), POINT{128, 96}, 35 * kPi / 180,
                                            45 * kPi / 180, 15 * kPi / 180, 1.5, list);
             return Quad(scene, panel, std::nullopt, t, {list[0], list[1], list[2], list[3]},
                         std::nullopt, std::nullopt);
         },
         ""});
    cases.push_back({"quad-keyed", "BltTexTrans",
                     "the keyed sprite on the quad (70,20) (220,60) (180,180) (30,150)", false,
                     [](const Target& t) {
                         return Quad(
                             scene, sprite, kKey, t,
                             {POINT{70, 20}, POINT{220, 60}, POINT{180, 180}, POINT{30, 150}},
                             std::nullopt, std::nullopt);
                     },
                     ""});
    cases.push_back({"triangle", "BltTexTri",
                     "the panel's lower-left half on (40,20) (230,170) (20,180), and its "
                     "upper-right half (BltTexTriTrans, key #ff00ff) on (60,10) (240,10) "
                     "(240,150)",
                     false,
                     [](const Target& t) {
                         // Two drawings in a row: the first is read back as an image and becomes
                         // the destination of the second. Each call has its own maker, so at 8
                         // bits the palette is chosen anew for the second.
                         Image first = Triangle(scene, panel, std::nullopt, t,
                                                {POINT{40, 20}, POINT{230, 170}, POINT{20, 180}},
                                                false, std::nullopt, std::nullopt);
                         return Triangle(first, panel, kKey, t,
                                         {POINT{60, 10}, POINT{240, 10}, POINT{240, 150}}, true,
                                         std::nullopt, std::nullopt);
                     },
                     ""});
    cases.push_back({"blit", "BltFast",
                     "the sprite keyed (DDBLTFAST_SRCCOLORKEY) at (-30,120), clipped by the "
                     "destination; and its part (16,16)-(80,80) unkeyed at (180,10)",
                     false,
                     [](const Target& t) {
                         // Of the 96x96 sprite, columns 30 to 95 land on x 0 to 65 and rows 0 to
                         // 71 on y 120 to 191; the rest falls outside the scene.
                         Image first = BlitFast(scene, sprite, kKey, t, At(-30, 120), std::nullopt);
                         return BlitFast(first, sprite, std::nullopt, t, At(180, 10),
                                         Rect(16, 16, 80, 80));
                     },
                     ""});
    cases.push_back({"stretch", "Blt",
                     "the keyed sprite (DDBLT_KEYSRC) stretched onto (20,10)-(236,100), "
                     "clipped to (0,0)-(200,192)",
                     false,
                     [](const Target& t) {
                         // The sprite grows from 96x96 to 216x90, and the clip then cuts off the
                         // last 36 columns, x 200 to 235.
                         return BlitStretch(scene, sprite, kKey, t, Rect(20, 10, 236, 100),
                                            std::nullopt, Rect(0, 0, 200, 192));
                     },
                     ""});
    cases.push_back({"fill", "FillSurface",
                     "#3060c0 into (30,40)-(130,120) and #f0e040 into (150,100)-(230,170), "
                     "colours converted by MatchColor",
                     false,
                     [](const Target& t) {
                         Image first =
                             Fill(scene, RGB(0x30, 0x60, 0xC0), t, Rect(30, 40, 130, 120));
                         return Fill(first, RGB(0xF0, 0xE0, 0x40), t, Rect(150, 100, 230, 170));
                     },
                     ""});
    // The picture is the mask itself, not a drawing on the scene; the format affects only the
    // sprite surface it is made from.
    cases.push_back({"mask", "MakeMask",
                     "the sprite's key #ff00ff, border 6, outside value 0, inside value 255 "
                     "(one byte a pixel, shown as grey)",
                     false, [](const Target& t) { return Mask(sprite, kKey, t, 6, 0, 255); }, ""});
    cases.push_back(
        {"line", "AALine", "a fan of 24 white anti-aliased lines from (128,96), through CSurfaceDC",
         false,
         [](const Target& t) {
             std::vector<Line> lines;
             for (int k = 0; k < 24; ++k) {
                 // Steps of 15 degrees, so 24 lines make the full circle. The ends lie on an
                 // ellipse that stays inside the scene: k = 0 ends at (248,96), k = 6 at
                 // (128,186).
                 const double a = k * kPi / 12;
                 lines.push_back({128, 96, 128 + 120 * std::cos(a), 96 + 90 * std::sin(a)});
             }
             return Lines(scene, lines, RGB(255, 255, 255), t, std::nullopt);
         },
         ""});
    return cases;
}

}  // namespace

int RunGallery(const std::string& directory, const std::string& reference) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An existing directory is no error, so a second run writes over the files of the first.
    fs::create_directories(directory, ec);
    if (ec) throw UsageError("--out", "cannot make directory '" + directory + "': " + ec.message());
    if (!fs::is_directory(directory, ec))
        throw UsageError("--out", "'" + directory + "' is not a directory");

    const int W = 256, H = 192;
    const std::vector<Input> inputs = {
        {"input-scene.png", "scene: the destination of every effect"},
        {"input-evening.png", "evening scene: source and second surface"},
        {"input-sprite.png", "sprite on the key colour #ff00ff"},
        {"input-panel.png", "panel: source of the textured quads"},
        {"input-heights.png", "height map (bump map)"},
        {"input-ramp.png", "alpha ramp (alpha plane)"},
        {"input-radial.png", "radial alpha plane"},
    };
    // Matched to the inputs by position, so both lists must keep the same order and length. The
    // sizes repeat those in Cases, so that the page shows what the effects really received.
    const Image pictures[] = {SceneImage(W, H),    EveningImage(W, H),   SpriteImage(96, 96),
                              PanelImage(128, 96), HeightMapImage(W, H), AlphaRampImage(W, H),
                              RadialImage(W, H)};
    for (std::size_t i = 0; i < inputs.size(); ++i)
        SavePng(directory + "/" + inputs[i].file, pictures[i], "--out");

    const std::vector<Case> cases = Cases();
    // Sized in advance, so each outcome has the index of its case and the reference taken below
    // stays valid.
    std::vector<Outcome> outcomes(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        Outcome& o = outcomes[i];
        // Lives for one case only, so the pictures of earlier cases do not pile up in memory.
        std::vector<Image> vector_images;
        Draw(c, directory, "vector", o.vector, &vector_images);
        if (c.vector) {
            o.plain_drawn = DrawPlainInChild(c, directory, o.plain);
            // A note needs both pictures, so formats refused on either path are passed over.
            if (o.plain_drawn)
                for (std::size_t k = 0; k < kAllDepths.size(); ++k)
                    if (!o.plain[k].file.empty() && !o.vector[k].file.empty())
                        o.plain[k].note =
                            Compare(vector_images[k], directory + "/" + o.plain[k].file);
        }
        int drawn = 0;
        std::string refused;
        // Counts the first drawing only; what the plain stage refused appears on the page alone. A
        // refusal is described by its result code where there is one, otherwise by its text.
        for (std::size_t k = 0; k < kAllDepths.size(); ++k) {
            if (!o.vector[k].file.empty())
                ++drawn;
            else
                refused +=
                    std::string(refused.empty() ? "" : ", ") + DepthName(kAllDepths[k]) + " (" +
                    (o.vector[k].hr ? DescribeHResult(o.vector[k].hr) : o.vector[k].error) + ")";
        }
        std::printf(
            "gallery [%2zu/%zu] %-19s %-21s %d of %zu formats%s%s\n", i + 1, cases.size(),
            c.id.c_str(), c.call.c_str(), drawn, kAllDepths.size(),
            c.vector ? (o.plain_drawn ? ", vector and plain paths" : ", vector path only") : "",
            refused.empty() ? "" : ("; not drawn at " + refused).c_str());
        // Flushed after each case so that progress shows at once even when the output goes to a
        // pipe or file.
        std::fflush(stdout);
    }

    // The page comes last, when the pictures it links to are on disk; an exception before this
    // point leaves any earlier page alone.
    const std::string page = directory + "/index.html";
    WritePage(page, ApiReference(directory, reference), inputs, cases, outcomes);
    std::printf("gallery written: %s\n", fs::absolute(page).lexically_normal().c_str());
    // Refused formats still count as success; trouble that stops the run leaves as an exception
    // instead.
    return 0;
}

}  // namespace vxtool
