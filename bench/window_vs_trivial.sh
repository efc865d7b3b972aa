#!/usr/bin/env bash
# Start-up of the generator window and of Cuepad against a trivial Qt Widgets window
# (bench/trivial_window.cpp): time from exec to the first window mapped, and resident
# memory then, under a new Xvfb server and session bus. "qvx" starts from the defaults
# (no stored settings: its first window is the first start's message box), "qvx
# stored" from the settings a first run kept (its first window is the generator).
# The programs take turns in every round; the figures are medians and ratios to the
# trivial window's in the same run.
# Run by hand: bench/window_vs_trivial.sh [BUILD_DIR] [ROUNDS]   (default build/release, 15)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
rounds=${2:-15}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
    -DQVX_TESTS=OFF -DQVX_BENCH=ON >/dev/null
fi
cmake --build "$build" --target qvx Cuepad map_time trivial_window >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$work/runtime"

export build rounds work
"$root/scripts/with-xvfb.sh" dbus-run-session -- bash -c '
  # A first run that answers the first start'"'"'s messages and ends by File > Exit.
  XDG_CONFIG_HOME=$work/stored QT_QPA_PLATFORM=xcb "$build/app/qvx" >/dev/null 2>&1 &
  first=$!
  for ((i = 0; i < 600; i++)); do
    boxes=0 generator=""
    for w in $(timeout 5 xdotool search --onlyvisible --pid $first 2>/dev/null); do
      if xprop -id "$w" WM_TRANSIENT_FOR | grep -q "not found"; then generator=$w; else
        timeout 5 xdotool windowfocus --sync "$w" key Return; boxes=1; fi
    done
    if ((boxes == 0)) && [[ -n $generator ]]; then timeout 5 xdotool windowfocus --sync "$generator" key ctrl+x; break; fi
    sleep 0.05
  done
  wait $first
  [[ -f $work/stored/Vantrel/Quenvox.reg ]] || { echo "the first run stored no settings" >&2; exit 1; }
  for ((i = 0; i < rounds; i++)); do
    for p in trivial:$build/bench/trivial_window qvx:$build/app/qvx stored:$build/app/qvx Cuepad:$build/app/Cuepad; do
      rm -rf "$XDG_CONFIG_HOME"
      [[ ${p%%:*} == stored ]] && cp -r "$work/stored" "$XDG_CONFIG_HOME"
      echo "${p%%:*} $("$build/bench/map_time" "${p#*:}")"
    done
  done' >"$work/times"

python3 - "$work/times" <<'PY'
import statistics, sys
runs = {}
for line in open(sys.argv[1]):
    name, ms, kb = line.split()
    runs.setdefault(name, []).append((float(ms), int(kb)))
med = {n: (statistics.median(m for m, _ in r), statistics.median(k for _, k in r)) for n, r in runs.items()}
t, m = med["trivial"]
print(f"exec to mapped window, medians of {len(runs['trivial'])} interleaved rounds")
for n, (ms, kb) in med.items():
    print(f"  {n:8} {ms:7.1f} ms ({ms / t:4.2f} x trivial)  {kb / 1024:6.1f} MB ({kb / m:4.2f} x trivial)")
PY
