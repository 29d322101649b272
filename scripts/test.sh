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
windows_qt=$(bash scripts/build-qt-windows.sh)
# The tree installs in /usr, as the Debian package made from it does.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DKELVARO_TESTS=ON -DKELVARO_SANITIZE=ON -DKELVARO_WERROR=ON -DKELVARO_WINDOWS_TESTS=ON \
  -DKELVARO_WINDOWS_QT="$windows_qt" >/dev/null
cmake --build build-test -j"$(nproc)"
wait
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-test
# Every entry has a timeout of its own; this one only guards an entry added without.
ctest --output-on-failure --timeout 600 -j"$(nproc)"
