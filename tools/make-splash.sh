#!/usr/bin/env bash
# Draws the splash picture (bitmap 205) with ImageMagick: the product name and
# an epicentre with its rings and a seismogram on a rounded dark panel. The
# magenta around the panel is the transparent colour of the splash window, so
# the panel's outline is drawn without anti-aliasing: no pink fringe.
# Usage: tools/make-splash.sh [OUTPUT.png]   (default: src/resources/art/splash.png)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/src/resources/art/splash.png}"
im="$(command -v convert-im6.q16 || command -v magick || echo convert)"
fonts=/usr/share/fonts/truetype/liberation2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
w=480 h=220 r=22
version="$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"

# A seismogram: quiet, then a burst that rises sharply and dies away.
trace="$(awk -v w="$w" 'BEGIN {
    srand(7); pts = "";
    for (x = 24; x <= w - 24; x += 2) {
        t = (x - 180) / 18.0;
        env = (t < 0) ? exp(-t * t * 4) : exp(-t / 2.2);
        y = 186 + 26 * env * sin(x * 0.9) + (rand() - 0.5) * 2.5;
        pts = pts sprintf(" %d,%.1f", x, y);
    }
    print pts }')"

# Panel shape: a hard-edged rounded rectangle.
"$im" -size ${w}x${h} xc:black +antialias -fill white \
    -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $r,$r" "$work/mask.png"

"$im" -size ${w}x${h} gradient:'#1b2a4a-#070b16' \
    \( -size ${w}x${h} xc:none -fill none -stroke '#ffffff14' -strokewidth 1 \
       -draw "line 0,55 $w,55" -draw "line 0,110 $w,110" -draw "line 0,165 $w,165" \
       -draw "line 120,0 120,$h" -draw "line 240,0 240,$h" -draw "line 360,0 360,$h" \) \
    -composite \
    -fill none -strokewidth 3 \
    -stroke '#ffffff30' -draw "circle 92,92 92,160" \
    -stroke '#7b7bc0' -draw "circle 92,92 92,142" \
    -stroke '#ffd700' -draw "circle 92,92 92,122" \
    -stroke none -fill '#ff2a2a' -draw "circle 92,92 92,106" \
    -fill '#ffffff' -draw "circle 92,92 92,96" \
    -fill none -stroke '#5fd0ff' -strokewidth 2 -draw "polyline$trace" \
    -stroke none -fill white -font "$fonts/LiberationSans-Bold.ttf" -pointsize 58 \
    -draw "text 182,104 'Velmora'" \
    -fill '#a9c4ec' -font "$fonts/LiberationSans-Regular.ttf" -pointsize 17 \
    -draw "text 186,136 'Recent earthquakes of the world'" \
    -fill '#6f86ad' -pointsize 13 -draw "text 410,30 'v$version'" \
    "$work/panel.png"

"$im" -size ${w}x${h} xc:'#ff00ff' "$work/panel.png" "$work/mask.png" -composite \
    -depth 8 -define png:color-type=2 -strip "$out"
