#!/usr/bin/env bash
# Instructions per pixel of each effect at 256x256 on 64-bit Arm, the scalar form of the
# vector arithmetic ("plain") against the NEON rows, counted under qemu-aarch64 (no Arm
# hardware needed), and llvm-mca-14's estimate of cycles per pixel of the hot loops on
# Cortex-A72, Cortex-A76 and Cortex-A55 (LLVM 14 schedules the A76 with the A72's
# model, so those two agree; the in-order A55 has its own). Neither is a clock; both
# compare the two forms fairly.
#   bash scripts/count-arm.sh [CASE...]     (default: every case of vellix2_count_rows)
# Cross-builds build-aarch64-bench (the benchmark suite's folder, scripts/bench-aarch64.sh)
# first; prints a Markdown table.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
jobs=4
build=build-aarch64-bench
configure "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/linux-aarch64.cmake -DVELLIX2_BENCH=ON \
          -DVELLIX2_TESTS=OFF -DVELLIX2_TOOLS=OFF
cmake --build "$build" -j "$jobs" --target vellix2_count_rows >/dev/null
export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu
program=$build/bench/vellix2_count_rows
cases=("$@")
[ ${#cases[@]} -gt 0 ] || mapfile -t cases < <(qemu-aarch64 "$program" --list)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# count CASE MODE: "instructions-per-pixel a72 a76 a55"
count() {
    local fifo=$work/log.$$.$RANDOM
    mkfifo "$fifo"
    python3 scripts/count_arm.py "$fifo" --pixels 65536 --mca cortex-a72 cortex-a76 cortex-a55 &
    local parser=$!
    qemu-aarch64 -d in_asm,exec,nochain -D "$fifo" "$program" "$1" "$2" >/dev/null
    wait $parser
    rm -f "$fifo"
}
ratio() { python3 -c "import sys; a, b = map(float, sys.argv[1:]); print(f'{a / b:.1f}' if b else '-')" "$1" "$2"; }

echo "| effect at 256x256 | plain instr/px | NEON instr/px | plain/NEON | cycles/px plain, NEON: A72 | A76 | A55 |"
echo "|---|---:|---:|---:|---:|---:|---:|"
for c in "${cases[@]}"; do
    read -r pi pa72 pa76 pa55 < <(count "$c" plain)
    read -r vi va72 va76 va55 < <(count "$c" vector)
    echo "| $c | $pi | $vi | $(ratio "$pi" "$vi") | $pa72, $va72 | $pa76, $va76 | $pa55, $va55 |"
done
