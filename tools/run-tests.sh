#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# a plain build, and one with AddressSanitizer and UndefinedBehaviorSanitizer;
# then builds the fuzz targets and runs each for a few seconds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
jobs="$(nproc)"

"$root/tools/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

"$root/tools/build.sh" "$root/build-asan" -DVELMORA_SANITIZE=ON
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$jobs"

# The libFuzzer build (clang), each target run for a few seconds.
"$root/tools/run-fuzz.sh" "$root/build-fuzz"
