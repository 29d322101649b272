#!/usr/bin/env bash
# Runs a Windows program under Wine, without a display and without Wine's own
# messages. The Wine folder is $WINEPREFIX when that is set (the test command
# makes one for the whole run); otherwise a temporary one, made for this run
# and removed after it.
#   wine-run.sh --begin   makes $WINEPREFIX ready and keeps Wine's server
#                         running in it, so that each program starts at once
#   wine-run.sh --end     stops that server
set -uo pipefail
wine=""
for candidate in wine64 /usr/lib/wine/wine64 wine; do
  if command -v "$candidate" >/dev/null 2>&1; then
    wine=$(command -v "$candidate")
    break
  fi
done
if [ -z "$wine" ]; then
  echo "wine-run.sh: Wine is not installed (Debian package wine64)" >&2
  exit 127
fi
server="$(dirname "$wine")/wineserver"
[ -x "$server" ] || server="$(dirname "$wine")/wineserver64"
[ -x "$server" ] || server=wineserver

export WINEDEBUG=-all
# KELVARO_WINE_DISPLAY: the X display the programs' windows go to; none by
# default, for programs that open no window or draw offscreen.
export DISPLAY="${KELVARO_WINE_DISPLAY:-}"
case "${1:-}" in
  --begin)
    "$server" -p
    exec "$wine" wineboot --init >/dev/null 2>&1
    ;;
  --end)
    "$server" -k 2>/dev/null
    exit 0
    ;;
esac
# KELVARO_WINE_DLLS: folders (":" between them) whose DLLs the program
# needs, such as Qt's and the compiler's runtime; Wine shows / as drive Z:.
if [ -n "${KELVARO_WINE_DLLS:-}" ]; then
  IFS=: read -r -a dll_folders <<<"$KELVARO_WINE_DLLS"
  for folder in "${dll_folders[@]}"; do
    WINEPATH="Z:${folder//\//\\}${WINEPATH:+;$WINEPATH}"
  done
  export WINEPATH
fi
# Wine hides the variables whose names begin with QT_ from Windows programs
# and hands them WINEQT_... as QT_...: the test's QT_QPA_PLATFORM gets there.
for name in $(compgen -e); do
  case "$name" in
    QT_*) export "WINE$name=${!name}" ;;
  esac
done
# Qt's messages, and QtTest's results, go to the standard error and output
# rather than to a debugger.
export WINEQT_FORCE_STDERR_LOGGING=1
own_prefix=""
if [ -z "${WINEPREFIX:-}" ]; then
  own_prefix=$(mktemp -d)
  export WINEPREFIX="$own_prefix"
fi
"$wine" "$@"
status=$?
if [ -n "$own_prefix" ]; then
  "$server" -k 2>/dev/null
  "$server" -w 2>/dev/null
  rm -rf "$own_prefix"
fi
exit $status
