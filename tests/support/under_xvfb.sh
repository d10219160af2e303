#!/bin/sh
# The tests' one way to run a command on Qt's xcb platform under an X server
# of its own (Xvfb) with a window manager (openbox); it ends both afterwards.
# Exits with 77, which CTest reports as skipped, where either is missing.
for tool in Xvfb openbox; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: the run under a real X server is skipped"
        exit 77
    fi
done
work=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
tries=0
while [ ! -s "$work/display" ] && [ $tries -lt 100 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:"
    cat "$work/xvfb.log"
    kill $server 2>/dev/null
    rm -rf "$work"
    exit 1
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY
openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
sleep 0.5
QT_QPA_PLATFORM=xcb "$@"
status=$?
kill $manager $server 2>/dev/null
wait $manager $server 2>/dev/null
rm -rf "$work"
exit $status
