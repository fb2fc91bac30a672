// Memory between two inaccessible pages (on Linux), so that an access past either end
// faults even where the address sanitizer does not look (AVX2 gathers and masked
// stores). Elsewhere plain heap memory.
#ifndef VELLIX2_TESTS_FENCED_BYTES_H
#define VELLIX2_TESTS_FENCED_BYTES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vxtest {

// `bytes` bytes placed against the upper page (`at_end`) or against the lower one. A
// size that is a whole number of pages lies against both.
class FencedBytes {
public:
    FencedBytes(std::size_t bytes, bool at_end) {
#if defined(__linux__)
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        const std::size_t data = (bytes + page - 1) / page * page;
        m_size = data + 2 * page;
        void* p = mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        m_map = static_cast<std::uint8_t*>(p);
        mprotect(m_map + page, data, PROT_READ | PROT_WRITE);
        m_bytes = m_map + page + (at_end ? data - bytes : 0);
#else
        (void)at_end;
        m_own.reset(new std::uint8_t[bytes]);
        m_bytes = m_own.get();
#endif
    }
    ~FencedBytes() {
#if defined(__linux__)
        munmap(m_map, m_size);
#endif
    }
    FencedBytes(const FencedBytes&) = delete;
    FencedBytes& operator=(const FencedBytes&) = delete;
    std::uint8_t* get() const {
        return m_bytes;
    }

private:
    std::uint8_t* m_bytes = nullptr;
#if defined(__linux__)
    std::uint8_t* m_map = nullptr;
    std::size_t m_size = 0;
#else
    std::unique_ptr<std::uint8_t[]> m_own;
#endif
};

}  // namespace vxtest

#endif  // VELLIX2_TESTS_FENCED_BYTES_H
