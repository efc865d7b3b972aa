#!/usr/bin/env bash
# Runs CMD... against a private PulseAudio server with one null sink, "qvxnull",
# and ALSA's "default" pointing at it. Everything lives in a fresh temporary folder,
# so several runs can happen at once; the server is stopped and the folder removed
# whatever CMD does. Exit status: CMD's.
#
#   QVX_SINK_RATE      sample rate of the sink [Hz] (default 44100)
#   QVX_SINK_CHANNELS  channels of the sink (default 2)
#   QVX_SINK_FORMAT    sample format of the sink (default s16le)
#
# Inside CMD: PULSE_SERVER, ALSA_CONFIG_PATH, QVX_PULSE_SINK and QVX_PULSE_PID (the
# server's process) are set.
set -euo pipefail

[[ $# -gt 0 ]] || { echo "usage: with-pulse.sh CMD [ARGS...]" >&2; exit 2; }
rate=${QVX_SINK_RATE:-44100}
channels=${QVX_SINK_CHANNELS:-2}
format=${QVX_SINK_FORMAT:-s16le}

dir=$(mktemp -d "${TMPDIR:-/tmp}/qvx-pulse.XXXXXX")
server_pid=""
cmd_pid=""
cleanup() {
  if [[ -n "$cmd_pid" ]]; then
    kill "$cmd_pid" 2>/dev/null || true
    wait "$cmd_pid" 2>/dev/null || true
  fi
  if [[ -n "$server_pid" ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$dir/runtime" "$dir/config" "$dir/state"
chmod 700 "$dir/runtime"
export XDG_RUNTIME_DIR="$dir/runtime"
export XDG_CONFIG_HOME="$dir/config"
export PULSE_RUNTIME_PATH="$dir/runtime/pulse"
export PULSE_STATE_PATH="$dir/state"
export HOME="$dir"
socket="$dir/native"

pulseaudio -n --daemonize=no --system=no --exit-idle-time=-1 --disallow-exit \
  --use-pid-file=no --realtime=no --high-priority=yes --no-cpu-limit --log-target=stderr --log-level=error \
  -L "module-null-sink sink_name=qvxnull rate=$rate channels=$channels format=$format norewinds=1" \
  -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
  2>"$dir/pulseaudio.log" &
server_pid=$!
export QVX_PULSE_PID=$server_pid
export PULSE_SERVER="unix:$socket"

for _ in $(seq 1 100); do
  if pactl info >/dev/null 2>&1; then break; fi
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "with-pulse: the sound server did not start:" >&2
    cat "$dir/pulseaudio.log" >&2
    exit 1
  fi
  sleep 0.1
done
pactl info >/dev/null 2>&1 || { echo "with-pulse: the sound server does not answer" >&2; exit 1; }

alsa_conf=/usr/share/alsa/alsa.conf
cat >"$dir/asound.conf" <<CONF
<$alsa_conf>
pcm.!default { type pulse }
ctl.!default { type pulse }
CONF
export ALSA_CONFIG_PATH="$dir/asound.conf"
export QVX_PULSE_SINK=qvxnull

status=0
"$@" &
cmd_pid=$!
wait "$cmd_pid" || status=$?
cmd_pid=""
exit "$status"
