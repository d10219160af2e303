#!/bin/sh
# Runs a command as a client of a Wayland compositor of its own: weston's
# headless backend, drawing with its CPU renderer so that its screenshooter
# (allowed with --debug) has a picture to give, at the output scale given as
# the first argument. Exits with 77, which CTest reports as skipped, where
# weston or Qt's Wayland platform is missing or the compositor cannot start.
scale=$1
plugins=$2
shift 2
if ! command -v weston >/dev/null 2>&1 || ! command -v weston-screenshooter >/dev/null 2>&1; then
    echo "weston is not installed: the run under a Wayland compositor is skipped"
    exit 77
fi
if ! ls "$plugins"/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "Qt's Wayland platform (qt6-wayland) is not installed: the run is skipped"
    exit 77
fi
# The compositor's socket and lock live in the runtime folder, which must be
# the user's alone.
work=$(mktemp -d) || exit 1
chmod 700 "$work"
XDG_RUNTIME_DIR=$work
export XDG_RUNTIME_DIR
# Windows appear and go at once, not faded in and out, so that a picture
# shows them as they are; a plain background, and no panel.
cat >"$work/weston.ini" <<END
[core]
idle-time=0
[shell]
animation=none
close-animation=none
startup-animation=none
focus-animation=none
background-color=0xff204060
panel-position=none
END
weston --backend=headless-backend.so --use-pixman --debug --config="$work/weston.ini" \
    --socket=wayland-velmar --width=1024 --height=768 --scale="$scale" \
    --log="$work/weston.log" >/dev/null 2>&1 &
compositor=$!
tries=0
while [ ! -S "$work/wayland-velmar" ] && [ $tries -lt 100 ] && kill -0 $compositor 2>/dev/null; do
    sleep 0.05
    tries=$((tries + 1))
done
if [ ! -S "$work/wayland-velmar" ]; then
    echo "weston did not start: the run under a Wayland compositor is skipped"
    cat "$work/weston.log"
    kill $compositor 2>/dev/null
    rm -rf "$work"
    exit 77
fi
# The headless compositor has no seat: Qt's Wayland input method would look
# for one at every key the tests type, and find none.
WAYLAND_DISPLAY=wayland-velmar QT_QPA_PLATFORM=wayland QT_IM_MODULE=none "$@"
status=$?
kill $compositor 2>/dev/null
wait $compositor 2>/dev/null
rm -rf "$work"
exit $status
