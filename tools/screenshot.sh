#!/usr/bin/env bash
# Takes pictures of the demo's front window "DemoBase" and of the editor's menu editor,
# window editor and colour dialog on a virtual screen:
#
#   tools/screenshot.sh [BUILD_DIR]      (default build/; the demo must be built there)
#
# Starts Xvfb on a free display with a small window manager (Openbox, for the title bar),
# runs the demo from its build directory until the editor's staged loading is over,
# captures the window titled "Tolmo Demo" with its frame and writes
# docs/screenshots/demobase.png. Then it brings up the editors with tools/tolmosend (the
# framework's message between programs) and the keyboard (xdotool), and writes
# menueditor.png, windoweditor.png and colordialog.png beside it. Installs Xvfb, Openbox, ImageMagick and the X utilities
# when they are missing. Only the processes it started are stopped.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${1:-build}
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
command -v xdotool >/dev/null || missing+=(xdotool)
# /usr/local/bin/convert may be a stand-in; ImageMagick's import is the real thing.
command -v import >/dev/null || missing+=(imagemagick)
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

# The id of the window with that title, waiting for it; empty when it does not appear.
find_window() {
    local title=$1 id=""
    for _ in $(seq 200); do
        # awk reads to the end, so that xwininfo never writes into a closed pipe.
        id=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$title\"" 'index($0, t) && !w { w = $1 } END { print w }')
        [ -n "$id" ] && break
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "$id"
}

shoot() {
    local title=$1 output=$2 id
    id=$(find_window "$title")
    if [ -z "$id" ]; then
        echo "the window \"$title\" did not appear; the demo said:" >&2
        cat "$scratch/demo.log" >&2
        exit 1
    fi
    sleep 1
    mkdir -p "$(dirname "$output")"
    import -frame -window "$id" "$output"
    echo "wrote $output"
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

TOLMOSEND="$BUILD_DIR/tools/tolmosend"
if [ ! -x "$TOLMOSEND" ]; then
    echo "no $TOLMOSEND: the editors' pictures are not taken" >&2
    exit 0
fi
send() {
    XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=offscreen \
        "$TOLMOSEND" tolmodemo "$1" "$2"
}
shots=$(dirname "$OUTPUT")
# Each editor opens the demo's own object: Tab from the database field to the name, type
# it, then File > Open.
open_in() {
    send "$1" show
    send "$1" setfocus
    find_window "$2" >/dev/null
    sleep 0.5
    xdotool key --clearmodifiers Tab Tab ctrl+a
    xdotool type --delay 20 "$3"
    xdotool key --clearmodifiers alt+f
    sleep 0.3
    xdotool key o
    sleep 0.5
}
open_in _menueditor "Menu Editor" DemoMenu
shoot "Menu Editor" "$shots/menueditor.png"
send _menueditor hide
open_in _windowEditorWin "Window Editor" DemoBase
shoot "Window Editor" "$shots/windoweditor.png"
# The menu editor's Menu > Background colour opens the colour dialog.
send _windowEditorWin hide
send _menueditor show
send _menueditor setfocus
sleep 0.5
xdotool key --clearmodifiers alt+m
sleep 0.3
xdotool key b
shoot "Colour" "$shots/colordialog.png"
