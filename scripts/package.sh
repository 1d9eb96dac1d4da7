#!/usr/bin/env bash
# Builds the Debian package of the client: installs the dependencies, builds the client alone in
# Release into build-package/ (or $MERKO_PACKAGE_BUILD_DIR) and runs CPack there. The package
# holds the client, its desktop entry and its icon, and depends on the Debian packages of the
# Qt libraries and QML modules it uses. The last line printed is the package's path.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_PACKAGE_BUILD_DIR:-$root/build-package}"
bash "$root/scripts/install-deps.sh" >&2
# CPack installs what is built: the client alone, not every target of the tree (the stand-in
# service is no part of the package).
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMERKO_BUILD_TESTS=OFF -DMERKO_BUILD_BENCH=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >&2
cmake --build "$build" -j "$(nproc)" --target merko >&2
(cd "$build" && cpack -G DEB >&2)
deb="$(ls -t "$build"/merko_*.deb | head -n1)"
echo "$deb"
