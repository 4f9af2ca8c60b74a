#!/usr/bin/env bash
# A random soak of the built program as its own process, driven only by real X events
# (xdotool's pointer and keys, the window manager's close) on the X server it is given:
# a photo is accepted, then for the whole run actions are drawn at random from every
# tool group (outlines, paint, tint, placed elements through the chooser, captions,
# lowering, undo and redo, project save and open, the view, ways out answered No), and
# at the end the program must leave through "X2" by itself with status 0.
#
# It fails on a sanitizer report (of an ASan build), on the program ending or hanging on
# the way, on a message box nobody asked for, on an action that does not take, and when
# the resident memory at the end is more than --growth-mb above that after the first
# minute, both measured with the work saved and opened again (an empty undo history).
#
# Usage: gui_soak.sh [--seconds N] [--seed S] [--growth-mb M] [--shots DIR] <program>
#   --seed   the draws; the same seed on the same build replays the same actions
#            (default 22; printed at the start)
#   --growth-mb 0  measures nothing: a short run never reaches the program's steady size
#   --shots  keeps a picture of the screen every minute and when something fails
# Runs on an X server with openbox (tests/common/own_x_server.sh).
set -uo pipefail

seconds=60
seed=22
growth_mb=50
shots=
while [ $# -gt 1 ]; do
  case $1 in
    --seconds) seconds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --growth-mb) growth_mb=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    *) break ;;
  esac
done
program=${1:?usage: gui_soak.sh [--seconds N] [--seed S] [--growth-mb M] [--shots DIR] <program>}
measure=1
[ "$growth_mb" -gt 0 ] || measure=0
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export XDG_STATE_HOME=$work/state
export XDG_CONFIG_HOME=$work/config
# English texts whatever the machine's locale: windows are found by their captions.
export LANG=C LC_ALL= LC_MESSAGES= LANGUAGE=
# A sanitizer's report goes to a file of its own, where it cannot drown in Qt's chatter.
# The settings of whoever runs the soak are kept; only the report's place is added.
reports=$work/sanitizer
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}log_path=$reports"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}log_path=$reports"
projects=$work/projects
mkdir -p "$projects"

