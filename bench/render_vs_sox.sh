#!/usr/bin/env bash
# qvx --render against sox and ffmpeg computing the same signal, stereo 16-bit at full
# level, 10 s and 600 s long, at 44100 and 96000 Hz: a 1000 Hz sine, square, triangle and
# sawtooth, white and pink noise, silence, an exponential sweep 20 Hz to 20 kHz and a
# 1000 Hz sine with 100 % sine modulation of 0.1 s (sox and ffmpeg: tremolo at 10 Hz).
# sox synthesises at the rate and channel count given before -n, so it computes both
# channels at the output rate with nothing resampled or dithered; ffmpeg computes each
# channel by a source of its own (two sources merged, or an expression per channel;
# its sine source has the fixed level 1/8). The write floor writes the same number of
# bytes from memory as a render writes them: reserved, in 1 MiB pieces, into a new
# file; the durable floor also writes behind, flushes and renames in, as the export
# does when it replaces a file. Every run writes a new file (the old one is removed
# before it), as in a first render.
# Every command of one length and rate runs side by side in the same rounds of
# hyperfine runs; the figures are medians, and each qvx time is also given as a ratio
# to each peer's in the same run. Peak memory of two qvx renders follows.
# ffmpeg and hyperfine are installed when missing (as root); without ffmpeg its
# columns are left out.
# Then the sample formats: a sine and pink noise, stereo, 60 s at 96000 and 192000 Hz,
# in 16 bits (plain and with TPDF dither), 24 bits and float, each beside sox (-b 16,
# with its own dither for the dithered row, -b 24, -e floating-point) and ffmpeg
# (pcm_s16le, pcm_s24le, pcm_f32le) computing the same format; the figures are ratios to
# the 16-bit render of the same signal, to the durable write floor of the same file size
# and to the other programs.
# Run by hand: bench/render_vs_sox.sh [BUILD_DIR...]
#   default: build/release (clang++) and build/release-gcc (g++), both built here;
#   QVX_BENCH_SECONDS and QVX_BENCH_RATES choose other lengths and rates;
#   QVX_BENCH_PART=signals or formats runs only that part (the formats use the first build).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

install_tool() {  # command package
  command -v "$1" >/dev/null && return 0
  [[ $(id -u) == 0 ]] && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$2" >/dev/null 2>&1
  command -v "$1" >/dev/null
}
install_tool hyperfine hyperfine || { echo "hyperfine is needed" >&2; exit 1; }
have_ffmpeg=1
install_tool ffmpeg ffmpeg || { have_ffmpeg=0; echo "ffmpeg missing: left out" >&2; }

builds=("$@")
if ((${#builds[@]} == 0)); then
  builds=("$root/build/release" "$root/build/release-gcc")
  compilers=(clang++ g++)
  for i in 0 1; do
    cmake -S "$root" -B "${builds[$i]}" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_COMPILER="${compilers[$i]}" -DQVX_TESTS=OFF -DQVX_BENCH=ON >/dev/null
  done
fi
for b in "${builds[@]}"; do cmake --build "$b" --target qvx write_floor >/dev/null; done
floor=${builds[0]}/bench/write_floor
# A column name per build: its compiler.
build_name() { sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$1/CMakeCache.txt" | xargs basename; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# No stored settings: every run starts from the defaults.
export XDG_CONFIG_HOME=$work/config
unset DISPLAY

signals=(sine square triangle sawtooth white pink silence logsweep modsine)
sox_effects() {  # signal seconds
  case $1 in
    sine | square | triangle | sawtooth) echo "synth $2 $1 1000" ;;
    white | pink) echo "synth $2 ${1}noise" ;;
    silence) echo "trim 0 $2" ;;
    logsweep) echo "synth $2 sine 20/20000" ;;
    modsine) echo "synth $2 sine 1000 tremolo 10 100" ;;
  esac
}
# The ffmpeg filter graph of a signal, labelled [out].
ffmpeg_graph() {  # signal seconds rate
  local s=$1 d=$2 r=$3 e
  two() { echo "$1[a];$1[b];[a][b]amerge=inputs=2[out]"; }
  expression() { echo "aevalsrc=exprs=$1|$1:s=$r:d=$d[out]"; }
  case $s in
    sine) two "sine=frequency=1000:sample_rate=$r:duration=$d" ;;
    square) expression "if(gte(sin(2*PI*1000*t)\,0)\,1\,-1)" ;;
    triangle) expression "asin(sin(2*PI*1000*t))*2/PI" ;;
    sawtooth) expression "2*mod(1000*t+0.5\,1)-1" ;;
    white | pink) echo "anoisesrc=color=$s:amplitude=1:sample_rate=$r:duration=$d:seed=1[a];anoisesrc=color=$s:amplitude=1:sample_rate=$r:duration=$d:seed=2[b];[a][b]amerge=inputs=2[out]" ;;
    silence) echo "anullsrc=channel_layout=stereo:sample_rate=$r:duration=$d[out]" ;;
    logsweep)
      e="sin(2*PI*20*$d/log(1000)*(exp(t/$d*log(1000))-1))"
      expression "$e" ;;
    modsine) two "sine=frequency=1000:sample_rate=$r:duration=$d,tremolo=f=10:d=1,aformat=sample_fmts=dbl:channel_layouts=mono" ;;
  esac
}

