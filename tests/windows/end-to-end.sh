#!/usr/bin/env bash
# The Windows program as a user starts it, under Wine with its real windows
# platform on an X display of its own (Xvfb), compared with the Linux program:
#
# 1. portable: Kelvaro.exe in the portable zip unzipped (the data beside it)
#    under a folder named outside the ANSI code page, with a settings file
#    that holds a birthday and no name: the main window shows the same texts
#    as the Linux program's for that birthday today, and the close writes the
#    name into the settings file;
# 2. installed: the data in "data" beside Kelvaro.exe, started in a folder
#    without data: the same texts as the Linux program's with no settings,
#    and the close creates %APPDATA%\Kelvaro\Kelvaro.ini;
# 3. a page of the information window printed to PDF under Wine has the
#    words the Linux program prints for it;
# and Kelvaro.exe's version resource names the Linux program's version.
#
# The texts are read through tests/support/WindowTextsHook.cpp, a Qt plugin
# the programs load with Qt's own -plugin option: the programs are the ones
# shipped.
#   usage: end-to-end.sh LINUX_KELVARO LINUX_HOOK LINUX_DATA LINUX_INFO_LOOK
#                        WINDOWS_FOLDER WINDOWS_HOOK WINDOWS_INFO_LOOK PORTABLE_ZIP
set -Eeuo pipefail
trap 'echo "end-to-end: line $LINENO failed: $BASH_COMMAND" >&2' ERR
linux_kelvaro=$1 linux_hook=$2 linux_data=$3 linux_info=$4
windows_folder=$5 windows_hook=$6 windows_info=$7 portable_zip=$8
here=$(cd "$(dirname "$0")" && pwd)
wine_run="$here/wine-run.sh"
work=$(mktemp -d)
display=""
xvfb=""
finish() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  [ -z "${user_prefix:-}" ] || WINEPREFIX="$user_prefix" bash "$wine_run" --end
  rm -rf "$work"
}
trap finish EXIT
fail() {
  echo "end-to-end: $*" >&2
  exit 1
}
# Wine's own notes about what it does not implement, from Qt's Windows
# platform, are not the program's: only the run's status and files count.
quiet() { "$@" 2>>"$work/wine.log"; }

