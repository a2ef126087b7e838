#!/usr/bin/env bash
# Draws the splash picture (bitmap 205) with ImageMagick: the product name and
# an epicentre with its rings and a seismogram on a rounded dark panel. The
# magenta around the panel is the transparent colour of the splash window, so
# the panel's outline is drawn without anti-aliasing: no pink fringe.
# Two drawings: splash.png (480 x 220) and splash@2x.png, the same drawn at
# twice the size for screens of device pixel ratio 2. The window's shape comes
# from the first, so the second's outline is the first's, doubled.
# Usage: tools/make-splash.sh [FOLDER]   (default: src/resources/art)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="${1:-$root/src/resources/art}"
im="$(command -v convert-im6.q16 || command -v magick || echo convert)"
fonts=/usr/share/fonts/truetype/liberation2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
version="$(sed -n 's/^project(Velmora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")"

# Panel shape: a hard-edged rounded rectangle of the 1x picture.
w=480 h=220 r=22
"$im" -size ${w}x${h} xc:black +antialias -fill white \
    -draw "roundrectangle 0,0 $((w - 1)),$((h - 1)) $r,$r" "$work/mask-1.png"
"$im" "$work/mask-1.png" -scale 200% "$work/mask-2.png"

draw() { # SCALE OUTPUT
    local s="$1" out="$2"
    local W=$((w * s)) H=$((h * s))
    # A seismogram: quiet, then a burst that rises sharply and dies away.
    local trace
    trace="$(awk -v w="$w" -v s="$s" 'BEGIN {
        srand(7); pts = "";
        for (x = 24; x <= w - 24; x += 2) {
            t = (x - 180) / 18.0;
            env = (t < 0) ? exp(-t * t * 4) : exp(-t / 2.2);
            y = 186 + 26 * env * sin(x * 0.9) + (rand() - 0.5) * 2.5;
            pts = pts sprintf(" %d,%.1f", x * s, y * s);
        }
        print pts }')"
    "$im" -size ${W}x${H} gradient:'#1b2a4a-#070b16' \
        \( -size ${W}x${H} xc:none -fill none -stroke '#ffffff14' -strokewidth "$s" \
           -draw "line 0,$((55 * s)) $W,$((55 * s))" -draw "line 0,$((110 * s)) $W,$((110 * s))" \
           -draw "line 0,$((165 * s)) $W,$((165 * s))" \
           -draw "line $((120 * s)),0 $((120 * s)),$H" -draw "line $((240 * s)),0 $((240 * s)),$H" \
           -draw "line $((360 * s)),0 $((360 * s)),$H" \) \
        -composite \
        -fill none -strokewidth $((3 * s)) \
        -stroke '#ffffff30' -draw "circle $((92 * s)),$((92 * s)) $((92 * s)),$((160 * s))" \
        -stroke '#7b7bc0' -draw "circle $((92 * s)),$((92 * s)) $((92 * s)),$((142 * s))" \
        -stroke '#ffd700' -draw "circle $((92 * s)),$((92 * s)) $((92 * s)),$((122 * s))" \
        -stroke none -fill '#ff2a2a' -draw "circle $((92 * s)),$((92 * s)) $((92 * s)),$((106 * s))" \
        -fill '#ffffff' -draw "circle $((92 * s)),$((92 * s)) $((92 * s)),$((96 * s))" \
        -fill none -stroke '#5fd0ff' -strokewidth $((2 * s)) -draw "polyline$trace" \
        -stroke none -fill white -font "$fonts/LiberationSans-Bold.ttf" -pointsize $((58 * s)) \
        -draw "text $((182 * s)),$((104 * s)) 'Velmora'" \
        -fill '#a9c4ec' -font "$fonts/LiberationSans-Regular.ttf" -pointsize $((17 * s)) \
        -draw "text $((186 * s)),$((136 * s)) 'Recent earthquakes of the world'" \
        -fill '#6f86ad' -pointsize $((13 * s)) -draw "text $((410 * s)),$((30 * s)) 'v$version'" \
        "$work/panel.png"
    "$im" -size ${W}x${H} xc:'#ff00ff' "$work/panel.png" "$work/mask-$s.png" -composite \
        -depth 8 -define png:color-type=2 -strip "$out"
    echo "$out"
}
draw 1 "$folder/splash.png"
draw 2 "$folder/splash@2x.png"
