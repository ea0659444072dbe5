#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test three times: in a normal build, in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer that halts on the first error, and in the
# Windows build under Wine (scripts/test_windows.sh), which also checks the Windows release zip.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== normal build"
scripts/build.sh build
(cd build && ctest --output-on-failure -j "$jobs")
scripts/test_package.sh build

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
scripts/build.sh build-asan -DPADDOCK_SANITIZE=ON -DPADDOCK_BENCH=OFF
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/tests/support/leak_suppressions.txt
(cd build-asan && ctest --output-on-failure -j "$jobs")

echo "== Windows build, every test under Wine, the release zip"
# The Windows Qt comes from PADDOCK_WINDOWS_DEPS, or is built once into a cache folder.
windows_start=$SECONDS
scripts/test_windows.sh build-mingw
echo "== Windows part: $(((SECONDS - windows_start) / 60)) min $(((SECONDS - windows_start) % 60)) s"
