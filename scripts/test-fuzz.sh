#!/usr/bin/env bash
# The fuzz targets in the test command: replays every seed input of tests/fuzz/corpus
# (deterministic), then runs each target for a short while (FUZZ_SECONDS, default 20;
# half that for the C interface and SDL2 bridge targets, whose seeds reach most of what
# they can) from its seeds. Skipped, with a message, where Clang is missing; the SDL2
# bridge's target where SDL2 is.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
if ! command -v clang++ >/dev/null; then
    echo "test-fuzz: SKIPPED: clang++ not found (scripts/setup.sh --deps-only installs it)"
    exit 0
fi
targets=(fuzz_draw fuzz_draw_plain fuzz_geometry fuzz_png)
bash scripts/fuzz.sh 0 "${targets[@]}" >/dev/null  # builds only
brief=(fuzz_capi)
if cmake --build build-fuzz --target help | grep -w fuzz_sdl2 >/dev/null; then
    brief+=(fuzz_sdl2)
else
    echo "test-fuzz: fuzz_sdl2 SKIPPED: the build found no SDL2"
fi
bash scripts/fuzz.sh 0 "${brief[@]}" >/dev/null

for t in "${targets[@]}" "${brief[@]}"; do
    mapfile -t seeds < <(find "tests/fuzz/corpus/${t%_plain}" -type f | sort)
    echo "test-fuzz: $t replays ${#seeds[@]} seed inputs"
    printf '%s\0' "${seeds[@]}" |
        xargs -0 -n 200 "build-fuzz/tests/fuzz/$t" >"build-fuzz/$t-replay.log" 2>&1 || {
        tail -n 60 "build-fuzz/$t-replay.log" >&2
        echo "test-fuzz: $t failed on a seed input" >&2
        exit 1
    }
done
# Brief runs from the seeds alone, so the time does not grow with earlier campaigns.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
FUZZ_WORK=$work bash scripts/fuzz.sh "${FUZZ_SECONDS:-20}" "${targets[@]}"
FUZZ_WORK=$work bash scripts/fuzz.sh "$(((${FUZZ_SECONDS:-20} + 1) / 2))" "${brief[@]}"
echo "test-fuzz: all targets passed in $((SECONDS - start)) s"
