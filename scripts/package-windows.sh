#!/usr/bin/env bash
# Makes Kelvaro's Windows release from this tree: the installer
# Kelvaro-<version>-win64-setup.exe and the portable zip
# Kelvaro-<version>-win64.zip, cross-built with MinGW-w64 against the Qt for
# Windows of scripts/build-qt-windows.sh (built once per machine, then reused).
#
# usage: package-windows.sh OUT
#   OUT   folder that receives the two files (made if missing)
# The build is in build-windows-release. KELVARO_JOBS sets its parallel jobs
# (default: the number of cores).
#
# Dated at the last commit (SOURCE_DATE_EPOCH, unless set): two builds of the
# same commit give the same installer and zip.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { sed -n '7,9p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=${KELVARO_JOBS:-$(nproc)}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$tree" log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi
KELVARO_WINDOWS_QT=$(bash "$tree/scripts/build-qt-windows.sh")
export KELVARO_WINDOWS_QT
build="$tree/build-windows-release"
cd "$tree"
cmake --preset windows-release >/dev/null
cmake --build --preset windows-release -j"$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for file in "Kelvaro-$version-win64-setup.exe" "Kelvaro-$version-win64.zip"; do
  cp "$build/$file" "$out/"
  echo "$out/$file"
done
