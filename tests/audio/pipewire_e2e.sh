#!/usr/bin/env bash
# The real qvx plays through its PipeWire back end into the private daemon of
# scripts/with-pipewire.sh; a capture client records the sink's monitor.
#  - every waveform (left; the next one right) at 44100, 48000 and 96000 Hz
#    in 16 bits, and a sine and pink noise in 24 bits and float at 48000 Hz,
#    come back frame for frame as qvx --render writes the same memory, with the
#    capture holding the graph at that rate in that format;
#  - the daemon killed while playing ends the run with the sound device's error.
# Usage: pipewire_e2e.sh QVX CAPTURE MAKE_PRESET EXAMPLES_DESCRIPTION
set -euo pipefail
qvx=$1 capture=$2 make_preset=$3 examples=$4

source "$(dirname "$0")/pipewire_common.sh"

# One memory of WAVE left and the next waveform right, stereo, 0.2 s.
make_signal() {
  { cat "$examples"; cat <<DESCRIPTION
[every memory]
Duration = 0.2
Loop = 0
mono = 0
AmplitudeLeft = -1
AmplitudeRight = -7
WaveFormLeft = $1
WaveFormRight = $((($1 + 1) % 9))
chkConstantLeft = 1
chkConstantRight = 1
ModulationOnLeft = 0
ModulationOnRight = 0
fInitLeft = 997
fInitRight = 3001
DESCRIPTION
  } >"signal$1.txt"
  "$make_preset" "signal$1.txt" "signal$1.qvx"
  printf 'play 1 signal%s.qvx\r\nend\r\n' "$1" >"signal$1.qvs"
}

declare -A rate_index=([44100]=3 [48000]=4 [96000]=5)
for wave in 0 1 2 3 4 5 6 7 8; do make_signal "$wave"; done
for rate in 44100 48000 96000; do
  use_rate "${rate_index[$rate]}"
  for wave in 0 1 2 3 4 5 6 7 8; do
    start_capture s16 "$rate" hold
    play_through_pipewire "signal$wave.qvs" || fail "qvx --play failed for waveform $wave at $rate Hz"
    stop_capture
    "$qvx" --render "render.wav" --preset "signal$wave.qvx" --memory 1 --rate "$rate" 2>/dev/null
    same_frames rec.raw render.wav 4 || fail "waveform $wave at $rate Hz is not what --render wrote"
    graph_rate_was "$rate" || fail "the graph did not run at $rate Hz"
  done
done

declare -A format_entry=([s24]=2 [f32]=3) frame_bytes=([s24]=6 [f32]=8)
for format in s24 f32; do
  use_rate 4 "${format_entry[$format]}"
  for wave in 0 5; do
    start_capture "$format" 48000 hold
    play_through_pipewire "signal$wave.qvs" || fail "qvx --play failed for waveform $wave in $format"
    stop_capture
    "$qvx" --render "render.wav" --preset "signal$wave.qvx" --memory 1 2>/dev/null
    same_frames rec.raw render.wav "${frame_bytes[$format]}" || fail "waveform $wave in $format is not what --render wrote"
  done
done

# A long signal; the daemon goes away while it plays.
{ cat "$examples"; printf '[every memory]\nDuration = 30\nLoop = 0\n'; } >long.txt
"$make_preset" long.txt long.qvx
printf 'play 1 long.qvx\r\nend\r\n' >long.qvs
use_rate 3
start_capture s16 44100 hold
link_stream_when_there quenvox &
pids+=($!)
ASAN_OPTIONS=detect_leaks=0 "$qvx" --play long.qvs >"$work/qvx.log" 2>&1 &
qvx_pid=$!
pids+=("$qvx_pid")
wait_for 10 has_frames 4410 || fail "the long signal did not start"
kill "$QVX_PW_PID"
wait_for 10 ended "$qvx_pid" || fail "qvx did not end after the daemon went away"
grep -q "Sound Device Error" "$work/qvx.log" || fail "no sound device error after the daemon went away"
echo "pipewire_e2e: all signals bit-exact; a lost daemon fails the run"
