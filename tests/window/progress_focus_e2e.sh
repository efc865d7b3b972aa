#!/usr/bin/env bash
# Under scripts/with-xvfb.sh with a window manager: the WAVE progress window takes
# the keyboard when it is shown, so that Esc cancels a long export at once (no
# file is left), and the generator has the keyboard again afterwards.
# The run length typed is checked through the generator's typed bus interface.
# Usage: dbus-run-session -- progress_focus_e2e.sh QVX QVX_SEND
set -euo pipefail
qvx=$1
send=$2
source "$(dirname "$0")/e2e_common.sh"

export XDG_CONFIG_HOME="$work/config"
start_window_manager

active_name() { xdo getactivewindow getwindowname 2>/dev/null || true; }
progress_shown() { [[ -n $(xdo search --onlyvisible --name '^Quenvox$' 2>/dev/null) ]]; }
progress_gone() { ! progress_shown; }

start_qvx "$qvx"
focus_generator
wait_for_generators 1
# A click or key that reached the window before it was ready to take it is given again.
long_run() { [[ $("$send" get Duration) == 20000 ]]; }
type_run_length() {
  xdo windowfocus --sync "$generator"
  click_design 256 34  # the run length
  xdo key ctrl+a
  xdo type 20000
  xdo key Tab
  wait_for 2 long_run
}
wait_for 20 type_run_length || fail "the run length stayed $("$send" get Duration) s"
xdo windowfocus --sync "$generator" key ctrl+t
wait_for 10 eval '[[ -n $(xdo search --onlyvisible --name "^Save As$" 2>/dev/null) ]]' || fail "Ctrl+T showed no save dialog"
xdo windowfocus --sync "$(xdo search --onlyvisible --name '^Save As$' | head -n 1)"
type_file_path "$work/long.wav"
xdo key Return
wait_for 10 progress_shown || fail "the export showed no progress window"
wait_for 5 eval '[[ $(active_name) == Quenvox ]]' || fail "the progress window does not have the keyboard: '$(active_name)' has"
xdo key Escape
wait_for 5 progress_gone || fail "Esc did not cancel the export"
# The window goes at the key; the export sees the cancel at its next piece and deletes the file.
wait_for 5 eval '[[ ! -e "$work/long.wav" ]]' || fail "the cancelled export left its file"
wait_for 5 eval '[[ $(active_name) == "Quenvox 3.92" ]]' || fail "the generator did not get the keyboard back: '$(active_name)' has"
echo "progress_focus_e2e: Esc in the progress window cancelled the export"
