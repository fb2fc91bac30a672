// The command line: one subcommand per effect of the table, with its options and
// aliases, and the gallery and the viewer.
#ifndef VELLIX2_TOOL_CLI_H
#define VELLIX2_TOOL_CLI_H

#include <CLI/CLI.hpp>

#include <string>
#include <utility>
#include <vector>

#include "effect_table.h"
#include "view/view.h"

namespace vxtool {

struct CommandLine {
    CLI::App app{
        "vellix2 applies the Vellix2 library's software 2-D effects to PNG images.\n"
        "Each subcommand reads a destination image (--in), turns it (and any other images) "
        "into surfaces of the chosen format, runs one library call and writes the result "
        "(--out).\nColours are #rrggbb; rectangles left,top,right,bottom (right and bottom "
        "exclusive); points x,y; angles in degrees, positive clockwise.\n"
        "'vellix2 SUBCOMMAND --help' lists a subcommand's options.",
        "vellix2"};
    Args args;
    std::string out;
    // The effects' subcommands, in table order.
    std::vector<std::pair<CLI::App*, const EffectDef*>> effects;
    CLI::App* gallery = nullptr;
    std::string gallery_dir = "gallery";
    std::string reference;
    CLI::App* view = nullptr;  // null where the viewer is not built
    ViewOptions view_options;

    CommandLine();
    // After parsing: the effect options the parsed subcommand was given, into args.given.
    void NoteGiven(CLI::App* subcommand, const EffectDef& effect);
};

}  // namespace vxtool

#endif  // VELLIX2_TOOL_CLI_H
