#!/usr/bin/env bash
# qvx --render against sox and ffmpeg, stereo 44100 Hz 16-bit at full level, 10 s and
# 600 s long, for a 1000 Hz sine, a 1000 Hz square, pink noise, a logarithmic sweep
# 20 Hz to 20 kHz and a 1000 Hz sine with 100 % sine modulation of 0.1 s (sox: tremolo
# at 10 Hz; ffmpeg: its tremolo filter; its square and sweep from an expression). The
# write floor writes the same number of bytes from memory into the same folder: plain,
# and durable as the export's file replacement is (flushed to the disk, renamed in).
# Every command of one duration runs side by side in the same rounds of hyperfine runs;
# the figures are ratios of the medians. Peak memory of the qvx renders follows.
# Then the sample formats: a sine and pink noise, stereo, 60 s at 96000 and 192000 Hz,
# in 16 bits, 24 bits and float, each beside sox (-b 24, -e floating-point) and ffmpeg
# (pcm_s24le, pcm_f32le) in the same format; the figures are ratios to the 16-bit render
# of the same signal and to the other programs.
# ffmpeg and hyperfine are installed when missing (as root); without ffmpeg its
# columns are left out.
# Run by hand: bench/render_vs_sox.sh [BUILD_DIR] [formats]   (default build/release, built
# here; "formats" runs only the sample formats)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}

install_tool() {  # command package
  command -v "$1" >/dev/null && return 0
  [[ $(id -u) == 0 ]] && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$2" >/dev/null 2>&1
  command -v "$1" >/dev/null
}
install_tool hyperfine hyperfine || { echo "hyperfine is needed" >&2; exit 1; }
have_ffmpeg=1
install_tool ffmpeg ffmpeg || { have_ffmpeg=0; echo "ffmpeg missing: left out" >&2; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DQVX_TESTS=OFF -DQVX_BENCH=ON >/dev/null
cmake --build "$build" --target qvx write_floor >/dev/null
qvx=$build/app/qvx

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No stored settings: every run starts from the defaults.
export XDG_CONFIG_HOME=$work/config
unset DISPLAY

only_formats=$([[ ${2:-} == formats ]] && echo 1 || echo 0)
signals=(sine square pink logsweep modsine)
sox_synth() {  # signal seconds
  case $1 in
    sine) echo "synth $2 sine 1000" ;;
    square) echo "synth $2 square 1000" ;;
    pink) echo "synth $2 pinknoise" ;;
    logsweep) echo "synth $2 sine 20:20000" ;;
    modsine) echo "synth $2 sine 1000 tremolo 10 100" ;;
  esac
}
ffmpeg_source() {  # signal seconds [rate]
  local r=${3:-44100}
  case $1 in
    sine) echo "sine=frequency=1000:sample_rate=$r:duration=$2" ;;
    square) echo "aevalsrc=exprs=if(gte(sin(2*PI*1000*t)\,0)\,1\,-1):s=$r:d=$2" ;;
    pink) echo "anoisesrc=color=pink:amplitude=1:sample_rate=$r:duration=$2" ;;
    logsweep) echo "aevalsrc=exprs=sin(2*PI*20*$2/log(1000)*(exp(t/$2*log(1000))-1)):s=$r:d=$2" ;;
    modsine) echo "sine=frequency=1000:sample_rate=$r:duration=$2,tremolo=f=10:d=1" ;;
  esac
}

