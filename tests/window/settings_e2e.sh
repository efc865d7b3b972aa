#!/usr/bin/env bash
# The real program keeps a user's setting between runs, under scripts/with-xvfb.sh
# with a fresh settings folder: the first start's messages are answered, the
# frequency and the mode are changed, both auxiliary windows are opened and
# moved, File > Exit closes. The second start shows no message and restores all
# of it, and `qvx --render` renders the restored frequency.
# Usage: settings_e2e.sh QVX TONE_CHECK
set -euo pipefail
qvx=$1
check=$2
rate=11025  # [Hz] the first start's sampling rate
channels=2
source "$(dirname "$0")/e2e_common.sh"

export XDG_CONFIG_HOME="$work/config"
store="$XDG_CONFIG_HOME/Vantrel/Quenvox.reg"


shown_window() { xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_shown_window() { [[ -n $(shown_window "$1") ]]; }
position() { xdo getwindowgeometry "$1" | awk '/Position:/ { print $2 }'; }
running() { kill -0 "$1" 2>/dev/null; }
stopped() { ! running "$1"; }
no_message_box() { [[ -z $(message_box) ]]; }

# Chooses File > Exit and waits until the program has ended.
exit_program() {
  xdo windowfocus --sync "$generator" key ctrl+x
  wait_for 20 stopped "${pids[-1]}" || fail "File > Exit did not end the program"
}

expect_stored() {  # LINE
  grep -qxF "$1" "$store" || fail "the store lacks '$1': $(cat "$store")"
}

# First start: the reset's messages, then the user's changes.
start_qvx "$qvx"
focus_generator
click_design 102 169  # the left start frequency
xdo key ctrl+a
xdo type 440
xdo key Tab
windows=$(shown_windows)
click_design 398 34  # the channel mode list
wait_for 10 popup_opened "$windows" || fail "the channel mode list did not open"
xdo key Down Return
xdo windowfocus --sync "$generator" key ctrl+f
xdo windowfocus --sync "$generator" key ctrl+d
wait_for 10 has_shown_window "Constant frequency" || fail "Ctrl+F showed no slider window"
wait_for 10 has_shown_window "Frequency" || fail "Ctrl+D showed no display window"
xdo windowmove --sync "$(shown_window "Constant frequency")" 600 420
xdo windowmove --sync "$(shown_window "Frequency")" 650 40
slider_at=$(position "$(shown_window "Constant frequency")")
display_at=$(position "$(shown_window "Frequency")")
exit_program
expect_stored "s fInitLeft=440"
expect_stored "i mono=0"
expect_stored "i frmFreqSlider=1"

# Second start: no message, and everything back.
start_qvx "$qvx"
wait_for 30 eval '[[ -n $(generator_window) ]]' || fail "the second start showed no generator window"
generator=$(generator_window)
# The restore opens both windows; a message of the start would stand before them.
wait_for 10 has_shown_window "Constant frequency" || fail "the slider window is not open again"
wait_for 10 has_shown_window "Frequency" || fail "the display window is not open again"
no_message_box || fail "the second start showed a message box"
[[ $(position "$(shown_window "Constant frequency")") == "$slider_at" ]] ||
  fail "the slider window is at $(position "$(shown_window "Constant frequency")"), not $slider_at"
[[ $(position "$(shown_window "Frequency")") == "$display_at" ]] ||
  fail "the display window is at $(position "$(shown_window "Frequency")"), not $display_at"
exit_program
expect_stored "s fInitLeft=440"
expect_stored "i mono=0"

ASAN_OPTIONS=detect_leaks=0 "$qvx" --render "$work/out.wav" 2>"$work/render.log" ||
  fail "the render failed: $(cat "$work/render.log")"
"$check" "$work/out.wav" "$rate" "$channels" 0.5 1.5 tone 440 || fail "the render is not the restored 440 Hz"
echo "settings_e2e: a second start restores the window"
