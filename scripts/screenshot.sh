#!/bin/sh
# Starts the window program of a build on a virtual X display, reads a name through the
# keyboard as a user would, and saves a picture of the window.
#
#   scripts/screenshot.sh [BUILD_DIR [OUTPUT.png [SURNAME [GIVEN_NAME]]]]
#
# Defaults: build, docs/screenshot.png, 李, 小龙. Needs xvfb, xdotool and ImageMagick.
set -eu

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
output="${2:-$root/docs/screenshot.png}"
surname="${3:-李}"
given="${4:-小龙}"

program="$build/bin/wuge"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
case "$output" in /*) ;; *) output="$PWD/$output" ;; esac

export WUGE_PROGRAM="$program" WUGE_OUTPUT="$output" WUGE_SURNAME="$surname" WUGE_GIVEN="$given"
# shellcheck disable=SC2016 # expanded by the inner shell
exec xvfb-run --auto-servernum --server-args="-screen 0 800x720x24 -dpi 96" sh -euc '
    LC_ALL=C.UTF-8 "$WUGE_PROGRAM" &
    pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    window=$(xdotool search --sync --onlyvisible --pid "$pid" --name . | head -n 1)
    xdotool windowfocus --sync "$window"
    sleep 0.5
    # The text box has the focus at start; the tab order then runs surname, given name,
    # gender and the calculate button.
    xdotool key --window "$window" Tab
    xdotool type --window "$window" --delay 50 "$WUGE_SURNAME"
    xdotool key --window "$window" Tab
    xdotool type --window "$window" --delay 50 "$WUGE_GIVEN"
    xdotool key --window "$window" Tab Tab space
    sleep 1
    import -window "$window" "$WUGE_OUTPUT"
'
