#!/usr/bin/env bash
# Pictures of every page of the client over the stand-in service's demo data, into
# docs/screenshots/ (or the folder given): signed out, signed in as the demo investor (each
# section and page, the card, the money windows with their questions, the side menu) and as the
# administrator (the approval list). merko-tour drives the client's own window, view and
# transport through its handlers, as a user would; the service is started here on a free port.
# Builds what it runs. QT_QPA_PLATFORM decides where the window is drawn (offscreen by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_BUILD_DIR:-$root/build}"
out="${1:-$root/docs/screenshots}"
MERKO_TARGETS="merko-tour merko-server" bash "$root/scripts/build.sh" >/dev/null
mkdir -p "$out"

work="$(mktemp -d)"
"$build/server/merko-server" --port 0 --outbox "$work/outbox.txt" >"$work/port" 2>"$work/server.log" &
server=$!
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  grep -q '^PORT ' "$work/port" && break
  sleep 0.1
done
port="$(sed -n 's/^PORT //p' "$work/port" | head -n1)"
[ -n "$port" ] || { echo "the stand-in service did not start" >&2; exit 1; }
url="http://127.0.0.1:$port/serv.php"

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" LC_ALL=C.UTF-8
"$build/tools/merko-tour" --server "$url" --outbox "$work/outbox.txt" --email investor@merko.example \
  --out "$out" --name investor_
"$build/tools/merko-tour" --server "$url" --outbox "$work/outbox.txt" --email admin@merko.example \
  --out "$out" --name admin_ --admin
echo "pictures in $out"
