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

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "play_e2e: $*" >&2
  [[ -f "$work/qvx.log" ]] && sed 's/^/qvx: /' "$work/qvx.log" >&2
  exit 1
}

# Polls CMD every 50 ms for up to SECONDS.
wait_for() {
  local seconds=$1; shift
  local end=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}

recorded_seconds() {  # seconds of recording so far
  awk -v b="$(stat -c %s "$work/rec.raw")" -v d=$((rate * channels * 2)) 'BEGIN { printf "%.3f", b / d }'
}
has_seconds() { awk -v now="$(recorded_seconds)" -v want="$1" 'BEGIN { exit !(now >= want) }'; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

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

parec -d "$QVX_PULSE_SINK.monitor" --format=s16le --rate=$rate --channels=$channels --raw >"$work/rec.raw" &
pids+=($!)

export XDG_CONFIG_HOME="$work/config"
QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$qvx" >"$work/qvx.log" 2>&1 &
pids+=($!)

# xdotool can wait forever for a window that never takes the focus: bound it.
xdo() { timeout 10 xdotool "$@"; }

find_window() { xdo search --name "^$1\$" 2>/dev/null | head -n 1; }
window_exists() { [[ -n $(find_window "$1") ]]; }
# Windows of the program: the generator has no owner, its message boxes do.
program_windows() { xdo search --onlyvisible --name '^Quenvox 3\.92$' 2>/dev/null || true; }
owned() { ! xprop -id "$1" WM_TRANSIENT_FOR | grep -q 'not found'; }
generator_window() { for w in $(program_windows); do owned "$w" || { echo "$w"; return; }; done; }
message_box() { for w in $(program_windows); do owned "$w" && { echo "$w"; return; }; done; true; }

# A first start at 11025 Hz tells that the reset's end frequencies are above
# half the sampling rate; those messages are answered with OK.
settled() {
  local box
  box=$(message_box)
  if [[ -n "$box" ]]; then
    xdo windowfocus --sync "$box" key Return
    return 1
  fi
  [[ -n $(generator_window) ]]
}
wait_for 30 settled || fail "the generator window did not settle"
generator=$(generator_window)
xdo windowfocus --sync "$generator"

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
