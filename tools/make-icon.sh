#!/usr/bin/env bash
# Draws the program icon (icon 128, 64 x 64, transparent corners): a blue globe with its grid and
# a red quake disc with two rings, on a dark round plate. Needs ImageMagick.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/src/resources/art/velmora-icon.png"
convert -size 64x64 xc:none \
  -fill '#10233a' -stroke none -draw 'roundrectangle 0,0 63,63 12,12' \
  -fill '#2f6fa8' -stroke '#8cc4ee' -strokewidth 2 -draw 'circle 32,32 32,7' \
  -fill none -stroke '#5d9bd0' -strokewidth 1 \
  -draw 'ellipse 32,32 11,24 0,360' -draw 'line 32,8 32,56' \
  -draw 'line 8,32 56,32' -draw 'line 12,20 52,20' -draw 'line 12,44 52,44' \
  -fill none -stroke '#f2c46d' -strokewidth 2 -draw 'circle 40,26 40,14' \
  -stroke '#e8a33c' -draw 'circle 40,26 40,19' \
  -fill '#d9482b' -stroke '#ffffff' -strokewidth 1 -draw 'circle 40,26 40,22' \
  -strip "PNG32:$out"
echo "$out"
