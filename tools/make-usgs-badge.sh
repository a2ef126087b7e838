#!/usr/bin/env bash
# Draws the About page's USGS badge (94 x 28, 16 colours, transparent corners): the letters USGS
# beside a small quake disc with its rings, on a dark blue plate.
# Needs ImageMagick and the Liberation fonts (tools/debian-packages.txt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/src/resources/art/usgs-badge.png"
font="$(fc-match -f '%{file}' 'Liberation Sans:bold')"
convert -size 94x28 xc:none \
  -fill '#1b3a5c' -stroke '#0f2236' -strokewidth 1 -draw 'roundrectangle 0,0 93,27 5,5' \
  -fill none -stroke '#e8a33c' -strokewidth 1 -draw 'circle 14,14 14,4' \
  -stroke '#f2c46d' -draw 'circle 14,14 14,8' \
  -fill '#d9482b' -stroke none -draw 'circle 14,14 14,11' \
  -fill white -font "$font" -pointsize 19 -annotate +29+21 'USGS' \
  -colors 16 -define png:color-type=3 "PNG8:$out"
echo "$out"
