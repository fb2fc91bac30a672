/*
 * Builds the CLI11 checks that option text passes through before it is used. Each check follows
 * CLI11's convention: an empty string accepts the text, and anything else is the message shown to
 * the user. ValidatorFor picks the check from an option's value kind, either wrapping a parser
 * through Reporting or testing a range with WholeIn or RealIn.
 */
#include "validators.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "parse.h"

namespace vxtool {

namespace {

// Keeps only the parser's verdict and drops the parsed value. A parser must fill `problem`
// whenever it fails, because an empty message counts as acceptance.
template <class Parser>
CLI::Validator Reporting(Parser parse, const char* form) {
    return CLI::Validator(
        [parse](std::string& text) {
            std::string problem;
            return parse(text, &problem) ? std::string() : problem;
        },
        form);
}

std::string Range(double low, double high) {
    std::ostringstream range;
    range << low << " to " << high;
    return range.str();
}

}  // namespace

CLI::Validator WholeIn(long low, long high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            char* end = nullptr;
            // strtol sets errno on overflow but never clears it, so an old ERANGE would reject
            // good text.
            errno = 0;
            const long v = std::strtol(text.c_str(), &end, 10);
            // strtol stops at the first character it can't use, so "12x" leaves `end` on the x. It
            // also skips leading blanks, hence the isspace test.
            if (text.empty() || *end != '\0' || errno == ERANGE || std::isspace(text[0]))
                return "'" + text + "' is not a whole number";
            if (v < low || v > high)
                return "'" + text + "' is outside " + std::to_string(low) + " to " +
                       std::to_string(high);
            return "";
        },
        std::to_string(low) + ".." + std::to_string(high));
}

CLI::Validator RealIn(double low, double high) {
    std::ostringstream form;
    form << low << ".." << high;
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            char* end = nullptr;
            const double v = std::strtod(text.c_str(), &end);
            // strtod reads "inf" and "nan" too, and isfinite turns them away.
            if (text.empty() || *end != '\0' || !std::isfinite(v) || std::isspace(text[0]))
                return "'" + text + "' is not a number";
            if (v < low || v > high) return "'" + text + "' is outside " + Range(low, high);
            return "";
        },
        form.str());
}

CLI::Validator ValidatorFor(const OptionDef& option) {
    switch (option.value) {
        case Value::Rect:
            return Reporting(ParseRect, "L,T,R,B");
        case Value::Point:
            return Reporting(ParsePoint, "X,Y");
        case Value::Colour:
            return Reporting(ParseColour, "#RRGGBB");
        case Value::Quad:
            return Reporting([](const std::string& t,
                                std::string* p) { return ParsePoints(t, 4, p).has_value(); },
                             "X0,Y0,...,X3,Y3");
        case Value::Triangle:
            return Reporting([](const std::string& t,
                                std::string* p) { return ParsePoints(t, 3, p).has_value(); },
                             "X0,Y0,X1,Y1,X2,Y2");
        case Value::Line:
            return Reporting([](const std::string& t,
                                std::string* p) { return ParseNumbers(t, 4, p).has_value(); },
                             "X1,Y1,X2,Y2");
        case Value::Whole:
            // The casts drop any fraction in the bounds.
            return WholeIn(static_cast<long>(option.low), static_cast<long>(option.high));
        case Value::Real:
            return RealIn(option.low, option.high);
        case Value::Picture:
        case Value::Flag:
            break;
    }
    // A default validator accepts any text.
    return CLI::Validator();
}

CLI::Validator FormatName() {
    return CLI::IsMember({"8", "555", "565", "24", "32"});
}

}  // namespace vxtool
