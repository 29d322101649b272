#!/usr/bin/env bash
# Makes Kelvaro's Debian source package from this tree (its files as they are,
# committed or not, but for what git ignores, or every file but the build
# folders' where the tree is no git checkout) and builds the binary packages
# kelvaro and kelvaro-data from it with dpkg-buildpackage.
#
# usage: package.sh [--chroot] OUT
#   OUT       folder that receives the .dsc, its tarballs, the .changes, the
#             .buildinfo and the .deb files (made if missing, emptied of
#             earlier packages)
#   --chroot  build in a clean Debian chroot of this machine's release
#             (pbuilder), made with debootstrap from the package archive this
#             machine's apt reads; then, in that chroot, run the packages'
#             autopkgtest and install and remove them. The chroot's base
#             tarball and its downloaded packages are kept in
#             ${XDG_CACHE_HOME:-~/.cache}/kelvaro/pbuilder. Needs root.
# KELVARO_JOBS sets the build's parallel jobs (default: the number of cores).
#
# The packages' file times are the newest changelog entry's (SOURCE_DATE_EPOCH),
# so that two builds of the same tree give the same .deb files.
set -euo pipefail
tree=$(cd "$(dirname "$0")/.." && pwd)
chroot=no
if [ "${1:-}" = --chroot ]; then
  chroot=yes
  shift
fi
[ $# -eq 1 ] || { sed -n '7,17p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
mkdir -p "$1"
out=$(cd "$1" && pwd)
jobs=${KELVARO_JOBS:-$(nproc)}

changelog="$tree/debian/changelog"
version=$(dpkg-parsechangelog -l "$changelog" -S Version)
upstream=${version%-*}
upstream=${upstream#*:}
epoch=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
export SOURCE_DATE_EPOCH=$epoch

# Each build compiles every source itself: a compiler cache would hand the
# second build of a reproducibility check the first build's objects.
unset CMAKE_C_COMPILER_LAUNCHER CMAKE_CXX_COMPILER_LAUNCHER

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src" "$work/build"

# The tree's files, in the tarballs with fixed times, owners and order: the
# upstream tarball without debian/, which the Debian tarball holds.
files() {
  (cd "$tree" && if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard
  else
    # Not a git checkout: every file but the build folders'.
    find . -type f ! -path './build*' -printf '%P\0'
  fi | while IFS= read -r -d '' name; do [ -f "$name" ] && printf '%s\0' "$name"; done)
}
tar_files() {
  tar -C "$tree" --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
    --mode=u+rw,go+r,go-w --transform="s,^,kelvaro-$upstream/," --null -T - -cf -
}
files | grep -zv '^debian/' | tar_files | xz -6 -T1 >"$work/src/kelvaro_$upstream.orig.tar.xz"
files | grep -z '^debian/' | tar_files | tar -x -C "$work/src"
tar -x -C "$work/src" -f "$work/src/kelvaro_$upstream.orig.tar.xz"
(cd "$work/src" && dpkg-source -b "kelvaro-$upstream" >"$work/dpkg-source.log") ||
  { cat "$work/dpkg-source.log"; exit 1; }
dsc="$work/src/kelvaro_${version#*:}.dsc"

if [ "$chroot" = no ]; then
  cp "$work/src/kelvaro_$upstream.orig.tar.xz" "$work/build/"
  (cd "$work/build" && dpkg-source -q -x "$dsc" kelvaro &&
    cd kelvaro && dpkg-buildpackage -us -uc -j"$jobs" >"$work/build.log" 2>&1) ||
    { tail -n 60 "$work/build.log"; exit 1; }
  results="$work/build"
else
  bash "$tree/tests/package/chroot.sh" "$dsc" "$work/build" "$jobs"
  results="$work/build"
fi

rm -f "$out"/kelvaro*.deb "$out"/kelvaro_*.dsc "$out"/kelvaro_*.tar.* "$out"/kelvaro_*.changes \
  "$out"/kelvaro_*.buildinfo
cp "$results"/kelvaro*.deb "$results"/kelvaro_*.dsc "$results"/kelvaro_*.tar.* \
  "$results"/kelvaro_*.changes "$results"/kelvaro_*.buildinfo "$out"/
(cd "$out" && ls -1 kelvaro*)
