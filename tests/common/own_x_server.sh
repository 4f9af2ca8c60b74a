#!/usr/bin/env bash
# Runs a test program on a virtual X server of its own, by default with openbox managing
# its windows as on a user's desktop. Its own server keeps the window manager away from
# the GUI tests that share the suite's server, and keeps their windows off the screen of a
# test that reads what the screen shows. RESTYLER_TEST_WM=none (own_bare_x_server.sh) leaves the server bare.
# Without openbox the program runs on the bare server and its window manager tests skip
# themselves.
set -uo pipefail

display_file=$(mktemp)
config_home=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$display_file" "$config_home"
}
trap cleanup EXIT

# -displayfd picks a free display number and writes it once the server accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
server_pid=$!
# Generous waits: the suite runs many programs at once on few cores.
for _ in $(seq 1200); do [ -s "$display_file" ] && break; sleep 0.05; done
if [ ! -s "$display_file" ]; then
  echo "own_x_server: the virtual X server did not start" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$display_file")"

if [ "${RESTYLER_TEST_WM:-openbox}" != none ] && command -v openbox >/dev/null; then
  # An empty configuration folder: openbox's stock settings, not those of whoever runs
  # the tests. Now and then openbox does not come up on a fresh server; it gets three
  # tries of 20 seconds each.
  managing=0
  for _ in 1 2 3; do
    XDG_CONFIG_HOME="$config_home" openbox --sm-disable >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 400); do
      if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        managing=1
        break
      fi
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.05
    done
    [ "$managing" -eq 1 ] && break
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  done
  if [ "$managing" -ne 1 ]; then
    echo "own_x_server: openbox did not start managing windows" >&2
    exit 1
  fi
fi

"$@"
