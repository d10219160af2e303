#!/usr/bin/env bash
# Builds and runs every test twice: a normal build, and one with
# AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors in
# both. Installs what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh test
scripts/check-format.sh
jobs=$(nproc)

status=0
run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DBUILD_TESTING=ON -DVELMAR_WERROR=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== tests in $dir"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 300 || status=1
}

# Both builds only run the tests (scripts/run.sh builds the program in a
# folder of its own), so their debug information is line tables alone: enough
# for a failure's stack, and a third less to compile.
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DVELMAR_BENCH=ON
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVELMAR_SANITIZE=ON
exit $status
