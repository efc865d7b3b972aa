#!/usr/bin/env bash
# CPU use of qvx while it plays a looping stereo 48000 Hz sine into a null sink,
# measured side by side with aplay playing the same signal from a WAVE file, all
# over the same stretch so that the machine's load weighs on each alike. aplay
# runs twice: with ALSA's buffer and period of qvx's stream (4 buffers of 4096
# frames: the same wake-ups asked of both), and with its own defaults. Run by
# hand with a release build:
#
#   QVX_SINK_RATE=48000 scripts/with-pulse.sh scripts/with-xvfb.sh dbus-run-session -- \
#     bench/play_cpu.sh build/release/app/qvx
#
# Under scripts/with-pipewire.sh instead, qvx plays through its PipeWire back end
# beside pw-play (with a latency of one of qvx's buffers, and with its defaults),
# each stream linked to the daemon's null sink:
#
#   scripts/with-pipewire.sh scripts/with-xvfb.sh dbus-run-session -- bench/play_cpu.sh build/release/app/qvx
#
# qvx-send beside qvx sets the generator to a looping stereo run and starts it.
# CPU time is the sum over the process's threads of /proc/PID/task/*/schedstat;
# each player's busy threads are listed below the totals, with their wake-ups.
set -euo pipefail
qvx=$1
seconds=${QVX_BENCH_SECONDS:-20}  # measured stretch

source "$(dirname "$0")/../tests/window/e2e_common.sh"

# One line per thread of PID: thread id, name, CPU time [ns], wake-ups.
threads() {
  local task
  for task in /proc/"$1"/task/*; do
    printf '%s %s %s\n' "${task##*/}" "$(tr ' ' _ <"$task/comm")" "$(cut -d' ' -f1,3 "$task/schedstat")"
  done 2>/dev/null | sort
}

# Percent of one core that the player NAME (process PID) used between the two
# snapshots; the threads that used any go to NAME.threads in the work folder.
share() {
  local pid=$1 name=$2
  kill -0 "$pid" || { echo "play_cpu: $name ended early" >&2; exit 1; }
  join "$work/$name.before" "$work/$name.after" | awk -v s="$seconds" -v name="$name" '
    { cpu = ($6 - $3) / (s * 1e9) * 100; total += cpu; wakes += ($7 - $4) / s
      if (cpu > 0) lines = lines sprintf("  %-13s %-8s %-16s %.3f %%  %.1f wake-ups/s\n", name, $1, $2, cpu, ($7 - $4) / s) }
    END { printf "%.3f %.1f", total, wakes; printf "%s", lines > "/dev/stderr" }' 2>"$work/$name.threads"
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
send="$(dirname "$qvx")/qvx-send"
"$send" --pid "$qvx_pid" channels 3
"$send" --pid "$qvx_pid" loop 1
"$send" --pid "$qvx_pid" start

# Links the stereo stream NODE to the PipeWire sink once its ports are there.
link_to_sink() {
  for _ in $(seq 1 200); do
    pw-link "$1:output_FL" "$QVX_PW_SINK:playback_FL" 2>/dev/null && break
    sleep 0.05
  done
  pw-link "$1:output_FR" "$QVX_PW_SINK:playback_FR"
}

sox -n -r 48000 -b 16 -c 2 "$work/sine.wav" synth $((seconds + 10)) sine 1000 vol 0.9
if [[ -n "${QVX_PW_SINK:-}" ]]; then
  reference=pw-play
  link_to_sink quenvox
  pw-play --latency=4096 -P '{ node.name = ref-same }' "$work/sine.wav" &
  same_pid=$!
  pw-play -P '{ node.name = ref-default }' "$work/sine.wav" &
  default_pid=$!
  link_to_sink ref-same
  link_to_sink ref-default
else
  reference=aplay
  aplay -q --period-size=4096 --buffer-size=16384 "$work/sine.wav" &
  same_pid=$!
  aplay -q "$work/sine.wav" &
  default_pid=$!
fi
pids+=("$same_pid" "$default_pid")

sleep 2  # to settle
names=(qvx "$reference-same" "$reference-default")
players=("$qvx_pid" "$same_pid" "$default_pid")
for i in 0 1 2; do threads "${players[i]}" >"$work/${names[i]}.before"; done
sleep "$seconds"
for i in 0 1 2; do threads "${players[i]}" >"$work/${names[i]}.after"; done
declare -A cpu wakes
for i in 0 1 2; do read -r "cpu[${names[i]}]" "wakes[${names[i]}]" <<<"$(share "${players[i]}" "${names[i]}")"; done

for name in "${names[@]}"; do
  printf '%-13s %.3f %% of one core, %5.1f wake-ups/s\n' "$name:" "${cpu[$name]}" "${wakes[$name]}"
done
awk -v q="${cpu[qvx]}" -v s="${cpu[${names[1]}]}" -v d="${cpu[${names[2]}]}" -v r="$reference" \
  'BEGIN { printf "qvx / %s, same buffer: %.2f; qvx / %s, its defaults: %.2f\n", r, q / s, r, q / d }'
for name in "${names[@]}"; do cat "$work/$name.threads"; done