# The Linux program's texts for a settings file ("-" for none), today.
linux_texts() {
  local settings=$1 out=$2
  rm -rf "$work/linux" && cp -r "$linux_data" "$work/linux" && rm -f "$work/linux/Kelvaro.ini"
  [ "$settings" = "-" ] || printf '%b' "$settings" >"$work/linux/Kelvaro.ini"
  mkdir -p "$work/plugins/generic" && cp "$linux_hook" "$work/plugins/generic/"
  (cd "$work/linux" && QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$work/plugins" XDG_RUNTIME_DIR="$work" \
    XDG_DATA_HOME="$work/xdg" timeout 120 "$linux_kelvaro" -plugin "kelvarotexts:$out")
  [ -s "$out" ] || fail "the Linux program wrote no texts"
}

# A Wine folder of the run's own, whose windows go to the display below
# (the test command's shared one runs programs without a display), for a
# user whose name the ANSI code page cannot write: Wine names the user, and
# C:\users\Ζωή, after $USER.
user_prefix="$work/wine-user"
mkdir -p "$user_prefix"
export USER="Ζωή" WINEPREFIX="$user_prefix"

# An X display of the run's own, the first free one from :71.
source "$here/wine-session.sh"
start_display 71 || fail "no X display could be started"
KELVARO_WINE_DISPLAY=$display begin_wine_folder "$work/wine.log" || fail "Wine's folder could not be made"

# Kelvaro.exe started in `folder` (its working directory) with the real
# windows platform.
windows_texts() {
  local program=$1 folder=$2 out=$3
  (cd "$folder" && unset QT_QPA_PLATFORM &&
    KELVARO_WINE_DISPLAY=$display quiet timeout 240 bash "$wine_run" "$program" \
      -plugin "kelvarotexts:Z:${out//\//\\}") || fail "Kelvaro.exe failed or did not end ($?)"
  [ -s "$out" ] || fail "Kelvaro.exe wrote no texts (Wine's messages: $(tail -5 "$work/wine.log"))"
}

same_day() {
  # A reading made on either side of midnight differs: the day is read again.
  [ "$(date +%F)" = "$1" ]
}

# 0. Kelvaro.exe names the version the Linux program prints, in its
# version resource (UTF-16 strings: FileVersion, ProductVersion).
version=$("$linux_kelvaro" --version | awk '{ print $NF; exit }') || fail "the Linux program has no version"
for key in FileVersion ProductVersion; do
  found=$(strings -e l -n 3 "$windows_folder/Kelvaro.exe" | grep -A1 -x "$key" | sed -n 2p || true)
  [ "$found" = "$version" ] || fail "Kelvaro.exe's $key is \"$found\", not $version"
done
echo "version resource: $version"

# 1. Portable.
settings='[Main]\nBirthday=7/4/1980\n'
for attempt in 1 2; do
  day=$(date +%F)
  portable="$work/Ζωή Zoë/Kelvaro"
  rm -rf "$work/Ζωή Zoë" && mkdir -p "$work/Ζωή Zoë"
  (cd "$work/Ζωή Zoë" && cmake -E tar xf "$portable_zip") || fail "the portable zip does not unpack"
  [ -f "$portable/Kelvaro.exe" ] && [ -f "$portable/Verticle.DTA" ] || fail "the zip holds no Kelvaro folder with its data"
  mkdir -p "$portable/generic" && cp "$windows_hook" "$portable/generic/"
  printf '%b' "$settings" >"$portable/Kelvaro.ini"
  linux_texts "$settings" "$work/linux-portable.txt"
  windows_texts "$portable/Kelvaro.exe" "$portable" "$work/windows-portable.txt"
  same_day "$day" && break
done
diff -u "$work/linux-portable.txt" "$work/windows-portable.txt" ||
  fail "the portable Kelvaro.exe shows other texts than the Linux program"
expected=$(printf '[Main]\nBirthday=7/4/1980\nName=Lena Parvik\n')
[ "$(cat "$portable/Kelvaro.ini")" = "$expected" ] ||
  fail "the close did not write the settings file: $(cat "$portable/Kelvaro.ini")"
echo "portable: $(wc -l <"$work/windows-portable.txt") texts as on Linux, settings written"

# 2. Installed.
appdata="$user_prefix/drive_c/users/$USER/AppData/Roaming"
[ -d "$appdata" ] || fail "the Wine folder has no C:\\users\\$USER\\AppData\\Roaming"
for attempt in 1 2; do
  day=$(date +%F)
  installed="$work/Program Files/Kelvaro"
  rm -rf "$work/Program Files" && mkdir -p "$installed" "$work/elsewhere"
  cp -r "$windows_folder/." "$installed/"
  mkdir -p "$installed/generic" && cp "$windows_hook" "$installed/generic/"
  linux_texts - "$work/linux-installed.txt"
  windows_texts "$installed/Kelvaro.exe" "$work/elsewhere" "$work/windows-installed.txt"
  same_day "$day" && break
done
diff -u "$work/linux-installed.txt" "$work/windows-installed.txt" ||
  fail "the installed Kelvaro.exe shows other texts than the Linux program"
expected=$(printf '[Main]\nName=Lena Parvik\nBirthday=3/17/1972\n')
[ "$(cat "$appdata/Kelvaro/Kelvaro.ini" 2>/dev/null)" = "$expected" ] ||
  fail "the close did not create %APPDATA%\\Kelvaro\\Kelvaro.ini"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the program wrote into its working directory"
[ ! -e "$installed/data/Kelvaro.ini" ] || fail "the program wrote into its installed data"
echo "installed: $(wc -l <"$work/windows-installed.txt") texts as on Linux, %APPDATA%\\Kelvaro\\Kelvaro.ini made"

# 3. A page printed to PDF: the words of Orvanel's page, as Linux prints them.
# A font may draw "fi" as one glyph, and a line may break after a hyphen,
# which pdftotext then drops: neither changes a word.
words() {
  pdftotext -enc UTF-8 "$1" - | sed 's/ﬀ/ff/g; s/ﬁ/fi/g; s/ﬂ/fl/g; s/ﬃ/ffi/g; s/ﬄ/ffl/g; s/-//g' |
    tr -s '[:space:]' '\n' | sed '/^$/d'
}
(cd "$work/linux" && QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" timeout 120 "$linux_info" print 0 2 >/dev/null 2>&1) ||
  fail "printing on Linux failed"
cp "$windows_info" "$portable/"
(cd "$portable" && unset QT_QPA_PLATFORM && KELVARO_WINE_DISPLAY=$display quiet timeout 240 bash "$wine_run" \
  "./$(basename "$windows_info")" print 0 2 >/dev/null) || fail "printing under Wine failed or did not end"
[ -s "$portable/info-look.pdf" ] || fail "nothing was printed under Wine"
words "$work/linux/info-look.pdf" >"$work/linux-words.txt"
words "$portable/info-look.pdf" >"$work/windows-words.txt"
[ "$(wc -l <"$work/windows-words.txt")" -gt 50 ] || fail "the printed page has almost no words"
diff -u "$work/linux-words.txt" "$work/windows-words.txt" || fail "the page printed under Wine has other words"
echo "printed: $(wc -l <"$work/windows-words.txt") words as on Linux"
