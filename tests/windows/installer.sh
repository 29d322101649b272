#!/usr/bin/env bash
# The Windows installer and the portable zip as a Windows user meets them,
# under Wine in a Wine folder of the run's own (its user named outside the
# ANSI code page), the windows on an X display of the run's own (Xvfb):
#
# 1. Kelvaro.exe's and the installers' version resources name their versions;
# 2. the installer, run silently, puts exactly the program folder's files in
#    C:\Program Files\Kelvaro, registers the uninstaller (Apps & features'
#    key: name, version, publisher, size, icon, uninstall commands) and makes
#    the Start-menu entry "Kelvaro";
# 3. the program started from that entry's target shows its window, and its
#    close writes %APPDATA%\Kelvaro\Kelvaro.ini and nothing in the program's
#    folder;
# 4. while that program runs, a silent install changes nothing and ends with
#    exit code 3;
# 5. the installer of a higher version, run silently, replaces the program's
#    files and leaves the settings byte for byte as they were;
# 6. the uninstaller, run by the key's quiet uninstall command, leaves nothing
#    in the program's folder (nor the folder), removes the entry and the key,
#    and keeps the settings;
# 7. the same per user (/CurrentUser), in %LOCALAPPDATA%\Programs\Kelvaro;
# 8. the portable zip unzipped in a writable folder holds the same program
#    files, the data beside Kelvaro.exe, and keeps Kelvaro.ini there.
#
# The window's texts are read through tests/support/WindowTextsHook.cpp, a Qt
# plugin the program loads from a plugin folder outside the installed files
# (QT_PLUGIN_PATH) with Qt's own -plugin option, which closes the window.
# The higher version is the one the second installer's version resource names.
#   usage: installer.sh VERSION FOLDER SETUP NEXT_SETUP PORTABLE_ZIP WINDOWS_HOOK
set -Eeuo pipefail
trap 'echo "installer: line $LINENO failed: $BASH_COMMAND" >&2' ERR
version=$1 folder=$2 setup=$3 next_setup=$4 portable_zip=$5 windows_hook=$6
here=$(cd "$(dirname "$0")" && pwd)
wine_run="$here/wine-run.sh"
work=$(mktemp -d)
xvfb=""
running=""
finish() {
  [ -z "$running" ] || kill "$running" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  bash "$wine_run" --end
  rm -rf "$work"
}
fail() {
  echo "installer: $*" >&2
  exit 1
}
# Wine's own notes about what it does not implement are not the programs':
# only their status and files count.
quiet() { "$@" 2>>"$work/wine.log"; }
seconds() { echo "$(($(date +%s%N) / 1000000))" | sed 's/\(...\)$/.\1/'; }
started=$(seconds)
step() { echo "$(seconds | awk -v s="$started" '{ printf "%6.1f s", $1 - s }')  $*"; }

export USER="Ζωή" WINEPREFIX="$work/wine"
# Wine would copy the Start-menu entries to this machine's own menus.
export WINEDLLOVERRIDES="winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"
trap finish EXIT
source "$here/wine-session.sh"
start_display 171 || fail "no X display could be started"
export KELVARO_WINE_DISPLAY=$display
begin_wine_folder "$work/wine.log" || fail "Wine's folder could not be made"
drive_c="$WINEPREFIX/drive_c"
appdata="$drive_c/users/$USER/AppData/Roaming"
settings="$appdata/Kelvaro/Kelvaro.ini"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Kelvaro'
step "Wine folder ready"

