#!/usr/bin/env bash
# Runs a libFuzzer target with its seed corpus for SECONDS and prints how many inputs it ran;
# "all" runs each target in turn. Builds the targets first (clang, ASan+UBSan, libFuzzer) into
# build-san/ (or $MERKO_SAN_BUILD_DIR), the tree scripts/sanitize.sh tests in.
#   scripts/fuzz.sh reply_processor 60
#   scripts/fuzz.sh all 30 -jobs=1            (extra arguments go to libFuzzer)
# Inputs the fuzzer adds are kept in the build tree, not in fuzz/corpus/; a crashing input is
# written to build-san/fuzz-artifacts/ and the script fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MERKO_SAN_BUILD_DIR:-$root/build-san}"
all_targets=(reply_processor http_reply form_round_trip xml_check)

if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET|all SECONDS [libFuzzer options]  (targets: ${all_targets[*]})" >&2
  exit 2
fi
target="${1%_fuzz}"
seconds="$2"
shift 2
if [ "$target" = all ]; then
  targets=("${all_targets[@]}")
else
  targets=("$target")
fi

if [ -z "${MERKO_FUZZ_NO_BUILD:-}" ]; then
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DMERKO_FUZZ=ON -DMERKO_BUILD_BENCH=OFF
  fi
  cmake --build "$build" -j "$(nproc)" --target "${targets[@]/%/_fuzz}"
fi

# Undefined behaviour and leaks end the run like a crash does.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/scripts/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM=offscreen

status=0
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  artifacts="$build/fuzz-artifacts"
  log="$build/fuzz-work/$t.log"
  mkdir -p "$work" "$artifacts"
  dict=()
  [ -f "$root/fuzz/$t.dict" ] && dict=(-dict="$root/fuzz/$t.dict")
  echo "== $t: ${seconds}s"
  if ! "$build/fuzz/${t}_fuzz" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
      -artifact_prefix="$artifacts/$t-" "${dict[@]}" "$@" "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1; then
    status=1
    grep -v "^    #\|^0x" "$log" | tail -n 25
    echo "== $t: FAILED (log: $log)"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 || true)
  echo "== $t: ${runs:-?} executions, ${cov:-cov: ?}"
done
exit $status
