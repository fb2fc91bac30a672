#include "gallery.h"

#include <vellix2/surface_wrapper.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cases.h"
#include "child.h"
#include "effect_table.h"
#include "page.h"

namespace vxtool {

namespace {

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

// Draws every format of the case; `path` names the files. Failing library calls are kept
// as the cell's error; anything else (an unwritable directory) propagates.
void Draw(const DrawnCase& c, const std::string& dir, const char* path, Cell (&cells)[5],
          std::vector<Image>* images) {
    for (std::size_t i = 0; i < kAllDepths.size(); ++i) {
        Target t;
        t.depth = kAllDepths[i];
        Cell& cell = cells[i];
        try {
            Image out = c.variant->render(t);
            cell.file = CaseFileName(c, t.depth, path);
            SavePng(dir + "/" + cell.file, out, "--out");
            if (images) images->push_back(std::move(out));
        } catch (const CallError& e) {
            cell.file.clear();
            cell.error = e.what();
            cell.hr = e.hr;
            if (images) images->push_back(Image());
        }
    }
}

// The plain stage of one case in a child process, so that DisableMMX does not reach the
// parent. The child reports one line per format: "ok" or "error <text>".
bool DrawPlainInChild(const DrawnCase& c, const std::string& dir, Cell (&cells)[5]) {
    std::string report;
    const bool ran = RunInChild(
        [&] {
            CSurfaceWrapper::DisableMMX();
            Draw(c, dir, "plain", cells, nullptr);
            std::string lines;
            for (const Cell& cell : cells)
                lines += cell.file.empty() ? "error " + cell.error + "\n" : "ok\n";
            return lines;
        },
        &report);
    if (!ran) return false;
    if (report.compare(0, 5, "fail ") == 0) {  // the child could not write its files
        std::string problem = report.substr(5);
        if (!problem.empty() && problem.back() == '\n') problem.pop_back();
        if (problem.compare(0, 7, "--out: ") == 0) problem.erase(0, 7);
        throw UsageError("--out", problem);
    }
    std::istringstream lines(report);
    std::string line;
    for (std::size_t i = 0; i < kAllDepths.size(); ++i) {
        if (!std::getline(lines, line)) return false;
        if (line == "ok") {
            cells[i].file = CaseFileName(c, kAllDepths[i], "plain");
        } else {
            cells[i].file.clear();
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

}  // namespace

int RunGallery(const std::string& directory, const std::string& reference) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) throw UsageError("--out", "cannot make directory '" + directory + "': " + ec.message());
    if (!fs::is_directory(directory, ec))
        throw UsageError("--out", "'" + directory + "' is not a directory");

    for (const CaseInput& in : CaseInputs()) SavePng(directory + "/" + in.file, *in.image, "--out");

    std::vector<DrawnCase> cases;
    for (const SceneRef& s : Scenes()) cases.push_back({s.effect, s.variant, Outcome()});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        DrawnCase& c = cases[i];
        Outcome& o = c.outcome;
        std::vector<Image> vector_images;
        Draw(c, directory, "vector", o.vector, &vector_images);
        if (c.effect->vector) {
            o.plain_drawn = DrawPlainInChild(c, directory, o.plain);
            if (o.plain_drawn)
                for (std::size_t k = 0; k < kAllDepths.size(); ++k)
                    if (!o.plain[k].file.empty() && !o.vector[k].file.empty())
                        o.plain[k].note =
                            Compare(vector_images[k], directory + "/" + o.plain[k].file);
        }
        int drawn = 0;
        std::string refused;
        for (std::size_t k = 0; k < kAllDepths.size(); ++k) {
            if (!o.vector[k].file.empty())
                ++drawn;
            else
                refused +=
                    std::string(refused.empty() ? "" : ", ") + DepthName(kAllDepths[k]) + " (" +
                    (o.vector[k].hr ? DescribeHResult(o.vector[k].hr) : o.vector[k].error) + ")";
        }
        std::printf("gallery [%2zu/%zu] %-19s %-21s %d of %zu formats%s%s\n", i + 1, cases.size(),
                    c.variant->id.c_str(), c.variant->call.c_str(), drawn, kAllDepths.size(),
                    c.effect->vector
                        ? (o.plain_drawn ? ", vector and plain paths" : ", vector path only")
                        : "",
                    refused.empty() ? "" : ("; not drawn at " + refused).c_str());
        std::fflush(stdout);
    }

    const std::string page = directory + "/index.html";
    WritePage(page, ApiReference(directory, reference), CaseInputs(), cases);
    std::printf("gallery written: %s\n", fs::absolute(page).lexically_normal().c_str());
    return 0;
}

}  // namespace vxtool