pid=
sampler=
cleanup() {
  [ -n "$sampler" ] && kill "$sampler" 2>/dev/null
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

now_s() { NOW=${EPOCHREALTIME%.*}; }
now_s
started=$NOW
step=0
shot() { [ -z "$shots" ] || import -window root "$shots/$1.png" 2>/dev/null; }
reported() { compgen -G "$reports.*" >/dev/null; }
fail() {
  echo "FAIL at action $step ($(( NOW - started )) s, seed $seed): $*" >&2
  shot failed
  if reported; then cat "$reports".* >&2; fi
  [ -s "$work/program.log" ] && tail -n 40 "$work/program.log" >&2
  exit 1
}

# shellcheck source=../common/program_windows.sh
. "$here/../common/program_windows.sh"

# The draws: bash's own generator, seeded once. R=0 .. $1 - 1. Never drawn in a
# subshell, whose draws would not move the sequence on.
RANDOM=$seed
draw() { R=$(( RANDOM % $1 )); }

declare -A done_count=()
count() { done_count[$1]=$(( ${done_count[$1]:-0} + 1 )); }

# --- the screen ---------------------------------------------------------------------

origin_of() {
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || return 1
  ox=$(sed -n 's/^X=//p' <<<"$geometry")
  oy=$(sed -n 's/^Y=//p' <<<"$geometry")
}
# The main window's origin, read again whenever it may have moved.
editor_origin() { origin_of "$editor" && left=$ox top=$oy; }

pause() { sleep "${1:-0.15}"; }
point_at() { xdotool mousemove $(( $1 )) $(( $2 )); }
# Window-relative clicks on the main window.
click_at() { point_at "left + $1" "top + $2"; pause; xdotool click 1; pause 0.25; }
# The picture panel starts at 106, 146 of the main window and is 895 x 581.
panel_x() { draw 760; PX=$(( 60 + R )); }
panel_y() { draw 480; PY=$(( 50 + R )); }
panel_point() { panel_x; panel_y; }
panel_click() { click_at $(( 106 + $1 )) $(( 146 + $2 )); }
panel_double_click() {
  point_at "left + 106 + $1" "top + 146 + $2"
  pause
  xdotool click --repeat 2 --delay 80 1
  pause 0.4
}
# A drag in twelve steps from $1,$2 to $3,$4 of the panel, with mouse button $5 (1).
panel_drag() {
  local x=$1 y=$2 i
  point_at "left + 106 + x" "top + 146 + y"
  pause
  xdotool mousedown "${5:-1}"
  for i in $(seq 12); do
    point_at "left + 106 + $1 + ($3 - $1) * i / 12" "top + 146 + $2 + ($4 - $2) * i / 12"
    sleep 0.03
  done
  xdotool mouseup "${5:-1}"
  pause 0.3
}
focus_editor() { xdotool windowfocus --sync "$editor" 2>/dev/null || xdotool windowfocus "$editor" 2>/dev/null; }
key() { focus_editor; xdotool key --clearmodifiers "$@"; pause 0.3; }

# The group buttons, by the places of their captions' buttons, and the tool column:
# slot n's button starts at 12, 36 + 52 (n - 1).
declare -A group_at=(
  [photo]="129 49" [body]="129 94" [paint]="201 49" [tint]="201 94"
  [stickers]="273 48" [captions]="273 94" [rims]="345 48" [trims]="345 94"
  [handles]="417 48" [caps]="417 92" [foglamps]="489 48" [arches]="489 92"
  [final]="561 49" [lowering]="561 92")
group() { read -r gx gy <<<"${group_at[$1]}"; click_at "$gx" "$gy"; pause 0.3; }
slot() { click_at 40 $(( 36 + 52 * ($1 - 1) + 25 )); pause 0.2; }
tool() { group "$1"; slot "$2"; }

# --- the windows the program shows ------------------------------------------------

title() { xdotool getwindowname "$editor" 2>/dev/null; }
has_document() { [ "$(title)" != MainEditor ]; }
unsaved() { [[ "$(title)" == \** ]]; }

# The program's visible windows other than the main window and the backdrop, as
# "id name" lines.
others() {
  local id name
  for id in $(xdotool search --all --onlyvisible --pid "$pid" --name '' 2>/dev/null); do
    [ "$id" = "$editor" ] && continue
    name=$(xdotool getwindowname "$id" 2>/dev/null) || continue
    case $name in Restyler | '' | restyler) continue ;; esac
    echo "$id $name"
  done
}
# Waits up to $2 tenths of a second for a window named $1 of the program; its id in W.
await_window() {
  local tries=${2:-100} id
  W=
  for _ in $(seq "$tries"); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for \"$1\""
    id=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { W=$id; return 0; }
    sleep 0.1
  done
  return 1
}
# The first window that is not the main window or one named in $@; its id in W.
await_dialog() {
  local id name
  W=
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for a dialog"
    while read -r id name; do
      [ -n "$id" ] && { W=$id; return 0; }
    done < <(others)
    sleep 0.1
  done
  return 1
}
press_in() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window" 2>/dev/null
  xdotool key --clearmodifiers "$@"
}
# A question answered with a real key: n (No), Escape (Cancel), Return (its default).
answer() {
  await_window Question 100 || fail "no question came ($2)"
  local question=$W
  press_in "$question" "$1"
  window_gone "$question" || fail "the question stayed after $1 ($2)"
  pause 0.3
}
# A file dialog: the path typed into its name field and taken with Return, or closed
# with Escape when the path is empty.
file_dialog() {
  await_dialog || fail "no file dialog came ($2)"
  local dialog=$W
  pause 0.5
  if [ -n "$1" ]; then
    xdotool windowfocus --sync "$dialog" 2>/dev/null
    xdotool type --delay 15 "$1"
    xdotool key Return
  else
    press_in "$dialog" Escape
  fi
  window_gone "$dialog" || fail "the file dialog stayed ($2)"
  pause 0.5
}

# A picker's CANCEL button, by its place in the picker.
declare -A cancel_at=([ColorChooser]="80 280" [ElementsChooser]="80 220" [NapisEditor]="80 140")
cancel_picker() {
  origin_of "$1" || return
  local cx cy
  read -r cx cy <<<"${cancel_at[$2]}"
  point_at "ox + cx" "oy + cy"; pause; xdotool click 1
}

