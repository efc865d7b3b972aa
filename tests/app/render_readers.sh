#!/usr/bin/env bash
# Files written by `qvx --render` open in other programs' WAVE readers: sox and
# Python's wave module agree on the format and read every frame; sox reads the
# stream of `qvx --render -` from a pipe.
# Usage: render_readers.sh QVX
set -euo pipefail
qvx=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config  # no stored settings: the reset defaults
unset DISPLAY

check() {  # rate, channels expected in $work/out.wav
  local rate=$1 channels=$2
  sox --i "$work/out.wav" > "$work/info"
  grep -q "Channels *: $channels$" "$work/info"
  grep -q "Sample Rate *: $rate$" "$work/info"
  grep -q "Precision *: 16-bit" "$work/info"
  python3 - "$work/out.wav" "$rate" "$channels" <<'PY'
import sys, wave
path, rate, channels = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
with wave.open(path) as w:
    assert w.getframerate() == rate and w.getnchannels() == channels and w.getsampwidth() == 2
    frames = w.readframes(w.getnframes())
assert len(frames) == w.getnframes() * channels * 2 > 0
# The default signal is a 1000 Hz sine at full level: it reaches near full scale.
peak = max(abs(int.from_bytes(frames[i:i + 2], "little", signed=True)) for i in range(0, 2000, 2))
assert peak > 30000, peak
PY
  # sox decodes the whole file and counts the same samples.
  [[ $(sox "$work/out.wav" -t raw - | wc -c) -eq $(( $(stat -c %s "$work/out.wav") - 44 )) ]]
}

"$qvx" --render "$work/out.wav" 2>/dev/null
check 11025 1
"$qvx" --render "$work/out.wav" --rate 48000 2>/dev/null
check 48000 1
"$(dirname "$0")/../../scripts/sine_preset.py" 2 "$work/stereo.qvx"
"$qvx" --render "$work/out.wav" --preset "$work/stereo.qvx" --memory 3 --rate 44100 2>/dev/null
check 44100 2
# The stream to the standard output reads through a pipe, with the setting given on the command line.
"$qvx" --render - --set fInitLeft=440 2>/dev/null | sox -t wav - -n stat 2>"$work/stat"
grep -q "Length (seconds): *10.000000$" "$work/stat"
awk '/^Rough +frequency:/ { f = $3 } END { exit !(f >= 430 && f <= 450) }' "$work/stat"
echo "render_readers: sox and python read the rendered files and the stream"
