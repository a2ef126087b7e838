#!/usr/bin/env bash
# Makes the three sounds of the program folder with sox, reproducibly (-R):
#   Tremors.wav  start of the display: a low rumble of about two seconds
#   Event.wav    next earthquake: a short clear ping
#   Receive.wav  feed download: a soft rising chirp
# Usage: tools/make-sounds.sh [OUTPUT_DIR]   (default: data/)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/data}"
mkdir -p "$out"
format=(-r 22050 -c 1 -b 16 -e signed-integer)

# Brown noise under a 45 Hz hum, low-passed, swelling and trembling, then dying away.
sox -R -n "${format[@]}" "$out/Tremors.wav" \
    synth 2.0 brownnoise synth 2.0 sine mix 45 \
    lowpass 180 tremolo 6 55 fade h 0.3 2.0 0.9 norm -3

# A bell-like ping: E6 with a quiet octave above, fast attack, steep decay.
sox -R -n "${format[@]}" "$out/Event.wav" \
    synth 0.4 sine 1319 synth 0.4 sine mix 2638 \
    fade p 0.004 0.4 0.39 fade p 0 0.4 0.39 fade p 0 0.4 0.39 norm -4

# A rising sweep, gentle at both ends and well below full level.
sox -R -n "${format[@]}" "$out/Receive.wav" \
    synth 0.45 sine 520-1180 fade h 0.06 0.45 0.18 norm -10
