#!/usr/bin/env bash
# Checks that g++ and clang++ both vectorise the block renderer's passes: at the
# AVX2 and AVX-512 levels no waveform or modulation pass keeps a scalar loop of
# double multiplies, in any sample format. A pass may hold a few scalar multiplies (vmulsd) of values
# hoisted out of its loops; a scalar sine loop or a scalar remainder of a loop
# brings twenty or more. Compiles engine/block_kernel.cpp as a Release build does
# (engine/CMakeLists.txt); needs g++, clang++ and objdump.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flags=(-O3 -DNDEBUG -std=c++20 -I. -ffp-contract=off -fno-math-errno -fno-trapping-math)
most_scalar=4

# One line per pass: its name, scalar and vector double multiplies.
count_multiplies() {
  awk '
    /^[0-9a-f]+ <.*::(Avx2|Avx512)::(values|gains)<-?[0-9]+(, \(qvx::engine::SampleFormat\)[0-9]+)?>\(/ {
      match($0, /(Avx2|Avx512)::(values|gains)<-?[0-9]+(, \(qvx::engine::SampleFormat\)[0-9]+)?>/)
      name = substr($0, RSTART, RLENGTH); names[name] = 1; next
    }
    /^$/ { name = "" }
    name != "" && $2 == "vmulsd" { scalar[name]++ }
    name != "" && $2 == "vmulpd" { vector[name]++ }
    END { for (n in names) { label = n; gsub(/, \(qvx::engine::SampleFormat\)/, ",format ", label); gsub(/ /, "", label); print label, scalar[n] + 0, vector[n] + 0 } }
  '
}

status=0
for cxx in g++ clang++; do
  "$cxx" "${flags[@]}" -c engine/block_kernel.cpp -o "$work/kernel.o"
  objdump -d --no-show-raw-insn -C "$work/kernel.o" | count_multiplies | sort >"$work/passes"
  passes=$(wc -l <"$work/passes")
  bad=$(awk -v most="$most_scalar" '$2 > most' "$work/passes")
  # Two levels, each with six modulation passes and ten waveform passes per sample format.
  if [ "$passes" -lt 92 ]; then
    echo "$cxx: found $passes passes, expected the 92 waveform and modulation passes of two levels"
    status=1
  elif [ -n "$bad" ]; then
    echo "$cxx: passes with scalar multiply loops (pass, scalar, vector multiplies):"
    echo "$bad"
    status=1
  else
    echo "$cxx: $passes passes, each with at most $most_scalar scalar multiplies"
  fi
done
exit $status