# After every action nothing else may be left on the screen: a message box nobody asked
# for is a fault, other windows are the leftovers of an action that went astray.
settle() {
  local id name found=0
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; fail "the program ended (status $?)"; }
  reported && fail "the sanitizer reported an error"
  while read -r id name; do
    [ -n "$id" ] || continue
    found=1
    echo "  action $step left \"$name\" open; closed"
    case $name in
      Question | Error) fail "a message box \"$name\" nobody asked for" ;;
      ColorChooser | ElementsChooser | NapisEditor) cancel_picker "$id" "$name" ;;
      *) press_in "$id" Escape ;;
    esac
    window_gone "$id" || fail "\"$name\" could not be closed"
  done < <(others)
  [ "$found" -eq 0 ] || pause 0.5
}

# --- actions ------------------------------------------------------------------------

outline() {  # $1 group, $2 slot: a polygon of 3 to 6 points, or given up on with Escape
  tool "$1" "$2"
  local n i cx cy
  draw 4; n=$(( 3 + R ))
  panel_point; cx=$PX cy=$PY
  for i in $(seq "$n"); do
    draw 240; local dx=$(( R - 120 )); draw 200; local dy=$(( R - 100 ))
    panel_click $(( cx + dx )) $(( cy + dy ))
  done
  draw 8
  if [ "$R" -eq 0 ]; then key Escape; else panel_double_click $(( cx + 10 )) $(( cy + 120 )); fi
}

stroke() {  # a drag of the armed tool from somewhere on the panel
  panel_point; local x=$PX y=$PY
  panel_point
  panel_drag "$x" "$y" "$PX" "$PY"
}

colour_chooser() {  # the chooser the armed slot opened: a colour picked, then OK or CANCEL
  await_window ColorChooser 100 || fail "the colour chooser did not show"
  local chooser=$W
  origin_of "$chooser" || return
  draw 249; local fx=$(( 8 + R )); draw 249; local fy=$(( 8 + R ))
  point_at "ox + fx" "oy + fy"; pause; xdotool click 1; pause 0.3
  draw 4
  if [ "$R" -eq 0 ]; then point_at "ox + 80" "oy + 280"; else point_at "ox + 21" "oy + 280"; fi
  pause; xdotool click 1
  window_gone "$chooser" || fail "the colour chooser stayed"
  pause 0.3
}

paint() {
  draw 10
  case $R in
    0 | 1 | 2 | 3) tool paint 4; stroke; stroke ;;
    4) tool paint 7; stroke ;;
    5) tool paint 6; stroke ;;
    6) tool paint 5; colour_chooser ;;
    7) tool paint 8 ;;
    *) outline paint $(( 1 + R % 3 )) ;;
  esac
}

tint() {
  draw 8
  case $R in
    0 | 1 | 2 | 3) outline tint $(( 1 + R % 3 )) ;;
    4) tool tint 4; colour_chooser ;;
    5) tool tint 5; stroke ;;
    6) tool tint 6 ;;
    *) outline tint 1 ;;
  esac
}

body() {
  draw 6
  case $R in
    0) tool body 4 ;;
    *) outline body $(( 1 + R % 3 )) ;;
  esac
}

# The element tools of a group, on the middle of the panel where new elements land.
element_tools() {  # $1 group, $2 its slot count
  local n i
  draw 3; n=$(( 1 + R ))
  for i in $(seq "$n"); do
    draw $(( $2 - 1 )); slot $(( 2 + R ))
    draw 80; local x=$(( 407 + R )); draw 60; local y=$(( 260 + R ))
    panel_point
    panel_drag "$x" "$y" $(( (x + PX) / 2 )) $(( (y + PY) / 2 ))
    # The colour tool's press on an element opens the colour chooser.
    if await_window ColorChooser 5; then colour_chooser; fi
  done
}

