#!/usr/bin/env bash
# Builds the optimised programs and their Debian package,
# build/release/quenvox_3.92_amd64.deb, for `apt install`.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/release-build.sh
cpack --config build/release/CPackConfig.cmake -B build/release >/dev/null
echo build/release/quenvox_3.92_amd64.deb
