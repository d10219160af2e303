#!/usr/bin/env bash
# Builds Velmar (installing what is missing) and starts it. Only the program
# and its desktop files are built, in a folder of their own: the tests and
# the benchmarks, and the packages they need, belong to scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build-run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-run

program=build-run/app/velmar
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "Velmar is built ($program), but there is no display to show it on." >&2
    echo "Run it from a desktop session, or set QT_QPA_PLATFORM." >&2
    exit 1
fi
exec "$program" "$@"
