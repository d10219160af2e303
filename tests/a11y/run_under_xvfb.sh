#!/usr/bin/env bash
# Runs the program on a virtual X server with a window manager and the
# accessibility bus, and reads it with read_board.py as a screen reader
# would. Usage: run_under_xvfb.sh PATH/TO/velmar. Exit 77 when a tool is
# missing (Xvfb, openbox, dbus-run-session, python3-pyatspi).
set -uo pipefail
program=${1:?usage: $0 PATH/TO/velmar}
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb openbox dbus-run-session /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing: python3-pyatspi" >&2; exit 77; }

exec dbus-run-session -- bash -c '
    set -u
    program=$1 here=$2
    for display in $(seq 90 140); do
        [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]] || break
    done
    Xvfb :$display -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY=:$display
    # The bus starts the accessibility registry, which types keys on this display.
    dbus-update-activation-environment DISPLAY >/dev/null 2>&1
    for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$display ]] && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >/dev/null 2>&1 &
    app=$!
    timeout 60 /usr/bin/python3 "$here/read_board.py"
    status=$?
    kill $app $wm $xvfb 2>/dev/null
    wait 2>/dev/null
    exit $status
' bash "$program" "$here"
