/*
 * Turns the text of option values into colours, rectangles, points and lists of numbers, rejecting
 * a value as a whole when one part of it is bad. The whole-number forms share ParseIntegers, which
 * splits, converts, range-checks and counts the fields; its callers narrow the results to Windows
 * types and add rules of their own. A failure comes back as nullopt with a message that quotes the
 * full text, and *problem is left untouched on success.
 */
#include "parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vxtool {

namespace {

// Splits at commas; every field must be a whole number within kMaxCoordinate.
std::optional<std::vector<long>> ParseIntegers(const std::string& text, int count, const char* form,
                                               std::string* problem) {
    std::vector<long> values;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string field = text.substr(start, comma == std::string::npos ? comma : comma - start);
        // Stays null when the conversion is skipped for an empty field or a leading space. The
        // test below checks those two cases first, so *end is read only after strtol has set it.
        char* end = nullptr;
        // strtol does not reset errno on success, so an ERANGE left from earlier would reject a
        // good field.
        errno = 0;
        long v = field.empty() || field[0] == ' ' ? 0 : std::strtol(field.c_str(), &end, 10);
        if (field.empty() || field[0] == ' ' || *end != '\0' || errno == ERANGE) {
            *problem = "'" + text + "' is not of the form " + form;
            return std::nullopt;
        }
        if (std::labs(v) > kMaxCoordinate) {
            *problem = "'" + text + "' has a coordinate beyond +-" + std::to_string(kMaxCoordinate);
            return std::nullopt;
        }
        values.push_back(v);
        if (comma == std::string::npos) break;
        // For "1,2," start lands at the end of the text, so the next pass sees an empty field and
        // rejects the trailing comma.
        start = comma + 1;
    }
    if (static_cast<int>(values.size()) != count) {
        *problem = "'" + text + "' is not of the form " + form;
        return std::nullopt;
    }
    return values;
}

}  // namespace

std::optional<DWORD> ParseColour(const std::string& text, std::string* problem) {
    if (text.size() != 7 || text[0] != '#' ||
        text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        *problem = "'" + text + "' is not a colour of the form #rrggbb";
        return std::nullopt;
    }
    // Six hex digits are certain here, so the conversion cannot fail or overflow. "#ff8000" gives
    // v = 0xff8000, and RGB turns that into 0x0080ff, with red in the low byte.
    const unsigned long v = std::strtoul(text.c_str() + 1, nullptr, 16);
    return RGB((v >> 16) & 255, (v >> 8) & 255, v & 255);
}

std::optional<RECT> ParseRect(const std::string& text, std::string* problem) {
    auto v = ParseIntegers(text, 4, "left,top,right,bottom", problem);
    if (!v) return std::nullopt;
    RECT r;
    // The values are within a million either way, so they fit a 32-bit LONG and right - left
    // cannot overflow.
    r.left = static_cast<LONG>((*v)[0]);
    r.top = static_cast<LONG>((*v)[1]);
    r.right = static_cast<LONG>((*v)[2]);
    r.bottom = static_cast<LONG>((*v)[3]);
    if (r.right <= r.left || r.bottom <= r.top) {
        *problem = "'" + text + "' is empty (right must exceed left, bottom must exceed top)";
        return std::nullopt;
    }
    return r;
}

std::optional<POINT> ParsePoint(const std::string& text, std::string* problem) {
    auto v = ParseIntegers(text, 2, "x,y", problem);
    if (!v) return std::nullopt;
    return POINT{static_cast<LONG>((*v)[0]), static_cast<LONG>((*v)[1])};
}

std::optional<std::vector<POINT>> ParsePoints(const std::string& text, int count,
                                              std::string* problem) {
    std::string form;
    for (int i = 0; i < count; ++i)
        form += (i ? ",x" : "x") + std::to_string(i) + ",y" + std::to_string(i);
    // For count 2, form is "x0,y0,x1,y1" and four values are required. count must be at least 1,
    // since a successful split holds at least one value.
    auto v = ParseIntegers(text, 2 * count, form.c_str(), problem);
    if (!v) return std::nullopt;
    std::vector<POINT> points;
    for (int i = 0; i < count; ++i)
        points.push_back(POINT{static_cast<LONG>((*v)[2 * i]), static_cast<LONG>((*v)[2 * i + 1])});
    return points;
}

std::optional<std::vector<double>> ParseNumbers(const std::string& text, int count,
                                                std::string* problem) {
    std::vector<double> values;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string field = text.substr(start, comma == std::string::npos ? comma : comma - start);
        char* end = nullptr;
        double v = field.empty() || field[0] == ' ' ? 0 : std::strtod(field.c_str(), &end);
        // 1e999 converts to infinity, and strtod also reads "inf" and "nan"; isfinite rejects them
        // without a look at errno. A NaN would otherwise pass the range test below, because
        // comparisons with it are false.
        if (field.empty() || field[0] == ' ' || *end != '\0' || !std::isfinite(v)) {
            *problem =
                "'" + text + "' is not " + std::to_string(count) + " numbers separated by commas";
            return std::nullopt;
        }
        if (std::fabs(v) > kMaxCoordinate) {
            *problem = "'" + text + "' has a coordinate beyond +-" + std::to_string(kMaxCoordinate);
            return std::nullopt;
        }
        values.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (static_cast<int>(values.size()) != count) {
        *problem =
            "'" + text + "' is not " + std::to_string(count) + " numbers separated by commas";
        return std::nullopt;
    }
    return values;
}

}  // namespace vxtool
