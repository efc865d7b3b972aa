#!/usr/bin/env bash
# Three real generators on a private session bus, under scripts/with-pulse.sh and
# scripts/with-xvfb.sh: two are set to their own frequencies with qvx-send, the
# third is stopped (SIGSTOP); the first synchronises all generators and F11 in
# its window starts the two at once, whatever the stopped one does; the
# recording holds both tones, their onsets close together. The stopped one is
# reported as skipped, and once it goes on (SIGCONT) it answers and starts as
# usual. Then qvx-send changes the tone of the running second generator.
# Usage: dbus-run-session -- sync_e2e.sh QVX QVX_SEND ONSET_CHECK
set -euo pipefail
qvx=$1
send=$2
onsets=$3
rate=44100  # [Hz] of the sink and the recording
channels=2
max_skew_ms=10  # a synchronised start is aimed at 2 ms
max_onset_s=1   # after F11: the start instant is a little ahead, not the stopped peer's time-out

source "$(dirname "$0")/../window/e2e_common.sh"

# 44100 Hz output in four buffers of 4096 bytes, so that what is queued plays out soon.
mkdir -p "$work/config/Vantrel"
printf 'Quenvox settings 1\ni Fs=3\ni BufferSize=0\ni Buffers=2\n' >"$work/config/Vantrel/Quenvox.reg"
export XDG_CONFIG_HOME="$work/config"

start_recording
start_qvx "$qvx" qvx1.log
first=${pids[-1]}
# The stopped one comes between the others in name order (process ids rise).
start_qvx "$qvx" qvx2.log
stopped=${pids[-1]}
start_qvx "$qvx" qvx3.log
second=${pids[-1]}
wait_for_generators 3

# The generator window has no owner; its message boxes (same title) do.
titled() { xdo search --all --onlyvisible --pid "$1" --name '^Quenvox 3\.92$' 2>/dev/null || true; }
window_of() { for w in $(titled "$1"); do owned "$w" || { echo "$w"; return; }; done; }
box_of() { for w in $(titled "$1"); do owned "$w" && { echo "$w"; return; }; done; true; }
# A first start tells that the reset's end frequencies are above half the
# sampling rate; those messages are answered with OK.
both_settled() {
  local pid box
  for pid in "$first" "$second" "$stopped"; do
    box=$(box_of "$pid")
    if [[ -n "$box" ]]; then
      xdo windowfocus --sync "$box" key Return
      return 1
    fi
    [[ -n $(window_of "$pid") ]] || return 1
  done
}
wait_for 30 both_settled || fail "the generator windows did not settle"

for pid in "$first" "$second" "$stopped"; do
  "$send" --pid "$pid" channels 0
  "$send" --pid "$pid" level -6
  "$send" --pid "$pid" loop 1
done
"$send" --pid "$first" freq 1000
"$send" --pid "$second" freq 3000
"$send" --pid "$stopped" freq 2000
"$send" --pid "$first" sync 1

kill -STOP "$stopped"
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
awk -v a="$onset_first" -v b="$onset_second" -v p="$pressed" -v m=$max_onset_s \
  'BEGIN { exit !(a - p <= m && b - p <= m) }' || fail "a tone began more than ${max_onset_s} s after F11"

skipped() { grep -q "p$stopped did not answer" "$work/qvx1.log"; }
wait_for 15 skipped || fail "the stopped generator was not reported as skipped"
kill -CONT "$stopped"
"$send" --pid "$stopped" start || fail "the generator stopped during the start does not answer after it goes on"
"$send" --pid "$stopped" stop

changed=$(recorded_seconds)
"$send" --pid "$second" freq 1234 || fail "qvx-send freq 1234 failed"
wait_for 10 has_seconds "$(plus "$changed" 2)" || fail "the recording stalled"
"$onsets" "$work/rec.raw" $rate $channels "$changed" 1200 >/dev/null ||
  fail "qvx-send freq 1234 did not change the running tone"
echo "sync_e2e: one ON started both generators; qvx-send changed a running tone"
