// Memory that catches accesses past either end. On Linux it lies between two
// inaccessible pages, so such an access faults even where the address sanitizer does not
// look (AVX2 gathers and masked stores). Elsewhere (WebAssembly, where mprotect never
// faults, and Windows) it lies between two canary zones of known, varied bytes: a test
// checks intact() after each call (a write outside shows there), and a read outside
// brings canary bytes into the result the test compares. A broken canary that no test
// looked at still stops the program when the memory is freed.
#ifndef VELLIX2_TESTS_FENCED_BYTES_H
#define VELLIX2_TESTS_FENCED_BYTES_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace vxtest {

// `bytes` bytes placed against the upper page (`at_end`) or against the lower one. A
// size that is a whole number of pages lies against both. The canary form has both
// zones whatever `at_end` says.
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
        m_size = bytes;
        m_own.reset(new std::uint8_t[bytes + 2 * kCanary]);
        for (std::size_t i = 0; i < kCanary; ++i) {
            m_own[i] = CanaryByte(i);
            m_own[kCanary + bytes + i] = CanaryByte(kCanary + i);
        }
        m_bytes = m_own.get() + kCanary;
#endif
    }
    ~FencedBytes() {
#if defined(__linux__)
        munmap(m_map, m_size);
#else
        if (!intact()) {
            std::fputs("FencedBytes: a byte outside the memory was written\n", stderr);
            std::abort();
        }
#endif
    }
    FencedBytes(const FencedBytes&) = delete;
    FencedBytes& operator=(const FencedBytes&) = delete;
    std::uint8_t* get() const {
        return m_bytes;
    }
    // False once a byte of either canary zone has changed (always true with guard pages:
    // there an access outside faults at once).
    bool intact() const {
#if defined(__linux__)
        return true;
#else
        for (std::size_t i = 0; i < kCanary; ++i)
            if (m_own[i] != CanaryByte(i) || m_own[kCanary + m_size + i] != CanaryByte(kCanary + i))
                return false;
        return true;
#endif
    }

private:
    std::uint8_t* m_bytes = nullptr;
#if defined(__linux__)
    std::uint8_t* m_map = nullptr;
    std::size_t m_size = 0;
#else
    // A page's worth on each side, as far as a vector row reads ahead.
    static constexpr std::size_t kCanary = 4096;
    static std::uint8_t CanaryByte(std::size_t i) {
        return std::uint8_t(0x5B + i * 0x9D);
    }
    std::unique_ptr<std::uint8_t[]> m_own;
    std::size_t m_size = 0;
#endif
};

}  // namespace vxtest

#endif  // VELLIX2_TESTS_FENCED_BYTES_H
