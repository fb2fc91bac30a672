#include "image.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vxtool {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

Image LoadPng(const std::string& path, const std::string& argument) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) throw UsageError(argument, "cannot open '" + path + "': " + std::strerror(errno));
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        throw UsageError(argument, "'" + path + "' is not a PNG file");

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    std::rewind(file.get());
    if (!png_image_begin_read_from_stdio(&image, file.get()))
        throw UsageError(argument, "'" + path + "' cannot be read as PNG: " + image.message);
    image.format = PNG_FORMAT_RGBA;
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        throw UsageError(argument, "'" + path + "' has an unsupported size");
    }
    Image out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        throw UsageError(argument, "'" + path + "' is damaged: " + message);
    }
    return out;
}

void SavePng(const std::string& path, const Image& img, const std::string& argument,
             bool with_alpha) {
    std::string temporary = path + ".tmp-vellix2";
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(img.width);
    image.height = static_cast<png_uint_32>(img.height);
    std::vector<std::uint8_t> rgb;
    const void* pixels = img.rgba.data();
    if (with_alpha) {
        image.format = PNG_FORMAT_RGBA;
    } else {
        image.format = PNG_FORMAT_RGB;
        rgb.resize(static_cast<std::size_t>(img.width) * img.height * 3);
        for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i)
            std::memcpy(&rgb[i * 3], &img.rgba[i * 4], 3);
        pixels = rgb.data();
    }
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, pixels, 0, nullptr)) {
        std::string message = image.message;
        std::remove(temporary.c_str());
        throw UsageError(argument, "cannot write '" + path + "': " + message);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        int err = errno;
        std::remove(temporary.c_str());
        throw UsageError(argument, "cannot write '" + path + "': " + std::strerror(err));
    }
}

}  // namespace vxtool
