#!/usr/bin/env bash
# Installs the dependencies, builds, and runs every test (unit, wire, stand-in service,
# end-to-end, app, view, qmllint). The longer check (the same suites under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target) is scripts/sanitize.sh; CI runs both.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j 2