element_groups=(rims:7 stickers:9 trims:9 handles:9 caps:9 foglamps:9 arches:9)
element() {  # [$1 the group's place in element_groups]: one placed, then its tools
  draw ${#element_groups[@]}
  local entry=${element_groups[${1:-$R}]}
  local name=${entry%%:*} slots=${entry##*:}
  tool "$name" 1
  await_window ElementsChooser 100 || fail "the element chooser did not show ($name)"
  local chooser=$W
  origin_of "$chooser" || return
  draw 3
  for _ in $(seq "$R"); do  # a scroll or two first, up or down
    draw 2
    if [ "$R" -eq 0 ]; then point_at "ox + 321" "oy + 190"; else point_at "ox + 321" "oy + 12"; fi
    pause; xdotool click 1; pause 0.2
  done
  draw 6; local cell=$R
  point_at "ox + 56 + 96 * (cell % 3)" "oy + 56 + 100 * (cell / 3)"
  pause; xdotool click 1; pause 0.3
  local marked=0 ok=1
  unsaved && marked=1
  draw 6
  if [ "$R" -eq 0 ]; then ok=0; point_at "ox + 80" "oy + 220"; else point_at "ox + 21" "oy + 220"; fi
  pause; xdotool click 1
  window_gone "$chooser" || fail "the element chooser stayed"
  pause 0.4
  settle
  [ "$ok" -eq 0 ] || [ "$marked" -eq 1 ] || unsaved || fail "OK in the element chooser placed nothing ($name)"
  element_tools "$name" "$slots"
}

caption() {
  tool captions 1
  await_window NapisEditor 100 || fail "the caption editor did not show"
  local editorWindow=$W
  origin_of "$editorWindow" || return
  point_at "ox + 100" "oy + 40"; pause; xdotool click 1; pause 0.2
  local words=(GT TURBO Sport "R 32" drift Ąę 1999 "street racer")
  draw ${#words[@]}
  xdotool key --clearmodifiers ctrl+a
  # xdotool reads the text in the locale's encoding, which must be UTF-8 for Polish letters.
  LC_ALL=C.UTF-8 xdotool type --delay 20 "${words[$R]}"
  pause 0.2
  local marked=0 ok=1
  unsaved && marked=1
  draw 5
  if [ "$R" -eq 0 ]; then ok=0; point_at "ox + 80" "oy + 140"; else point_at "ox + 21" "oy + 140"; fi
  pause; xdotool click 1
  window_gone "$editorWindow" || fail "the caption editor stayed"
  pause 0.4
  settle
  [ "$ok" -eq 0 ] || [ "$marked" -eq 1 ] || unsaved || fail "OK in the caption editor placed nothing"
  element_tools captions 8
}

lowering() {
  draw 6
  case $R in
    0 | 1 | 2) tool lowering 1; panel_point; panel_drag "$PX" "$PY" "$PX" $(( PY + 40 )) ;;
    3) outline lowering 2 ;;
    4) outline lowering 3 ;;
    *) tool lowering 4 ;;
  esac
}

undo_redo() {
  draw 5; local n=$(( 1 + R )) keys=()
  draw 3
  case $R in
    0) for _ in $(seq "$n"); do keys+=(ctrl+z); done ;;
    1) for _ in $(seq "$n"); do keys+=(ctrl+z); done; for _ in $(seq "$n"); do keys+=(ctrl+shift+z); done ;;
    *) keys=(ctrl+z ctrl+y) ;;
  esac
  key "${keys[@]}"
}

view() {
  draw 6
  case $R in
    0) key ctrl+0 ;;
    1) key ctrl+1 ;;
    2) click_at 648 70 ;;  # "JEDEN", 1:1
    3) panel_point; point_at "left + 106 + PX" "top + 146 + PY"  # the wheel, in and out
       xdotool click --repeat 3 --delay 60 4; xdotool click --repeat 2 --delay 60 5 ;;
    4) click_at 45 528; stroke ;;  # the zoom tool
    *) click_at 45 578; stroke ;;  # the pan tool
  esac
}

mirror() { tool photo 3; pause 1; }

project_file=
save_project() {
  local had=$project_file
  key ctrl+s
  if [ -z "$had" ]; then
    project_file=$projects/soak.ora
    file_dialog "$project_file" "saving the project"
  fi
  for _ in $(seq 300); do [ -s "$project_file" ] && break; sleep 0.1; done
  [ -s "$project_file" ] || fail "the project was not saved"
  pause 0.5
  settle
  unsaved && fail "the title keeps its unsaved mark after the save: $(title)"
}

# The project saved last, opened again in place of the document (unsaved edits and all:
# opening asks nothing).
open_project() {
  [ -n "$project_file" ] || { save_project; return; }
  key ctrl+o
  file_dialog "$project_file" "opening the project"
  pause 1.5
  settle
  has_document || fail "the project did not open"
  unsaved && fail "the project opened with an unsaved mark: $(title)"
}

