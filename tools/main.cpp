// vellix2: applies the library's effects to PNG images, one subcommand per effect of the
// table (effect_table.cpp), renders the gallery of every effect at every depth, and
// shows them animated (vellix2 view).
#include <vellix2/surface_wrapper.h>
#include <vellix2/version.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli.h"
#include "gallery.h"

using namespace vxtool;

namespace {

// Hands `status` back unchanged, so main can report a problem and leave in one statement.
int Fail(int status, const std::string& message) {
    std::fprintf(stderr, "vellix2: %s\n", message.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine cli;
    CLI::App& app = cli.app;
    app.set_version_flag("--version", "vellix2 " VELLIX2_VERSION_STRING,
                         "print the version of the tool and library and exit");
    app.footer(
        "Surfaces of 8 bits get a palette (--palette). The gallery needs no input: "
        "'vellix2 gallery -o DIR' writes DIR/index.html.\n"
        "Exit status: 0 done, 1 a library or platform call failed, 2 bad arguments or "
        "files.");

    // A first word that is no option must name a subcommand.
    if (argc < 2) return Fail(2, "a subcommand is required (vellix2 --help lists them)");
    // An empty first word starts with the terminating null rather than '-', so it is looked up too
    // and reported as unknown.
    if (argv[1][0] != '-') {
        bool known = false;
        // The empty filter makes CLI11 return every registered subcommand. The overload without an
        // argument returns only parsed ones, and nothing has been parsed yet.
        for (CLI::App* sub : app.get_subcommands(std::function<bool(CLI::App*)>()))
            known = known || sub->check_name(argv[1]);
        if (!known)
            return Fail(
                2, std::string("unknown subcommand '") + argv[1] + "' (vellix2 --help lists them)");
    }
    // The help, version and extras exceptions derive from ParseError, so their handlers must come
    // before it; otherwise a request for help would end as a failure with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ExtrasError& e) {
        // Name the first word no option of the subcommand took.
        for (CLI::App* sub : app.get_subcommands()) {
            const std::vector<std::string> left = sub->remaining();
            if (left.empty()) continue;
            // A leftover option is reported ahead of plain words, wherever it stands: from "a.png
            // --foo" the message names "--foo". Only without one is the first leftover word
            // blamed.
            auto option = std::find_if(left.begin(), left.end(),
                                       [](const std::string& w) { return w[0] == '-'; });
            if (option != left.end())
                return Fail(2, *option + ": not an option of '" + sub->get_name() + "' (vellix2 " +
                                   sub->get_name() + " --help lists them)");
            return Fail(2, "'" + left.front() + "': unexpected argument to '" + sub->get_name() +
                               "' (vellix2 " + sub->get_name() + " --help lists its options)");
        }
        // No parsed subcommand holds leftovers, so the parser's own message has to do.
        return Fail(2, e.what());
    } catch (const CLI::ParseError& e) {
        return Fail(2, e.what());
    }

    try {
        if (cli.gallery->parsed()) return RunGallery(cli.gallery_dir, cli.reference);
#ifdef VELLIX2_TOOL_VIEW
        if (cli.view->parsed()) return RunView(cli.view_options);
#endif
        for (const auto& [sub, effect] : cli.effects) {
            if (!sub->parsed()) continue;
            cli.NoteGiven(sub, *effect);
            cli.args.load = [](const std::string& path, const char* argument) {
                return LoadPng(path, argument);
            };
            // Must come before run, which does the drawing. The switch lasts for the whole
            // process, which here makes just one image.
            if (cli.args.no_simd) CSurfaceWrapper::DisableMMX();
            const Image out = effect->run(cli.args);
            SavePng(cli.out, out, "--out");
            return 0;
        }
        // Reached when the parse succeeds without a subcommand; a first word starting with '-'
        // gets past the check above.
        return Fail(2, "no subcommand given (vellix2 --help lists them)");
    } catch (const UsageError& e) {
        // UsageError and CallError are both std::exception types, so they are caught first. Behind
        // the general handler, a bad argument would exit with 1 instead of 2.
        return Fail(2, e.what());
    } catch (const CallError& e) {
        return Fail(1, e.what());
    } catch (const std::exception& e) {
        return Fail(1, e.what());
    }
}
