#!/usr/bin/env bash
# How soon a start, a change of the signal and a stop are heard, for every buffer
# setting at every sampling rate of the output settings: the table of the wave
# output's latency. Each setting plays a looping sine through the ALSA back end
# into a null sink of its own, which is recorded (tests/audio/latency_probe.cpp).
# The bound is the ring, or the 80 ms that ALSA is filled with at least, plus
# 20 ms for the sink's blocks. Run by hand:
#
#   scripts/with-pulse.sh bench/latency.sh build/asan/tests/audio/audio_latency_probe
#
#   QVX_BENCH_RATES  sampling rates to measure (default: all six)
set -euo pipefail
probe=$1
rates=${QVX_BENCH_RATES:-8000 11025 22050 44100 48000 96000}
sizes="4096 8192 16384 32768 64536"
counts="2 3 4"

printf '%6s %6s %2s %8s %10s %9s %9s %8s\n' rate bytes n "ring ms" "change ms" "bound ms" "start ms" "stop ms"
for rate in $rates; do
  for bytes in $sizes; do
    for n in $counts; do
      if ! line=$("$probe" "$rate" "$bytes" "$n"); then
        printf '%6s %6s %2s  not measured\n' "$rate" "$bytes" "$n"
        continue
      fi
      read -r _ _ _ ring change start stop <<<"$line"
      awk -v r="$rate" -v b="$bytes" -v n="$n" -v ring="$ring" -v c="$change" -v s="$start" -v t="$stop" 'BEGIN {
        bound = (ring > 80 ? ring : 80) + 20
        printf "%6d %6d %2d %8d %10.1f %9d %9.1f %8.1f%s\n", r, b, n, ring, c, bound, s, t, c <= bound ? "" : "  over"
      }'
    done
  done
done
