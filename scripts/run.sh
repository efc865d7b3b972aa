#!/usr/bin/env bash
# Builds an optimised qvx and starts it; arguments go to qvx.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/release
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DQVX_TESTS=OFF -DQVX_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target qvx
exec "$build/app/qvx" "$@"
