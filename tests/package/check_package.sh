#!/usr/bin/env bash
# Checks the Debian packages built from this tree (scripts/package.sh): that
# kelvaro holds the programs, the desktop integration and the manual pages,
# and kelvaro-data every data file the program can ask for, each with its
# changelog, licence and credits; validates the installed desktop entry and
# metainfo; and has lintian, pedantic and informational tags included, find
# nothing but the tags the packages override with a reason.
#
# usage: check_package.sh <folder of the packages> <build folder> <application id>
set -euo pipefail
packages=$1 build=$2 appid=$3
prefix=/usr
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for name in kelvaro kelvaro-data; do
  debs=("$packages/${name}_"*.deb)
  [ -f "${debs[0]}" ] || { echo "no package $name in $packages"; exit 1; }
  echo "package: $(basename "${debs[0]}")"
  # The files each package holds, as absolute names.
  dpkg-deb -c "${debs[0]}" | awk '{print $6}' | sed 's,^\.,,' | sort >"$work/$name.list"
  dpkg-deb -x "${debs[0]}" "$work/root"
done
deb=$(echo "$packages"/kelvaro_*.deb)
data_deb=$(echo "$packages"/kelvaro-data_*.deb)

failed=0
# expect PACKAGE NAME: the package holds the file NAME.
expect() {
  if ! grep -qxF -- "$2" "$work/$1.list"; then
    echo "missing from $1: $2"
    failed=1
  fi
}

expect kelvaro "$prefix/games/kelvaro"
expect kelvaro "$prefix/games/kelvaro-reading"

data="$prefix/share/kelvaro"
expect kelvaro-data "$data/Verticle.DTA"
ranks=(A 2 3 4 5 6 7 8 9 10 J Q K)
for suit in H C D S; do
  for rank in "${ranks[@]}"; do
    expect kelvaro-data "$data/bmps/$rank$suit.bmp"
    expect kelvaro-data "$data/basic/$rank$suit.txt"
  done
done
expect kelvaro-data "$data/bmps/JOK.bmp"
for card in $(seq 1 53); do
  expect kelvaro-data "$data/BCards/$card.txt"
done
for page in Intro About ORV QY Brindle Kinloft Specials contact; do
  expect kelvaro-data "$data/Texts/$page.rtf"
done
for shot in orv1 qy1 brindle20; do
  expect kelvaro-data "$data/bmps/$shot.jpg"
done
# Whatever else the build put in the data directory ships too, except the
# settings file a run in the build tree leaves there.
(cd "$build/kelvaro-data" && find . -type f ! -name Kelvaro.ini | sed 's,^\.,,') | while read -r name; do
  expect kelvaro-data "$data$name"
done
# The licence's text is Debian's own copy, which the copyright file names.
cat "$work/kelvaro.list" "$work/kelvaro-data.list" >"$work/list"
if grep -q "/LICENSE$" "$work/list"; then
  echo "a copy of the licence text is in the package"
  failed=1
fi
if grep -q "Kelvaro.ini" "$work/list"; then
  echo "a settings file is in the package"
  failed=1
fi

expect kelvaro "$prefix/share/applications/$appid.desktop"
expect kelvaro "$prefix/share/metainfo/$appid.metainfo.xml"
expect kelvaro "$prefix/share/icons/hicolor/scalable/apps/$appid.svg"
for size in 16 24 32 48 64 128 256; do
  expect kelvaro "$prefix/share/icons/hicolor/${size}x$size/apps/$appid.png"
done
expect kelvaro "$prefix/share/man/man6/kelvaro.6.gz"
expect kelvaro "$prefix/share/man/man6/kelvaro-reading.6.gz"
for name in kelvaro kelvaro-data; do
  expect $name "$prefix/share/doc/$name/changelog.Debian.gz"
  expect $name "$prefix/share/doc/$name/CREDITS"
  expect $name "$prefix/share/doc/$name/copyright"
  expect $name "$prefix/share/lintian/overrides/$name"
done
# The data is kelvaro-data's alone, the programs and the desktop files kelvaro's.
if grep -v "^$prefix/share/doc/\|^$prefix/share/lintian/" "$work/kelvaro.list" | grep -q "^$data/"; then
  echo "kelvaro holds files of the data directory"
  failed=1
fi
if grep -v "^$prefix/share/doc/\|^$prefix/share/lintian/\|^$data/" "$work/kelvaro-data.list" | grep -q "[^/]$"; then
  echo "kelvaro-data holds files outside the data directory:"
  grep -v "^$prefix/share/doc/\|^$prefix/share/lintian/\|^$data/" "$work/kelvaro-data.list" | grep "[^/]$"
  failed=1
fi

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
version=$(grep "^Version: " <<<"$control" | cut -d' ' -f2)
grep -q "^Depends: .*kelvaro-data (= $version)" <<<"$control" ||
  { echo "kelvaro does not depend on kelvaro-data of its own version"; failed=1; }
grep -q "^Recommends: .*qt6-wayland" <<<"$control" || { echo "qt6-wayland is not recommended"; failed=1; }
grep -q "^Recommends: .*qt6-translations-l10n" <<<"$control" ||
  { echo "qt6-translations-l10n is not recommended"; failed=1; }
data_control=$(dpkg-deb -f "$data_deb")
grep -q "^Architecture: all$" <<<"$data_control" || { echo "kelvaro-data is not Architecture: all"; failed=1; }
grep -q "^Version: $version$" <<<"$data_control" || { echo "the two packages' versions differ"; failed=1; }

# The installed desktop entry and metainfo pass their validators.
echo "desktop-file-validate:"
desktop-file-validate "$work/root$prefix/share/applications/$appid.desktop" || failed=1
echo "appstreamcli validate:"
appstreamcli validate --no-net --explain "$work/root$prefix/share/metainfo/$appid.metainfo.xml" || failed=1
# The copyright files are in the machine-readable format.
for name in kelvaro kelvaro-data; do
  head -n 1 "$work/root$prefix/share/doc/$name/copyright" |
    grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    { echo "copyright file of $name not in the machine-readable format"; failed=1; }
done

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

# The packaged metainfo and manual pages agree with the packaged changelog.
zcat "$work/root$prefix/share/doc/kelvaro/changelog.Debian.gz" >"$work/changelog"
upstream=${version#*:}
bash "$(dirname "$0")/check_versions.sh" "$work/changelog" "${upstream%-*}" \
  "$work/root$prefix/share/metainfo/$appid.metainfo.xml" \
  "$work/root$prefix/share/man/man6/kelvaro.6.gz" "$work/root$prefix/share/man/man6/kelvaro-reading.6.gz" ||
  failed=1

# Debian's own check of the source package, the upload and both packages:
# no tag at all but those overridden with a reason.
echo "lintian:"
if ! lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
    "$packages"/kelvaro_*.dsc "$packages"/kelvaro_*.changes "$deb" "$data_deb" 2>"$work/lintian.err"; then
  echo "lintian finds tags that are not overridden"
  failed=1
fi
grep -v "^running with root privileges is not recommended!$" "$work/lintian.err" || true

if [ "$failed" -ne 0 ]; then
  echo "FAILED"
  exit 1
fi
echo "packages checked: $(wc -l <"$work/list") entries"
