#!/usr/bin/env bash
# Two builds of the same tree give byte-identical .deb files.
#
# usage: compare_builds.sh <first build's packages> <second build's packages>
set -euo pipefail
first=$1 second=$2
list() { (cd "$1" && ls -1 -- *.deb); }
if [ "$(list "$first")" != "$(list "$second")" ]; then
  printf 'the builds made different packages:\n%s\n--\n%s\n' "$(list "$first")" "$(list "$second")"
  exit 1
fi
failed=0
for deb in $(list "$first"); do
  if cmp -s "$first/$deb" "$second/$deb"; then
    echo "same: $deb $(sha256sum <"$first/$deb" | cut -c1-16)"
  else
    echo "different: $deb"
    diff <(dpkg-deb -c "$first/$deb") <(dpkg-deb -c "$second/$deb") || true
    failed=1
  fi
done
[ "$failed" -eq 0 ] || { echo "FAILED: the builds differ"; exit 1; }
