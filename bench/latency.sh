#!/usr/bin/env bash
# How soon a start, a change of the signal and a stop are heard, for every buffer
# setting at every sampling rate of the output settings: the table of the wave
# output's latency. Each setting plays a looping sine (tests/audio/latency_probe.cpp)
# into a sink that is recorded. Run by hand, through ALSA into a null sink of its
# own a setting:
#
#   scripts/with-pulse.sh bench/latency.sh build/asan/tests/audio/audio_latency_probe
#
# the bound being the ring, or the 80 ms that ALSA is filled with at least, plus
# 20 ms for the sink's blocks; or through the PipeWire module (in the folder
# MODULES) into the private daemon's sink, recorded by the capture client:
#
#   scripts/with-pipewire.sh bench/latency.sh build/asan/tests/audio/audio_latency_probe \
#       build/asan/app build/asan/tests/audio/pipewire_capture
#
# the bound being the ring plus one graph cycle plus 20 ms. There a start
# includes the linking of the stream by pw-link (no session manager runs).
#
#   QVX_BENCH_RATES  sampling rates to measure (default: all six; through PipeWire
#                    those its graph runs at: 44100 48000 96000)
set -euo pipefail
probe=$1
pipewire=("${@:2}")
default_rates="8000 11025 22050 44100 48000 96000"
((${#pipewire[@]} == 0)) || default_rates="44100 48000 96000"
rates=${QVX_BENCH_RATES:-$default_rates}
sizes="4096 8192 16384 32768 64536"
counts="2 3 4"

printf '%6s %6s %2s %8s %10s %9s %9s %8s %8s\n' rate bytes n "ring ms" "change ms" "bound ms" "start ms" "stop ms" \
  "cycle ms"
for rate in $rates; do
  for bytes in $sizes; do
    for n in $counts; do
      if ! line=$("$probe" "$rate" "$bytes" "$n" "${pipewire[@]}"); then
        printf '%6s %6s %2s  not measured\n' "$rate" "$bytes" "$n"
        continue
      fi
      read -r _ _ _ ring change start stop cycle <<<"$line"
      awk -v r="$rate" -v b="$bytes" -v n="$n" -v ring="$ring" -v c="$change" -v s="$start" -v t="$stop" \
        -v cycle="$cycle" -v pw="${#pipewire[@]}" 'BEGIN {
        bound = (pw ? ring + cycle : (ring > 80 ? ring : 80)) + 20
        printf "%6d %6d %2d %8d %10.1f %9d %9.1f %8.1f %8.1f%s\n", r, b, n, ring, c, bound, s, t, cycle,
               c <= bound ? "" : "  over"
      }'
    done
  done
done
