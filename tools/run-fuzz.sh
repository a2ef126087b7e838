#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, as fuzz/CMakeLists.txt
# says, and runs each for a few seconds (VELMORA_FUZZ_SECONDS, default 5) over
# its seeds, so that the fuzz build cannot rot unseen.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/build-fuzz}"
seconds="${VELMORA_FUZZ_SECONDS:-5}"
CXX=clang++ VELMORA_BUILD_TARGET=fuzz "$root/tools/build.sh" "$dir" \
    -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF -DVELMORA_BENCH=OFF

corpus="$(mktemp -d)"
trap 'rm -rf "$corpus"' EXIT
for target in "$dir"/fuzz/*_fuzz; do
    name="$(basename "$target")"
    kind="${name%_fuzz}"
    kind="${kind%_reader}"
    mkdir "$corpus/$kind"
    dictionary=()
    [[ -f "$root/fuzz/dict/$kind.dict" ]] && dictionary=(-dict="$root/fuzz/dict/$kind.dict")
    # New inputs go to the scratch corpus; the seeds are only read.
    if ! "$target" "${dictionary[@]}" -max_total_time="$seconds" -print_final_stats=1 \
        "$corpus/$kind" "$root/fuzz/seeds/$kind" >"$corpus/$kind.log" 2>&1; then
        cat "$corpus/$kind.log" >&2
        echo "$name found a fault; the input is in the log above" >&2
        exit 1
    fi
    echo "$name: $(grep -Eo 'number_of_executed_units: *[0-9]+' "$corpus/$kind.log" | grep -Eo '[0-9]+$') inputs in $seconds s"
done
