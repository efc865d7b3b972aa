#!/usr/bin/env bash
# Without PipeWire qvx plays through ALSA, into the sound server of
# scripts/with-pulse.sh: with no daemon answering it says nothing about it; with
# its PipeWire module missing from the program folder it says so in one line.
# Usage: pipewire_fallback_e2e.sh QVX MAKE_PRESET EXAMPLES_DESCRIPTION
set -euo pipefail
qvx=$1 make_preset=$2 examples=$3
source "$(dirname "$0")/../window/e2e_common.sh"
cd "$work"
export XDG_CONFIG_HOME="$work/config" PIPEWIRE_RUNTIME_DIR="$work/no-daemon"
mkdir -p config/Vantrel no-daemon
printf 'Quenvox settings 1\ni Fs=3\n' >config/Vantrel/Quenvox.reg
{ cat "$examples"; printf '[every memory]\nDuration = 0.5\nLoop = 0\nAmplitudeLeft = -1\n'; } >tone.txt
"$make_preset" tone.txt tone.qvx
printf 'play 1 tone.qvx\r\nend\r\n' >tone.qvs

# PROGRAM: plays the tone with PROGRAM and checks that the sound server got it.
plays_through_alsa() {
  parec -d "$QVX_PULSE_SINK.monitor" --format=s16le --rate=44100 --channels=2 --raw >rec.raw &
  local recorder=$!
  pids+=("$recorder")
  ASAN_OPTIONS=detect_leaks=0 "$1" --play tone.qvs >qvx.log 2>&1 || fail "$1 --play failed"
  sleep 0.2
  kill "$recorder"
  python3 -c 'import sys; b = open("rec.raw", "rb").read(); sys.exit(sum(x != 0 for x in b) < 44100)' ||
    fail "nothing reached the sound server"
}

plays_through_alsa "$qvx"
! grep -q PipeWire qvx.log || fail "a missing daemon was told"

mkdir alone
cp "$qvx" "$(dirname "$qvx")/libqvx_headless.so" alone/
plays_through_alsa alone/qvx
(($(grep -c "PipeWire" qvx.log) == 1)) || fail "a missing PipeWire module was not told in one line"
grep -q "^qvx: no PipeWire output (.*), playing through ALSA$" qvx.log || fail "the missing module's line differs"
echo "pipewire_fallback_e2e: plays through ALSA without PipeWire"
