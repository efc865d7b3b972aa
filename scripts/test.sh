#!/usr/bin/env bash
# Builds everything from scratch with ASan+UBSan and runs every test through ctest,
# including the fuzz targets over their corpora and the end-to-end tests
# (sound server and X server are started and stopped by the tests themselves).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

build=build/asan
# QVX_JOBS caps the parallel compile and test jobs on a shared machine.
jobs=${QVX_JOBS:-$(nproc)}
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DQVX_SANITIZE=ON -DQVX_FUZZ=ON -DQVX_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
# Everything but the end-to-end tests in parallel; then those, which run the
# real programs under a private X or sound server and play and type in real
# time, a few at a time on an otherwise quiet machine.
e2e='_e2e$|_under_xvfb$|^install\.use_installed$'
status=0
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 -E "$e2e" || status=1
ctest --test-dir "$build" --output-on-failure -j 3 --timeout 300 -R "$e2e" || status=1

# The code that runs threads (the render stream's engine threads, the WAVE file's
# writer thread, the export on top of both, the wave output's device thread) once
# more under ThreadSanitizer: only the test programs that hold those tests.
tsan=build/tsan
cmake -S . -B "$tsan" -G Ninja \
  -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DQVX_THREAD_SANITIZER=ON -DQVX_FUZZ=OFF -DQVX_BENCH=OFF >/dev/null
cmake --build "$tsan" -j "$jobs" --target engine_tests storage_tests audio_tests window_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --test-dir "$tsan" --output-on-failure -j "$jobs" --timeout 300 \
  -R '^(RenderStream|WaveFileWriterTest|WaveExportTest|AudioOut[A-Za-z]*|DeviceList[A-Za-z]*)\.' || status=1
exit $status
