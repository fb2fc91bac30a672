// Checks of option values for the command line: each reports the problem, and CLI11 puts
// the option's name in front.
#ifndef VELLIX2_TOOL_VALIDATORS_H
#define VELLIX2_TOOL_VALIDATORS_H

#include <CLI/CLI.hpp>

#include "effect_table.h"

namespace vxtool {

// Whole numbers within [low, high].
CLI::Validator WholeIn(long low, long high);
// Finite decimal numbers within [low, high].
CLI::Validator RealIn(double low, double high);
// The check of an option's value kind (Rect, Point, Colour, Quad, Triangle, Line, or the
// ranges of Whole and Real); none for Picture and Flag.
CLI::Validator ValidatorFor(const OptionDef& option);
// "8", "555", "565", "24" or "32".
CLI::Validator FormatName();

}  // namespace vxtool

#endif  // VELLIX2_TOOL_VALIDATORS_H
