#!/usr/bin/env bash
# Takes a picture of the demo's front window "DemoBase" on a virtual screen:
#
#   tools/screenshot.sh [BUILD_DIR]      (default build/; the demo must be built there)
#
# Starts Xvfb on a free display with a small window manager (Openbox, for the title bar),
# runs the demo from its build directory until the editor's staged loading is over,
# captures the window titled "Tolmo Demo" with its frame and writes
# docs/screenshots/demobase.png. Installs Xvfb, Openbox, ImageMagick and the X utilities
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

window=""
for _ in $(seq 200); do
    # awk reads to the end, so that xwininfo never writes into a closed pipe.
    window=$(xwininfo -root -tree 2>/dev/null | awk -v t="\"$TITLE\"" 'index($0, t) && !w { w = $1 } END { print w }')
    [ -n "$window" ] && break
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "the window \"$TITLE\" did not appear; the demo said:" >&2
    cat "$scratch/demo.log" >&2
    exit 1
fi
sleep "$SETTLE_SECONDS"

mkdir -p "$(dirname "$OUTPUT")"
import -frame -window "$window" "$OUTPUT"
echo "wrote $OUTPUT"
