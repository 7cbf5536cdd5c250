#!/bin/sh
# Runs the real-window end-to-end test (e2e.js) on an Xvfb screen of its own
# the size of the window. Exits 77 (skipped) when Xvfb, Node.js or xdotool
# is missing.
#
#   tests/window/run.sh BINARY OUTPUT_FOLDER
set -eu
for tool in xvfb-run node xdotool; do
    command -v "$tool" >/dev/null || { echo "window e2e: skipped: $tool is missing"; exit 77; }
done
# A sanitized build looks for no leaks here: Mesa's and X's libraries keep
# memory to the end on purpose.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
exec xvfb-run -a -s "-screen 0 1280x720x24" node "$(dirname "$0")/e2e.js" "$@"
