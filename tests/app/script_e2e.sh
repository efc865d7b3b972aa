#!/usr/bin/env bash
# The real qvx runs a script of two play lines with a delay between them into
# the null sink of scripts/with-pulse.sh: given on the command line under
# scripts/with-xvfb.sh ("window": only the progress window shows) or with
# --play and no display ("play"). The recording must hold the two tones in
# order with the delay between them, and qvx must end by itself with status 0.
# Usage: script_e2e.sh window|play QVX TONE_CHECK MAKE_PRESET EXAMPLES_DESCRIPTION
set -euo pipefail
mode=$1 qvx=$2 check=$3 make_preset=$4 examples=$5
rate=44100  # [Hz] of the sink and the recording
channels=2
step=0.1    # [s] of each stretch of the recording that is classified

source "$(dirname "$0")/../window/e2e_common.sh"
cd "$work"

# Two memories, 500 Hz and 1000 Hz for 1 s each at full level, from the shipped
# description with these values over it.
{ cat "$examples"; cat <<'DESCRIPTION'
[every memory]
Duration = 1
Loop = 0
mono = 1
AmplitudeLeft = 0
WaveFormLeft = 0
chkConstantLeft = 1
ModulationOnLeft = 0
[memory 1]
name = Low
fInitLeft = 500
[memory 2]
name = High
fInitLeft = 1000
DESCRIPTION
} >tones.txt
"$make_preset" tones.txt tones.qvx
printf 'rem two tones\r\nplay 1 tones.qvx \r\ndelay 1\r\nplay 2 tones.qvx \r\nend\r\n' >"two tones.qvs"

# 44100 Hz in two buffers of 4096 bytes, so that little of a tone waits in buffers.
export XDG_CONFIG_HOME="$work/config"
mkdir -p config/Vantrel
printf 'Quenvox settings 1\ni Fs=3\ni Buffers=0\ni BufferSize=0\n' >config/Vantrel/Quenvox.reg

frames() { echo $(($(stat -c %s rec.raw) / (2 * channels))); }
parec -d "$QVX_PULSE_SINK.monitor" --format=s16le --rate=$rate --channels=$channels --raw >rec.raw &
pids+=($!)
# A quarter second is recorded before the program starts.
for _ in $(seq 200); do (($(frames) >= rate / 4)) && break; sleep 0.05; done
(($(frames) >= rate / 4)) || fail "the recording did not start"

if [[ $mode == window ]]; then
  QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 timeout 30 "$qvx" "two tones.qvs" >qvx.log 2>&1 &
  qvx_pid=$!
  # While the script runs only its progress window shows, never the generator window.
  shown() { [[ -n $(xdo search --onlyvisible --name "^$1\$" 2>/dev/null) ]]; }
  for _ in $(seq 200); do shown 'QVX 3\.92 Script' && break; sleep 0.05; done
  shown 'QVX 3\.92 Script' || fail "the progress window did not show"
  ! shown 'Quenvox 3\.92' || fail "the generator window shows during the script"
  status=0
  wait $qvx_pid || status=$?
else
  status=0
  # Under a file size limit far below the 64 MiB pool of the sound server's client.
  (ulimit -f 4096; exec env -u DISPLAY ASAN_OPTIONS=detect_leaks=0 timeout 30 "$qvx" --play "two tones.qvs") \
    </dev/null >qvx.log 2>&1 || status=$?
fi
((status == 0)) || fail "qvx ended with status $status"

# Half a second more of recording, then stop it.
end=$(($(frames) + rate / 2))
for _ in $(seq 200); do (($(frames) >= end)) && break; sleep 0.05; done
kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true

# Each stretch: L (500 Hz), H (1000 Hz), - (silence) or ? (a boundary or anything else).
classes=$("$check" rec.raw $rate $channels classes $step 500=L 1000=H)
echo "script_e2e($mode): $classes"
# In order: 500 Hz for about 1 s, silence for about the 1 s delay, 1000 Hz for about 1 s.
[[ $classes =~ ^[-?]*\??(L{8,11})\??(-{7,14})\??(H{8,11})\??[-?]*$ ]] ||
  fail "not two tones in order with the delay between them: $classes"
echo "script_e2e($mode): two tones in order, ${#BASH_REMATCH[2]} silent stretches of $step s between them"
