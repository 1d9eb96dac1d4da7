#!/usr/bin/env bash
# Builds the core, wire, stand-in service, end-to-end and core tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang, into build-san/ or $MERKO_SAN_BUILD_DIR) and runs them, then
# runs each fuzz target for MERKO_FUZZ_SECONDS (default 45). The same tree builds the fuzz
# targets. scripts/test.sh runs this after the normal tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_SAN_BUILD_DIR:-$root/build-san}"
fuzz_seconds="${MERKO_FUZZ_SECONDS:-45}"
export MERKO_SAN_BUILD_DIR="$build"

t0=$(date +%s)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMERKO_FUZZ=ON -DMERKO_BUILD_BENCH=OFF "$@"
cmake --build "$build" -j "$(nproc)" --target merko-server merko_net_tests merko_server_tests \
  merko_e2e_tests merko_core_tests reply_processor_fuzz http_reply_fuzz form_round_trip_fuzz xml_check_fuzz
t1=$(date +%s)

# Undefined behaviour is fatal (compiled with -fno-sanitize-recover); leaks fail a test too.
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# Only the suites above are built in this tree: the view, app and qmllint tests are left out.
(cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j 2 \
  -E '_NOT_BUILT$|^qmllint$')
t2=$(date +%s)

MERKO_FUZZ_NO_BUILD=1 bash "$root/scripts/fuzz.sh" all "$fuzz_seconds"
t3=$(date +%s)
echo "sanitizers: build $((t1 - t0)) s, tests $((t2 - t1)) s, fuzzing $((t3 - t2)) s"
