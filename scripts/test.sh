#!/usr/bin/env bash
# Builds everything from scratch with ASan+UBSan and runs every test through ctest,
# including the fuzz targets over their corpora and the end-to-end tests
# (sound server and X server are started and stopped by the tests themselves).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/asan
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DQVX_SANITIZE=ON -DQVX_FUZZ=ON -DQVX_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
