# What the tests that start Windows programs with their windows under Wine
# share (sourced by them):
#   start_display FIRST      starts an X server of the run's own (Xvfb) on the
#                            first free display from :FIRST (or from
#                            $KELVARO_XVFB_FIRST when that is set), of a hundred
#                            numbers; sets display (":N") and xvfb (its process
#                            id, for the caller to kill when it ends)
#   begin_wine_folder LOG    makes the Wine folder $WINEPREFIX for $USER and
#                            keeps Wine's server running in it (wine-run.sh
#                            --begin, which the caller ends with --end); Wine's
#                            messages go to LOG
wine_session_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
start_display() {
  local first=${KELVARO_XVFB_FIRST:-$1} n
  display="" xvfb=""
  for n in $(seq "$first" $((first + 99))); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    # A run that took the same number at the same time holds its lock: this
    # server has ended then, and the next number is tried.
    sleep 0.2
    if kill -0 "$xvfb" 2>/dev/null; then
      display=":$n"
      return 0
    fi
    xvfb=""
  done
  return 1
}

begin_wine_folder() {
  local log=$1 attempt
  # Wine makes the folder on its first start; a start that fails under load
  # is tried again.
  for attempt in 1 2 3; do
    bash "$wine_session_here/wine-run.sh" --begin 2>>"$log" || true
    [ -d "$WINEPREFIX/drive_c/users/$USER/AppData/Roaming" ] && return 0
    echo "Wine's folder was not made (attempt $attempt): $(tail -3 "$log")" >&2
  done
  return 1
}
