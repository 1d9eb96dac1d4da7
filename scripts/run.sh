#!/usr/bin/env bash
# Installs the dependencies, builds the client and the stand-in service, starts the stand-in service on a free loopback port and runs
# the client against it. Extra arguments go to the client (for example -platform offscreen).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_BUILD_DIR:-$root/build}"
MERKO_TARGETS="merko merko-server" bash "$root/scripts/build.sh"

workdir="${MERKO_WORKDIR:-$HOME/.merko}"
mkdir -p "$workdir"
outbox="$workdir/outbox.txt"
portfile="$(mktemp)"
"$build/server/merko-server" --port 0 --outbox "$outbox" >"$portfile" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -f "$portfile"' EXIT
for _ in $(seq 100); do
  grep -q '^PORT ' "$portfile" && break
  sleep 0.1
done
port="$(sed -n 's/^PORT //p' "$portfile" | head -n1)"
[ -n "$port" ] || { echo "the stand-in service did not start" >&2; exit 1; }
echo "stand-in service on 127.0.0.1:$port; PIN codes are written to $outbox"
echo "demo investors: investor@merko.example, admin@merko.example"
cd "$workdir"
"$build/src/qml/merko" --server "http://127.0.0.1:$port/serv.php" "$@"
