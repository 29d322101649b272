#!/usr/bin/env bash
# Centring with a real window frame: runs the window placement test under
# Xvfb with the openbox window manager, which frames the windows.
set -euo pipefail
cd "$(dirname "$0")/../.."
test=build-test/tests/platform/test_window_placement
[ -x "$test" ] || cmake --build build-test --target test_window_placement -j2
echo "Window placement under Xvfb with openbox"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
  "$0" -silent; status=$?
  kill "$wm"
  exit "$status"' "$PWD/$test"
