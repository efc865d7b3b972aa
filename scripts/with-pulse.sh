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

source "$(dirname "${BASH_SOURCE[0]}")/private_server.sh"
private_folder qvx-pulse
mkdir -p "$dir/state"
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

pulse_ready() { pactl info >/dev/null 2>&1; }
await_server with-pulse "the sound server" "$dir/pulseaudio.log" 0.1 pulse_ready

alsa_conf=/usr/share/alsa/alsa.conf
cat >"$dir/asound.conf" <<CONF
<$alsa_conf>
pcm.!default { type pulse }
ctl.!default { type pulse }
CONF
export ALSA_CONFIG_PATH="$dir/asound.conf"
export QVX_PULSE_SINK=qvxnull

run_cmd "$@"
