#!/usr/bin/env bash
# Builds the benchmarks in a Release folder without sanitizers and runs them:
# the start-up of Kelvaro beside a bare Qt window, offscreen and under Xvfb,
# a press of "GO!", a reading beside a bare read of its data file, and
# loading information pages.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The preset "bench" (CMakePresets.json) builds the benchmarks and the data
# directory into build-bench.
cmake --preset bench >/dev/null
cmake --build --preset bench -j"$(nproc)"
rounds="${1:-15}"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_startup --rounds "$rounds"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24 -noreset" build-bench/bench/bench_startup --rounds "$rounds"
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_go
build-bench/bench/engine/engine_bench
QT_QPA_PLATFORM=offscreen build-bench/bench/bench_rtf
