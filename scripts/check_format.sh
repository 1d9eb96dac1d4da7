#!/usr/bin/env bash
# Checks that the client's and the stand-in service's C++ (with their tests, benchmarks and fuzz
# targets, and the screenshot tour) follow the project's .clang-format. Lists the files that do not; `clang-format-14 -i`
# on them puts them right.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
command -v clang-format-14 >/dev/null || { echo "clang-format-14 is missing (scripts/install-deps.sh)" >&2; exit 1; }
bad=0
while IFS= read -r -d '' f; do
  if ! clang-format-14 --dry-run --Werror "$f" >/dev/null 2>&1; then
    echo "not formatted: $f"
    bad=1
  fi
done < <(find src server tests bench fuzz tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
exit $bad
