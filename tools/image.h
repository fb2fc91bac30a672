// RGBA images in memory and their PNG files.
#ifndef VELLIX2_TOOL_IMAGE_H
#define VELLIX2_TOOL_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vxtool {

// A failure the user caused: names the argument and the problem. Exit status 2.
struct UsageError : std::runtime_error {
    UsageError(const std::string& argument, const std::string& problem)
        : std::runtime_error(argument + ": " + problem) {}
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, red, green, blue, alpha

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 255) {}
    std::uint8_t* at(int x, int y) {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    const std::uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// The largest width or height the tool reads or makes.
constexpr int kMaxImageSide = 16384;

// Reads a PNG of any colour type as RGBA. `argument` names the option in messages.
Image LoadPng(const std::string& path, const std::string& argument);
// Writes an RGB PNG (RGBA when `with_alpha`) under a temporary name in the same directory
// and renames it into place, so a failure leaves no partial file.
void SavePng(const std::string& path, const Image& image, const std::string& argument,
             bool with_alpha = false);

}  // namespace vxtool

#endif  // VELLIX2_TOOL_IMAGE_H
