/*
 * Reads PNG files into RGBA images and writes them back through libpng's simplified API. LoadPng
 * checks the path, signature and size before it makes room for pixels. SavePng fills a temporary
 * file and renames it over the target only once everything is written. Both report problems as
 * UsageError with the caller's argument.
 */
#include "image.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// The png_image of a read, freed on every way out.
struct PngRead {
    png_image image;
    PngRead() {
        // libpng requires a zeroed struct with the version set before a read begins.
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
    }
    ~PngRead() { png_image_free(&image); }
};

}  // namespace

Image LoadPng(const std::string& path, const std::string& argument) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        throw UsageError(argument, "cannot read " + Quoted(path) + ": " + std::strerror(errno));
    // Opening a directory for reading can succeed on POSIX systems, so it is caught here with a
    // clear message.
    if (S_ISDIR(st.st_mode))
        throw UsageError(argument, "cannot read " + Quoted(path) + ": it is a directory");
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw UsageError(argument, "cannot read " + Quoted(path) + ": " + std::strerror(errno));
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        throw UsageError(argument, Quoted(path) + " is not a PNG file");
    // The signature test consumed eight bytes, and libpng expects to start at the first.
    std::rewind(file.get());

    PngRead read;
    if (!png_image_begin_read_from_stdio(&read.image, file.get()))
        throw UsageError(argument,
                         Quoted(path) + " is a damaged PNG file (" + read.image.message + ")");
    // Only the header has been read so far, so the limits hold before the casts to int and the
    // allocation.
    if (read.image.width < 1 || read.image.height < 1 || read.image.width > kMaxImageSide ||
        read.image.height > kMaxImageSide)
        throw UsageError(argument, Quoted(path) + " is " + std::to_string(read.image.width) + "x" +
                                       std::to_string(read.image.height) +
                                       " pixels; the tool takes 1 to " +
                                       std::to_string(kMaxImageSide) + " on each side");
    // libpng converts grey, palette and 16-bit files to four bytes per pixel; the row stride of 0
    // below means packed rows, so 3x2 pixels fill 24 bytes.
    read.image.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(read.image.width), static_cast<int>(read.image.height));
    if (!png_image_finish_read(&read.image, nullptr, out.rgba.data(), 0, nullptr))
        throw UsageError(argument,
                         Quoted(path) + " is a damaged PNG file (" + read.image.message + ")");
    return out;
}

void SavePng(const std::string& path, const Image& img, const std::string& argument,
             bool with_alpha) {
    std::vector<std::uint8_t> rgb;
    const void* pixels = img.rgba.data();
    if (!with_alpha) {
        // The cast comes first so that the product is computed in size_t. Pixel 1 is copied from
        // offset 4 to offset 3.
        rgb.resize(static_cast<std::size_t>(img.width) * img.height * 3);
        for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i)
            std::memcpy(&rgb[i * 3], &img.rgba[i * 4], 3);
        pixels = rgb.data();
    }

    // A unique temporary name beside the target, so the rename cannot cross file systems.
    std::string temporary = path + ".XXXXXX";
    // mkstemp replaces the X's in place, so the string then holds the real name.
    int fd = mkstemp(&temporary[0]);
    if (fd < 0)
        throw UsageError(argument, "cannot write " + Quoted(path) + ": " + std::strerror(errno));
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);  // mkstemp makes the file private; give it the usual mode
    File file(fdopen(fd, "wb"));
    if (!file) {
        // Saved first, since close and remove may change errno.
        int err = errno;
        close(fd);
        std::remove(temporary.c_str());
        throw UsageError(argument, "cannot write " + Quoted(path) + ": " + std::strerror(err));
    }

    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(img.width);
    image.height = static_cast<png_uint_32>(img.height);
    image.format = with_alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    bool written = png_image_write_to_stdio(&image, file.get(), 0, pixels, 0, nullptr) != 0;
    std::string problem = written ? "" : image.message;
    png_image_free(&image);
    // Buffered data can fail to reach the disk here; an earlier libpng message is kept over this
    // error.
    if (std::fflush(file.get()) != 0 && written) {
        written = false;
        problem = std::strerror(errno);
    }
    // Released so that FileCloser does not close it again; closing can also report a write error.
    if (std::fclose(file.release()) != 0 && written) {
        written = false;
        problem = std::strerror(errno);
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        problem = std::strerror(errno);
    }
    // On failure the temporary goes and a file already at the path stays as it was.
    if (!written) {
        std::remove(temporary.c_str());
        throw UsageError(argument, "cannot write " + Quoted(path) + ": " + problem);
    }
}

}  // namespace vxtool
