#!/usr/bin/env bash
# A real generator on a private session bus, under scripts/with-pulse.sh and
# scripts/with-xvfb.sh, driven through its typed interface: the Python client of
# the help page plays stereo 1 kHz / 3 kHz at -6 dBFS, lowers it to -12 dBFS
# while playing and ends on the run's end, and the recording shows exactly that;
# ExportWave writes the bytes of qvx --render with the same settings; qvx-send
# get, set and watch read, write and follow the properties.
# Usage: dbus-run-session -- typed_e2e.sh QVX QVX_SEND ONSET_CHECK SOURCE
set -euo pipefail
qvx=$1
send=$2
onsets=$3
source_dir=$4
rate=44100  # [Hz] of the sink and the recording
channels=2

source "$source_dir/tests/window/e2e_common.sh"

mkdir -p "$work/config/Vantrel"
printf 'Quenvox settings 1\ni Fs=3\ni BufferSize=0\ni Buffers=2\n' >"$work/config/Vantrel/Quenvox.reg"
export XDG_CONFIG_HOME="$work/config"

start_recording
start_qvx "$qvx"
focus_generator
wait_for_generators 1

# The example exactly as the help page shows it.
/usr/bin/python3 - "$source_dir/resources/help/remote-control.html" >"$work/example.py" <<'PY'
import html, re, sys
page = open(sys.argv[1], encoding="utf-8").read()
print(html.unescape(re.search(r'<pre id="python-example">(.*?)</pre>', page, re.S).group(1)))
PY
before=$(recorded_seconds)
timeout 30 /usr/bin/python3 "$work/example.py" >"$work/example.out" 2>&1 || fail "the example failed: $(cat "$work/example.out")"
[[ $(cat "$work/example.out") == $'playing\nrun ended' ]] || fail "the example printed: $(cat "$work/example.out")"
wait_for 10 has_seconds "$(plus "$before" 7)" || fail "the recording stalled"

onset=$("$onsets" "$work/rec.raw" $rate $channels "$before" 1000 | cut -d" " -f2) || fail "no 1 kHz tone was heard"
[[ $onset != none ]] || fail "no 1 kHz tone was heard"
check_levels() {  # FROM TO EXPECTED: both tones within 1 dB of EXPECTED dBFS
  local from to measured
  from=$(plus "$onset" "$1") to=$(plus "$onset" "$2")
  measured=$("$source_dir/tests/remote/levels_check.py" "$work/rec.raw" $rate "$from" "$to" 1000 3000)
  echo "typed_e2e: $1 s to $2 s after the onset: $measured dBFS"
  awk -v m="$measured" -v e="$3" 'BEGIN { split(m, v, " "); for (i = 1; i <= 2; ++i) if (v[i] < e - 1 || v[i] > e + 1) exit 1 }' ||
    fail "expected $3 dBFS from $1 s to $2 s, measured $measured"
}
check_levels 0.3 1.7 -6
check_levels 2.4 3.8 -12
quiet=$("$source_dir/tests/remote/levels_check.py" "$work/rec.raw" $rate "$(plus "$onset" 4.4)" "$(plus "$onset" 5.4)" 1000 3000)
awk -v m="$quiet" 'BEGIN { split(m, v, " "); exit !(v[1] < -60 && v[2] < -60) }' || fail "the run did not end: $quiet dBFS"

# ExportWave against --render with the same settings.
name=$("$send" list | cut -f1)
busctl --user call "$name" /org/vantrel/Quenvox/Generator org.vantrel.Quenvox.Generator2 ExportWave s "$work/remote.wav" ||
  fail "ExportWave failed"
settings=(--set cboChannels=stereo --set Loop=false --set Duration=4)
for side in Left Right; do
  settings+=(--set "WaveForm$side=sine" --set "chkConstant$side=true" --set "ModulationOn$side=false" --set "Amplitude$side=-12")
done
settings+=(--set fInitLeft=1000 --set fInitRight=3000 --set Lefttick=true --set RightTick=true)
"$qvx" --render "$work/render.wav" "${settings[@]}" 2>"$work/render.log" || fail "the render failed: $(cat "$work/render.log")"
cmp "$work/remote.wav" "$work/render.wav" || fail "ExportWave and --render wrote different bytes"

# qvx-send get, set and watch.
"$send" watch >"$work/watch.out" &
pids+=($!)
sleep 1  # the watch subscribes
"$send" set fInitLeft 440.5 || fail "qvx-send set failed"
[[ $("$send" get fInitLeft) == 440.5 ]] || fail "qvx-send get fInitLeft: $("$send" get fInitLeft)"
"$send" set WaveFormLeft pink
[[ $("$send" get WaveFormLeft) == pink ]] || fail "the waveform is $("$send" get WaveFormLeft)"
watched() { grep -qx 'fInitLeft=440.5' "$work/watch.out" && grep -qx 'WaveFormLeft=pink' "$work/watch.out"; }
wait_for 10 watched || fail "qvx-send watch printed: $(cat "$work/watch.out")"
if "$send" set State playing 2>"$work/readonly.log"; then fail "a read-only property was written"; fi
grep -q "read-only" "$work/readonly.log" || fail "a write of State said: $(cat "$work/readonly.log")"
echo "typed_e2e: the Python client, ExportWave against --render and qvx-send get, set and watch work"
