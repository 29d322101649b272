#!/usr/bin/env bash
# The fuzzers of the vertical table and the reading, the bitmap check, the
# card descriptions, the reading tool's arguments and the settings file's
# reader and writer, built with clang in a build folder of their own, with the
# rich-text reader's, which run-fuzzer.sh runs.
#   fuzz-readers.sh build BUILD      configures BUILD and builds every fuzzer
#   fuzz-readers.sh run BUILD NAME [CORPUS]
#                                    runs one (vertical-table, bitmap-check,
#                                    description, reading-tool, settings)
#                                    from its seeds
#                                    in tests/fuzz/seeds/NAME; new inputs go to
#                                    CORPUS (a folder removed at the end when
#                                    not given)
#   KELVARO_FUZZ_RUNS    inputs to run (a short run's, by fuzzer; -1: no
#                        limit), and at most
#   KELVARO_FUZZ_SECONDS seconds to run (30)
#   KELVARO_FUZZ_TIMEOUT the seconds an input may take (5)
#   KELVARO_FUZZ_RSS_MB  the memory the process may hold, in MB (1024)
# A crash, a sanitizer report, a broken invariant, a leak, an input slower than
# the timeout or one that needs more memory than the limits (the process's, or
# one allocation's, by fuzzer) makes "run" fail; the input
# that caused it is kept in BUILD/fuzz-artifacts/NAME/.
set -euo pipefail
cd "$(dirname "$0")/../.."
command=${1:?usage: fuzz-readers.sh build BUILD | run BUILD NAME [CORPUS]}
build=$(realpath -m "${2:?usage: fuzz-readers.sh build BUILD | run BUILD NAME [CORPUS]}")

if [ "$command" = build ]; then
  # The fuzzers alone, no tests, no data directory: the preset "fuzz"
  # (CMakePresets.json), in BUILD.
  cmake --preset fuzz -B "$build" >/dev/null
  cmake --build "$build" -j2 --target kelvaro_fuzzers >/dev/null
  exit 0
fi
[ "$command" = run ] || { echo "fuzz-readers.sh: unknown command '$command'" >&2; exit 2; }

name=${3:?usage: fuzz-readers.sh run BUILD NAME [CORPUS]}
# The largest input of each (a header and a table; a card picture of the
# largest size, 142 x 192 at 32 bits, and more; one byte past the largest
# description, which is past every bound of its lines; a long command line; a
# settings file of a few sections), the inputs a short run takes, about 30 s
# of each on a machine of two cores, and the largest allocation (a card
# picture takes well under 50 MB).
malloc_mb=512
case "$name" in
  vertical-table) max_len=1024 runs=15000 ;;
  bitmap-check) max_len=131072 runs=2500 malloc_mb=50 ;;
  description) max_len=1048577 runs=6000 ;;
  reading-tool) max_len=512 runs=100000 ;;
  settings) max_len=4096 runs=6000 ;;
  *) echo "fuzz-readers.sh: no fuzzer '$name'" >&2; exit 2 ;;
esac
fuzzer="$build/tests/fuzz/targets/kelvaro_${name//-/_}_fuzzer"
seeds="$PWD/tests/fuzz/seeds/$name"
options=(-runs="${KELVARO_FUZZ_RUNS:-$runs}" -max_total_time="${KELVARO_FUZZ_SECONDS:-30}")
dict="$PWD/tests/fuzz/seeds/$name.dict"
[ -f "$dict" ] && options+=(-dict="$dict")

if [ -n "${4:-}" ]; then
  corpus=$(realpath -m "$4")
else
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
fi
artifacts="$build/fuzz-artifacts/$name"
mkdir -p "$corpus" "$artifacts"
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
echo "Fuzzing $name: ${options[*]} -max_len=$max_len"
"$fuzzer" "${options[@]}" -max_len="$max_len" -timeout="${KELVARO_FUZZ_TIMEOUT:-5}" \
  -rss_limit_mb="${KELVARO_FUZZ_RSS_MB:-1024}" -malloc_limit_mb="$malloc_mb" \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds"
