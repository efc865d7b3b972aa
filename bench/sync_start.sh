#!/usr/bin/env bash
# How close together synchronised generators start: N generators, each on a tone
# of its own, play into one null sink; the first has Synchronise all ticked and
# is started and stopped ROUNDS times with F11 and F9. For each start the tones'
# onsets are found in the recording (tests/remote/onset_check.cpp) and the spread
# between the first and the last is printed, then the median and the largest.
# Run by hand:
#
#   dbus-run-session -- scripts/with-pulse.sh scripts/with-xvfb.sh \
#     bench/sync_start.sh build/release/app/qvx ONSET_CHECK [N [ROUNDS]]
#
# ONSET_CHECK is tests/remote/onset_check of a build with tests; qvx-send is the
# one beside qvx. N is 2 to 8 (default 2), ROUNDS 20 by default.
set -euo pipefail
qvx=$1
onsets=$2
count=${3:-2}
rounds=${4:-20}
send="$(dirname "$qvx")/qvx-send"
rate=44100  # [Hz] of the sink and the recording
channels=1
tones=(500 700 1100 1300 1700 1900 2300 2900)  # [Hz] whole cycles in onset_check's 10 ms windows
((count >= 2 && count <= ${#tones[@]})) || { echo "sync_start: N is 2 to ${#tones[@]}" >&2; exit 2; }

source "$(dirname "$0")/../tests/window/e2e_common.sh"

# 44100 Hz output in four buffers of 16384 bytes (the default ring).
mkdir -p "$work/config/Vantrel"
printf 'Quenvox settings 1\ni Fs=3\ni BufferSize=2\ni Buffers=2\n' >"$work/config/Vantrel/Quenvox.reg"
export XDG_CONFIG_HOME="$work/config"

start_recording
generators=()
for ((i = 0; i < count; ++i)); do
  start_qvx "$qvx" "qvx$i.log"
  generators+=("${pids[-1]}")
done
listed() { [[ $("$send" list | wc -l) -eq $count ]]; }
wait_for 60 listed || fail "the generators did not appear on the bus"
wait_for 60 settled || fail "the generator windows did not settle"
while [[ -n $(message_box) ]]; do settled || true; done

for ((i = 0; i < count; ++i)); do
  pid=${generators[i]}
  "$send" --pid "$pid" channels 0
  "$send" --pid "$pid" level -24
  "$send" --pid "$pid" loop 1
  "$send" --pid "$pid" freq "${tones[i]}"
done
"$send" --pid "${generators[0]}" sync 1
first=""
for w in $(program_windows); do
  [[ $(xdo getwindowpid "$w") == "${generators[0]}" ]] && ! owned "$w" && first=$w
done
[[ -n "$first" ]] || fail "no window of the first generator"

bytes_per_second=$((rate * channels * 2))
marks=()
for ((round = 0; round < rounds; ++round)); do
  xdo windowfocus --sync "$first"
  marks+=("$(recorded_seconds)")
  xdo key F11
  wait_for 10 has_seconds "$(plus "${marks[-1]}" 1.5)" || fail "the recording stalled"
  xdo key F9
  sleep 0.5
done

spreads=()
for ((round = 0; round < rounds; ++round)); do
  from=$(awk -v s="${marks[round]}" -v b=$bytes_per_second 'BEGIN { printf "%d", int(s * b / 2) * 2 }')
  dd if="$work/rec.raw" of="$work/round.raw" iflag=skip_bytes,count_bytes skip="$from" \
    count=$((bytes_per_second * 3 / 2)) status=none
  if ! "$onsets" "$work/round.raw" $rate $channels 0 "${tones[@]:0:count}" >"$work/onsets.txt"; then
    echo "round $((round + 1)): not every tone was heard: $(tr '\n' ' ' <"$work/onsets.txt")"
    continue
  fi
  spread=$(awk '{ if (min == "" || $2 < min) min = $2; if ($2 > max) max = $2 }
                END { printf "%.2f", (max - min) * 1000 }' "$work/onsets.txt")
  first_onset=$(awk '{ if (min == "" || $2 < min) min = $2 } END { printf "%.0f", min * 1000 }' "$work/onsets.txt")
  echo "round $((round + 1)): first tone after ${first_onset} ms, spread ${spread} ms"
  spreads+=("$spread")
done
printf '%s\n' "${spreads[@]}" | sort -n | awk -v n="$count" -v rounds="$rounds" '
  { v[NR] = $1 } END {
    if (NR == 0) { print "sync_start: no round was measured"; exit 1 }
    printf "%d generators, %d of %d rounds measured: spread median %.2f ms, largest %.2f ms\n",
           n, NR, rounds, v[int((NR + 1) / 2)], v[NR] }'
