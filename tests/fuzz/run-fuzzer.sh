#!/usr/bin/env bash
# Runs the fuzzer of the rich-text reader, from the clang tree that
# "fuzz-readers.sh build BUILD" makes (this script makes it when the fuzzer is
# not there), over a bounded number of inputs, starting from the seed pages
# in tests/rtf/corpus and the costly pages that platform/rtf/fuzz/make-seeds.sh
# writes. A crash, a leak, an input slower than the timeout or one that needs
# more memory than the limit makes this script fail; the input that caused it
# is kept in BUILD/fuzz-artifacts/. The short run ends after its inputs or
# its time, whichever comes first: 20000 inputs took 873 s on a loaded
# machine.
#   usage: run-fuzzer.sh BUILD
#   KELVARO_FUZZ_RUNS    inputs to run (20000; -1: no limit), and at most
#   KELVARO_FUZZ_SECONDS seconds to run (120); given alone, it is the time to
#                        run with no limit on the inputs
#   KELVARO_FUZZ_MAX_LEN largest input in bytes (4096)
set -euo pipefail
build=$(realpath -m "${1:?usage: run-fuzzer.sh BUILD}")
cd "$(dirname "$0")/../.."

runs=${KELVARO_FUZZ_RUNS:-20000}
[ -n "${KELVARO_FUZZ_SECONDS:-}" ] && [ -z "${KELVARO_FUZZ_RUNS:-}" ] && runs=-1
max_len=${KELVARO_FUZZ_MAX_LEN:-4096}
limit=(-runs="$runs" -max_total_time="${KELVARO_FUZZ_SECONDS:-120}")
fuzzer="$build/tests/fuzz/targets/kelvaro_rtf_fuzzer"
[ -x "$fuzzer" ] || bash tests/fuzz/fuzz-readers.sh build "$build"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$work/seeds" "$build/fuzz-artifacts"
bash platform/rtf/fuzz/make-seeds.sh "$work/seeds"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
echo "Fuzzing the rich-text reader: ${limit[*]} -max_len=$max_len"
"$fuzzer" "${limit[@]}" -max_len="$max_len" -timeout=5 -rss_limit_mb=1024 \
  -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/" \
  "$work/corpus" "$work/seeds" tests/rtf/corpus
