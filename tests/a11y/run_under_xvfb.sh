#!/usr/bin/env bash
# Runs the program on a virtual X server with a window manager and the
# accessibility bus, and reads it with a script of this folder as a screen
# reader would. Usage: run_under_xvfb.sh PATH/TO/velmar SCRIPT.py. Exit 77
# when a tool is missing (Xvfb, openbox, dbus-run-session, python3-pyatspi).
set -uo pipefail
program=${1:?usage: $0 PATH/TO/velmar SCRIPT.py}
script=${2:?usage: $0 PATH/TO/velmar SCRIPT.py}
here=$(cd "$(dirname "$0")" && pwd)
for tool in dbus-run-session dbus-update-activation-environment /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing: python3-pyatspi" >&2; exit 77; }

# The X server and its window manager come from the tests' one runner, inside
# a bus of the run's own.
exec dbus-run-session -- "$here/../support/under_xvfb.sh" bash -c '
    set -u
    program=$1 script=$2
    # The bus starts the accessibility registry, which types keys on this display.
    dbus-update-activation-environment DISPLAY >/dev/null 2>&1
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >/dev/null 2>&1 &
    app=$!
    timeout 120 /usr/bin/python3 "$script"
    status=$?
    kill $app 2>/dev/null
    wait $app 2>/dev/null
    exit $status
' bash "$program" "$here/$script"
