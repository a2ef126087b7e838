#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts the saver on the current display.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/tools/setup.sh"
"$root/tools/build.sh" "$root/build"
exec "$root/build/velmora" /s
