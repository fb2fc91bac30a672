# Sourced by scripts/setup.sh and scripts/test-windows.sh: whether this kernel runs 32-bit
# x86 programs (some refuse them), found by running a tiny one made with binutils. The
# 32-bit Wine (wine32) is installed and used only where it does.
#   kernel_runs_i386   status 0 where 32-bit x86 programs run
# VELLIX2_KERNEL_RUNS_I386=0 or 1 overrides the answer, to try either branch of the
# scripts on any kernel.
kernel_runs_i386() {
    case "${VELLIX2_KERNEL_RUNS_I386:-}" in
        0) return 1 ;;
        1) return 0 ;;
    esac
    local dir rc=1
    dir=$(mktemp -d "${TMPDIR:-/tmp}/vellix2-i386.XXXXXX")
    # exit(0) through the 32-bit system call gate.
    printf '.globl _start\n_start:\n movl $1, %%eax\n xorl %%ebx, %%ebx\n int $0x80\n' \
        >"$dir/probe.s"
    if as --32 -o "$dir/probe.o" "$dir/probe.s" 2>/dev/null &&
       ld -m elf_i386 -o "$dir/probe" "$dir/probe.o" 2>/dev/null; then
        # In a subshell, so that a kernel's refusal (a signal) is not reported by this shell.
        ("$dir/probe") 2>/dev/null && rc=0
    fi
    rm -rf "$dir"
    return $rc
}
