#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers, and runs
# every test. CTest's summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
# The Windows build runs its programs under Wine in a folder of its own, made
# for this run (in the background while the build starts) and removed after.
wine_run="$PWD/tests/windows/wine-run.sh"
WINEPREFIX=$(mktemp -d)
export WINEPREFIX
trap 'bash "$wine_run" --end; rm -rf "$WINEPREFIX"' EXIT
bash "$wine_run" --begin &
# The Qt the Windows program is built with: made once per machine (the first
# run takes a while), then reused from its cache folder.
KELVARO_WINDOWS_QT=$(bash scripts/build-qt-windows.sh)
export KELVARO_WINDOWS_QT
# The preset "asan" (CMakePresets.json) is this build, into build-test; its
# test preset sets the sanitizers' options and a timeout for every entry.
cmake --preset asan >/dev/null
cmake --build --preset asan -j"$(nproc)"
wait
ctest --preset asan -j"$(nproc)"
