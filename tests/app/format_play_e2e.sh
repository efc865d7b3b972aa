#!/usr/bin/env bash
# A run played with `qvx --play` in 24 bits or float into the null sink of
# scripts/with-pulse.sh, set to the same format and rate, is recorded frame for
# frame as `qvx --render` exports it: every byte of the export's samples follows
# the silence before the run.
# Usage (under with-pulse.sh with QVX_SINK_RATE=48000 and QVX_SINK_FORMAT set):
#   format_play_e2e.sh s24|f32 QVX MAKE_PRESET EXAMPLES_DESCRIPTION
set -euo pipefail
format=$1 qvx=$2 make_preset=$3 examples=$4
rate=48000
channels=2
declare -A entry=([s24]=2 [f32]=3) parec_format=([s24]=s24le [f32]=float32le)

source "$(dirname "$0")/../window/e2e_common.sh"
cd "$work"

# A stereo run of 1 s: 1000 Hz at full level on the left, 440 Hz at -6 dBFS on the right.
{ cat "$examples"; cat <<'DESCRIPTION'
[every memory]
Duration = 1
Loop = 0
mono = 0
AmplitudeLeft = 0
AmplitudeRight = -6
fInitRight = 440
DESCRIPTION
} >tones.txt
"$make_preset" tones.txt tones.qvx
printf 'play 1 tones.qvx \r\nend\r\n' >tone.qvs

# 48000 Hz (entry 4) in the format under test, four buffers of 16384 bytes.
export XDG_CONFIG_HOME="$work/config"
mkdir -p config/Vantrel
printf 'Quenvox settings 1\ni Fs=4\ni Buffers=2\ni BufferSize=2\ni SampleFormat=%s\n' "${entry[$format]}" \
  >config/Vantrel/Quenvox.reg

parec -d "$QVX_PULSE_SINK.monitor" --format="${parec_format[$format]}" --rate=$rate --channels=$channels \
  --raw >rec.raw &
pids+=($!)
for _ in $(seq 200); do [[ -s rec.raw ]] && break; sleep 0.05; done
[[ -s rec.raw ]] || fail "the recording did not start"

status=0
env -u DISPLAY ASAN_OPTIONS=detect_leaks=0 timeout 30 "$qvx" --play tone.qvs </dev/null >qvx.log 2>&1 ||
  status=$?
((status == 0)) || fail "qvx --play ended with status $status"
sleep 0.5  # what the sink still holds
kill "${pids[0]}"; wait "${pids[0]}" 2>/dev/null || true

"$qvx" --render export.wav --preset tones.qvx --memory 1 2>qvx-render.log || fail "the export failed"
python3 - "$format" <<'PY' || fail "the recording is not the export"
import sys
frame = {"s24": 6, "f32": 8}[sys.argv[1]]
export = open("export.wav", "rb").read()
samples = export[export.index(b"data") + 8:]
recorded = open("rec.raw", "rb").read()
silence = bytes(frame)
first = next((i for i in range(0, len(recorded) - frame + 1, frame) if recorded[i:i + frame] != silence), None)
assert first is not None, "nothing was recorded"
played = recorded[first:first + len(samples)]
assert len(played) == len(samples), f"{len(played) // frame} of {len(samples) // frame} frames arrived"
diff = next((i for i in range(len(samples)) if played[i] != samples[i]), None)
assert diff is None, f"frame {diff // frame} differs"
print(f"format_play_e2e({sys.argv[1]}): {len(samples) // frame} frames played as exported")
PY
