#!/usr/bin/env bash
# The real qvx under scripts/with-xvfb.sh starts the real Cuepad beside it from
# its File menu ("Open script editor"), with an empty script, and goes on.
# Usage: open_from_generator_e2e.sh QVX
set -euo pipefail
qvx=$1
source "$(dirname "$0")/../window/e2e_common.sh"

editor_window() { xdo search --onlyvisible --name '^QVX 3\.6 Script Editor$' 2>/dev/null | head -n 1; }
has_editor() { [[ -n $(editor_window) ]]; }

export XDG_CONFIG_HOME="$work/config"
start_qvx "$qvx"
focus_generator
windows=$(shown_windows)
xdo key alt+f
wait_for 10 popup_opened "$windows" || fail "Alt+F opened no File menu"
xdo key e
wait_for 20 has_editor || fail "the File menu did not start the script editor"
editor_pid=$(xdo getwindowpid "$(editor_window)")
pids+=("$editor_pid")
[[ $(tr '\0' ' ' <"/proc/$editor_pid/cmdline") == "$(dirname "$qvx")/Cuepad " ]] ||
  fail "the editor was started as: $(tr '\0' ' ' <"/proc/$editor_pid/cmdline")"
kill -0 "${pids[0]}" 2>/dev/null || fail "the generator ended"
[[ -n $(generator_window) ]] || fail "the generator window went away"
echo "open_from_generator_e2e: the File menu started $(dirname "$qvx")/Cuepad without parameters"
