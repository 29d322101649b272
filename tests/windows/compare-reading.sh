#!/usr/bin/env bash
# Compares the Windows reading tool, run under Wine, with the Linux one: for
# every row of the table both print the same bytes on standard output and on
# standard error and end with the same exit status. A failing row is named
# with both outputs.
#   compare-reading.sh LINUX_TOOL WINDOWS_TOOL VERTICLE_DTA
set -uo pipefail
linux_tool=$(realpath "$1")
windows_tool=$(realpath "$2")
verticle=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
cp "$verticle" "$work/run/Verticle.DTA"
# Folder names outside ASCII: the tool reads and prints them as UTF-8.
mkdir "$work/Daten-äöü" "$work/leer-ñ"
cp "$verticle" "$work/Daten-äöü/Verticle.DTA"

# The same folder as Windows names it under Wine.
windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

# Each row: the arguments, with @DATA@ and @EMPTY@ for the two folders above.
rows=(
  "--birthday 3/17/1972 --today 2/21/2000"
  "--birthday 3/17/1972 --today 2/21/2000 --summary"
  "--birthday 3/17/1972 --today 2/21/2000 --spread 7day --json --positions"
  "--birthday 11/1/1972 --today 2/21/2000 --card pr --scorpio-mars --day-method solar --json --positions"
  "--birthday 2/29/1972 --today 2/28/2004 --summary"
  "--birthday 2/29/1972 --today 3/1/2001 --spread 7year --positions"
  "--birthday 12/31/1980 --today 6/15/2001 --spread 7week --json --positions"
  "--birthday 12/31/1980 --today 6/15/2001 --summary"
  "--birthday 1/21/1990 --today 2/21/2000 --cusp 1 --spread life --positions"
  "--birthday 10/24/1990 --today 10/24/2020 --cusp 1 --summary"
  "--birthday 1/12/1980 --today 2/21/2000 --spread spiritual --json --positions"
  "--birthday 3/10/2030 --today 12/15/2026 --json --positions"
  "--birthday 3/10/2030 --today 12/15/2026 --summary"
  "--birthday 7/4/1950 --today 12/31/2049 --spread 7day --day-method combination --card k --positions"
  "--birthday 1/1/0001 --today 12/31/9999 --spread 7week --json"
  "--birthday 03/07/72 --today 3/7/2000 --spread 7day --card j --json"
  "--birthday 2/30/1972"
  "--birthday 1/1/0000"
  "--birthday 3/17/1972 --spread weekly"
  "--birthday 3/17/1972 --today 2/21/2000 --data-dir @DATA@ --summary"
  "--birthday 3/17/1972 --today 2/21/2000 --data-dir @EMPTY@"
)

failures=0
for row in "${rows[@]}"; do
  linux_args=${row//@DATA@/$work/Daten-äöü}
  linux_args=${linux_args//@EMPTY@/$work/leer-ñ}
  windows_args=${row//@DATA@/$(windows_path "$work/Daten-äöü")}
  windows_args=${windows_args//@EMPTY@/$(windows_path "$work/leer-ñ")}
  # shellcheck disable=SC2086 # the arguments of a row are words
  (cd "$work/run" && "$linux_tool" $linux_args >"$work/linux.out" 2>"$work/linux.err")
  linux_status=$?
  # shellcheck disable=SC2086
  (cd "$work/run" && "$here/wine-run.sh" "$windows_tool" $windows_args >"$work/windows.out" 2>"$work/windows.err")
  windows_status=$?
  # A path of an error text names the folder as each system does.
  sed -i "s|$work/leer-ñ|$(windows_path "$work/leer-ñ" | sed 's/\\/\\\\/g')|g" "$work/linux.err"
  if [ "$linux_status" != "$windows_status" ] || ! cmp -s "$work/linux.out" "$work/windows.out" ||
    ! cmp -s "$work/linux.err" "$work/windows.err"; then
    failures=$((failures + 1))
    echo "DIFFERS: $row (exit $linux_status on Linux, $windows_status on Windows)"
    diff <(cat "$work/linux.out" "$work/linux.err") <(cat "$work/windows.out" "$work/windows.err") | head -20
  fi
done
# Installed on Windows, the tool finds its data in the folder "data" beside
# it when the current folder holds none.
mkdir -p "$work/installed/data" "$work/elsewhere"
cp "$windows_tool" "$work/installed/"
cp "$verticle" "$work/installed/data/Verticle.DTA"
reading="--birthday 3/17/1972 --today 2/21/2000 --summary"
# shellcheck disable=SC2086
(cd "$work/run" && "$linux_tool" $reading >"$work/linux.out" 2>&1)
# shellcheck disable=SC2086
(cd "$work/elsewhere" && "$here/wine-run.sh" "$work/installed/$(basename "$windows_tool")" $reading \
  >"$work/windows.out" 2>&1)
if ! cmp -s "$work/linux.out" "$work/windows.out"; then
  failures=$((failures + 1))
  echo "DIFFERS: the data folder beside the Windows tool is not used"
  diff "$work/linux.out" "$work/windows.out" | head -20
fi

echo "$((${#rows[@]} + 1)) readings compared, $failures differ"
[ "$failures" -eq 0 ]
