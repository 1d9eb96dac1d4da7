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

# The client itself at start, over the stand-in service's demo data.
workdir="$(mktemp -d)"
portfile="$workdir/port"
"$build/server/merko-server" --port 0 --outbox "$workdir/outbox.txt" >"$portfile" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -rf "$workdir"' EXIT
for _ in $(seq 100); do
  grep -q '^PORT ' "$portfile" && break
  sleep 0.1
done
port="$(sed -n 's/^PORT //p' "$portfile" | head -n1)"
[ -n "$port" ] || { echo "the stand-in service did not start" >&2; exit 1; }
(cd "$workdir" && QT_QPA_PLATFORM=offscreen "$build/src/qml/merko" \
  --server "http://127.0.0.1:$port/serv.php" --screenshot "$out/client_start.png")

echo "pictures in $out:"
ls "$out"
