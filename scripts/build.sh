#!/usr/bin/env bash
# Installs the dependencies and builds everything into build/ (or $MERKO_BUILD_DIR); with
# MERKO_TARGETS set (a space-separated list), only those targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
targets=()
for t in ${MERKO_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
