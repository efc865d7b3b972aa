#!/usr/bin/env bash
# Takes a screenshot of the generator window with its waveform list open.
# Usage: scripts/screenshot.sh QVX OUT.png   (run it inside scripts/with-xvfb.sh)
set -euo pipefail
qvx=$1
out=$2

"$qvx" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT

# The generator window is the one tall window titled "Quenvox 3.92"; start-up
# messages (half the sampling rate, no sound card) come first and are answered.
generator=""
for _ in $(seq 1 40); do
  sleep 0.5
  for w in $(xdotool search --onlyvisible --name '^Quenvox 3.92$' 2>/dev/null || true); do
    height=$(xwininfo -id "$w" | awk '/Height:/ {print $2}')
    if (( height > 300 )); then generator=$w; fi
  done
  [[ -n "$generator" ]] && break
  xdotool key Return 2>/dev/null || true
done
[[ -n "$generator" ]] || { echo "screenshot: the generator window did not show" >&2; exit 1; }

# Open the left waveform list so that the pictures of its items show.
eval "$(xdotool getwindowgeometry --shell "$generator")"
scale=$(awk -v w="$WIDTH" 'BEGIN { print w / 466 }')
x=$(awk -v s="$scale" -v x="$X" 'BEGIN { printf "%d", x + s * (11 + 8 + 60) }')
y=$(awk -v s="$scale" -v y="$Y" -v h="$HEIGHT" 'BEGIN { printf "%d", y + (h - s * 436) + s * (61 + 33 + 10) }')
xdotool mousemove "$x" "$y" click 1
sleep 1
import -window root -crop "$((WIDTH + 2))x$((HEIGHT + 2))+$((X - 1))+$((Y - 1))" "$out"
