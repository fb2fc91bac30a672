// Fuzz target: the command-line tool's PNG reading (LoadPng) on any bytes. The input is
// handed over as a file, as the tool gets it; LoadPng may refuse it (UsageError) but
// must not crash, leak or read outside its buffers.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "image.h"

namespace {

int g_fd = -1;
std::string g_path;

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_fd = memfd_create("fuzz_png", 0);
    if (g_fd < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    g_path = "/proc/self/fd/" + std::to_string(g_fd);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Images the tool accepts may reach 16384 x 16384 (a gigabyte of RGBA): reading one is
    // slow but not a fault, so inputs declaring more than 2^18 pixels inside that limit
    // are skipped to keep the fuzzer fast. Larger sides still go through (refused early).
    if (size >= 24) {  // the width and height of an IHDR chunk right after the signature
        const std::uint32_t w = Be32(data + 16), h = Be32(data + 20);
        const auto side = std::uint32_t(vxtool::kMaxImageSide);
        if (w <= side && h <= side && std::uint64_t(w) * h > (std::uint64_t(1) << 18)) return 0;
    }
    if (ftruncate(g_fd, 0) != 0 || pwrite(g_fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    try {
        const vxtool::Image image = vxtool::LoadPng(g_path, "--in");
        if (image.width < 1 || image.height < 1 ||
            image.rgba.size() != std::size_t(image.width) * image.height * 4)
            std::abort();
    } catch (const vxtool::UsageError&) {
    }
    return 0;
}
