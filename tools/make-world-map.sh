#!/usr/bin/env bash
# Makes data/world.map, the program's world map: Natural Earth land, coasts and
# country borders at 1:50m (public domain, from the npm package world-atlas),
# rendered by tools/make-world-map.mjs and written as a baseline JPEG of
# 5120 x 2560 pixels. Needs node and npm, and ImageMagick for the JPEG.
# Usage: tools/make-world-map.sh [OUTPUT]   (default: data/world.map)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../data/world.map}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$here" && npm ci --no-audit --no-fund --silent)
node "$here/make-world-map.mjs" "$work/world.png"
# 4:2:0 chroma is invisible on these muted colours and decodes faster.
convert "$work/world.png" -strip -sampling-factor 2x2 -quality 95 -interlace none "jpg:$out"
identify -format "%wx%h, %b\n" "jpg:$out"
