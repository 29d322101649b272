#!/usr/bin/env bash
# The build's reading of a changelog in Debian's form (packaging/Changelog.cmake):
# a table of changelogs, each with what the build has to read from it, or
# "error" for a changelog it has to refuse.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# entry VERSION DATE: one entry of a changelog.
entry() {
  printf 'kelvaro (%s) unstable; urgency=medium\n\n  * A change.\n\n -- A Maker <maker@example.org>  %s\n\n' "$1" "$2"
}
# check NAME EXPECTED: reads $work/NAME.changelog and compares.
check() {
  local got
  if got=$(cmake -DCHANGELOG="$work/$1.changelog" -P "$here/print_changelog.cmake" 2>&1); then
    got=$(sed -n 's/^-- //p' <<<"$got")
  else
    got=error
  fi
  if [ "$got" != "$2" ]; then
    printf 'case %s:\n  expected: %s\n  got:      %s\n' "$1" "${2//$'\n'/ }" "${got//$'\n'/ }"
    failed=1
  fi
}

entry 1.0-1 "Wed, 16 Dec 2026 12:00:00 +0000" >"$work/one.changelog"
check one "VERSION=1.0
DATE=2026-12-16
MONTH=December 2026
RELEASES=<release version=\"1.0\" date=\"2026-12-16\"/>"

# Newest first; a Debian revision is no release of its own, and a version's
# release is its first entry; an epoch is no part of the version.
{ entry 1:2.1-2 "Fri, 5 Mar 2027 09:30:00 +0100"
  entry 1:2.1-1 "Mon, 1 Feb 2027 08:00:00 +0000"
  entry 2.0-1 "Sun, 31 Jan 2027 23:59:59 -0500"
  entry 1.0-1 "Wed, 16 Dec 2026 12:00:00 +0000"; } >"$work/history.changelog"
check history "VERSION=2.1
DATE=2027-03-05
MONTH=March 2027
RELEASES=<release version=\"2.1\" date=\"2027-02-01\"/>|<release version=\"2.0\" date=\"2027-01-31\"/>|<release version=\"1.0\" date=\"2026-12-16\"/>"

# A native version, with no Debian revision; a version with hyphens keeps all
# but the last part.
{ entry 3.0 "Tue, 9 Nov 2027 10:00:00 +0000"
  entry 2.0-rc1-1 "Mon, 1 Nov 2027 10:00:00 +0000"; } >"$work/native.changelog"
check native "VERSION=3.0
DATE=2027-11-09
MONTH=November 2027
RELEASES=<release version=\"3.0\" date=\"2027-11-09\"/>|<release version=\"2.0-rc1\" date=\"2027-11-01\"/>"

# What cannot be read is refused, never read as some other date.
entry 1.0-1 "Wed, 16 Dez 2026 12:00:00 +0000" >"$work/month.changelog"
check month error
entry 1.0-1 "16 Dec 2026 12:00:00 +0000" >"$work/weekday.changelog"
check weekday error
entry 1.0-1 "Wed, 32 Dec 2026 12:00:00 +0000" >"$work/day.changelog"
check day error
entry 1.0-1 "Wed, 16 Dec 2026 12:00 +0000" >"$work/clock.changelog"
check clock error
printf 'kelvaro (1.0-1) unstable; urgency=medium\n\n  * No trailer.\n' >"$work/trailer.changelog"
check trailer error
{ printf 'kelvaro (1.1-1) unstable; urgency=medium\n\n  * No trailer.\n\n'
  entry 1.0-1 "Wed, 16 Dec 2026 12:00:00 +0000"; } >"$work/inner.changelog"
check inner error
printf 'kelvaro 1.0-1 unstable; urgency=medium\n' >"$work/header.changelog"
check header error
: >"$work/empty.changelog"
check empty error

[ "$failed" -eq 0 ] || { echo FAILED; exit 1; }
echo "changelog cases passed"
