#!/usr/bin/env bash
# Plays the default tone with the real program into the null sink of
# scripts/with-pulse.sh under scripts/with-xvfb.sh: F11 starts it, F9 stops it,
# and Ctrl+Insert pressed while another window has the focus starts it again.
# Usage: play_e2e.sh QVX TONE_CHECK
set -euo pipefail
qvx=$1
check=$2
rate=44100  # [Hz] of the sink and the recording
channels=2

source "$(dirname "$0")/e2e_common.sh"

# Checks the stretch [FROM, TO) seconds of the recording once it is there.
expect() {
  local from=$1 to=$2; shift 2
  wait_for 10 has_seconds "$to" || fail "the recording stalled"
  "$check" "$work/rec.raw" "$rate" "$channels" "$from" "$to" "$@"
}

# Looks for a tone in quarter-second stretches up to 1 s after the key.
expect_tone_within_1s() {
  local key_at=$1 step
  for step in 0.25 0.5 0.75; do
    local from to
    from=$(plus "$key_at" "$step")
    to=$(plus "$from" 0.25)
    if expect "$from" "$to" tone 1000 >"$work/check.txt"; then cat "$work/check.txt"; return 0; fi
  done
  cat "$work/check.txt" >&2
  return 1
}

start_recording
export XDG_CONFIG_HOME="$work/config"
start_qvx "$qvx"
# A first start at 11025 Hz tells that the reset's end frequencies are above
# half the sampling rate; those messages are answered with OK.
focus_generator

key_at=$(recorded_seconds)
xdo key F11
expect_tone_within_1s "$key_at" || fail "F11 played no 1000 Hz tone at full level within 1 s"

xdo key F9
stop_at=$(recorded_seconds)
expect "$(plus "$stop_at" 0.75)" "$(plus "$stop_at" 1.25)" silence || fail "F9 did not stop the tone"

xmessage -name other -title other "another window" &
pids+=($!)
wait_for 10 window_exists other || fail "the other window did not appear"
xdo windowfocus --sync "$(find_window other)"
[[ $(xdo getwindowfocus) != "$generator" ]] || fail "the generator still has the focus"

key_at=$(recorded_seconds)
xdo key ctrl+Insert
expect_tone_within_1s "$key_at" || fail "Ctrl+Insert in another window did not start the tone"
echo "play_e2e: F11, F9 and the hot key work"
