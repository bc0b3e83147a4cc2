#!/usr/bin/env bash
# The whole test suite, from a fresh clone on a fresh Debian 12 machine:
#   1. installs what is missing (scripts/setup.sh),
#   2. builds everything in Release and runs every test (unit, GUI under Xvfb, module, and the
#      soak and real-time safety tests in their short mode: SORVANE_SOAK=long plays ten minutes
#      of audio per algorithm),
#   3. builds the unit tests and the fuzz targets with clang, AddressSanitizer and
#      UndefinedBehaviorSanitizer, runs the unit tests and fuzzes each target for a bounded time,
#      then builds the thread-safety test with ThreadSanitizer and runs it,
#   4. cross-builds everything for Windows x64 and runs every test under Wine, comparing the
#      Windows module with the Linux one (scripts/build-windows.sh).
# Ends with one line that adds up the passed and failed tests of every run.
#
#   scripts/test.sh [linux|windows]   one platform only (steps 2-3 or step 4); both by default
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
platforms="${1:-linux windows}"
wants() { [[ " $platforms " == *" $1 "* ]]; }
case "$platforms" in
    linux | windows | "linux windows") ;;
    *) echo "usage: $0 [linux|windows]" >&2; exit 2 ;;
esac
summary_file=$(mktemp)
trap 'rm -f "$summary_file"' EXIT

scripts/setup.sh

# Runs ctest under Xvfb and remembers its counts; returns ctest's status. -noreset: by default
# Xvfb resets whenever its last client leaves, and a test program that connects during the reset
# dies of SIGPIPE; one server for the whole run also keeps the atoms the tests create.
run_ctest() {
    local log status=0
    log=$(mktemp)
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest "$@" --output-on-failure -j"$jobs" 2>&1 | tee "$log" || status=$?
    grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" >> "$summary_file" || true
    rm -f "$log"
    return $status
}

status=0

if wants linux; then
echo "== Linux, Release: build and all tests"
cmake -S . -B build/linux-release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/linux-release -j"$jobs"
run_ctest --test-dir build/linux-release || status=1

# The sanitizer builds compile JUCE again, so each builds only what it runs, at -O1.
sanitizer_flags=(
    -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSORVANE_BUILD_BENCH=OFF
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG")

echo "== Linux, clang, AddressSanitizer + UndefinedBehaviorSanitizer: unit tests and fuzzing"
CC=clang CXX=clang++ cmake -S . -B build/linux-clang-sanitizers "${sanitizer_flags[@]}" \
    -DSORVANE_SANITIZERS=ON -DSORVANE_FUZZERS=ON
cmake --build build/linux-clang-sanitizers -j"$jobs" --target SorvaneTests BrisoletTests SorvaneFuzzers
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_ctest --test-dir build/linux-clang-sanitizers -L 'unit|fuzz' || status=1

echo "== Linux, clang, ThreadSanitizer: thread-safety test"
CC=clang CXX=clang++ cmake -S . -B build/linux-clang-tsan "${sanitizer_flags[@]}" -DSORVANE_THREAD_SANITIZER=ON
cmake --build build/linux-clang-tsan -j"$jobs" --target SorvaneThreadSafetyTests BrisoletThreadSafetyTests
TSAN_OPTIONS="suppressions=$PWD/tests/stress/tsan.supp halt_on_error=1 second_deadlock_stack=1" \
    run_ctest --test-dir build/linux-clang-tsan -L threads || status=1
fi

if wants windows; then
echo "== Windows x64, Release: MinGW-w64 cross build, all tests under Wine"
linux_build=()
wants linux && linux_build=(build/linux-release) # the module the Windows one is compared with
scripts/build-windows.sh "${linux_build[@]}"
run_ctest --test-dir build/windows-release || status=1
cmake/wine-run.sh --stop "$PWD/build/windows-release/wine-prefix"
fi

awk '{ total += $NF; failed += $4 } END { printf "All runs: %d passed, %d failed\n", total - failed, failed }' "$summary_file"
exit $status
