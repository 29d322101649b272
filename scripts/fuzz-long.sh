#!/usr/bin/env bash
# Long runs of the fuzzers of the readers, at the lowest priority, at most two
# at a time, each in one process for SECONDS. Each keeps the corpus it grows
# in BUILD/corpus/NAME (started from its seeds), its log in BUILD/logs/NAME.log
# and any finding in BUILD/fuzz-artifacts/NAME/. At the end it prints, for each
# fuzzer, its executions, its coverage (libFuzzer's cov: edges, ft: features),
# its corpus and its findings.
#   usage: fuzz-long.sh [SECONDS [NAME...]]
#   SECONDS 1800 by default; NAME vertical-table, bitmap-check, description,
#   reading-tool, settings (all five by default)
#   KELVARO_FUZZ_BUILD the build folder (build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-1800}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(vertical-table bitmap-check description reading-tool settings)
build=$(realpath -m "${KELVARO_FUZZ_BUILD:-build-fuzz}")

bash tests/fuzz/fuzz-readers.sh build "$build"
mkdir -p "$build/logs"
run() {
  mkdir -p "$build/corpus/$1"
  # At the lowest priority a busy machine may hold a fuzzer back for seconds,
  # and the sanitizer's quarantine of freed memory grows over a long run.
  KELVARO_FUZZ_RUNS=-1 KELVARO_FUZZ_SECONDS="$seconds" KELVARO_FUZZ_TIMEOUT=60 KELVARO_FUZZ_RSS_MB=2048 nice -n 19 \
    bash tests/fuzz/fuzz-readers.sh run "$build" "$1" "$build/corpus/$1" >"$build/logs/$1.log" 2>&1 || true
}
echo "Fuzzing ${names[*]} for $seconds s each, two at a time; logs in $build/logs"
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge 2 ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run "$name" &
  running=$((running + 1))
done
wait || true

printf '%-16s %12s %8s %8s %14s %s\n' fuzzer executions cov ft corpus findings
for name in "${names[@]}"; do
  log="$build/logs/$name.log"
  last=$(grep -E '^#[0-9]+[[:space:]].* cov: ' "$log" | tail -n 1 || true)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  units=$(find "$build/corpus/$name" -type f | wc -l)
  bytes=$(du -sk "$build/corpus/$name" | cut -f1)
  findings=$(find "$build/fuzz-artifacts/$name" -type f 2>/dev/null | wc -l)
  printf '%-16s %12s %8s %8s %14s %s\n' "$name" "${executions:-?}" "${cov:-?}" "${ft:-?}" \
    "$units/${bytes}KB" "$findings"
done
