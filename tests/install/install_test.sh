#!/usr/bin/env bash
# The installed framework as a developer meets it: installed into a fresh prefix (then
# moved, since the install must be relocatable), each public header compiled on its own,
# examples/hello built against it with CMake and with pkg-config, then run on Qt's
# offscreen platform: another framework program sends its button the user message that
# the button's handler answers as it answers a click, and then closes its window.
#
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/tolmo-install.XXXXXX)
hello_pid=""
cleanup() {
    [ -n "$hello_pid" ] && kill "$hello_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/prefix"
prefix=$work/prefix
for place in "$work/first" "$build" "$source"; do
    grep -rqF "$place" "$prefix/lib/cmake" "$prefix/lib/pkgconfig" &&
        fail "the installed package names $place"
done
command -v pkg-config >/dev/null || fail "pkg-config is needed"

cxx=${CXX:-c++}
for h in "$prefix"/include/tolmo/*.h; do
    echo "#include \"$(basename "$h")\"" |
        "$cxx" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I"$prefix/include/tolmo" -x c++ - ||
        fail "$(basename "$h") does not compile on its own"
done

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$source/examples/hello" -B "$work/hello" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/hello" >/dev/null
for f in HELLO.idx HELLO.dfn HELLO.dat HELLO.inf; do
    [ -f "$work/hello/$f" ] || fail "tolmo_add_resources did not put $f beside the program"
done
cmake -S "$source/tests/install/sender" -B "$work/sender" "${generator[@]}" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/sender" >/dev/null
send=$work/sender/tolmo_send

PKG_CONFIG_PATH=$prefix/lib/pkgconfig
export PKG_CONFIG_PATH
"$cxx" -std=c++20 "$source/examples/hello/main.cpp" -o "$work/hello-pc" $(pkg-config --cflags --libs tolmo) ||
    fail "the example does not build with pkg-config"

# Run from an empty directory: the program finds its database beside itself.
mkdir -m 700 "$work/run"
mkdir "$work/cwd"
export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
(cd "$work/cwd" && exec "$work/hello/hello") 2>"$work/hello.err" &
hello_pid=$!

wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        [ $SECONDS -lt $until ] || return 1
        kill -0 "$hello_pid" 2>/dev/null || return 1
        sleep 0.2
    done
}
listening() { compgen -G "$work/run/tolmo/*.sock" >/dev/null; }
wait_for 30 listening || { cat "$work/hello.err" >&2; fail "hello did not start"; }

"$send" hello HelloWnd GreetBtn Greet || fail "hello did not take the message Greet"
greeted() { grep -q "Hello: Hello, world!" "$work/hello.err"; }
wait_for 10 greeted || { cat "$work/hello.err" >&2; fail "hello did not greet"; }

"$send" hello HelloWnd close || fail "hello did not take the message close"
status=0
wait "$hello_pid" || status=$?
hello_pid=""
cat "$work/hello.err"
[ "$status" -eq 0 ] || fail "hello ended with $status"
! grep -qi "error\|could not" "$work/hello.err" || fail "hello reported an error"
echo "install_test: installed, built against the package and run"