# Rounds of a few runs of every command, so that a change in the machine's load during
# the run falls on all commands alike. Usage: rounds RUNS PREFIX NAME COMMAND ...
rounds() {
  local runs=$1 prefix=$2
  shift 2
  local args=()
  while (($#)); do
    args+=(-n "$1" "$2")
    shift 2
  done
  for round in 1 2 3 4 5; do
    hyperfine -N --warmup 1 --runs "$runs" --export-json "$work/$prefix-$round.json" "${args[@]}" >/dev/null 2>&1
  done
}

seconds_list=(10 600)
((only_formats)) && seconds_list=()
for seconds in "${seconds_list[@]}"; do
  commands=() names=()
  for s in "${signals[@]}"; do
    "$root/bench/signal_preset.py" "$seconds" "$work/$s.qvx" "$s"
    commands+=("$qvx --render $work/q-$s.wav --preset $work/$s.qvx --memory 1 --rate 44100")
    names+=("qvx $s")
    commands+=("sox -n -r 44100 -b 16 -c 2 $work/x-$s.wav $(sox_synth "$s" "$seconds")")
    names+=("sox $s")
    if ((have_ffmpeg)); then
      commands+=("ffmpeg -v error -nostdin -y -f lavfi -i '$(ffmpeg_source "$s" "$seconds")' -ac 2 -ar 44100 -c:a pcm_s16le $work/f-$s.wav")
      names+=("ffmpeg $s")
    fi
  done
  bytes=$((44 + seconds * 44100 * 4))
  commands+=("$build/bench/write_floor $bytes $work" "$build/bench/write_floor $bytes $work --durable")
  names+=("floor" "durable floor")
  # The figures are medians of all runs of all rounds.
  runs=$([[ $seconds == 10 ]] && echo 5 || echo 1)
  args=()
  for i in "${!commands[@]}"; do args+=("${names[$i]}" "${commands[$i]}"); done
  rounds "$runs" "t$seconds" "${args[@]}"
  python3 - "$seconds" "${signals[*]}" "$work"/t"$seconds"-*.json <<'EOF'
import json, statistics, sys
seconds, signals, files = sys.argv[1], sys.argv[2].split(), sys.argv[3:]
times = {}
for f in files:
    for r in json.load(open(f))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
results = {name: statistics.median(t) for name, t in times.items()}
ms = lambda name: f"{results[name] * 1000:.1f} ms"
print(f"\n{seconds} s, stereo 44100 Hz (medians of {len(next(iter(times.values())))} runs each, in rounds; "
      "ratios of times, below 1: qvx faster)")
print(f"  write floor {ms('floor')}, durable {ms('durable floor')}")
for s in signals:
    q = results[f"qvx {s}"]
    line = f"  {s:9} qvx {ms('qvx ' + s):>10}  /sox {q / results['sox ' + s]:.3f}"
    if f"ffmpeg {s}" in results:
        line += f"  /ffmpeg {q / results['ffmpeg ' + s]:.3f}"
    line += f"  /durable floor {q / results['durable floor']:.2f}  /floor {q / results['floor']:.2f}"
    line += f"  /qvx sine {q / results['qvx sine']:.2f}"
    print(line)
EOF
  for s in sine pink; do
    peak=$(/usr/bin/time -v $qvx --render "$work/q-$s.wav" --preset "$work/$s.qvx" --memory 1 --rate 44100 2>&1 >/dev/null |
      sed -n 's/.*Maximum resident set size (kbytes): //p')
    echo "  qvx $s peak memory ${peak} kB"
  done
done

# The sample formats at the high rates.
seconds=60
formats=(s16 s24 f32)
declare -A sox_format=([s16]="-b 16" [s24]="-b 24" [f32]="-e floating-point -b 32")
declare -A ffmpeg_codec=([s16]=pcm_s16le [s24]=pcm_s24le [f32]=pcm_f32le)
for s in sine pink; do "$root/bench/signal_preset.py" "$seconds" "$work/$s.qvx" "$s"; done
for rate in 96000 192000; do
  args=()
  for s in sine pink; do
    for f in "${formats[@]}"; do
      args+=("qvx $s $f" "$qvx --render $work/q-$s-$f.wav --preset $work/$s.qvx --memory 1 --rate $rate --format $f")
      args+=("sox $s $f" "sox -n -r $rate ${sox_format[$f]} -c 2 $work/x-$s-$f.wav $(sox_synth "$s" "$seconds")")
      if ((have_ffmpeg)); then
        args+=("ffmpeg $s $f" "ffmpeg -v error -nostdin -y -f lavfi -i '$(ffmpeg_source "$s" "$seconds" "$rate")' -ac 2 -ar $rate -c:a ${ffmpeg_codec[$f]} $work/f-$s-$f.wav")
      fi
    done
  done
  rounds 1 "r$rate" "${args[@]}"
  rm -f "$work"/*-*.wav
  python3 - "$rate" "$work"/r"$rate"-*.json <<'EOF'
import json, statistics, sys
rate, files = sys.argv[1], sys.argv[2:]
times = {}
for f in files:
    for r in json.load(open(f))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
t = {name: statistics.median(v) for name, v in times.items()}
print(f"\n60 s, stereo {rate} Hz (medians of {len(next(iter(times.values())))} runs each; ratios of times, "
      "below 1: qvx faster)")
for s in ("sine", "pink"):
    for f in ("s16", "s24", "f32"):
        q = t[f"qvx {s} {f}"]
        line = f"  {s:5} {f}  qvx {q * 1000:8.1f} ms  /qvx {s} s16 {q / t[f'qvx {s} s16']:.2f}"
        line += f"  /sox {q / t[f'sox {s} {f}']:.3f}"
        if f"ffmpeg {s} {f}" in t:
            line += f"  /ffmpeg {q / t[f'ffmpeg {s} {f}']:.3f}"
        print(line)
EOF
done
