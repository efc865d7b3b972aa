#!/usr/bin/env bash
# The real qvx, playing a script through its PipeWire back end into the private
# daemon of scripts/with-pipewire.sh:
#  - finds the stored sink again by its node name, though the daemon gave that
#    sink a new id and the stored list place now holds another device;
#  - names its stream after the signal it plays.
# Usage: pipewire_target_e2e.sh QVX MAKE_PRESET EXAMPLES_DESCRIPTION
set -euo pipefail
qvx=$1 make_preset=$2 examples=$3

source "$(dirname "$0")/pipewire_common.sh"

# NAME KEY: the property KEY of the node called NAME (KEY "id": its id); nothing
# while there is none.
node_field() {
  { pw-dump 2>/dev/null || true; } | python3 -c '
import json, sys
name, key = sys.argv[1:]
try:
    objects = json.load(sys.stdin)
except ValueError:
    objects = []
for o in objects:
    props = (o.get("info") or {}).get("props") or {}
    if props.get("node.name") == name:
        print(o["id"] if key == "id" else props.get(key, ""))
        break' "$1" "$2"
}
node_field_is() { [[ $(node_field "$1" "$2") == "$3" ]]; }
node_there() { [[ -n $(node_field "$1" id) ]]; }
node_gone() { ! node_there "$1"; }

# NAME DESCRIPTION
create_sink() {
  pw-cli create-node adapter "{ factory.name = support.null-audio-sink node.name = $1
    node.description = \"$2\" media.class = Audio/Sink object.linger = true
    audio.position = [ FL FR ] }" >/dev/null
  wait_for 30 node_there "$1" || fail "the sink $1 was not created"
}

# The sink is made, then made again after another one took its id: its id changes.
create_sink qvx-stored "Stored Sink"
first_id=$(node_field qvx-stored id)
pw-cli destroy "$first_id" >/dev/null
wait_for 30 node_gone qvx-stored || fail "the sink was not destroyed"
create_sink qvx-placeholder "Placeholder"
create_sink qvx-stored "Stored Sink"
[[ $(node_field qvx-stored id) != "$first_id" ]] || fail "the sink kept its id"

# The list is System default, Placeholder, Stored Sink, Test Sink: the stored place 1
# is now another sink's, the stored target the new sink's. A whole store: one that
# lacks a value gives the defaults.
cat >config/Vantrel/Quenvox.reg <<'STORE'
Quenvox settings 1
i Fs=4
s fInitLeft=1000
s fFinalLeft=5512.5
s AmplitudeLeft=0
i chkConstantLeft=1
i LogarithmicLeft=1
i BidirectionalLeft=0
i ModulationOnLeft=0
i WaveFormLeft=0
s fInitRight=1000
s fFinalRight=5512.5
s AmplitudeRight=0
i chkConstantRight=1
i LogarithmicRight=1
i BidirectionalRight=0
i ModulationOnRight=0
i WaveFormRight=0
s Duration=10
i Loop=0
i mono=1
i LeftTick=1
i RightTick=1
s PhaseEdit=0
s ModPeriodLeftEdit=1
s ModDepthLeftEdit=100
i ModFunctionLeft=0
s ModPhaseLeftEdit=0
s ModPeriodRightEdit=1
s ModDepthRightEdit=100
i ModFunctionRight=0
s ModPhaseRightEdit=0
i WaveDevice=1
i PresetAutoStart=0
i frmFreqSlider=0
i frmFrequencyDisplay=0
i FormX=0
i FormY=0
i DisplayX=0
i DisplayY=0
i DisplayW=224
i SliderX=0
i SliderY=0
i SliderW=380
s MinFreqEdit=20
s MaxFreqEdit=5512
s txtRound=1
s WaveDeviceName=Stored Sink
s WaveDeviceTarget=qvx-stored
STORE
{ cat "$examples"; printf '[every memory]\nDuration = 30\nLoop = 0\n'; } >long.txt
"$make_preset" long.txt long.qvx
printf 'play 1 long.qvx\r\nend\r\n' >long.qvs
ASAN_OPTIONS=detect_leaks=0 "$qvx" --play long.qvs >"$work/qvx.log" 2>&1 &
qvx_pid=$!
pids+=("$qvx_pid")
wait_for 30 node_field_is quenvox target.object qvx-stored ||
  fail "the stream does not go to the stored sink: target '$(node_field quenvox target.object)'"
name=$(node_field quenvox media.name)
[[ $name == "30s "* ]] || fail "the stream is not named after the signal: '$name'"
kill "$qvx_pid"
wait_for 30 ended "$qvx_pid" || fail "qvx did not end"
echo "pipewire_target_e2e: the stored sink found again by its node name; the stream named '$name'"
