#!/bin/sh
# Starts the window program of a build on a virtual X display, reads a name through the
# keyboard as a user would, and saves a picture of the window; then opens 起名 from the menu,
# keeps two names in the shortlist, selects a third and saves a picture of that window too.
#
#   scripts/screenshot.sh [BUILD_DIR [OUTPUT.png [SURNAME [GIVEN_NAME [SUGGESTIONS.png]]]]]
#
# Defaults: build, docs/screenshot.png, 李, 小龙, docs/suggestions.png. Needs xvfb, xdotool and
# ImageMagick. The program keeps its settings and shortlist in a folder made for the run, so
# the pictures show the defaults and the user's own are never touched.
set -eu

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
output="${2:-$root/docs/screenshot.png}"
surname="${3:-李}"
given="${4:-小龙}"
suggestions="${5:-$root/docs/suggestions.png}"

program="$build/bin/wuge"
[ -x "$program" ] || { echo "no program at $program: build first" >&2; exit 1; }
for picture in "$output" "$suggestions"; do
    mkdir -p "$(dirname "$picture")"
done
case "$output" in /*) ;; *) output="$PWD/$output" ;; esac
case "$suggestions" in /*) ;; *) suggestions="$PWD/$suggestions" ;; esac
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

export WUGE_PROGRAM="$program" WUGE_OUTPUT="$output" WUGE_SURNAME="$surname" WUGE_GIVEN="$given"
export WUGE_SUGGESTIONS="$suggestions" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data"
# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24 -dpi 96" sh -euc '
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

    # 起名(Q) is the second item of the menu bar, right of 关于(A); it opens a second window.
    xdotool mousemove --window "$window" 82 8 click 1
    suggestions=
    while [ -z "$suggestions" ]; do
        sleep 0.2
        suggestions=$(xdotool search --onlyvisible --pid "$pid" --name . | grep -vx "$window" |
                      head -n 1 || true)
    done
    xdotool windowfocus --sync "$suggestions"
    sleep 1
    # The list starts below the request, the filters and the birth row: the star column, then
    # the names.
    for row in 0 2; do
        xdotool mousemove --window "$suggestions" 28 $((152 + 20 * row)) click 1
    done
    xdotool mousemove --window "$suggestions" 70 $((152 + 20 * 4)) click 1
    sleep 0.5
    import -window "$suggestions" "$WUGE_SUGGESTIONS"
'