# Rounds of a few runs of every command, so that a change in the machine's load during
# the run falls on all commands alike. Usage: rounds RUNS PREFIX, over the arrays
# names, outputs and commands; the figures are medians of all runs of all rounds.
rounds() {
  local args=()
  for i in "${!commands[@]}"; do
    args+=(--prepare "rm -f ${outputs[$i]}" -n "${names[$i]}" "${commands[$i]}")
  done
  for round in 1 2 3; do
    hyperfine -N --warmup 1 --runs "$1" --export-json "$work/$2-$round.json" "${args[@]}" >"$work/hyperfine.log" 2>&1 ||
      { cat "$work/hyperfine.log" >&2; exit 1; }
    rm -f "$work"/*.wav
  done
}
add() { names+=("$1"); outputs+=("$2"); commands+=("$3"); }
part=${QVX_BENCH_PART:-all}

signal_rates=${QVX_BENCH_RATES:-44100 96000}
[[ $part == formats ]] && signal_rates=
for rate in $signal_rates; do
  for seconds in ${QVX_BENCH_SECONDS:-10 600}; do
    commands=() names=() outputs=()
    for s in "${signals[@]}"; do
      "$root/bench/signal_preset.py" "$seconds" "$work/$s.qvx" "$s"
      for b in "${builds[@]}"; do
        n=$(build_name "$b")
        add "qvx-$n $s" "$work/q-$n-$s.wav" \
          "$b/app/qvx --render $work/q-$n-$s.wav --preset $work/$s.qvx --memory 1 --rate $rate"
      done
      add "sox $s" "$work/x-$s.wav" "sox -D -r $rate -c 2 -n -b 16 $work/x-$s.wav $(sox_effects "$s" "$seconds")"
      if ((have_ffmpeg)); then
        add "ffmpeg $s" "$work/f-$s.wav" \
          "ffmpeg -v error -nostdin -y -filter_complex '$(ffmpeg_graph "$s" "$seconds" "$rate")' -map '[out]' -c:a pcm_s16le $work/f-$s.wav"
      fi
    done
    bytes=$((44 + seconds * rate * 4))
    add "floor" "$work/floor.wav" "$floor $bytes $work"
    add "durable floor" "$work/floor.wav" "$floor $bytes $work --durable"
    rounds "$([[ $seconds -le 10 ]] && echo 5 || echo 1)" t
    python3 - "$seconds" "$rate" "${signals[*]}" "$work"/t-*.json <<'EOF'
import json, statistics, sys
seconds, rate, signals, files = sys.argv[1], sys.argv[2], sys.argv[3].split(), sys.argv[4:]
times = {}
for f in files:
    for r in json.load(open(f))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
med = {name: statistics.median(t) for name, t in times.items()}
qvx = sorted({n.split()[0] for n in med if n.startswith("qvx-")})
peers = [p for p in ("sox", "ffmpeg") if f"{p} sine" in med]
ms = lambda t: f"{t * 1000:8.1f}"
print(f"\n{seconds} s, stereo {rate} Hz: medians of {len(next(iter(times.values())))} runs each in rounds, ms; "
      "ratios of times (below 1: qvx faster)")
print(f"  write floor {ms(med['floor'])}, durable {ms(med['durable floor'])}")
head = f"  {'signal':9}" + "".join(f"{n:>12}" for n in qvx + peers)
for n in qvx:
    head += "".join(f"{n[4:] + '/' + p:>16}" for p in peers + ["floor"])
print(head)
for s in signals:
    line = f"  {s:9}" + "".join(f"{ms(med[f'{n} {s}']):>12}" for n in qvx + peers)
    for n in qvx:
        q = med[f"{n} {s}"]
        line += "".join(f"{q / med[f'{p} {s}']:16.2f}" for p in peers) + f"{q / med['floor']:16.2f}"
    print(line)
EOF
    for s in sine pink; do
      b=${builds[0]}
      peak=$(/usr/bin/time -v "$b/app/qvx" --render "$work/q-$s.wav" --preset "$work/$s.qvx" --memory 1 \
        --rate "$rate" 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p')
      rm -f "$work/q-$s.wav"
      echo "  qvx $s peak memory ${peak} kB"
    done
  done
done

# The sample formats at the high rates, from the first build.
[[ $part == signals ]] && exit 0
seconds=60
qvx=${builds[0]}/app/qvx
formats=(s16 s16-dither s24 f32)
declare -A sox_format=([s16]="-D -b 16" [s16-dither]="-b 16" [s24]="-D -b 24" [f32]="-D -e floating-point -b 32")
declare -A ffmpeg_codec=([s16]=pcm_s16le [s16-dither]=pcm_s16le [s24]=pcm_s24le [f32]=pcm_f32le)
declare -A sample_bytes=([s16]=2 [s16-dither]=2 [s24]=3 [f32]=4)
for s in sine pink; do "$root/bench/signal_preset.py" "$seconds" "$work/$s.qvx" "$s"; done
for rate in 96000 192000; do
  commands=() names=() outputs=()
  # More bytes take longer to write whatever renders them: the durable floor of each file size.
  for f in "${formats[@]}"; do
    add "floor $f" "$work/floor.wav" "$floor $((80 + seconds * rate * 2 * ${sample_bytes[$f]})) $work --durable"
  done
  for s in sine pink; do
    for f in "${formats[@]}"; do
      add "qvx $s $f" "$work/q-$s-$f.wav" \
        "$qvx --render $work/q-$s-$f.wav --preset $work/$s.qvx --memory 1 --rate $rate --format $f"
      add "sox $s $f" "$work/x-$s-$f.wav" \
        "sox -r $rate -c 2 -n ${sox_format[$f]} $work/x-$s-$f.wav $(sox_effects "$s" "$seconds")"
      if ((have_ffmpeg)); then
        add "ffmpeg $s $f" "$work/f-$s-$f.wav" \
          "ffmpeg -v error -nostdin -y -filter_complex '$(ffmpeg_graph "$s" "$seconds" "$rate")' -map '[out]' -c:a ${ffmpeg_codec[$f]} $work/f-$s-$f.wav"
      fi
    done
  done
  rounds 1 "r$rate"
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
formats = ("s16", "s16-dither", "s24", "f32")
print("  durable floor " + ", ".join(f"{f} {t['floor ' + f] * 1000:.1f} ms" for f in formats))
for s in ("sine", "pink"):
    for f in formats:
        q = t[f"qvx {s} {f}"]
        line = f"  {s:5} {f:10}  qvx {q * 1000:8.1f} ms  /qvx {s} s16 {q / t[f'qvx {s} s16']:.2f}"
        line += f"  /durable floor {q / t[f'floor {f}']:.2f}  /sox {q / t[f'sox {s} {f}']:.3f}"
        if f"ffmpeg {s} {f}" in t:
            line += f"  /ffmpeg {q / t[f'ffmpeg {s} {f}']:.3f}"
        print(line)
EOF
done
