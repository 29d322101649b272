#!/usr/bin/env bash
# Builds the Debian package from a built tree into a temporary folder, checks
# that it holds the programs, every data file the program can ask for, the
# desktop integration, the manual pages, the changelog and the licence,
# validates the installed desktop entry and metainfo, and has lintian find no
# error and no warning in it.
#
# usage: check_package.sh <build folder> <install prefix> <application id>
set -euo pipefail
build=$1 prefix=$2 appid=$3
if [ "$prefix" != /usr ]; then
  echo "the tree installs in $prefix: a Debian package installs in /usr;"
  echo "configure with -DCMAKE_INSTALL_PREFIX=/usr, as scripts/test.sh does"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  exit 1
fi
debs=("$work"/kelvaro_*.deb)
[ -f "${debs[0]}" ] || { echo "no package made"; cat "$work/cpack.log"; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The files the package holds, as absolute names.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's,^\.,,' | sort >"$work/list"

failed=0
expect() {
  if ! grep -qxF -- "$1" "$work/list"; then
    echo "missing from the package: $1"
    failed=1
  fi
}

expect "$prefix/games/kelvaro"
expect "$prefix/games/kelvaro-reading"

data="$prefix/share/kelvaro"
expect "$data/Verticle.DTA"
ranks=(A 2 3 4 5 6 7 8 9 10 J Q K)
for suit in H C D S; do
  for rank in "${ranks[@]}"; do
    expect "$data/bmps/$rank$suit.bmp"
    expect "$data/basic/$rank$suit.txt"
  done
done
expect "$data/bmps/JOK.bmp"
for card in $(seq 1 53); do
  expect "$data/BCards/$card.txt"
done
for page in Intro About ORV QY Brindle Kinloft Specials contact; do
  expect "$data/Texts/$page.rtf"
done
for shot in orv1 qy1 brindle20; do
  expect "$data/bmps/$shot.jpg"
done
# Whatever else the build put in the data directory ships too, except the
# settings file a run in the build tree leaves there.
(cd "$build/kelvaro-data" && find . -type f ! -name Kelvaro.ini | sed 's,^\.,,') | while read -r name; do
  expect "$data$name"
done
# The licence's text is Debian's own copy, which the copyright file names.
if grep -q "/LICENSE$" "$work/list"; then
  echo "a copy of the licence text is in the package"
  failed=1
fi
if grep -q "Kelvaro.ini" "$work/list"; then
  echo "a settings file is in the package"
  failed=1
fi

expect "$prefix/share/applications/$appid.desktop"
expect "$prefix/share/metainfo/$appid.metainfo.xml"
expect "$prefix/share/icons/hicolor/scalable/apps/$appid.svg"
for size in 16 24 32 48 64 128 256; do
  expect "$prefix/share/icons/hicolor/${size}x$size/apps/$appid.png"
done
expect "$prefix/share/man/man6/kelvaro.6.gz"
expect "$prefix/share/man/man6/kelvaro-reading.6.gz"
expect "$prefix/share/doc/kelvaro/changelog.gz"
expect "$prefix/share/lintian/overrides/kelvaro"
expect "$prefix/share/doc/kelvaro/CREDITS"
expect "$prefix/share/doc/kelvaro/copyright"

# Nothing that only tests or benchmarks use.
if grep -Eiq "test|bench|gtest|/include/|\.a$|/lib/cmake" "$work/list"; then
  echo "test, benchmark or development files in the package:"
  grep -Ei "test|bench|gtest|/include/|\.a$|/lib/cmake" "$work/list"
  failed=1
fi

# The control fields.
control=$(dpkg-deb -f "$deb")
for field in Package Version Architecture Maintainer Description Section Depends; do
  if ! grep -q "^$field: ." <<<"$control"; then
    echo "control field missing: $field"
    failed=1
  fi
done
grep -q "^Package: kelvaro$" <<<"$control" || { echo "package name is not kelvaro"; failed=1; }
grep -q "^Depends: .*libqt6widgets6" <<<"$control" || { echo "no library dependencies worked out"; failed=1; }
grep -q "^Depends: .*fonts-liberation" <<<"$control" || { echo "the fonts are not a dependency"; failed=1; }

# The installed desktop entry and metainfo pass their validators.
dpkg-deb -x "$deb" "$work/root"
echo "desktop-file-validate:"
desktop-file-validate "$work/root$prefix/share/applications/$appid.desktop" || failed=1
echo "appstreamcli validate:"
appstreamcli validate --no-net --explain "$work/root$prefix/share/metainfo/$appid.metainfo.xml" || failed=1
# The copyright file is in the machine-readable format.
head -n 1 "$work/root$prefix/share/doc/kelvaro/copyright" |
  grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
  { echo "copyright file not in the machine-readable format"; failed=1; }

# The desktop entry starts the installed program.
grep -qx "Exec=$prefix/games/kelvaro" "$work/root$prefix/share/applications/$appid.desktop" ||
  { echo "the desktop entry does not start $prefix/games/kelvaro"; failed=1; }
# The manual pages render without a warning.
for page in kelvaro kelvaro-reading; do
  if ! LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$work/root$prefix/share/man/man6/$page.6.gz" \
      >"$work/man.txt" 2>"$work/man.err" || [ -s "$work/man.err" ] ||
      ! grep -q "^NAME" "$work/man.txt"; then
    echo "manual page $page does not render:"
    cat "$work/man.err"
    failed=1
  fi
done

# Debian's own check of the package: no error and no warning.
echo "lintian:"
if ! lintian --display-info --fail-on error,warning "$deb"; then
  echo "lintian finds errors or warnings"
  failed=1
fi

if [ "$failed" -ne 0 ]; then
  echo "FAILED"
  exit 1
fi
echo "package checked: $(wc -l <"$work/list") entries"