way_out_answered_no() {
  draw 4
  case $R in
    0)  # "X2"
      click_at 1016 7
      if unsaved; then answer Escape "X2 with unsaved edits"; else answer n "X2"; fi
      ;;
    1)  # the window manager closes the backdrop
      local backdrop
      backdrop=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Restyler$' | head -n 1)
      [ -n "$backdrop" ] || fail "no backdrop"
      wmctrl -i -c "$backdrop"
      if unsaved; then answer Escape "closing the backdrop"; else answer n "closing the backdrop"; fi
      ;;
    2)  # Alt+F4 on the main window: without unsaved edits that ends the program at once
      unsaved || return 0
      key alt+F4
      answer Escape "Alt+F4"
      ;;
    *)  # closing the picture: unsaved edits ask, saved ones close and are undone
      local marked=0
      unsaved && marked=1
      # Saved only as a picture, a closed document could not be brought back.
      [ "$marked" -eq 1 ] || [ -n "$project_file" ] || return 0
      draw 2
      if [ "$R" -eq 0 ]; then tool photo 2; else tool final 3; fi
      if [ "$marked" -eq 1 ]; then
        answer Escape "closing the picture"
      else
        pause 0.5
        key ctrl+z
      fi
      ;;
  esac
  has_document || fail "a way out answered No lost the picture"
}

final_view() {
  draw 4
  case $R in
    0) tool final 1; file_dialog "" "saving the picture" ;;
    1) tool final 1; file_dialog "$projects/picture-$step.jpg" "saving the picture"
       for _ in $(seq 100); do [ -s "$projects/picture-$step.jpg" ] && break; sleep 0.1; done
       [ -s "$projects/picture-$step.jpg" ] || fail "the picture was not saved"
       rm -f "$projects/picture-$step.jpg" ;;
    2) tool final 5; file_dialog "" "before and after" ;;
    *) group final; pause 0.5 ;;
  esac
}

# The picture must be there before every action; a photo opened afresh when it is not.
ensure_document() {
  has_document && return 0
  if [ -n "$project_file" ] && [ -s "$project_file" ]; then
    key ctrl+o
    file_dialog "$project_file" "opening the project again"
    pause 1.5
  fi
  has_document || fail "the picture is gone and could not be brought back"
}

# --- memory -------------------------------------------------------------------------

rss_log=$work/rss  # "seconds kilobytes" every two seconds, for the figures at the end
rss_now() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }
# The resident size at a state that recurs: the work saved and opened again, so that the
# undo history (which may hold hundreds of megabytes by design) is empty and only what
# the program keeps for the whole run remains. Into KB.
checkpoint() {
  if [ -z "$project_file" ] || unsaved; then save_project; fi
  open_project
  sleep 3
  KB=$(rss_now)
  echo "  checkpoint: $(( KB / 1024 )) MB resident"
}
sample_memory() {
  local t0=$started
  while kill -0 "$pid" 2>/dev/null; do
    local rss
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || break
    [ -n "$rss" ] && echo "$(( ${EPOCHREALTIME%.*} - t0 )) $rss" >>"$rss_log"
    sleep 2
  done
}

# --- the run ------------------------------------------------------------------------

photo=$(find "$(dirname "$program")/sample" -maxdepth 1 -name '*.jpg' | sort | head -n 1)
[ -n "$photo" ] || fail "no sample photo beside the program"
echo "gui_soak: seed $seed, $seconds s, program $program"
# glibc keeps a freed block of a few megabytes (a layer, a packed picture) for the next
# one instead of giving it back, in one arena per thread that ever held one: the resident
# size would follow the allocator's habits rather than what the program holds. Blocks
# from 128 KB up always come from the system and go back to it (ASan's allocator does so
# by itself).
GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072 "$program" "$photo" >"$work/program.log" 2>&1 &
pid=$!
editor=$(window_named MainEditor) || fail "the main window did not show"
retouch=$(window_named Restore) || fail "the photo did not open in the retouch window"
sleep 2
origin_of "$retouch"
point_at "ox + 260" "oy + 16"; pause; xdotool click 1   # "DONE"
answer n "saving the retouched photo"
window_gone "$retouch" || fail "the retouch window stayed"
sleep 1
editor_origin || fail "the main window has no place"
# The body first, roughly round the car of the sample photo: elements of most groups
# show only on the body.
tool body 1
for corner in "90 330" "400 290" "700 300" "820 400" "800 505"; do
  read -r x y <<<"$corner"
  panel_click "$x" "$y"
