#!/usr/bin/env bash
# Installs the build into a fresh prefix as `cmake --install` does for a user, checks what
# a desktop needs from it, then starts the installed program (not the build's) with a photo
# on the command line, as the menu entry does, and waits for the retouch window to show it.
# A second start, under a Polish locale and with a file it cannot read, must answer with
# the error box of the installed lang.pl.ini: the program found its folder in share/.
# Usage: installed_program.sh <build folder> <photo>; runs on an X server of its own.
set -uo pipefail
build=$1
photo=$2
prefix=$(mktemp -d)
work=$(mktemp -d)
# The program keeps its autosave under the user's state folder: never the real one here.
export XDG_STATE_HOME=$work/state
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$prefix" "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"

[ -x "$prefix/bin/restyler" ] || fail "no bin/restyler"
[ -e "$prefix/bin/data" ] && fail "data beside the executable in bin/"
for f in lang.ini lang.pl.ini data/credits.bmp data/cursors/1.ico help/index.htm; do
  [ -f "$prefix/share/restyler/$f" ] || fail "no share/restyler/$f"
done
[ -d "$prefix/share/restyler/music" ] || fail "no share/restyler/music"
[ -e "$prefix/share/restyler/music/CMakeLists.txt" ] && fail "source files installed as music"

desktop=$prefix/share/applications/restyler.desktop
[ -f "$desktop" ] || fail "no menu entry"
grep -qx 'Exec=restyler %f' "$desktop" || fail "menu entry does not pass the file"
grep -qx 'Icon=restyler' "$desktop" || fail "menu entry names another icon"
mime=$(sed -n 's/^MimeType=//p' "$desktop")
for type in image/jpeg image/png image/bmp; do
  [[ ";$mime" == *";$type;"* ]] || fail "menu entry does not open $type"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
for n in 16 22 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${n}x${n}/apps/restyler.png
  [ -f "$icon" ] || fail "no ${n}x${n} icon"
  # A PNG states its width and height as big-endian words at bytes 16 and 20.
  read -r w3 w2 w1 w0 h3 h2 h1 h0 < <(od -An -tu1 -j16 -N8 "$icon")
  size="$(( (w3 << 24) | (w2 << 16) | (w1 << 8) | w0 ))x$(( (h3 << 24) | (h2 << 16) | (h1 << 8) | h0 ))"
  [ "$size" = "${n}x${n}" ] || fail "the ${n}x${n} icon is $size"
done

# Waits for a visible window whose name is exactly $1; prints its id.
window_named() {
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended" >&2; return 1; }
    # Every named window, compared here: xdotool's pattern misses names beyond ASCII.
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      [ "$(xdotool getwindowname "$id")" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Started from another folder with a relative name, as a file manager may.
cp "$photo" "$work/car photo.JPG"
cd "$work"
LANG=C LC_ALL= "$prefix/bin/restyler" "car photo.JPG" &
pid=$!
retouch=$(window_named Restore) || fail "the retouch window did not show the photo"
read -r width height < <(xdotool getwindowgeometry --shell "$retouch" |
                         sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd' ')
[ "$width x $height" = "1024 x 768" ] || fail "retouch window is $width x $height"
kill "$pid"; wait "$pid" 2>/dev/null; pid=

printf 'not a picture' >"$work/notes.jpg"
LANG=pl_PL.UTF-8 LC_ALL= "$prefix/bin/restyler" notes.jpg &
pid=$!
window_named 'Błąd' >/dev/null || fail "no error box titled from the installed lang.pl.ini"
echo "installed program: menu entry, icons, data folder and photo argument work"
