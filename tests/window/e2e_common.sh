# Shared by the end-to-end scripts that drive the real programs under
# scripts/with-xvfb.sh and record scripts/with-pulse.sh's null sink.
# A script that records sets `rate` and `channels`; `work` is a fresh folder and
# every process started through `pids` is stopped at the exit.

work=$(mktemp -d)
pids=()
# A stopped process (SIGSTOP) takes its end only once it goes on, so it is woken too.
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; kill -CONT "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Says what failed, then what each program started by start_qvx printed.
fail() {
  local log
  echo "$(basename "$0"): $*" >&2
  for log in "$work"/qvx*.log; do
    [[ -f "$log" ]] && sed "s/^/$(basename "$log" .log): /" "$log" >&2
  done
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
# Compared in bytes, not in rounded seconds, so that every frame asked for is there.
has_seconds() {
  awk -v b="$(stat -c %s "$work/rec.raw")" -v d=$((rate * channels * 2)) -v want="$1" \
    'BEGIN { exit !(b >= want * d) }'
}
plus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

start_recording() {
  parec -d "$QVX_PULSE_SINK.monitor" --format=s16le --rate=$rate --channels=$channels --raw >"$work/rec.raw" &
  pids+=($!)
}

start_qvx() {  # QVX [LOG]: its output goes to LOG in the work folder, qvx.log by default
  QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$1" >"$work/${2:-qvx.log}" 2>&1 &
  pids+=($!)
}

# Waits until COUNT generators serve themselves on the session bus; `send` is qvx-send.
wait_for_generators() {
  wait_for 30 eval '[[ $("$send" list | wc -l) -eq '"$1"' ]]' || fail "$1 generator(s) did not appear on the bus"
}

# Types PATH into the focused file dialog's name field: the name first, then Home and
# the folder before it. The completer lists what a folder typed so far holds, and a
# list still open when Return comes takes the Return (or a completion taken mid-typing
# gives "heard.qvx.qvx"); with the name behind the cursor every text typed ends in the
# name, which nothing on the way begins with, so no list opens.
type_file_path() {
  xdo key ctrl+a
  xdo type --delay 5 "$(basename "$1")"
  xdo key Home
  xdo type --delay 5 "$(dirname "$1")/"
}

# A menu or a list's drop-down opened: the program started last shows more
# windows than COUNT. Usage: n=$(shown_windows); (open it); wait_for 10 popup_opened "$n"
shown_windows() { xdo search --onlyvisible --pid "${pids[-1]}" 2>/dev/null | wc -l; }
popup_opened() { (($(shown_windows) > $1)); }

# xdotool can wait forever for a window that never takes the focus: bound it.
xdo() { timeout 10 xdotool "$@"; }

find_window() { xdo search --name "^$1\$" 2>/dev/null | head -n 1; }
window_exists() { [[ -n $(find_window "$1") ]]; }
# Windows of the program: the generator has no owner, its message boxes do.
program_windows() { xdo search --onlyvisible --name '^Quenvox 3\.92$' 2>/dev/null || true; }
owned() { ! xprop -id "$1" WM_TRANSIENT_FOR | grep -q 'not found'; }
generator_window() { for w in $(program_windows); do owned "$w" || { echo "$w"; return; }; done; }
message_box() { for w in $(program_windows); do owned "$w" && { echo "$w"; return; }; done; true; }

# Message boxes at start (such as end frequencies above half the sampling rate)
# are answered with OK until only the generator window is left.
settled() {
  local box
  box=$(message_box)
  if [[ -n "$box" ]]; then
    xdo windowfocus --sync "$box" key Return
    return 1
  fi
  [[ -n $(generator_window) ]]
}

# Waits for the generator window and gives it the focus; its id goes to `generator`.
focus_generator() {
  wait_for 30 settled || fail "the generator window did not settle"
  generator=$(generator_window)
  xdo windowfocus --sync "$generator"
}

# Clicks a point of the generator window's client area, in design pixels.
click_design() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdo getwindowgeometry --shell "$generator")"
  local s x y
  s=$(awk -v w="$WIDTH" 'BEGIN { print w / 466 }')
  x=$(awk -v s="$s" -v x="$X" -v d="$1" 'BEGIN { printf "%d", x + s * d }')
  y=$(awk -v s="$s" -v y="$Y" -v h="$HEIGHT" -v d="$2" 'BEGIN { printf "%d", y + (h - s * 436) + s * d }')
  xdo mousemove "$x" "$y" click 1
}

# A window manager that frames the windows and places them, as on a desktop.
start_window_manager() {
  command -v openbox >/dev/null || fail "openbox (scripts/install-deps.sh) is needed for window frames"
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  pids+=($!)
  wait_for 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "the window manager did not start"
}
