#!/usr/bin/env bash
# CPU use of qvx while it plays a looping stereo 48000 Hz sine into a null sink,
# over 10 s, beside aplay playing the same signal from a WAVE file. Run by hand
# with a release build:
#
#   QVX_SINK_RATE=48000 scripts/with-pulse.sh scripts/with-xvfb.sh bench/play_cpu.sh build/release/app/qvx
#
# CPU time is the sum over the process's threads of /proc/PID/task/*/schedstat.
set -euo pipefail
qvx=$1
seconds=10  # measured stretch

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%d", sum }'; }

# Percent of one core that PID uses over the measured stretch, after a second to settle.
measure() {
  local pid=$1 before after
  sleep 1
  before=$(cpu_ns "$pid")
  sleep "$seconds"
  after=$(cpu_ns "$pid")
  kill -0 "$pid" || { echo "play_cpu: the player ended early" >&2; exit 1; }
  awk -v d=$((after - before)) -v s="$seconds" 'BEGIN { printf "%.3f", d / (s * 1e9) * 100 }'
}

# qvx: 48000 Hz, 4 buffers of 16384 bytes, looping, stereo, on.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Vantrel"
printf 'Quenvox settings 1\ni Fs=4\ni Buffers=2\ni BufferSize=2\n' >"$XDG_CONFIG_HOME/Vantrel/Quenvox.reg"
QT_QPA_PLATFORM=xcb "$qvx" >"$work/qvx.log" 2>&1 &
qvx_pid=$!
pids+=("$qvx_pid")
for _ in $(seq 1 200); do
  generator=$(xdotool search --onlyvisible --name '^Quenvox 3\.92$' 2>/dev/null | head -n 1 || true)
  [[ -n "$generator" ]] && break
  sleep 0.05
done
[[ -n "$generator" ]] || { echo "play_cpu: no generator window" >&2; exit 1; }
# Without a window manager the window sits at the screen's origin; these are the
# Loop box and the channel list of the default layout.
xdotool windowfocus --sync "$generator" mousemove 297 60 click 1
xdotool mousemove 412 58 click 1 sleep 0.3 key Down Return sleep 0.3 key F11
qvx_cpu=$(measure "$qvx_pid")
kill "$qvx_pid"

sox -n -r 48000 -b 16 -c 2 "$work/sine.wav" synth $((seconds + 5)) sine 1000
aplay -q "$work/sine.wav" &
aplay_pid=$!
pids+=("$aplay_pid")
aplay_cpu=$(measure "$aplay_pid")

echo "qvx:   ${qvx_cpu} % of one core"
echo "aplay: ${aplay_cpu} % of one core"
