#!/usr/bin/env bash
# The work survives a crash, on the built program as its own process: a photo is opened
# and accepted, the body outlined, paint brushed on and the windows tinted with real X
# events, the document saved as a project by the user (the state to come back to), and
# once the autosave in the state folder holds that state the program is killed with
# SIGKILL. Started again on the same state folder it asks about the work left behind:
#   yes  the answer Yes with a real Return; the document saved again through the user's
#        own Ctrl+S (which must ask for a name: the restored work has none) equals the one
#        saved before the kill, and a normal exit then removes the autosave
#   no   the answer No; the autosave is kept aside, byte for byte, under a dated name,
#        and nothing is opened
# Usage: autosave_recovery.sh <program> <compare_projects> <yes|no>
# Runs on an X server of its own with openbox (own_x_server.sh).
set -uo pipefail
program=$1
compare=$2
way=$3

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export XDG_STATE_HOME=$work/state
autosave=$XDG_STATE_HOME/restyler/autosave.ora
# English texts whatever the machine's locale: windows are found by their captions.
export LANG=C LC_ALL= LC_MESSAGES= LANGUAGE=
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# AUTOSAVE_TEST_SHOTS=<folder> keeps pictures of the screen along the way.
shot() { [ -z "${AUTOSAVE_TEST_SHOTS:-}" ] || import -window root "$AUTOSAVE_TEST_SHOTS/$way-$1.png" 2>/dev/null; }
fail() {
  echo "FAIL ($way): $*" >&2
  shot failed
  exit 1
}

# shellcheck source=../common/program_windows.sh
. "$(dirname "$0")/../common/program_windows.sh"
# A question answered with a real key: Return for its default button (Yes), n for No.
answer() {
  local question
  question=$(window_named Question) || fail "no question"
  xdotool windowfocus --sync "$question" 2>/dev/null || xdotool windowfocus "$question"
  xdotool key --clearmodifiers "$1"
  window_gone "$question" || fail "the question stayed after $1"
}
origin() {
  read -r left top < <(xdotool getwindowgeometry --shell "$1" | sed -n 's/^X=//p; s/^Y=//p' | paste -sd' ')
}
# Window-relative pointer work on the main window, whose origin is left, top.
click_at() {
  xdotool mousemove $(( left + $1 )) $(( top + $2 ))
  sleep 0.15
  xdotool click 1
  sleep 0.25
}
# The panel starts at 106, 146 of the main window.
panel_click() { click_at $(( 106 + $1 )) $(( 146 + $2 )); }
panel_double_click() {
  xdotool mousemove $(( left + 106 + $1 )) $(( top + 146 + $2 ))
  sleep 0.15
  xdotool click --repeat 2 --delay 80 1
  sleep 0.4
}
panel_drag() {
  xdotool mousemove $(( left + 106 + $1 )) $(( top + 146 + $2 ))
  sleep 0.15
  xdotool mousedown 1
  local x=$1 y=$2
  for _ in $(seq 12); do
    x=$(( x + ($3 - $1) / 12 )) y=$(( y + ($4 - $2) / 12 ))
    xdotool mousemove $(( left + 106 + x )) $(( top + 146 + y ))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.4
}
# A group button, then a slot of the tool column (slot n's button starts at 36 + 52(n-1)).
tool() {
  click_at "$1" "$2"
  click_at 40 $(( 36 + 52 * ($3 - 1) + 25 ))
}
# Ctrl+S in the main window; the name asked for is typed into the save dialog.
save_project_as() {
  xdotool windowfocus --sync "$editor" 2>/dev/null || xdotool windowfocus "$editor"
  xdotool key --clearmodifiers ctrl+s
  sleep 1.5
  local dialog
  dialog=$(xdotool getactivewindow)
  [ "$dialog" != "$editor" ] || fail "Ctrl+S saved without asking for a name"
  xdotool type --delay 20 "$1"
  xdotool key Return
  for _ in $(seq 300); do
    [ -s "$1" ] && window_gone "$dialog" && return 0
    sleep 0.1
  done
  fail "the project was not saved as $1"
}

[ -x "$compare" ] || fail "no $compare"
photo=$(find "$(dirname "$program")/sample" -maxdepth 1 -name '*.jpg' | sort | head -n 1)
[ -n "$photo" ] || fail "no sample photo beside the program"

# The first run: the work.
"$program" "$photo" &
pid=$!
editor=$(window_named MainEditor) || fail "the main window did not show"
retouch=$(window_named Restore) || fail "the photo did not open in the retouch window"
sleep 1.5
origin "$retouch"
click_at 260 16            # "DONE"
answer n                   # go on without saving the retouched photo
window_gone "$retouch" || fail "the retouch window stayed"
sleep 0.5
origin "$editor"
tool 129 94 1              # the body group's new outline
panel_click 200 150
panel_click 520 140
panel_click 560 380
panel_double_click 220 400
tool 201 49 4              # the paint group's brush
panel_drag 260 220 470 330
tool 201 94 1              # a new tint area
panel_click 250 170
panel_click 380 175
panel_double_click 320 240

shot edited
before=$work/before.ora
save_project_as "$before"
"$compare" "$before" "$before" --edited || fail "the edits did not all reach the document"
# The autosave comes a little after the first edit and then at most every 30 seconds:
# wait for the one that holds the state just saved.
for _ in $(seq 900); do
  [ -s "$autosave" ] && "$compare" "$before" "$autosave" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || fail "the program ended while editing"
  sleep 0.1
done
"$compare" "$before" "$autosave" || fail "the autosave never came to hold the edited document"
kill -9 "$pid"
wait "$pid" 2>/dev/null
pid=
[ -s "$autosave" ] || fail "the kill took the autosave with it"
cp "$autosave" "$work/left.ora"

# The second run: the question.
"$program" &
pid=$!
editor=$(window_named MainEditor) || fail "the main window did not show again"
case $way in
  yes)
    answer Return
    sleep 1
    shot restored
    after=$work/after.ora
    save_project_as "$after"
    "$compare" "$before" "$after" || fail "the restored document differs from the one before the kill"
    # A normal exit ("X2", Yes) removes the autosave.
    origin "$editor"
    click_at 1016 7
    answer Return
    ( sleep 30; kill -9 "$pid" ) 2>/dev/null &
    watchdog=$!
    wait "$pid"
    status=$?
    pid=
    kill "$watchdog" 2>/dev/null
    [ "$status" -eq 0 ] || fail "the exit ended with status $status"
    [ ! -e "$autosave" ] || fail "a normal exit left the autosave"
    ;;
  no)
    answer n
    [ ! -e "$autosave" ] || fail "the autosave is still there after No"
    kept=("$XDG_STATE_HOME"/restyler/autosave-????-??-??-??????.ora)
    [ "${#kept[@]}" -eq 1 ] && [ -f "${kept[0]}" ] || fail "no dated copy kept aside: $(ls "$XDG_STATE_HOME/restyler")"
    cmp -s "$work/left.ora" "${kept[0]}" || fail "the copy kept aside is not the autosave"
    sleep 1
    xdotool search --onlyvisible --name '^Restore$' >/dev/null 2>&1 && fail "something was opened after No"
    ;;
  *)
    fail "unknown answer"
    ;;
esac
echo "autosave_recovery.$way: passed"
