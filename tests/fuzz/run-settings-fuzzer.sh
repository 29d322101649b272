#!/usr/bin/env bash
# Builds the fuzzer of the settings file with clang in a build folder of its
# own and runs it over a bounded number of inputs, starting from the seeds in
# tests/fuzz/settings-corpus. A failed check, a crash, a leak, an input slower
# than the timeout or one that needs more memory than the limit makes this
# script fail; the input that caused it is kept in BUILD/fuzz-artifacts/.
#   usage: run-settings-fuzzer.sh BUILD
#   KELVARO_FUZZ_RUNS    inputs to run (6000), or
#   KELVARO_FUZZ_SECONDS a time to run instead
#   KELVARO_FUZZ_MAX_LEN largest input in bytes (4096)
#   KELVARO_FUZZ_TIMEOUT seconds one input may take (5); a long run at the
#                        lowest priority on a busy machine needs more
set -euo pipefail
build=$(realpath -m "${1:?usage: run-settings-fuzzer.sh BUILD}")
cd "$(dirname "$0")/../.."

runs=${KELVARO_FUZZ_RUNS:-6000}
max_len=${KELVARO_FUZZ_MAX_LEN:-4096}
timeout=${KELVARO_FUZZ_TIMEOUT:-5}
limit=(-runs="$runs")
[ -n "${KELVARO_FUZZ_SECONDS:-}" ] && limit=(-max_total_time="$KELVARO_FUZZ_SECONDS")
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVARO_FUZZ=ON -DKELVARO_TESTS=OFF -DKELVARO_DATA=OFF -DKELVARO_SANITIZE=OFF >/dev/null
cmake --build "$build" --target kelvaro_settings_fuzzer -j2 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/fuzz-artifacts"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
echo "Fuzzing the settings file: ${limit[*]} -max_len=$max_len"
"$build/platform/qt/kelvaro_settings_fuzzer" "${limit[@]}" -max_len="$max_len" -timeout="$timeout" -rss_limit_mb=1024 \
  -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/" \
  "$work" tests/fuzz/settings-corpus
