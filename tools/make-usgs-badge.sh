#!/usr/bin/env bash
# Draws the About page's USGS badge (94 x 28, 16 colours, transparent corners): the letters USGS
# beside a small quake disc with its rings, on a dark blue plate; and usgs-badge@2x.png, the same
# drawn at twice the size for screens of device pixel ratio 2.
# Needs ImageMagick and the Liberation fonts (tools/debian-packages.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
font="$(fc-match -f '%{file}' 'Liberation Sans:bold')"
draw() { # SCALE OUTPUT
    local s="$1" out="$2"
    # Coordinates name pixel centres: the plate's edge runs through the outer pixels at either size.
    local right=$((94 * s - 1)) bottom=$((28 * s - 1)) c=$((14 * s)) e=$(( (s - 1) / 2 ))
    convert -size $((94 * s))x$((28 * s)) xc:none \
      -fill '#1b3a5c' -stroke '#0f2236' -strokewidth "$s" \
      -draw "roundrectangle $e,$e $((right - e)),$((bottom - e)) $((5 * s)),$((5 * s))" \
      -fill none -stroke '#e8a33c' -strokewidth "$s" -draw "circle $c,$c $c,$((4 * s))" \
      -stroke '#f2c46d' -draw "circle $c,$c $c,$((8 * s))" \
      -fill '#d9482b' -stroke none -draw "circle $c,$c $c,$((11 * s))" \
      -fill white -font "$font" -pointsize $((19 * s)) -annotate +$((29 * s))+$((21 * s)) 'USGS' \
      +dither -colors 16 -define png:color-type=3 "PNG8:$out"
    echo "$out"
}
draw 1 "$root/src/resources/art/usgs-badge.png"
draw 2 "$root/src/resources/art/usgs-badge@2x.png"
