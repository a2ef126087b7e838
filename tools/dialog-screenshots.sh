#!/usr/bin/env bash
# Screenshots of the five pages of the configuration dialog on a private X
# server: tools/dialog-screenshots.sh OUTDIR [STYLE] [DPI]
# STYLE is a Qt style name the program is asked to use (QT_STYLE_OVERRIDE),
# DPI the font resolution a desktop sets (QT_FONT_DPI; default 96).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$1"; style="${2:-}"; dpi="${3:-96}"
build="${BUILD:-$root/build}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'kill "${dialog:-}" "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/program" "$work/registry"
cp "$build"/{english.lang,velmora.conf,manual_en.html} "$work/program/"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Orrindale\\Velmora]\n"Path"="%s/"\n' "$work/program" \
    > "$work/registry/HKEY_LOCAL_MACHINE.reg"
printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Orrindale\\Velmora]\n"VLVersion"="1.20"\n"ShowSplash"="0"\n' \
    > "$work/registry/HKEY_CURRENT_USER.reg"
exec 3< <(Xvfb -displayfd 1 -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null)
xvfb=$!
read -r number <&3
export DISPLAY=":$number" VELMORA_REGISTRY_DIR="$work/registry"
env QT_FONT_DPI="$dpi" ${style:+QT_STYLE_OVERRIDE=$style} "$build/velmora" /c &
dialog=$!
id="$(xdotool search --sync --onlyvisible --name '^Velmora v1.20$' | head -1)"
sleep 1
for page in about settings map events connection; do
    import -window "$id" "$out/${style:-default}-${dpi}dpi-$page.png"
    xdotool windowfocus --sync "$id" key ctrl+Tab
    sleep 0.5
done
