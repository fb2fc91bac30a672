/*
 * Builds the gallery's HTML in memory from the drawn cases and puts it on disk only when it is
 * complete. WritePage walks the cases twice, first for the contents links and then for the
 * sections, and expects the cases of one effect to be adjacent. Table cells go through WriteCell,
 * which gets its text from Caption and escapes it for HTML. Pictures are linked by bare file name,
 * so they must lie beside the page; the drawing code takes its names from CaseFileName as well,
 * which keeps links and files in step.
 */
#include "page.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace vxtool {

namespace {

// Works in one pass over the input, so the '&' of an inserted entity is not escaped again: "a<b&c"
// gives "a&lt;b&amp;c". Single quotes stay as they are, so attribute values must be written in
// double quotes.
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

// The text with its first letter in capitals.
std::string Sentence(std::string text) {
    // Only ASCII letters change; a digit, a capital or the first byte of a UTF-8 sequence stays as
    // it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Effects without vector kernels have a single path, so `path` is ignored for them and the caption
// names none.
std::string Caption(const DrawnCase& c, Depth d, const char* path) {
    std::string text = c.variant->call + ", " + DepthLabel(d) + ", " + c.variant->params;
    if (!c.effect->vector) return text;
    if (std::string(path) == "plain") return text + ", plain path (DisableMMX)";
    // Tested after "plain", so at 8 bits only the cell in the vector row gets this text: that row
    // is drawn with a plain kernel there, and calling it the vector path would mislead.
    if (d == Depth::P8) return text + ", plain kernel (no vector kernel at 8 bits)";
    return text + ", vector path";
}

void WriteCell(std::ostream& html, const DrawnCase& c, Depth d, const char* path,
               const Cell& cell) {
    const std::string caption = Caption(c, d, path);
    html << "<td>";
    // An empty file name is the mark of a refused format; the error text is used only then.
    if (!cell.file.empty()) {
        html << "<figure><a href=\"" << Escape(cell.file) << "\"><img src=\"" << Escape(cell.file)
             << "\" alt=\"" << Escape(caption) << "\"></a><figcaption>" << Escape(caption);
        if (!cell.note.empty()) html << ". <em>" << Escape(cell.note) << "</em>";
        html << "</figcaption></figure>";
    } else {
        html << "<div class=\"refused\"><strong>Not drawn at " << DepthLabel(d) << ":</strong> "
             << Escape(cell.error) << ".";
        // The variant's note is repeated here, next to the failure, although WritePage also prints
        // it above the table.
        if (!c.variant->note.empty()) html << " " << Escape(c.variant->note);
        html << "<br><span class=\"small\">" << Escape(caption) << "</span></div>";
    }
    html << "</td>";
}

}  // namespace

// Throws only while writing the file, after the whole page has been composed.
void WritePage(const std::string& page, const std::string& reference,
               const std::vector<CaseInput>& inputs, const std::vector<DrawnCase>& cases) {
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
            "effect and each case in it one library call; columns are surface formats (8-bit "
            "palettised, 16-bit 5-5-5 and "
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
    for (const CaseInput& in : inputs)
        html << "<td><figure><img src=\"" << Escape(in.file) << "\" alt=\"" << Escape(in.title)
             << "\"><figcaption>" << Escape(in.title) << "</figcaption></figure></td>";
    html << "</tr></table>\n<p>Contents: ";
    // Pointer to the effect of the previous case. Cases A, A, B give two links, as the second A is
    // skipped; A, B, A would link A twice and later repeat its heading and id.
    const EffectDef* last = nullptr;
    for (const DrawnCase& c : cases) {
        if (c.effect == last) continue;
        html << (last ? " &middot; " : "") << "<a href=\"#" << Escape(c.effect->name) << "\">"
             << Escape(c.effect->name) << "</a>";
        last = c.effect;
    }
    html << "</p>\n";
    // The first walk leaves this at the last effect. Without the reset, a gallery of a single
    // effect would lose its heading.
    last = nullptr;
    for (const DrawnCase& c : cases) {
        const Outcome& o = c.outcome;
        const Variant& v = *c.variant;
        if (c.effect != last) {  // a section per effect
            const std::string calls = c.effect->CallsText();
            html << "<h2 id=\"" << Escape(c.effect->name) << "\">" << Escape(c.effect->name)
                 << ": <code>" << Escape(calls) << "</code></h2>\n<p class=\"small\">"
                 << Escape(Sentence(c.effect->summary)) << "."
                 << (c.effect->NeedsText().empty()
                         ? ""
                         : " Needs " + Escape(c.effect->NeedsText()) + ".")
                 << " Subcommand <code>vellix2 " << Escape(c.effect->name) << "</code>; in "
                 << "<code>vellix2 view</code>:";
            // Lists the variants of the effect table, not the drawn cases, so the ids are complete
            // at the first case of the effect.
            for (const Variant& scene : c.effect->variants)
                html << " <code>--effect " << Escape(scene.id) << "</code>";
            html << ".</p>\n";
            last = c.effect;
        }
        // With a single variant the effect's heading already says enough, so the case gets none of
        // its own.
        if (c.effect->variants.size() > 1) {
            html << "<h3";
            // A variant named like its effect would repeat the id of the h2 above, and ids must be
            // unique in a page for links to work.
            if (v.id != c.effect->name) html << " id=\"" << Escape(v.id) << "\"";
            html << ">" << Escape(v.id) << ": <code>" << Escape(v.call) << "</code></h3>\n";
        }
        html << "<p>" << Escape(v.params) << "." << (v.note.empty() ? "" : " " + Escape(v.note))
             << "</p>\n<table><tr>";
        // Tables with two rows get a leading column for the row labels; the empty header cell
        // keeps the format headings above their pictures.
        const bool both = c.effect->vector;
        if (both) html << "<th></th>";
        for (Depth d : kAllDepths) html << "<th>" << DepthLabel(d) << "</th>";
        html << "</tr>\n<tr>";
        if (both) html << "<th>vector path</th>";
        // This row holds the only drawing of an effect without vector kernels, too; Caption then
        // disregards the "vector" passed here.
        for (std::size_t k = 0; k < kAllDepths.size(); ++k)
            WriteCell(html, c, kAllDepths[k], "vector", o.vector[k]);
        html << "</tr>\n";
        if (both) {
            html << "<tr><th>plain path</th>";
            // When the plain stage did not run, its cells hold nothing to show, so one message
            // spans the row. Its colspan of 5 is the number of formats and has to follow
            // kAllDepths.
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

    // Lies in the page's own directory, so the rename stays within one file system.
    const std::string temporary = page + ".tmp";
    {
        std::ofstream file(temporary);
        file << html.str();
        // Closing flushes the buffer, so a full disk may show only now; the stream is therefore
        // tested after the close, not before.
        file.close();
        if (!file) {
            std::remove(temporary.c_str());
            throw UsageError("--out", "cannot write '" + page + "'");
        }
    }
    // Until this succeeds, an earlier page at the same path is untouched. On failure the temporary
    // file is removed before the error is thrown.
    if (std::rename(temporary.c_str(), page.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw UsageError("--out", "cannot write '" + page + "'");
    }
}

// The path is part of the name only for effects drawn twice, where it keeps the plain picture from
// overwriting the vector one. The parent process recomputes the names of files its child wrote, so
// the result must depend on the arguments alone.
std::string CaseFileName(const DrawnCase& c, Depth d, const char* path) {
    return c.variant->id + "-" + DepthName(d) + (c.effect->vector ? std::string("-") + path : "") +
           ".png";
}

}  // namespace vxtool
