#!/usr/bin/env bash
# CPU use of qvx while it plays a looping stereo 48000 Hz sine into a null sink,
# over 10 s, beside aplay playing the same signal from a WAVE file. Run by hand
# with a release build:
#
#   QVX_SINK_RATE=48000 scripts/with-pulse.sh scripts/with-xvfb.sh bench/play_cpu.sh build/release/app/qvx
#
# CPU time is the sum over the process's threads of /proc/PID/task/*/schedstat;
# each player's busy threads are listed below the totals, with their wake-ups.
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

# One line per thread of PID: thread id, name, CPU time [ns], wake-ups.
threads() {
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" "$(cut -d' ' -f1,3 "$task/schedstat")"
  done 2>/dev/null | sort
}

# Percent of one core that PID uses over the measured stretch, after a second to
# settle; the threads that used any go to the file NAME.threads in the work folder.
measure() {
  local pid=$1 name=$2
  sleep 1
  threads "$pid" >"$work/$name.before"
  sleep "$seconds"
  threads "$pid" >"$work/$name.after"
  kill -0 "$pid" || { echo "play_cpu: the player ended early" >&2; exit 1; }
  join "$work/$name.before" "$work/$name.after" | awk -v s="$seconds" -v name="$name" '
    { cpu = ($6 - $3) / (s * 1e9) * 100; total += cpu
      if (cpu > 0) lines = lines sprintf("  %s %-8s %-16s %.3f %%  %.1f wake-ups/s\n", name, $1, $2, cpu, ($7 - $4) / s) }
    END { printf "%.3f", total; printf "%s", lines > "/dev/stderr" }' 2>"$work/$name.threads"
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
qvx_cpu=$(measure "$qvx_pid" qvx)
kill "$qvx_pid"

sox -n -r 48000 -b 16 -c 2 "$work/sine.wav" synth $((seconds + 5)) sine 1000
aplay -q "$work/sine.wav" &
aplay_pid=$!
pids+=("$aplay_pid")
aplay_cpu=$(measure "$aplay_pid" aplay)

echo "qvx:   ${qvx_cpu} % of one core"
echo "aplay: ${aplay_cpu} % of one core"
cat "$work/qvx.threads" "$work/aplay.threads"
