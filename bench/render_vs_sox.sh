#!/usr/bin/env bash
# qvx --render against sox for a stereo 44100 Hz 1000 Hz sine at full level, 10 s and
# 600 s long: wall time side by side (hyperfine) and the peak memory of each render.
# Run by hand: bench/render_vs_sox.sh [BUILD_DIR]   (default build/release, built here)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DQVX_TESTS=OFF -DQVX_BENCH=OFF >/dev/null
cmake --build "$build" --target qvx >/dev/null
qvx=$build/app/qvx

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No stored settings: every run starts from the defaults.
export XDG_CONFIG_HOME=$work/config
unset DISPLAY


for seconds in 10 600; do
  "$root/scripts/sine_preset.py" "$seconds" "$work/s$seconds.qvx"
  render="$qvx --render $work/q$seconds.wav --preset $work/s$seconds.qvx --memory 1 --rate 44100"
  reference="sox -n -r 44100 -b 16 -c 2 $work/x$seconds.wav synth $seconds sine 1000"
  runs=$([[ $seconds == 10 ]] && echo 30 || echo 5)
  hyperfine -N --warmup 2 --runs "$runs" --export-json "$work/t$seconds.json" "$render" "$reference"
  python3 - "$work/t$seconds.json" "$seconds" <<'EOF'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
print(f"{sys.argv[2]} s: qvx {r[0]['mean']*1000:.1f} ms, sox {r[1]['mean']*1000:.1f} ms, "
      f"qvx/sox = {r[0]['mean']/r[1]['mean']:.3f}")
EOF
  peak=$(/usr/bin/time -v $render 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p')
  echo "$seconds s: qvx peak memory ${peak} kB"
  sox --i "$work/q$seconds.wav" | grep -E "Channels|Sample Rate|Duration"
done
