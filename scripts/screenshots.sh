#!/usr/bin/env bash
# Pictures of the window for a look, gathered into one folder (default: screenshots/ in the
# build folder): the client's start screen against the stand-in service, and every screen the
# view tests save while they check it (each section, page, window page and list as the tests
# fill them). Builds what it runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_BUILD_DIR:-$root/build}"
out="${1:-$build/screenshots}"
MERKO_TARGETS="merko merko-server merko_view_tests" bash "$root/scripts/build.sh"
mkdir -p "$out"

# The screens the view tests draw; they save them beside their binary.
rm -f "$build"/tests/view/view_*.png
QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 "$build/tests/view/merko_view_tests" --gtest_brief=1 >/dev/null
cp "$build"/tests/view/view_*.png "$out"/

# The client itself at start, over the stand-in service's demo data, in a working folder of
# its own (no remembered session).
workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT
MERKO_WORKDIR="$workdir" QT_QPA_PLATFORM=offscreen bash "$root/scripts/run.sh" \
  --screenshot "$out/client_start.png" >/dev/null

echo "pictures in $out:"
ls "$out"
