#!/usr/bin/env bash
# Configures and builds one build tree: tools/build.sh DIR [extra cmake arguments]
# (only the target VELMORA_BUILD_TARGET names, when it is set)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=ON "$@"
# A C++ compile of Qt and GoogleTest code takes up to about 1.5 GB: run no
# more compilers at once than the free memory holds.
free_kb="$(awk '/MemAvailable/ {print $2}' /proc/meminfo)"
jobs=$(( free_kb / 1500000 ))
if (( jobs > $(nproc) )); then jobs=$(nproc); fi
if (( jobs < 1 )); then jobs=1; fi
cmake --build "$dir" --parallel "$jobs" ${VELMORA_BUILD_TARGET:+--target "$VELMORA_BUILD_TARGET"}
