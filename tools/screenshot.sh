#!/usr/bin/env bash
# Takes a picture of the demo's front window "DemoBase" on a virtual screen:
#
#   tools/screenshot.sh [BUILD_DIR]      (default build/; the demo must be built there)
#   tools/screenshot.sh [BUILD_DIR] --editor
#
# With --editor it then opens the resource editor from the demo's menu, makes a few
# controls on the dialog canvas with the tool palette (xdotool's mouse, as a user would),
# selects two with a rubber band and writes docs/screenshots/canvas.png,
# docs/screenshots/dialogtools.png and docs/screenshots/toolbox.png as well.
#
# Starts Xvfb on a free display with a small window manager (Openbox, for the title bar),
# runs the demo from its build directory until the editor's staged loading is over,
# captures the window titled "Tolmo Demo" with its frame and writes
# docs/screenshots/demobase.png. Installs Xvfb, Openbox, ImageMagick and the X utilities
# when they are missing. Only the processes it started are stopped.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=build
EDITOR=0
for arg in "$@"; do
    case "$arg" in
    --editor) EDITOR=1 ;;
    *) BUILD_DIR=$arg ;;
    esac
done
PROGRAM_DIR="$BUILD_DIR/TOLMODEMO"
OUTPUT=docs/screenshots/demobase.png
TITLE="Tolmo Demo"
# The editor's staged loading takes seven 100 ms ticks; this leaves it time to settle.
SETTLE_SECONDS=3

if [ ! -x "$PROGRAM_DIR/tolmodemo" ]; then
    echo "no demo program in $PROGRAM_DIR: build it first (./tolmo demo, or cmake --build $BUILD_DIR)" >&2
    exit 1
fi

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v openbox >/dev/null || missing+=(openbox)
command -v xwininfo >/dev/null || missing+=(x11-utils)
# /usr/local/bin/convert may be a stand-in; ImageMagick's import is the real thing.
command -v import >/dev/null || missing+=(imagemagick)
[ "$EDITOR" = 1 ] && { command -v xdotool >/dev/null || missing+=(xdotool); }
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done

scratch=$(mktemp -d)
xvfb_pid=""
wm_pid=""
demo_pid=""
stop() {
    if [ -n "$1" ] && kill "$1" 2>/dev/null; then
        wait "$1" 2>/dev/null || true
    fi
}
cleanup() {
    local status=$?
    stop "$demo_pid"
    stop "$wm_pid"
    stop "$xvfb_pid"
    rm -rf "$scratch"
    exit "$status"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
done
export DISPLAY=":$display"
openbox --sm-disable >"$scratch/wm.log" 2>&1 &
wm_pid=$!

mkdir -m 700 "$scratch/runtime"
(cd "$PROGRAM_DIR" && XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" \
    QT_QPA_PLATFORM=xcb exec ./tolmodemo) >"$scratch/demo.log" 2>&1 &
demo_pid=$!

# The first window of that title, waited for; empty when it does not appear.
find_window() {
    local found=""
    for _ in $(seq 200); do
        # awk reads to the end, so that xwininfo never writes into a closed pipe.
        found=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\"" 'index($0, t) && !w { w = $1 } END { print w }')
        [ -n "$found" ] && break
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "$found"
}
window=$(find_window "$TITLE")
if [ -z "$window" ]; then
    echo "the window \"$TITLE\" did not appear; the demo said:" >&2
    cat "$scratch/demo.log" >&2
    exit 1
fi
sleep "$SETTLE_SECONDS"

mkdir -p "$(dirname "$OUTPUT")"
import -frame -window "$window" "$OUTPUT"
echo "wrote $OUTPUT"

[ "$EDITOR" = 1 ] || exit 0

# ---- The editor -----------------------------------------------------------------------
# Window geometry: absolute x, y, width, height of a window's client area.
geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
}
xdotool windowactivate --sync "$window" key alt+d
sleep 0.5
xdotool key r
canvas=$(find_window "Dialog Editor")
tools=$(find_window "Dialog Tools")
toolbox=$(find_window "Tools")
if [ -z "$canvas" ] || [ -z "$tools" ] || [ -z "$toolbox" ]; then
    echo "the editor's windows did not appear; the demo said:" >&2
    cat "$scratch/demo.log" >&2
    exit 1
fi
sleep 1
# The dialog-tools window's client is 200 by 132 dialog units: its pixels per unit.
read -r tx ty tw th <<<"$(geometry "$tools")"
read -r cx cy cw ch <<<"$(geometry "$canvas")"
scale() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%d", a * b }'; }
sx=$(awk -v w="$tw" 'BEGIN { print w / 200 }')
sy=$(awk -v h="$th" 'BEGIN { print h / 132 }')
# A point in dialog units (origin lower left) of the tools window and of the canvas.
tool_point() { echo "$((tx + $(scale "$1" "$sx"))) $((ty + th - $(scale "$2" "$sy")))"; }
canvas_point() { echo "$((cx + $(scale "$1" "$sx"))) $((cy + ch - $(scale "$2" "$sy")))"; }
click_at() { xdotool mousemove $1 sleep 0.1 click 1 sleep 0.2; }
drag_to() {
    local from=$1 to=$2
    xdotool mousemove $from sleep 0.1 mousedown 1 sleep 0.1
    xdotool mousemove $(echo "$from" | awk '{ print $1 + 4, $2 + 4 }') sleep 0.05 mousemove $to sleep 0.1 mouseup 1 sleep 0.3
}
# The palette: x of the first column and rows at 110 and 90, 22 units apart.
place() {
    click_at "$(tool_point "$1" "$2")"
    drag_to "$(canvas_point $(($3 - 3)) $(($4 - 3)))" "$(canvas_point "$3" "$4")"
}
place 84 119 40 130    # push button
place 62 119 46 108    # entry field
place 106 119 44 88    # check box
place 18 99 44 70      # radio button
place 40 99 130 120    # list box
place 62 99 130 70     # combo box
place 84 99 60 30      # scroll bar
place 106 99 150 30    # frame
place 40 119 22 52     # label
# A rubber band around the button and the entry field selects both.
drag_to "$(canvas_point 2 146)" "$(canvas_point 80 100)"
sleep 1
[ -n "${SCREENSHOT_ROOT:-}" ] && import -window root "$SCREENSHOT_ROOT"
shoot() {
    import -frame -window "$1" "docs/screenshots/$2.png"
    echo "wrote docs/screenshots/$2.png"
}
shoot "$canvas" canvas
shoot "$tools" dialogtools
# A double-click on the anchor keeps the selection and opens the toolbox at the pointer.
xdotool mousemove $(canvas_point 30 124) sleep 0.1 click --repeat 2 --delay 80 1
sleep 1
shoot "$toolbox" toolbox
