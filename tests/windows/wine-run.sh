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
export DISPLAY=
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
