#!/usr/bin/env bash
# A virtual X server of its own with no window manager, for tests that read the screen:
# no other test's window can lie over what they read.
RESTYLER_TEST_WM=none exec "$(dirname "$0")/own_x_server.sh" "$@"
