#!/usr/bin/env bash
# Builds the optimised programs and their Debian package,
# build/release/quenvox_3.92_amd64.deb, for `apt install`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DQVX_TESTS=OFF -DQVX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
cpack --config "$build/CPackConfig.cmake" -B "$build" >/dev/null
echo "$build/quenvox_3.92_amd64.deb"
