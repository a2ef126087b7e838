#!/usr/bin/env bash
# Draws the README's picture, docs/screenshot.png: one frame of the saver at 1024 x 576 with its
# default settings but the source "M>2.5, past 7 days", from the sample feed docs/sample-feed.xml
# at its own date (2026-12-18 12:00 UTC).
# Usage: tools/make-screenshot.sh [BUILD_DIR]   (default: build/, made by tools/build.sh)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
registry="$(mktemp -d)"
trap 'rm -rf "$registry"' EXIT
# A registry of its own: the defaults, whatever this user has set.
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Orrindale\\Velmora]\n"SrcEarthquakes"="1"\n' \
    > "$registry/HKEY_CURRENT_USER.reg"
VELMORA_REGISTRY_DIR="$registry" TZ=UTC "$build/velmora" --render "$root/docs/screenshot.png" \
    --size 1024x576 --feed "$root/docs/sample-feed.xml" --now 1797595200
echo "$root/docs/screenshot.png"
