#!/usr/bin/env bash
# Builds the packages again as another machine might: another time zone,
# locale and umask, and a build folder with a longer name, so that the
# comparison with the first build (compare_builds.sh) finds what depends on them.
#
# usage: rebuild.sh <folder for the packages>
set -euo pipefail
umask 0002
export TZ=Pacific/Kiritimati LANG=fr_FR.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=fr
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
# No spaces: the compiler flags that keep the build folder out of the
# programs are split at spaces.
export TMPDIR="$top/a-folder-of-another-length"
mkdir "$TMPDIR"
bash "$(dirname "$0")/../../scripts/package.sh" "$1"
