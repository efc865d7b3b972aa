#!/usr/bin/env bash
# Two real generators on a private session bus, under scripts/with-pulse.sh and
# scripts/with-xvfb.sh: each is set to its own frequency with qvx-send, the
# first synchronises all generators and F11 in its window starts both; the
# recording holds both tones, their onsets close together. Then qvx-send
# changes the tone of the running second generator.
# Usage: dbus-run-session -- sync_e2e.sh QVX QVX_SEND ONSET_CHECK
set -euo pipefail
qvx=$1
send=$2
onsets=$3
rate=44100  # [Hz] of the sink and the recording
channels=2
max_skew_ms=50

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "sync_e2e: $*" >&2
  for log in "$work"/qvx*.log; do [[ -f "$log" ]] && sed "s/^/$(basename "$log"): /" "$log" >&2; done
  exit 1
}

wait_for() {  # SECONDS CMD...: polls CMD every 50 ms
  local seconds=$1; shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}
recorded_bytes() { stat -c %s "$work/rec.raw"; }
bytes_per_second=$((rate * channels * 2))
seconds_of() { awk -v b="$1" -v d=$bytes_per_second 'BEGIN { printf "%.4f", b / d }'; }
has_bytes() { (($(recorded_bytes) >= $1)); }

# 44100 Hz output in four buffers of 4096 bytes, so that what is queued plays out soon.
mkdir -p "$work/config/Vantrel"
printf 'Quenvox settings 1\ni Fs=3\ni BufferSize=0\ni Buffers=2\n' >"$work/config/Vantrel/Quenvox.reg"
export XDG_CONFIG_HOME="$work/config"

parec -d "$QVX_PULSE_SINK.monitor" --format=s16le --rate=$rate --channels=$channels --raw >"$work/rec.raw" &
pids+=($!)

start_generator() {
  QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$qvx" >"$work/qvx$1.log" 2>&1 &
  pids+=($!)
  echo $!
}
first=$(start_generator 1)
second=$(start_generator 2)
generators_listed() { [[ $("$send" list | wc -l) -eq 2 ]]; }
wait_for 30 generators_listed || fail "the two generators did not appear on the bus"

xdo() { timeout 10 xdotool "$@"; }
# The generator window has no owner; its message boxes (same title) do.
owned() { ! xprop -id "$1" WM_TRANSIENT_FOR | grep -q 'not found'; }
titled() { xdo search --all --onlyvisible --pid "$1" --name '^Quenvox 3\.92$' 2>/dev/null || true; }
window_of() { for w in $(titled "$1"); do owned "$w" || { echo "$w"; return; }; done; }
box_of() { for w in $(titled "$1"); do owned "$w" && { echo "$w"; return; }; done; true; }
# A first start tells that the reset's end frequencies are above half the
# sampling rate; those messages are answered with OK.
settled() {
  local pid box
  for pid in "$first" "$second"; do
    box=$(box_of "$pid")
    if [[ -n "$box" ]]; then
      xdo windowfocus --sync "$box" key Return
      return 1
    fi
    [[ -n $(window_of "$pid") ]] || return 1
  done
}
wait_for 30 settled || fail "the generator windows did not settle"

for pid in "$first" "$second"; do
  "$send" --pid "$pid" channels 0
  "$send" --pid "$pid" level -6
  "$send" --pid "$pid" loop 1
done
"$send" --pid "$first" freq 1000
"$send" --pid "$second" freq 3000
"$send" --pid "$first" sync 1

xdo windowfocus --sync "$(window_of "$first")"
pressed=$(recorded_bytes)
xdo key F11
wait_for 10 has_bytes $((pressed + 2 * bytes_per_second)) || fail "the recording stalled"
"$onsets" "$work/rec.raw" $rate $channels "$(seconds_of "$pressed")" 1000 3000 >"$work/onsets.txt" ||
  fail "not both tones were heard after F11: $(tr '\n' ' ' <"$work/onsets.txt")"
read -r _ onset_first _ onset_second < <(tr '\n' ' ' <"$work/onsets.txt"; echo)
skew=$(awk -v a="$onset_first" -v b="$onset_second" 'BEGIN { d = (a - b) * 1000; if (d < 0) d = -d; printf "%.1f", d }')
echo "sync_e2e: onsets ${onset_first} s and ${onset_second} s, skew ${skew} ms"
awk -v s="$skew" -v m=$max_skew_ms 'BEGIN { exit !(s <= m) }' || fail "the onsets are ${skew} ms apart"

changed=$(recorded_bytes)
"$send" --pid "$second" freq 1234 || fail "qvx-send freq 1234 failed"
wait_for 10 has_bytes $((changed + 2 * bytes_per_second)) || fail "the recording stalled"
"$onsets" "$work/rec.raw" $rate $channels "$(seconds_of "$changed")" 1200 >/dev/null ||
  fail "qvx-send freq 1234 did not change the running tone"
echo "sync_e2e: one ON started both generators; qvx-send changed a running tone"
