#!/usr/bin/env bash
# Builds Velmar (installing what is missing) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build

program=build/app/velmar
if [[ ! -x $program ]]; then
    echo "Built everything; there is no program to start yet."
    exit 0
fi
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    echo "Velmar is built ($program), but there is no display to show it on." >&2
    echo "Run it from a desktop session, or set QT_QPA_PLATFORM." >&2
    exit 1
fi
exec "$program" "$@"
