#!/usr/bin/env bash
# Builds the fuzzer of the rich-text reader with clang and runs it over a
# bounded number of inputs, starting from the seed pages in tests/rtf/corpus.
# A crash, a leak, a timeout or a memory blow-up makes this script fail; the
# input that caused it is kept in build-fuzz/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build-fuzz
runs=${KELVARO_FUZZ_RUNS:-20000}
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKELVARO_FUZZ=ON -DKELVARO_TESTS=ON -DKELVARO_SANITIZE=OFF >/dev/null
cmake --build "$build" --target kelvaro_rtf_fuzzer -j2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/fuzz-artifacts"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
echo "Fuzzing the rich-text reader: $runs runs"
"$build/platform/rtf/kelvaro_rtf_fuzzer" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/" "$work" tests/rtf/corpus
