// Parsing of the tool's option values: colours, rectangles, points, lines.
#ifndef VELLIX2_TOOL_PARSE_H
#define VELLIX2_TOOL_PARSE_H

#include <windows.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vxtool {

// Coordinates the tool accepts: enough for any image it reads, far from overflow.
constexpr long kMaxCoordinate = 1000000;

// Each returns the value, or nullopt with *problem set to a sentence fragment.
// "#rrggbb" as a COLORREF (red in the low byte).
std::optional<DWORD> ParseColour(const std::string& text, std::string* problem);
// "left,top,right,bottom".
std::optional<RECT> ParseRect(const std::string& text, std::string* problem);
// "x,y".
std::optional<POINT> ParsePoint(const std::string& text, std::string* problem);
// `count` points "x0,y0,x1,y1,...".
std::optional<std::vector<POINT>> ParsePoints(const std::string& text, int count,
                                              std::string* problem);
// `count` decimal numbers separated by commas, each finite and within kMaxCoordinate.
std::optional<std::vector<double>> ParseNumbers(const std::string& text, int count,
                                                std::string* problem);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_PARSE_H
