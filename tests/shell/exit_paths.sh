#!/usr/bin/env bash
# One way out of the program, taken on the built program as its own process, as a user
# takes it: the program is started, its windows are found on the X server, the way out is
# driven by real X events (xdotool's pointer and keys, the window manager's close), the
# question is answered with a real key press, and the process must end by itself with
# status 0 in time: within the exit fade and a second where there is a fade, within a
# second where there is none.
# Usage: exit_paths.sh <program> <way>, way one of
#   x2              "X2" clicked on the main window, answered Yes
#   backdrop_close  the window manager closes the black backdrop, answered Yes
#   retouch_close   the window manager closes the retouch window showing a photo
#   main_close      the window manager closes the main window
# Runs on an X server of its own (own_x_server.sh; x2 also on own_bare_x_server.sh).
set -uo pipefail
program=$1
way=$2

fade_ms=4000    # the exit fade: 100 steps of 40 ms
# "At once": the close is taken and the process, GL contexts and all, is gone. A second
# on an idle machine; the half second more covers a suite running beside it on two cores.
at_once_ms=1500
# How long past its bound the program is given before it is killed, so that a failure
# reports how late it was and never hangs the suite.
patience_ms=${EXIT_PATHS_PATIENCE_MS:-5000}

runtime=$(mktemp -d)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
# An autosave of the user's left behind would be offered first and hold up the way out.
export XDG_STATE_HOME=$runtime/state
pid=
answered=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
fail() { echo "FAIL ($way): $*" >&2; exit 1; }

# Milliseconds since the epoch into NOW, without a process of its own.
now_ms() {
  local micro=${EPOCHREALTIME/./}
  NOW=$(( micro / 1000 ))
}

# shellcheck source=../common/program_windows.sh
. "$(dirname "$0")/../common/program_windows.sh"

# The user's Yes: the question gets the keyboard as it would under the pointer, then
# Return presses its default button.
answer_yes() {
  local question
  question=$(window_named Question) || fail "no question"
  xdotool windowfocus --sync "$question" 2>/dev/null || xdotool windowfocus "$question"
  xdotool key --clearmodifiers Return
  now_ms
  answered=$NOW
}

# The fade begins once the answer has been taken, which the user sees as the main window
# going; NOW is then that moment.
await_editor_gone() {
  for _ in $(seq 2000); do
    xwininfo -id "$editor" 2>/dev/null | grep -q 'Map State: IsViewable' || { now_ms; return 0; }
  done
  fail "the main window stayed after the answer Yes"
}

# Fails unless the program ends by itself with status 0 within $1 ms of $2 (ms since the
# epoch), and not before $3 ms (a fade that was skipped). A watchdog ends it $patience_ms
# past the bound.
expect_end_within() {
  local bound=$1 since=$2 least=${3:-0} watchdog status
  now_ms
  ( sleep "$(( (since + bound + patience_ms - NOW) / 1000 + 1 ))"; kill -9 "$pid" ) 2>/dev/null &
  watchdog=$!
  wait "$pid"
  status=$?
  now_ms
  pid=
  kill "$watchdog" 2>/dev/null
  wait "$watchdog" 2>/dev/null
  local elapsed=$(( NOW - since ))
  echo "$way: ended with status $status after ${elapsed} ms (bound ${bound} ms)" \
       "${answered:+, $(( NOW - answered )) ms after the answer key}"
  [ "$status" -ne 137 ] || fail "still running ${elapsed} ms after the way out; killed"
  [ "$status" -eq 0 ] || fail "exit status $status"
  [ "$elapsed" -le "$bound" ] || fail "ended after ${elapsed} ms, bound ${bound} ms"
  [ "$elapsed" -ge "$least" ] || fail "ended after ${elapsed} ms, before the fade could run"
}

# English texts whatever the machine's locale: the question is found by its caption.
export LANG=C LC_ALL= LC_MESSAGES= LANGUAGE=
photo=
if [ "$way" = retouch_close ]; then
  photo=$(find "$(dirname "$program")/sample" -maxdepth 1 -name '*.jpg' | sort | head -n 1)
  [ -n "$photo" ] || fail "no sample photo beside the program"
fi
"$program" ${photo:+"$photo"} &
pid=$!
editor=$(window_named MainEditor) || fail "the main window did not show"
# A user's hand comes after the window has been drawn, not while it is being mapped.
settle() { sleep 1.5; }

case $way in
  x2)
    settle
    read -r left top < <(xdotool getwindowgeometry --shell "$editor" |
                         sed -n 's/^X=//p; s/^Y=//p' | paste -sd' ')
    # "X2" lies at 1008, 0 in the window and is 16 x 14.
    xdotool mousemove $(( left + 1016 )) $(( top + 7 ))
    sleep 0.3
    xdotool click 1
    answer_yes
    await_editor_gone
    expect_end_within $(( fade_ms + 1000 )) "$NOW" $(( fade_ms * 3 / 4 ))
    ;;
  backdrop_close)
    backdrop=$(window_named Restyler) || fail "no backdrop"
    settle
    wmctrl -i -c "$backdrop" || fail "wmctrl could not ask for the close"
    answer_yes
    await_editor_gone
    expect_end_within $(( fade_ms + 1000 )) "$NOW" $(( fade_ms * 3 / 4 ))
    ;;
  retouch_close)
    retouch=$(window_named Restore) || fail "the photo did not open in the retouch window"
    settle
    now_ms
    wmctrl -i -c "$retouch" || fail "wmctrl could not ask for the close"
    expect_end_within "$at_once_ms" "$NOW"
    ;;
  main_close)
    settle
    now_ms
    wmctrl -i -c "$editor" || fail "wmctrl could not ask for the close"
    expect_end_within "$at_once_ms" "$NOW"
    ;;
  *)
    fail "unknown way out"
    ;;
esac
