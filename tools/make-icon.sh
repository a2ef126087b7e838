#!/usr/bin/env bash
# Renders the program icon from its drawing, packaging/icons/velmora.svg (a blue globe with its
# grid and a red quake disc with two rings, on a dark round plate): icon 128 of the program
# (64 x 64, src/resources/art/velmora-icon.png, and velmora-icon@2x.png at 128 for device pixel
# ratio 2) and the desktop's sizes 48, 128 and 256
# (packaging/icons/velmora-N.png). Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
svg="$root/packaging/icons/velmora.svg"
render() { # SIZE OUT
    rsvg-convert --width "$1" --height "$1" "$svg" --output "$2"
    echo "$2"
}
render 64 "$root/src/resources/art/velmora-icon.png"
render 128 "$root/src/resources/art/velmora-icon@2x.png"  # for device pixel ratio 2
for size in 48 128 256; do
    render "$size" "$root/packaging/icons/velmora-$size.png"
done
