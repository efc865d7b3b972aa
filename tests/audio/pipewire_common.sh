# Shared by the PipeWire end-to-end tests, sourced inside scripts/with-pipewire.sh.
# Needs $qvx and $capture (the capture client); works in the fresh folder $work
# of the other end-to-end tests, with their fail and wait_for.
source "$(dirname "${BASH_SOURCE[0]}")/../window/e2e_common.sh"
cd "$work"
export XDG_CONFIG_HOME="$work/config"
mkdir -p config/Vantrel

ended() { ! kill -0 "$1" 2>/dev/null; }
has_frames() { (($(stat -c %s rec.raw) >= $1 * 4)); }
# RATE_ENTRY [FORMAT_ENTRY]: the output settings' sampling rate and sample format entries.
use_rate() { printf 'Quenvox settings 1\ni Fs=%s\ni SampleFormat=%s\n' "$1" "${2:-0}" >config/Vantrel/Quenvox.reg; }
has_port() { pw-link "$1" 2>/dev/null | grep -x "$2" >/dev/null; }  # no -q: an early exit fails the pipe

# Links the output ports of the stream NODE to the sink once they appear.
link_stream_when_there() {
  wait_for 20 has_port -o "$1:output_FL" || return 0
  pw-link "$1:output_FL" "$QVX_PW_SINK:playback_FL"
  pw-link "$1:output_FR" "$QVX_PW_SINK:playback_FR"
}

# FORMAT RATE [hold]: records the sink's monitor into rec.raw (cycles in times.txt).
start_capture() {
  "$capture" "$1" 2 "$2" rec.raw times.txt ${3:-} &
  capture_pid=$!
  pids+=("$capture_pid")
  wait_for 10 has_port -i qvx-capture:input_FL || fail "the capture client has no ports"
  pw-link "$QVX_PW_SINK:monitor_FL" qvx-capture:input_FL
  pw-link "$QVX_PW_SINK:monitor_FR" qvx-capture:input_FR
}
stop_capture() {
  sleep 0.1  # the last cycles of the signal
  kill "$capture_pid"
  wait "$capture_pid" || true
}

# SCRIPT: qvx --play SCRIPT with its stream linked to the sink.
play_through_pipewire() {
  link_stream_when_there quenvox &
  local linker=$!
  local status=0
  ASAN_OPTIONS=detect_leaks=0 "$qvx" --play "$1" >"$work/qvx.log" 2>&1 || status=$?
  wait "$linker" || true
  return $status
}

# RECORDING RENDER FRAME_BYTES: the render's frames stand in the recording from its
# first sound on, with silence before and after.
same_frames() {
  python3 - "$@" <<'PY'
import sys
rec = open(sys.argv[1], "rb").read()
wav = open(sys.argv[2], "rb").read()
frame = int(sys.argv[3])
at = wav.find(b"data")
data = wav[at + 8:at + 8 + int.from_bytes(wav[at + 4:at + 8], "little")]
def first_sound(b):
    return next((k for k in range(0, len(b), frame) if any(b[k:k + frame])), len(b))
lead = first_sound(rec) - first_sound(data)
if lead < 0 or rec[lead:lead + len(data)] != data or any(rec[:lead]) or any(rec[lead + len(data):]):
    diff = next((k for k in range(0, len(data), frame) if rec[lead + k:lead + k + frame] != data[k:k + frame]), None)
    print(f"recorded {len(rec) // frame} frames, rendered {len(data) // frame}, lead {lead // frame}, "
          f"first different frame {None if diff is None else diff // frame}", file=sys.stderr)
    sys.exit(1)
PY
}
graph_rate_was() { awk -v r="$1" '$3 != r { bad = 1 } END { exit bad || NR == 0 }' times.txt; }
