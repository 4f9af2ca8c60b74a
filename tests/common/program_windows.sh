# Sourced by the tests that run the built program as its own process: finding its windows
# by name while it runs ($pid), and waiting for one to go.

# Waits for a visible window whose name is exactly $1; prints its id.
window_named() {
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before \"$1\" showed" >&2; return 1; }
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
      echo "$id"
      return 0
    done
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}

# Waits until window $1 is no longer shown.
window_gone() {
  for _ in $(seq 300); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
    sleep 0.1
  done
  return 1
}
