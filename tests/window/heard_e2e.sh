#!/usr/bin/env bash
# What the real program plays is what its WAVE export writes: a preset memory
# played at 44100 Hz stereo into the null sink of scripts/with-pulse.sh under
# scripts/with-xvfb.sh is recorded and compared frame for frame with
# `qvx --render` of the same memory; the run must end by itself, with nothing
# missing and only silence after it. The keys are checked by their effect, read
# through the generator's typed bus interface, before anything is played.
# Usage: dbus-run-session -- heard_e2e.sh QVX HEARD_PRESET FRAMES_MATCH QVX_SEND
set -euo pipefail
qvx=$1
make_preset=$2
match=$3
send=$4
rate=44100  # [Hz] of the sink, the output settings and the export
channels=2
seconds=2   # run length of the preset's memory 1

source "$(dirname "$0")/e2e_common.sh"

export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/Vantrel"
# Output settings: 44100 Hz, 16384-byte buffers, four of them.
printf 'Quenvox settings 1\ni Fs=3\ni BufferSize=2\ni Buffers=2\n' >"$XDG_CONFIG_HOME/Vantrel/Quenvox.reg"

"$make_preset" "$work/heard.qvx"
ASAN_OPTIONS=detect_leaks=0 "$qvx" --render "$work/expected.wav" --preset "$work/heard.qvx" --memory 1 \
  --rate $rate 2>"$work/render.log" || { cat "$work/render.log" >&2; fail "the export failed"; }

start_recording
start_qvx "$qvx"
focus_generator
wait_for_generators 1

# Loads the preset through the open dialog, recalls memory 1 and plays it.
dialog_windows() { xdo search --onlyvisible --name '^Open preset file$' 2>/dev/null | wc -l; }
# Types the preset's path into the dialog and takes it. Should the dialog still get
# something else, its "File not found" box is answered and the path typed anew.
take_path() {
  xdo windowfocus --sync "$(find_window "Open preset file")"
  type_file_path "$work/heard.qvx"
  xdo key Return
  wait_for 10 eval '(($(dialog_windows) != 1))'
  (($(dialog_windows) == 0)) && return 0
  echo "heard_e2e: the dialog refused what it got; the path is typed again"
  xdo key Return
  wait_for 10 eval '(($(dialog_windows) == 1))'
  return 1
}
xdo key ctrl+l
wait_for 10 window_exists "Open preset file" || fail "the open dialog did not appear"
for _ in 1 2 3; do take_path && break; done
(($(dialog_windows) == 0)) || fail "the open dialog did not take the path"
# The fresh store's memories have no names; the preset's first is "Heard".
loaded() { [[ $("$send" get Memories | cut -f1) == Heard ]]; }
wait_for 10 loaded || fail "the preset did not load: memories \"$("$send" get Memories)\""
# F5 recalls memory 1 once the generator has the focus; recalling it again is
# harmless, so a key that went to a window still losing the focus is pressed again.
recalled() { [[ $("$send" get Duration) == "$seconds" && $("$send" get fInitLeft) == 440 ]]; }
recall() { xdo windowfocus --sync "$generator"; xdo key F5; wait_for 2 recalled; }
wait_for 20 recall || fail "F5 did not recall memory 1: $("$send" get Duration) s, $("$send" get fInitLeft) Hz"
xdo key F11

playing() { [[ -n $(pactl list short sink-inputs) ]]; }
wait_for 10 playing || fail "the run did not start"
started_at=$(recorded_seconds)
wait_for $((seconds + 10)) eval '! playing' || fail "the run did not end by itself"
ended_at=$(recorded_seconds)
tail_seconds=0.5
wait_for 10 has_seconds "$(plus "$ended_at" $tail_seconds)" || fail "the recording stalled"
echo "heard_e2e: the output ran from ${started_at} s to ${ended_at} s of the recording"
"$match" "$work/rec.raw" "$work/expected.wav" $((rate / 4)) || fail "what was heard is not the export"
echo "heard_e2e: every frame of the run was heard as exported, then silence"
