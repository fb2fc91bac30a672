// The vector-kernel gate: HasMMXsupport asks the processor, UseMMX answers for the
// effects, DisableMMX closes the gate for the rest of the process.
#include <vellix2/cpu.h>
#include <vellix2/surface_wrapper.h>

#if defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
#include <intrin.h>
#endif

bool CSurfaceWrapper::s_already_run = false;
bool CSurfaceWrapper::s_use_mmx = false;

namespace {

#if defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))
void Cpuid(unsigned leaf, unsigned regs[4]) {
    __asm__ __volatile__("cpuid"
                         : "=a"(regs[0]), "=b"(regs[1]), "=c"(regs[2]), "=d"(regs[3])
                         : "a"(leaf), "c"(0u));
}
#elif defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64))
void Cpuid(unsigned leaf, unsigned regs[4]) {
    int r[4];
    __cpuid(r, static_cast<int>(leaf));
    for (int i = 0; i < 4; ++i) regs[i] = static_cast<unsigned>(r[i]);
}
#endif

#if defined(__i386__) || defined(__x86_64__) || defined(_M_IX86) || defined(_M_X64)
// Whether the processor has CPUID: the ID flag (bit 21 of EFLAGS) can be toggled only
// where it does. Every x86-64 processor has it. (x86 only: elsewhere nothing asks.)
bool HasCpuid() {
#if defined(__x86_64__) || defined(_M_X64)
    return true;
#elif defined(__GNUC__) && defined(__i386__)
    unsigned before, after;
    __asm__ __volatile__(
        "pushfl\n\t"
        "pushfl\n\t"
        "popl %0\n\t"
        "movl %0, %1\n\t"
        "xorl $0x200000, %1\n\t"
        "pushl %1\n\t"
        "popfl\n\t"
        "pushfl\n\t"
        "popl %1\n\t"
        "popfl"
        : "=&r"(before), "=&r"(after)
        :
        : "cc");
    return ((before ^ after) & 0x200000u) != 0;
#elif defined(_MSC_VER) && defined(_M_IX86)
    const unsigned before = __readeflags();
    __writeeflags(before ^ 0x200000u);
    const unsigned after = __readeflags();
    __writeeflags(before);
    return ((before ^ after) & 0x200000u) != 0;
#else
    return false;
#endif
}
#endif

// The MMX bit of CPUID function 1, when the processor has that function.
int AskProcessor() {
#if (defined(__GNUC__) && (defined(__i386__) || defined(__x86_64__))) || \
    (defined(_MSC_VER) && (defined(_M_IX86) || defined(_M_X64)))
    if (!HasCpuid()) return 0;
    unsigned regs[4];
    Cpuid(0, regs);
    if (static_cast<int>(regs[0]) < 1) return 0;
    Cpuid(1, regs);
    return (regs[3] & 0x800000u) ? 1 : 0;
#else
    return 0;
#endif
}

}  // namespace

// The processor's answer cannot change while the process runs, and under virtualisation
// each CPUID traps to the hypervisor (microseconds, as long as a small blit), so it is
// read once.
int HasMMXsupport() {
    static const int answer = AskProcessor();
    return answer;
}

// The gate is read by every effect, from any thread drawing on its own surface, so its
// two flags are read and written as relaxed atomic bytes (their declared type is part of
// the exported interface). UseMMX never writes: until DisableMMX runs it answers the
// processor's read-once answer; afterwards s_use_mmx, which only DisableMMX writes
// (false).
namespace {

bool LoadFlag(const bool& flag) {
#if defined(__GNUC__)
    return __atomic_load_n(&flag, __ATOMIC_RELAXED);
#else
    // Microsoft's compiler: an aligned byte is read and written whole.
    return *static_cast<const volatile bool*>(&flag);
#endif
}

void StoreFlag(bool& flag, bool value) {
#if defined(__GNUC__)
    __atomic_store_n(&flag, value, __ATOMIC_RELAXED);
#else
    *static_cast<volatile bool*>(&flag) = value;
#endif
}

}  // namespace

bool CSurfaceWrapper::UseMMX() {
    if (LoadFlag(s_already_run)) return LoadFlag(s_use_mmx);
    return HasMMXsupport() != 0;
}

void CSurfaceWrapper::DisableMMX() {
    StoreFlag(s_use_mmx, false);
    StoreFlag(s_already_run, true);
}
