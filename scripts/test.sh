#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: in a normal build and in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer that halts on the first error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== normal build"
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
scripts/build.sh build-asan -DPADDOCK_SANITIZE=ON -DPADDOCK_BENCH=OFF
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/support/leak_suppressions.txt
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== Windows build of the Qt-free code, tests under Wine"
scripts/test_windows.sh build-mingw
