#!/usr/bin/env bash
# Takes a picture of one of the demo's windows on a virtual screen:
#
#   tools/screenshot.sh [BUILD_DIR [WINDOW]]   (default build/ and DemoBase; the demo must be
#                                              built there)
#
# WINDOW is the framework's name of the window: DemoBase (the front window, "Tolmo Demo"),
# SnoopMonitor (the debug monitor, opened from the Demo menu, after "Invert" was clicked
# on 4 so that it shows what that routed) or ColorDemo (the colour demo, opened from the
# Demo menu, with the blue base and one of its shades clicked). Two more take several
# pictures each: Canvas (the resource editor opened from the Demo menu, a few controls made
# on the dialog canvas with the tool palette and two selected with a rubber band: canvas.png,
# dialogtools.png, toolbox.png) and Editors (the menu editor, the window editor and the
# colour dialog, each opened on the demo's own object through tools/tolmosend, the
# framework's message between programs: menueditor.png, windoweditor.png, colordialog.png).
#
# Starts Xvfb on a free display with a small window manager (Openbox, for the title bar),
# runs the demo from its build directory until the editor's staged loading is over, drives
# it with real key presses and clicks (xdotool) to open the window, captures the window
# with its frame and writes docs/screenshots/WINDOW.png in lower case. Installs Xvfb,
# Openbox, ImageMagick, xdotool and the X utilities when they are missing. Only the
# processes it started are stopped.
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${1:-build}
WINDOW=${2:-DemoBase}
PROGRAM_DIR="$BUILD_DIR/TOLMODEMO"
BASE_TITLE="Tolmo Demo"
case "$WINDOW" in
    DemoBase) TITLE="$BASE_TITLE" ;;
    SnoopMonitor) TITLE="Tolmo Monitor" ;;
    ColorDemo) TITLE="Colours" ;;
    Canvas) TITLE="Dialog Editor" ;;
    Editors) TITLE="Menu Editor" ;;
    *)
        echo "no such window: $WINDOW (DemoBase, SnoopMonitor, ColorDemo, Canvas or Editors)" >&2
        exit 2
        ;;
esac
OUTPUT="docs/screenshots/$(echo "$WINDOW" | tr '[:upper:]' '[:lower:]').png"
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
command -v xdotool >/dev/null || missing+=(xdotool)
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

# The X window of a top-level window by its exact title; empty when it is not there.
window_titled() {
    # awk reads to the end, so that xwininfo never writes into a closed pipe.
    xwininfo -root -tree 2>/dev/null | awk -v t="\"$1\"" 'index($0, t) && !w { w = $1 } END { print w }'
}
wait_for() {
    local found=""
    for _ in $(seq 200); do
        found=$(window_titled "$1")
        [ -n "$found" ] && break
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$found" ]; then
        echo "the window \"$1\" did not appear; the demo said:" >&2
        cat "$scratch/demo.log" >&2
        exit 1
    fi
    echo "$found"
}
# Clicks a point of a window given in its world or dialog units (the window's client fills
# its frame's inside): x of width units from the left, y of height units from the bottom.
click_at() {
    local win=$1 x=$2 y=$3 width=$4 height=$5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove --window "$win" $((WIDTH * x / width)) $((HEIGHT - HEIGHT * y / height)) click 1
    sleep 0.3
}

# The window of that title, waited for; empty when it does not appear.
find_window() {
    local found=""
    for _ in $(seq 200); do
        found=$(window_titled "$1")
        [ -n "$found" ] && break
        kill -0 "$demo_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "$found"
}

base=$(wait_for "$BASE_TITLE")
sleep "$SETTLE_SECONDS"

case "$WINDOW" in
    SnoopMonitor)
        # Demo > Debug Monitor by its mnemonics, then "Invert" on 4 in the front window: its
        # entry field has the focus and "Invert" is the default button.
        xdotool windowactivate --sync "$base" key alt+d
        sleep 0.5
        xdotool key m
        window=$(wait_for "$TITLE")
        sleep 0.5
        xdotool windowactivate --sync "$base"
        sleep 0.3
        xdotool type 4
        xdotool key Return
        sleep 0.5
        # In front again for the picture, which takes what the screen shows.
        xdotool windowactivate --sync "$window"
        sleep 1
        ;;
    ColorDemo)
        xdotool windowactivate --sync "$base" key alt+d
        sleep 0.5
        xdotool key c
        window=$(wait_for "$TITLE")
        sleep 0.5
        xdotool windowactivate --sync "$window"
        # The blue base cell, then the shade in column 2, row 2 (world 326 x 125 units).
        click_at "$window" 275 28 326 125
        click_at "$window" 269 83 326 125
        sleep 0.5
        ;;
    Canvas)

        # ---- The editor -----------------------------------------------------------------------
        # Window geometry: absolute x, y, width, height of a window's client area.
        geometry() {
            xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
        }
        xdotool windowactivate --sync "$base" key alt+d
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
        canvas_click_at() { xdotool mousemove $1 sleep 0.1 click 1 sleep 0.2; }
        drag_to() {
            local from=$1 to=$2
            xdotool mousemove $from sleep 0.1 mousedown 1 sleep 0.1
            xdotool mousemove $(echo "$from" | awk '{ print $1 + 4, $2 + 4 }') sleep 0.05 mousemove $to sleep 0.1 mouseup 1 sleep 0.3
        }
        # The palette: x of the first column and rows at 110 and 90, 22 units apart.
        place() {
            canvas_click_at "$(tool_point "$1" "$2")"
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
        exit 0
        ;;
    Editors)
        shoot_titled() {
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
        shoot_titled "Menu Editor" "$shots/menueditor.png"
        send _menueditor hide
        open_in _windowEditorWin "Window Editor" DemoBase
        shoot_titled "Window Editor" "$shots/windoweditor.png"
        # The menu editor's Menu > Background colour opens the colour dialog.
        send _windowEditorWin hide
        send _menueditor show
        send _menueditor setfocus
        sleep 0.5
        xdotool key --clearmodifiers alt+m
        sleep 0.3
        xdotool key b
        shoot_titled "Colour" "$shots/colordialog.png"
        exit 0
        ;;
    *)
        window=$base
        ;;
esac

mkdir -p "$(dirname "$OUTPUT")"
import -frame -window "$window" "$OUTPUT"
echo "wrote $OUTPUT"
