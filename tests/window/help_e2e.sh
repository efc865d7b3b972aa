#!/usr/bin/env bash
# The real program opens its help pages through the desktop's opener, under
# scripts/with-xvfb.sh: an xdg-open that records what it is asked to open
# stands first on PATH. F1 in the generator window opens the generator's page,
# F1 in the output settings window that window's page; the performance test's
# first question has a Help button that opens the same page, as F1 there does,
# and leaves the question open.
# Usage: help_e2e.sh QVX
set -euo pipefail
qvx=$1
rate=11025
channels=2
source "$(dirname "$0")/e2e_common.sh"

export XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$*" >> "%s/opened"\n' "$work" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
touch "$work/opened"

has_box() { [[ -n $(message_box) ]]; }
no_box() { [[ -z $(message_box) ]]; }
settings_hidden() { ! xdo search --onlyvisible --name "^Output settings$" >/dev/null 2>&1; }
opened() { [[ $(wc -l <"$work/opened") -ge $1 ]]; }
expect_page() {  # COUNT PAGE
  wait_for 10 opened "$1" || fail "request $1 did not reach the opener: $(cat "$work/opened")"
  local line
  line=$(sed -n "$1p" "$work/opened")
  [[ $line == file://*/help/$2 ]] || fail "request $1 opened '$line', not help/$2"
}

start_qvx "$qvx"
focus_generator
xdo windowfocus --sync "$generator" key F1
expect_page 1 1-generator-window.html

xdo windowfocus --sync "$generator" key ctrl+c
wait_for 10 window_exists "Output settings" || fail "Ctrl+C showed no output settings window"
settings=$(find_window "Output settings")
xdo windowfocus --sync "$settings" key F1
expect_page 2 2-output-settings.html
# Its Close button, the default one, gives the generator window back.
xdo windowfocus --sync "$settings" key Return
wait_for 10 settings_hidden || fail "Return did not close the output settings window"

# Tools > Performance test: its first question, then its Help button (after OK and Cancel).
eval "$(xdo getwindowgeometry --shell "$generator")"
windows=$(shown_windows)
xdo mousemove $((X + WIDTH * 160 / 559)) $((Y + 8)) click 1  # the Tools menu title, where the font puts it
wait_for 10 popup_opened "$windows" || fail "the Tools menu did not open"
xdo key Down Down Return
wait_for 10 has_box || fail "the performance test asked nothing"
box=$(message_box)
xdo windowfocus --sync "$box" key Tab Tab space
expect_page 3 2-output-settings.html
[[ $(message_box) == "$box" ]] || fail "the Help button closed the question"
xdo windowfocus --sync "$box" key F1
expect_page 4 2-output-settings.html
[[ $(message_box) == "$box" ]] || fail "F1 closed the question"
xdo windowfocus --sync "$box" key Escape
wait_for 10 no_box || fail "Escape did not cancel the question"
