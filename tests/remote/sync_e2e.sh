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

source "$(dirname "$0")/../window/e2e_common.sh"

# 44100 Hz output in four buffers of 4096 bytes, so that what is queued plays out soon.
mkdir -p "$work/config/Vantrel"
printf 'Quenvox settings 1\ni Fs=3\ni BufferSize=0\ni Buffers=2\n' >"$work/config/Vantrel/Quenvox.reg"
export XDG_CONFIG_HOME="$work/config"

start_recording
start_qvx "$qvx" qvx1.log
first=${pids[-1]}
start_qvx "$qvx" qvx2.log
second=${pids[-1]}
generators_listed() { [[ $("$send" list | wc -l) -eq 2 ]]; }
wait_for 30 generators_listed || fail "the two generators did not appear on the bus"

# The generator window has no owner; its message boxes (same title) do.
titled() { xdo search --all --onlyvisible --pid "$1" --name '^Quenvox 3\.92$' 2>/dev/null || true; }
window_of() { for w in $(titled "$1"); do owned "$w" || { echo "$w"; return; }; done; }
box_of() { for w in $(titled "$1"); do owned "$w" && { echo "$w"; return; }; done; true; }
# A first start tells that the reset's end frequencies are above half the
# sampling rate; those messages are answered with OK.
both_settled() {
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
wait_for 30 both_settled || fail "the generator windows did not settle"

for pid in "$first" "$second"; do
  "$send" --pid "$pid" channels 0
  "$send" --pid "$pid" level -6
  "$send" --pid "$pid" loop 1
done
"$send" --pid "$first" freq 1000
"$send" --pid "$second" freq 3000
"$send" --pid "$first" sync 1

xdo windowfocus --sync "$(window_of "$first")"
pressed=$(recorded_seconds)
xdo key F11
wait_for 10 has_seconds "$(plus "$pressed" 2)" || fail "the recording stalled"
"$onsets" "$work/rec.raw" $rate $channels "$pressed" 1000 3000 >"$work/onsets.txt" ||
  fail "not both tones were heard after F11: $(tr '\n' ' ' <"$work/onsets.txt")"
read -r _ onset_first _ onset_second < <(tr '\n' ' ' <"$work/onsets.txt"; echo)
skew=$(awk -v a="$onset_first" -v b="$onset_second" 'BEGIN { d = (a - b) * 1000; if (d < 0) d = -d; printf "%.1f", d }')
echo "sync_e2e: onsets ${onset_first} s and ${onset_second} s, skew ${skew} ms"
awk -v s="$skew" -v m=$max_skew_ms 'BEGIN { exit !(s <= m) }' || fail "the onsets are ${skew} ms apart"

changed=$(recorded_seconds)
"$send" --pid "$second" freq 1234 || fail "qvx-send freq 1234 failed"
wait_for 10 has_seconds "$(plus "$changed" 2)" || fail "the recording stalled"
"$onsets" "$work/rec.raw" $rate $channels "$changed" 1200 >/dev/null ||
  fail "qvx-send freq 1234 did not change the running tone"
echo "sync_e2e: one ON started both generators; qvx-send changed a running tone"
