#!/usr/bin/env bash
# Checks that CMakePresets.json, read by this machine's CMake, offers the
# builds people run, each with the cache it promises, and that the scripts
# configure through those presets instead of with options of their own.
#   usage: check-presets.sh SOURCE_DIR
# Each failing check is named; the exit status is 1 when any failed.
set -uo pipefail
cd "${1:?usage: check-presets.sh SOURCE_DIR}" || exit 2
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# The presets each kind of command lists.
check_listed() { # COMMAND... -- NAME...
  local command=() listed
  while [ "$1" != -- ]; do
    command+=("$1")
    shift
  done
  shift
  listed=$("${command[@]}" 2>&1) || fail "'${command[*]}' failed: $listed"
  for name in "$@"; do
    grep -q "^  \"$name\"" <<<"$listed" || fail "'${command[*]}' does not list \"$name\""
  done
}
check_listed cmake --list-presets -- dev asan release windows-cross windows-release bench fuzz mingw-cross
check_listed cmake --build --list-presets -- dev asan release windows-cross windows-release bench fuzz mingw-cross
check_listed ctest --list-presets -- dev asan windows-cross mingw-cross
check_listed cmake --workflow --list-presets -- dev asan release windows-cross mingw-cross

# What "cmake --preset NAME -N" says it passes: NAME, then the lines it
# must print. The Qt for Windows comes from the environment.
qt=/opt/qt-for-windows
cache_rows=(
  'dev|CMAKE_BUILD_TYPE="Debug"'
  'dev|KELVARO_TESTS="ON"'
  'dev|KELVARO_WERROR="ON"'
  'asan|CMAKE_BUILD_TYPE="RelWithDebInfo"'
  'asan|CMAKE_INSTALL_PREFIX="/usr"'
  'asan|KELVARO_TESTS="ON"'
  'asan|KELVARO_SANITIZE="ON"'
  'asan|KELVARO_WERROR="ON"'
  'asan|KELVARO_WINDOWS_TESTS="ON"'
  "asan|KELVARO_WINDOWS_QT:PATH=\"$qt\""
  'release|CMAKE_BUILD_TYPE="Release"'
  'release|KELVARO_TESTS="OFF"'
  'bench|CMAKE_BUILD_TYPE="Release"'
  'bench|KELVARO_TESTS="ON"'
  'bench|KELVARO_SANITIZE="OFF"'
  'fuzz|CMAKE_CXX_COMPILER="clang++"'
  'fuzz|KELVARO_FUZZ="ON"'
  'fuzz|KELVARO_TESTS="OFF"'
  'fuzz|KELVARO_DATA="OFF"'
  "windows-cross|CMAKE_TOOLCHAIN_FILE:FILEPATH=\"$qt/lib/cmake/Qt6/qt.toolchain.cmake\""
  "windows-cross|QT_CHAINLOAD_TOOLCHAIN_FILE=\"$PWD/cmake/mingw-w64-x86_64.cmake\""
  'windows-cross|KELVARO_WERROR="ON"'
  'windows-release|KELVARO_TESTS="OFF"'
  "windows-release|CMAKE_TOOLCHAIN_FILE:FILEPATH=\"$qt/lib/cmake/Qt6/qt.toolchain.cmake\""
)
for row in "${cache_rows[@]}"; do
  preset=${row%%|*}
  line=${row#*|}
  shown=$(KELVARO_WINDOWS_QT=$qt cmake --preset "$preset" -N 2>&1) || fail "preset $preset: $shown"
  grep -qxF "  $line" <<<"$shown" || fail "preset $preset does not pass $line"
done
# The compiler cache is the environment's (CMAKE_CXX_COMPILER_LAUNCHER), not a preset's.
grep -n LAUNCHER CMakePresets.json && fail "a preset names a compiler launcher"

# Each script configures and builds through its preset, and none passes
# options of its own to a configure.
script_rows=(
  'scripts/test.sh|cmake --preset asan >'
  'scripts/test.sh|cmake --build --preset asan '
  'scripts/test.sh|ctest --preset asan '
  'scripts/run.sh|cmake --preset release >'
  'scripts/run.sh|cmake --build --preset release '
  'scripts/bench.sh|cmake --preset bench >'
  'scripts/bench.sh|cmake --build --preset bench '
  'tests/fuzz/fuzz-readers.sh|cmake --preset fuzz -B "$build" >'
  'scripts/package-windows.sh|cmake --preset windows-release >'
  'scripts/package-windows.sh|cmake --build --preset windows-release '
)
for row in "${script_rows[@]}"; do
  script=${row%%|*}
  grep -qF "${row#*|}" "$script" || fail "$script does not run '${row#*|}'"
done
for script in scripts/test.sh scripts/run.sh scripts/bench.sh scripts/fuzz-long.sh scripts/package-windows.sh \
  tests/fuzz/*.sh; do
  grep -nE '(^|[[:space:]])(cmake|ctest)[[:space:]].*(-D|-S |--output-on-failure|--timeout)' "$script" &&
    fail "$script configures or tests with options of its own"
done
exit "$failed"
