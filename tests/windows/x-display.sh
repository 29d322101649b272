# An X server of a run's own (Xvfb), for the Windows programs' windows under
# Wine. Sourced by the tests that start them:
#   start_display FIRST   starts one on the first free display from :FIRST
#                         (or from $KELVARO_XVFB_FIRST when that is set), of a
#                         hundred numbers; sets display (":N") and xvfb (its
#                         process id, for the caller to kill when it ends)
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
