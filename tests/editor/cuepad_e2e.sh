#!/usr/bin/env bash
# The real Cuepad under scripts/with-xvfb.sh: started with a script whose path
# holds a space, given unquoted, it reads the script; Ctrl+S through the real
# save dialog writes the same lines back under a new name.
# Usage: cuepad_e2e.sh CUEPAD
set -euo pipefail
cuepad=$1
source "$(dirname "$0")/../window/e2e_common.sh"

editor_window() { xdo search --onlyvisible --name '^QVX 3\.6 Script Editor$' 2>/dev/null | head -n 1; }
# The save dialog: a visible window with an owner.
dialog_window() {
  local w
  for w in $(xdo search --onlyvisible --name '.' 2>/dev/null); do owned "$w" && { echo "$w"; return; }; done
  true
}
has_editor() { [[ -n $(editor_window) ]]; }
has_dialog() { [[ -n $(dialog_window) ]]; }
written() { [[ -s "$work/cuepad-copy.qvs" ]]; }

mkdir -p "$work/My Scripts"
printf 'rem QVX Script File for Version 3.6\r\nplay 2 %s/Tones/sweep a.qvx \r\ndelay 2.5\r\npause \r\nend\r\n' \
  "$work" >"$work/My Scripts/a.qvs"

# Unquoted on purpose: the two words are one path. The log goes where fail() shows it.
# shellcheck disable=SC2086
QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$cuepad" $work/My Scripts/a.qvs >"$work/qvx.log" 2>&1 &
pids+=($!)
wait_for 20 has_editor || fail "the editor window did not show"
xdo windowfocus --sync "$(editor_window)"

xdo key ctrl+s
wait_for 10 has_dialog || fail "Ctrl+S showed no save dialog"
xdo windowfocus --sync "$(dialog_window)"
type_file_path "$work/cuepad-copy"
xdo key Return
wait_for 10 written || fail "the save dialog wrote no $work/cuepad-copy.qvs"

cmp "$work/My Scripts/a.qvs" "$work/cuepad-copy.qvs" || fail "the saved file differs: $(od -c "$work/cuepad-copy.qvs" | head -20)"
kill -0 "${pids[0]}" 2>/dev/null || fail "the editor ended"
echo "cuepad_e2e: the script was read from its unquoted path and saved back line for line"