done
panel_double_click 100 505
settle
unsaved || fail "outlining the body left no unsaved mark: $(title)"
sample_memory &
sampler=$!

# Every tool group once, so that what the program makes on first use and keeps (the
# capture's buffers, the lowering's layers, a catalogue picture of every group on the
# card, the packers' threads) is there before the first checkpoint.
echo "$(( NOW - started )) s: warming up every tool group"
warmup=(paint tint caption lowering "final_view" mirror mirror undo_redo save_project open_project)
for k in "${!element_groups[@]}"; do warmup+=("element $k"); done
for action in "${warmup[@]}"; do
  $action
  settle
done

actions=(outline:3 paint:3 tint:2 body:2 element:4 caption:2 lowering:2 undo_redo:3 view:2
         save_project:1 open_project:1 way_out_answered_no:2 final_view:1 mirror:1)
bag=()
for entry in "${actions[@]}"; do
  for _ in $(seq "${entry##*:}"); do bag+=("${entry%%:*}"); done
done
# The random actions take what is left of the run, and at least a share of it.
now_s
deadline=$(( started + seconds ))
[ "$deadline" -ge $(( NOW + seconds / 2 )) ] || deadline=$(( NOW + seconds / 2 ))
next_shot=$(( started + 60 ))
# The first checkpoint comes after the warming up, at the end of the first minute if
# that is later (of the first third of a short run).
first_at=$(( started + (seconds < 180 ? seconds / 3 : 60) ))
first_kb=
now_s
while [ "$NOW" -lt "$deadline" ]; do
  if [ "$measure" -eq 1 ] && [ -z "$first_kb" ] && [ "$NOW" -ge "$first_at" ]; then
    checkpoint
    first_kb=$KB
  fi
  step=$(( step + 1 ))
  ensure_document
  draw ${#bag[@]}
  action=${bag[$R]}
  if [ "$action" = outline ]; then
    outlined=(body paint tint)
    draw 3
    action="outline ${outlined[$R]} 1"
  fi
  echo "$(( NOW - started )) s, $(( $(rss_now) / 1024 )) MB: action $step: $action"
  $action
  settle
  count "${action%% *}"
  now_s
  if [ -n "$shots" ] && [ "$NOW" -ge "$next_shot" ]; then
    shot "minute-$(( (NOW - started) / 60 ))"
    next_shot=$(( next_shot + 60 ))
  fi
done

if [ "$measure" -eq 1 ]; then
  [ -n "$first_kb" ] || { checkpoint; first_kb=$KB; }
  checkpoint
  last_kb=$KB
fi
# Saved, the way out asks only its own question.
if unsaved; then save_project; fi

# The way out: the work saved, "X2" answered Yes, and the program must end by itself.
click_at 1016 7
answer Return "X2 at the end"
( sleep 60; kill -9 "$pid" ) 2>/dev/null &
watchdog=$!
wait "$pid"
status=$?
pid=
kill "$watchdog" 2>/dev/null
kill "$sampler" 2>/dev/null
sampler=
now_s
reported && fail "the sanitizer reported an error"
[ "$status" -ne 137 ] || fail "the program did not end within a minute of \"X2\""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

summary=""
for name in "${!done_count[@]}"; do summary+=" $name=${done_count[$name]}"; done
echo "gui_soak: $step actions:$summary"

# Memory: the highest resident size of the first and the last minute as they came, and
# the checkpoints, at the same state of the work, which must agree.
read -r first_top last_top < <(awk -v end=$(( NOW - started )) '
  $1 <= 60 && $2 > first { first = $2 }
  $1 >= end - 60 && $2 > last { last = $2 }
  END { print first + 0, last + 0 }' "$rss_log")
echo "gui_soak: resident memory at most $(( first_top / 1024 )) MB in the first minute," \
     "$(( last_top / 1024 )) MB in the last"
[ "$measure" -eq 1 ] || { echo "gui_soak: passed"; exit 0; }
growth=$(( (last_kb - first_kb) / 1024 ))
echo "gui_soak: at the checkpoints $(( first_kb / 1024 )) MB after the first minute," \
     "$(( last_kb / 1024 )) MB at the end: $growth MB more"
[ "$growth" -le "$growth_mb" ] || fail "resident memory grew by $growth MB, more than $growth_mb MB"
echo "gui_soak: passed"
