#!/usr/bin/env bash
# Installs what is missing, builds the program and its data directory, and
# starts the program inside that directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The preset "release" (CMakePresets.json) builds into build.
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
# The program reads its data files from the current working directory.
cd build/kelvaro-data
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the program under a virtual X server." >&2
  exec xvfb-run -a -s "-screen 0 1024x768x24" ../main/kelvaro
fi
exec ../main/kelvaro
