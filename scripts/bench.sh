#!/usr/bin/env bash
# Builds the benchmarks in a Release folder without sanitizers and runs them:
# the start-up of Kelvaro beside a bare Qt window, offscreen and under Xvfb,
# a press of "GO!", a reading beside a bare read of its data file, and
# loading information pages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DKELVARO_TESTS=ON -DKELVARO_SANITIZE=OFF >/dev/null
cmake --build build-bench --target bench_startup bench_bare_window bench_go engine_bench bench_rtf kelvaro_data -j"$(nproc)"
rounds="${1:-15}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_startup --rounds "$rounds"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -noreset" build-bench/bench/bench_startup --rounds "$rounds"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_go
build-bench/bench/engine/engine_bench
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_rtf
