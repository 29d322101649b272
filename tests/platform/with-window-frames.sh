#!/usr/bin/env bash
# Runs a test program under Xvfb with the openbox window manager, which frames
# the windows, so that placement is tested with real window frames.
#   usage: with-window-frames.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  openbox >/dev/null 2>&1 & wm=$!
  sleep 1
  "$@"; status=$?
  kill "$wm"
  exit "$status"' framed "$@"
