#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts the saver on the current display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The build takes minutes: find out first whether there is a display to show the saver on.
if [[ -z "${DISPLAY:-}" ]]; then
    echo "run-saver.sh: no X display (DISPLAY is unset): run it in the desktop's terminal" >&2
    exit 1
fi
if command -v xdpyinfo >/dev/null && ! xdpyinfo >/dev/null 2>&1; then
    echo "run-saver.sh: the X display $DISPLAY does not answer (for root: xhost +si:localuser:root)" >&2
    exit 1
fi
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build"
exec "$root/build/velmora" /s
