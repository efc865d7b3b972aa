#!/usr/bin/env bash
# Builds an optimised qvx and starts it; arguments go to qvx.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/release-build.sh --target qvx
exec build/release/app/qvx "$@"
