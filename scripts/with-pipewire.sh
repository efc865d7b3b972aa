#!/usr/bin/env bash
# Runs CMD... against a private PipeWire daemon whose graph is driven by one null
# sink, "qvx-sink" ("Test Sink", stereo, at 48000 Hz while nothing asks for
# another rate). No session manager runs: every stream gets its ports as it
# connects and the caller links them (with pw-link). Everything lives in a fresh
# temporary folder; the daemon is stopped and the folder removed whatever CMD
# does. Exit status: CMD's.
#
# Inside CMD: XDG_RUNTIME_DIR, PIPEWIRE_RUNTIME_DIR, PIPEWIRE_CONFIG_DIR, QVX_PW_SINK
# (the sink's node name) and QVX_PW_PID (the daemon's process) are set.
set -euo pipefail

[[ $# -gt 0 ]] || { echo "usage: with-pipewire.sh CMD [ARGS...]" >&2; exit 2; }

source "$(dirname "${BASH_SOURCE[0]}")/private_server.sh"
private_folder qvx-pipewire
export PIPEWIRE_RUNTIME_DIR="$dir/runtime"
export PIPEWIRE_CONFIG_DIR="$dir/config"
export QVX_PW_SINK=qvx-sink

cat >"$dir/config/daemon.conf" <<'CONF'
context.properties = {
    core.daemon = true
    core.name = pipewire-0
    default.clock.rate = 48000
    default.clock.allowed-rates = [ 44100 48000 88200 96000 176400 192000 ]
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-access }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
]
context.objects = [
    { factory = spa-node-factory
        args = { factory.name = support.node.driver node.name = Dummy-Driver
                 node.group = pipewire.dummy priority.driver = 20000 } }
    { factory = adapter
        args = {
            factory.name = support.null-audio-sink
            node.name = qvx-sink
            node.description = "Test Sink"
            media.class = Audio/Sink
            audio.position = [ FL FR ]
            monitor.channel-volumes = false
            priority.driver = 30000
            adapter.auto-port-config = { mode = dsp monitor = true control = false position = preserve }
        }
    }
]
CONF
# The clients' side: every stream gets ports of its own channels at once.
cat >"$dir/config/client.conf" <<'CONF'
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
]
stream.properties = {
    adapter.auto-port-config = { mode = dsp monitor = false control = false position = preserve }
}
CONF

pipewire -c "$dir/config/daemon.conf" >"$dir/pipewire.log" 2>&1 </dev/null &
server_pid=$!
export QVX_PW_PID=$server_pid
# grep reads all (no -q): an early exit would fail the pipeline with the lister's SIGPIPE.
sink_listed() { timeout 5 pw-cli ls Node 2>/dev/null | grep -F "node.name = \"$QVX_PW_SINK\"" >/dev/null; }
daemon_ready() { [[ -S "$dir/runtime/pipewire-0" ]] && sink_listed; }
await_server with-pipewire "the daemon" "$dir/pipewire.log" 0.05 daemon_ready

run_cmd "$@"
