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
# The test builds link with lld: a third of the time of the default linker
# for the suites, which are many and large.
configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DBUILD_TESTING=ON -DVELMAR_WERROR=ON \
        -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld "$@" >/dev/null
}
run_tests() {
    echo "== tests in $1"
    ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 300 || status=1
}

# Both builds only run the tests (scripts/run.sh builds the program in a
# folder of its own), so their debug information is line tables alone: enough
# for a failure's stack, and a third less to compile.
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
    -DVELMAR_BENCH=ON
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVELMAR_SANITIZE=ON
cmake --build build -j "$jobs"

# The first suite waits much of its time on X servers, timers and the package
# build's single-threaded steps. The sanitizer build compiles meanwhile at the
# lowest priority, on the processor time the tests leave. It has a process
# group of its own (set -m), so that it ends with this script however that
# ends, but stays in this session: the scheduler weighs a priority only
# against the processes of the same session.
set -m
nice -n 19 cmake --build build-asan -j "$jobs" >build-asan/build.log 2>&1 &
asan_build=$!
set +m
trap 'kill -- -$asan_build 2>/dev/null' EXIT
run_tests build
echo "== build-asan"
if ! wait $asan_build; then
    cat build-asan/build.log
    exit 1
fi
trap - EXIT
run_tests build-asan
exit $status
