#!/usr/bin/env bash
# Under scripts/with-xvfb.sh with a window manager that puts frames round the
# windows, at the scale given (QT_SCALE_FACTOR): the generator, slider and display
# windows are moved and sized, the display hidden and shown again and the slider
# closed with its close box and opened again, each coming back where it was;
# then ten restarts on the same settings bring every window back to exactly the
# same place and width.
# Usage: placement_e2e.sh QVX SCALE
set -euo pipefail
qvx=$1
export QT_SCALE_FACTOR=$2
source "$(dirname "$0")/e2e_common.sh"

export XDG_CONFIG_HOME="$work/config"
start_window_manager

shown_window() { xdo search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_shown_window() { [[ -n $(shown_window "$1") ]]; }
hidden_window() { [[ -z $(shown_window "$1") ]]; }
# "X,Y WIDTH" of a window's client area on the screen, as the X server has it.
place() {
  xwininfo -id "$1" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } END { print x "," y, w }'
}
places() { echo "$(place "$generator") / $(place "$(shown_window "Constant frequency")") / $(place "$(shown_window Frequency)")"; }
running() { kill -0 "$1" 2>/dev/null; }
stopped() { ! running "$1"; }
# The window manager settles a window's place a moment after it is shown.
settled_places() {
  local before now
  before=$(places)
  for _ in $(seq 1 20); do
    sleep 0.25
    now=$(places)
    [[ "$now" == "$before" ]] && { echo "$now"; return; }
    before=$now
  done
  echo "$now"
}
exit_program() {
  xdo windowfocus --sync "$generator" key ctrl+x
  wait_for 20 stopped "${pids[-1]}" || fail "File > Exit did not end the program"
}
open_all() {
  wait_for 30 eval '[[ -n $(generator_window) ]]' || fail "no generator window"
  generator=$(generator_window)
  wait_for 10 has_shown_window "Constant frequency" || fail "the slider window is not open"
  wait_for 10 has_shown_window "Frequency" || fail "the display window is not open"
}

start_qvx "$qvx"
focus_generator
xdo windowfocus --sync "$generator" key ctrl+f
xdo windowfocus --sync "$generator" key ctrl+d
open_all
slider=$(shown_window "Constant frequency")
display=$(shown_window Frequency)
xdo windowmove "$generator" 250 100
xdo windowmove "$slider" 300 520
xdo windowmove "$display" 650 40
xdo windowsize "$slider" 600 100
xdo windowsize "$display" 300 100
want=$(settled_places)
echo "placement_e2e ($QT_SCALE_FACTOR x): $want"

xdo windowfocus --sync "$generator" key ctrl+d
wait_for 10 hidden_window Frequency || fail "Ctrl+D did not hide the display"
xdo windowfocus --sync "$generator" key ctrl+d
wait_for 10 has_shown_window Frequency || fail "Ctrl+D did not show the display again"
[[ $(settled_places) == "$want" ]] || fail "hiding and showing the display moved it: $(places), not $want"

xdo windowactivate --sync "$slider" key alt+F4
wait_for 10 hidden_window "Constant frequency" || fail "the close box did not close the slider"
xdo windowfocus --sync "$generator" key ctrl+f
wait_for 10 has_shown_window "Constant frequency" || fail "Ctrl+F did not open the slider again"
[[ $(settled_places) == "$want" ]] || fail "closing and opening the slider moved it: $(places), not $want"
exit_program

# At a scale that is no whole number a place is kept in the scaled pixels the
# program sees, so the first start may round a frame placed by the window manager
# by one screen pixel; from then on it never moves.
tolerance=$(awk -v s="$QT_SCALE_FACTOR" 'BEGIN { print (s == int(s)) ? 0 : 1 }')
near() {  # GOT WANT: every number within the tolerance
  awk -v t="$tolerance" -v a="$1" -v b="$2" 'BEGIN {
    n = split(a, x, /[ ,\/]+/); split(b, y, /[ ,\/]+/)
    for (i = 1; i <= n; i++) { d = x[i] - y[i]; if (d > t || d < -t) exit 1 }
  }'
}
for run in $(seq 1 10); do
  start_qvx "$qvx"
  open_all
  got=$(settled_places)
  if ((run == 1)); then
    near "$got" "$want" || fail "the first start put the windows at $got, not $want"
    want=$got
  fi
  [[ "$got" == "$want" ]] || fail "start $run put the windows at $got, not $want"
  exit_program
done
echo "placement_e2e ($QT_SCALE_FACTOR x): ten starts put every window back"
