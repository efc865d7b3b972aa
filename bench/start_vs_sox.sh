#!/usr/bin/env bash
# Start-up of the headless commands against sox and two trivial programs: qvx
# --version, --help and a 0.1 s render (stereo 44100 Hz, 16 bits, a new file each
# run) beside sox --version and sox making the same 0.1 s sine, a C++ program without
# Qt, the same program linked to QtCore (returning before and after making a
# QCoreApplication). All run side by side in the same rounds of hyperfine runs; the
# figures are medians, each also as a ratio to sox's and the plain program's.
# Run by hand: bench/start_vs_sox.sh [BUILD_DIR]   (default build/release, built here)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
    -DQVX_TESTS=OFF -DQVX_BENCH=ON >/dev/null
fi
cmake --build "$build" --target qvx trivial_plain trivial_core >/dev/null
command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config
unset DISPLAY
"$root/bench/signal_preset.py" 0.1 "$work/sine.qvx" sine

names=() commands=() prepares=()
add() { names+=("$1"); prepares+=("$2"); commands+=("$3"); }
add "plain" "true" "$build/bench/trivial_plain"
add "qtcore loaded" "true" "$build/bench/trivial_core"
add "qtcore app" "true" "$build/bench/trivial_core core"
add "sox --version" "true" "sox --version"
add "qvx --version" "true" "$build/app/qvx --version"
add "qvx --help" "true" "$build/app/qvx --help"
add "sox 0.1 s" "rm -f $work/x.wav" "sox -D -r 44100 -c 2 -n -b 16 $work/x.wav synth 0.1 sine 1000"
add "qvx 0.1 s" "rm -f $work/q.wav" "$build/app/qvx --render $work/q.wav --preset $work/sine.qvx --memory 1"
args=()
for i in "${!commands[@]}"; do args+=(--prepare "${prepares[$i]}" -n "${names[$i]}" "${commands[$i]}"); done
for round in 1 2 3 4 5; do
  hyperfine -N --warmup 3 --runs 20 --export-json "$work/s-$round.json" "${args[@]}" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; exit 1; }
done

python3 - "$work"/s-*.json <<'PY'
import json, statistics, sys
times = {}
for f in sys.argv[1:]:
    for r in json.load(open(f))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
med = {n: statistics.median(t) for n, t in times.items()}
print(f"start-up, medians of {len(times['plain'])} interleaved runs each, ms")
for n, t in med.items():
    peer = med["sox 0.1 s"] if n.endswith("0.1 s") else med["sox --version"]
    print(f"  {n:14} {t * 1000:7.2f}   /sox {t / peer:5.2f}   -plain {(t - med['plain']) * 1000:6.2f}")
PY
