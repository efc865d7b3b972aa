#!/usr/bin/env bash
# Runs CMD with DISPLAY set to a new Xvfb server on a free display, and stops the
# server afterwards whatever happens. Several runs may go on at the same time.
# Usage: scripts/with-xvfb.sh CMD [ARGS...]   (QVX_XVFB_SCREEN: screen size, default 1024x768x24)
set -euo pipefail
[[ $# -gt 0 ]] || { echo "usage: $0 CMD [ARGS...]" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# -noreset: by default the server resets when its last client leaves and refuses
# connections meanwhile, which a test that runs one X client after another hits.
# Xvfb starts on a random free display number well above the usual ones and
# writes it to the pipe once it accepts clients. Numbers are not reused right
# away, so a server that is shutting down can never remove a new server's socket
# (which happens when concurrent runs all start searching from display 0).
mkfifo "$work/display"
display=""
for _ in $(seq 1 20); do
  candidate=$((200 + RANDOM % 9000))
  [[ -e "/tmp/.X$candidate-lock" || -e "/tmp/.X11-unix/X$candidate" ]] && continue
  Xvfb ":$candidate" -displayfd 3 -screen 0 "${QVX_XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  if read -r -t 30 display <"$work/display" && [[ -n "$display" ]]; then break; fi
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
  display=""
done
if [[ -z "$display" ]]; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$display"
status=0
"$@" || status=$?
if (( status != 0 )); then
  kill -0 "$xvfb_pid" 2>/dev/null || echo "with-xvfb: Xvfb on $DISPLAY ended early" >&2
  [[ -s "$work/xvfb.log" ]] && sed 's/^/Xvfb: /' "$work/xvfb.log" >&2
fi
exit "$status"
