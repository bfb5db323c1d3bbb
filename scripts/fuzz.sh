#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/ (or
# $VK_FUZZ_BUILD_DIR), then runs each for the given seconds (default 60)
# from its seed corpus and prints executions and findings per target.
#   ./scripts/fuzz.sh [seconds] [target...]   targets: profile numbers config
#                                             table language compact
# With VK_FUZZ_RUNS=n each target stops after n executions instead (seconds 0
# then means no time limit). New corpus entries stay in
# build-fuzz/corpus/<target>; a failing input is kept as
# build-fuzz/findings/<target>-crash-<hash> (replay it by passing it to
# build-fuzz/fuzz/fuzz_<target>).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VK_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(profile numbers config table language compact)

"$root/scripts/deps.sh" clang libclang-rt-dev
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DVK_FUZZ=ON \
  -DVK_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/findings"
failed=0
summary=""
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  log="$build/findings/$target.log"
  status=0
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -runs="${VK_FUZZ_RUNS:--1}" \
    -print_final_stats=1 \
    -artifact_prefix="$build/findings/$target-" \
    "$build/corpus/$target" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if ((status != 0)); then
    failed=1
    verdict="FAILED (see $log)"
  else
    verdict="0 crashes, 0 property failures"
  fi
  summary+=$(printf '%-9s %12s executions %8s/s  %s' "$target" "${runs:-?}" "${speed:-?}" "$verdict")$'\n'
done
printf '%s' "$summary"
exit "$failed"
