#!/usr/bin/env bash
# Installs the dependencies, builds the benchmarks in Release into build-release/ (or
# $MERKO_BENCH_BUILD_DIR) and runs them. The binary prints the usual Google Benchmark lines and
# then one table of figures, anchors, ratios and goals; extra arguments go to the binary
# (e.g. --benchmark_filter=FullRefresh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_BENCH_BUILD_DIR:-$root/build-release}"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DMERKO_BUILD_TESTS=OFF -DMERKO_BUILD_BENCH=ON
cmake --build "$build" -j "$(nproc)" --target merko_bench
echo "machine: $(lscpu | sed -n 's/^Model name: *//p' | head -1), $(nproc) cores, $(free -g | awk '/^Mem:/ {print $2}') GB RAM"
"$build/bench/merko_bench" --benchmark_color=false "$@"