wine() { quiet timeout 240 bash "$wine_run" "$@"; }
# A Windows name of drive C: as this machine names it.
unix_name() {
  local name=${1#[Cc]:\\}
  printf '%s/%s' "$drive_c" "${name//\\//}"
}
# A value of the uninstall key under HKLM or HKCU, empty when there is none:
# a string as it is, a number as 0x... . Read from the key exported as a .reg
# file (UTF-16), since reg query writes in the console's code page.
registry() {
  local value
  rm -f "$work/key.reg"
  wine reg export "$1\\$key" "Z:${work//\//\\}\\key.reg" /y >/dev/null 2>&1 || return 0
  value=$(iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' | sed -n "s/^\"$2\"=//p")
  case "$value" in
    dword:*) echo "0x${value#dword:}" ;;
    \"*) value=${value#\"} value=${value%\"} value=${value//\\\"/\"} && echo "${value//\\\\/\\}" ;;
  esac
}
key_exists() { wine reg query "$1\\$key" >/dev/null 2>&1; }
files() { (cd "$1" && find . -type f | LC_ALL=C sort); }
# The folder holds the program folder's files, the same bytes, and the
# uninstaller, nothing else.
same_files() {
  local installed=$1
  diff -u <( (files "$folder"; echo ./Uninstall.exe) | LC_ALL=C sort) <(files "$installed") ||
    fail "$installed holds other files than the program's folder"
  while IFS= read -r file; do
    cmp -s "$folder/$file" "$installed/$file" || fail "$installed/$file is not the program's"
  done < <(files "$folder")
}

# The target of a shell link (.lnk): the local base path of its link
# information (MS-SHLLINK: the header's flags, the item ID list skipped).
link_target() {
  local link=$1 flags at
  u32() { od -An -tu4 -j "$1" -N4 "$link" | tr -d ' '; }
  u16() { od -An -tu2 -j "$1" -N2 "$link" | tr -d ' '; }
  [ "$(u32 0)" = 76 ] || fail "$link is no shell link"
  flags=$(u32 20) at=76
  ((flags & 1)) && at=$((at + 2 + $(u16 76)))
  ((flags & 2)) || fail "$link has no link information"
  at=$((at + $(u32 $((at + 16)))))
  dd if="$link" bs=1 skip="$at" count=520 2>/dev/null | tr '\0' '\n' | head -n 1
}

# 1. The version resources: the strings and the fixed numbers.
fixed_version() {
  # VS_FIXEDFILEINFO: the signature, the structure's version, then the file
  # version's high and low words.
  od -An -tx4 -w4 -v "$1" | tr -d ' ' | grep -A2 -x feef04bd | sed -n 3p
}
version_string() {
  strings -e l -n 3 "$work/version.res" | grep -A1 -x "$1" | sed -n 2p || true
}
check_version() {
  local program=$1 expected=$2 major minor
  wrestool -x --raw -t 16 "$program" >"$work/version.res" || fail "$program has no version resource"
  [ -n "$expected" ] || expected=$(version_string ProductVersion)
  for name in FileVersion ProductVersion; do
    found=$(version_string "$name")
    [ "$found" = "$expected" ] || fail "$program's $name is \"$found\", not $expected"
  done
  IFS=. read -r major minor _ <<<"$expected"
  [ "$(fixed_version "$work/version.res")" = "$(printf '%04x%04x' "$major" "$minor")" ] ||
    fail "$program's fixed file version is not $expected"
}
check_version "$folder/Kelvaro.exe" "$version"
check_version "$setup" "$version"
check_version "$next_setup" ""
next_version=$(version_string ProductVersion)
[ "$next_version" != "$version" ] && [ "$(printf '%s\n' "$version" "$next_version" | sort -V | tail -n 1)" = "$next_version" ] ||
  fail "the next installer's version $next_version is not higher than $version"
step "version resources: Kelvaro.exe and the installer $version, the next installer $next_version"

# 2. A silent install per machine.
wine "$setup" /S || fail "the silent install failed ($?)"
program_files="$drive_c/Program Files/Kelvaro"
same_files "$program_files"
for check in "DisplayName=Kelvaro" "DisplayVersion=$version" "Publisher=Ondrel" \
  'DisplayIcon=C:\Program Files\Kelvaro\Kelvaro.exe,0' 'InstallLocation=C:\Program Files\Kelvaro' \
  'UninstallString="C:\Program Files\Kelvaro\Uninstall.exe" /AllUsers' \
  'QuietUninstallString="C:\Program Files\Kelvaro\Uninstall.exe" /AllUsers /S'; do
  found=$(registry HKLM "${check%%=*}")
  [ "$found" = "${check#*=}" ] || fail "the uninstall key's ${check%%=*} is \"$found\", not \"${check#*=}\""
done
size=$(($(registry HKLM EstimatedSize)))
installed_size=$(du -s --apparent-size -k "$program_files" | cut -f1)
((size * 10 > installed_size * 9 && size * 10 < installed_size * 11)) ||
  fail "the uninstall key's EstimatedSize $size KB is not about the installed $installed_size KB"
entry="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kelvaro.lnk"
[ -f "$entry" ] || fail "the Start menu has no entry Kelvaro"
target=$(link_target "$entry")
[ "$target" = 'C:\Program Files\Kelvaro\Kelvaro.exe' ] || fail "the Start-menu entry starts \"$target\""
strings -e l "$entry" | grep -q -F 'C:\Program Files\Kelvaro\Kelvaro.exe' || fail "the entry has not the program's icon"
step "installed per machine: $(files "$program_files" | wc -l) files, the key, the Start-menu entry"

# 3. Started from the entry's target, in the entry's folder, with the texts
# hook from a plugin folder of the test's own.
mkdir -p "$work/plugins/generic" && cp "$windows_hook" "$work/plugins/generic/"
show_window() {
  local program=$1 in=$2 out=$3
  rm -f "$out"
  (cd "$in" && unset QT_QPA_PLATFORM && QT_PLUGIN_PATH="Z:${work//\//\\}\\plugins" \
    wine "$program" -plugin "kelvarotexts:Z:${out//\//\\}") || fail "$program failed or did not end ($?)"
  grep -q '^Edit1=' "$out" || fail "$program showed no main window ($(tail -3 "$work/wine.log"))"
}
show_window "$(unix_name "$target")" "$program_files" "$work/texts.txt"
[ -f "$settings" ] || fail "the close did not write %APPDATA%\\Kelvaro\\Kelvaro.ini"
same_files "$program_files"
cp "$settings" "$work/settings.ini"
step "started from the entry: $(wc -l <"$work/texts.txt") texts shown, the close wrote %APPDATA%\\Kelvaro\\Kelvaro.ini"

# 4. A silent install while the program runs: nothing changed, exit code 3.
(cd "$program_files" && unset QT_QPA_PLATFORM && wine "$(unix_name "$target")") &
running=$!
for _ in $(seq 240); do
  DISPLAY=$display xdotool search --name '^Kelvaro ' >/dev/null 2>&1 && break
  kill -0 "$running" 2>/dev/null || fail "Kelvaro.exe ended by itself"
  sleep 0.5
done
DISPLAY=$display xdotool search --name '^Kelvaro ' >/dev/null 2>&1 || fail "Kelvaro.exe showed no window"
status=0
wine "$next_setup" /S || status=$?
[ "$status" = 3 ] || fail "a silent install over the running program ended with $status, not 3"
[ "$(registry HKLM DisplayVersion)" = "$version" ] || fail "the install over the running program changed the key"
same_files "$program_files"
# Closed as Windows asks a program to close (taskkill without /F).
wine taskkill /IM Kelvaro.exe >/dev/null || fail "taskkill did not ask Kelvaro.exe to close"
timeout 60 tail --pid="$running" -f /dev/null || fail "Kelvaro.exe did not close when asked"
running=""
cp "$settings" "$work/settings.ini"
step "a silent install while Kelvaro runs: exit code 3, nothing changed"

# 5. The upgrade: a program file spoilt beforehand is the program's again.
printf 'spoilt' >"$program_files/kelvaro-reading.exe"
wine "$next_setup" /S || fail "the silent upgrade failed ($?)"
same_files "$program_files"
[ "$(registry HKLM DisplayVersion)" = "$next_version" ] || fail "the upgrade did not register $next_version"
cmp "$work/settings.ini" "$settings" || fail "the upgrade changed the settings"
[ -f "$entry" ] || fail "the upgrade lost the Start-menu entry"
step "upgraded to $next_version: the program's files replaced, the settings byte for byte kept"

# 6. The uninstall, as Apps & features runs it silently.
uninstall() {
  local hive=$1 installed=$2 command exe
  command=$(registry "$hive" QuietUninstallString)
  [[ $command =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "no quiet uninstall command: \"$command\""
  exe=$(unix_name "${BASH_REMATCH[1]}")
  # shellcheck disable=SC2086 # the command's switches
  wine "$exe" ${BASH_REMATCH[2]} || fail "the silent uninstall failed ($?)"
  # The uninstaller goes on from a copy of itself, which is waited for.
  for _ in $(seq 120); do
    [ -e "$installed" ] || key_exists "$hive" || break
    sleep 0.5
  done
  [ ! -e "$installed" ] || fail "the uninstall left $(find "$installed" | head -5)"
  ! key_exists "$hive" || fail "the uninstall left the key $hive\\$key"
}
uninstall HKLM "$program_files"
[ ! -e "$entry" ] || fail "the uninstall left the Start-menu entry"
cmp "$work/settings.ini" "$settings" || fail "the uninstall changed the settings"
step "uninstalled: nothing left in Program Files, no key, no entry, the settings kept"

# 7. Per user.
wine "$setup" /CurrentUser /S || fail "the silent install for the user failed ($?)"
user_programs="$drive_c/users/$USER/AppData/Local/Programs/Kelvaro"
same_files "$user_programs"
[ "$(registry HKCU DisplayVersion)" = "$version" ] || fail "the install for the user has no key in HKCU"
! key_exists HKLM || fail "the install for the user made a key in HKLM"
user_entry="$appdata/Microsoft/Windows/Start Menu/Programs/Kelvaro.lnk"
strings -e l "$user_entry" | grep -q -F "AppData\\Local\\Programs\\Kelvaro\\Kelvaro.exe" ||
  fail "the user's Start menu has no entry Kelvaro"
uninstall HKCU "$user_programs"
[ ! -e "$user_entry" ] || fail "the uninstall left the user's Start-menu entry"
cmp "$work/settings.ini" "$settings" || fail "the uninstall for the user changed the settings"
step "installed and uninstalled for the user alone, in %LOCALAPPDATA%\\Programs\\Kelvaro"

# 8. The portable zip: the same files, the data beside Kelvaro.exe.
mkdir -p "$work/portable"
(cd "$work/portable" && cmake -E tar xf "$portable_zip") || fail "the portable zip does not unpack"
portable="$work/portable/Kelvaro"
diff -u <(files "$folder" | sed 's|^\./data/|./|' | LC_ALL=C sort) <(files "$portable") ||
  fail "the zip holds other files than the program's folder"
show_window "$portable/Kelvaro.exe" "$portable" "$work/portable-texts.txt"
[ -f "$portable/Kelvaro.ini" ] || fail "the portable program kept no Kelvaro.ini beside its data"
cmp "$work/settings.ini" "$settings" || fail "the portable program changed %APPDATA%\\Kelvaro\\Kelvaro.ini"
step "portable: the zip's files, Kelvaro.ini beside the data"
