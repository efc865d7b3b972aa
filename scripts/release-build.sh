#!/usr/bin/env bash
# Builds the optimised programs in build/release; arguments go to the build
# (for example --target qvx).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build/release -G Ninja \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DQVX_TESTS=OFF -DQVX_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)" "$@"
