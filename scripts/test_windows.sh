#!/usr/bin/env bash
# Cross-builds the Qt-free part for 64-bit Windows with mingw-w64 (the platform layer, the rules
# of both programs and their tests, GoogleTest built from Debian's sources) and runs the tests
# under Wine: scripts/test_windows.sh [BUILD_DIR], build-mingw by default.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh mingw-w64 wine wine64 googletest

build=$(realpath -m "${1:-build-mingw}")
jobs=$(nproc)
export WINEDEBUG=-all
export WINEARCH=win64
export WINEPREFIX=$build/wineprefix
# No installer prompts for Wine's .NET and browser engines: console programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="

mkdir -p "$build"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "== Wine prefix"
  wineboot --init >/dev/null 2>&1
  # Windows lists files whose names begin with "."; Wine hides them unless told otherwise.
  wine reg add 'HKCU\Software\Wine' /v ShowDotFiles /d Y /f >/dev/null
  wineserver --wait
fi

echo "== mingw-w64 cross build"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DPADDOCK_QT=OFF -DPADDOCK_BENCH=OFF \
  -DPADDOCK_GTEST_SOURCE_DIR=/usr/src/googletest >/dev/null
cmake --build "$build" -j "$jobs"

echo "== tests under Wine"
# One Wine server for the whole run, so that each test program does not start its own.
wineserver --kill 2>/dev/null || true  # one left from an interrupted run
wineserver --persistent
trap 'wineserver --kill' EXIT
# The first program also starts Wine's own background services, which would hold on to the
# output of whatever started them: let them start here, writing nowhere.
wine cmd /c exit </dev/null >/dev/null 2>&1
# Wine now and then fails to start a test program at all: the test ends within hundredths of a
# second without a line of output. A failed test is therefore run again, up to three times in
# all. A steady fault fails every try; what a retry could hide is a Windows-only test that fails
# only now and then, while the shared tests run once, without retries, on Linux.
(cd "$build" && ctest --output-on-failure -j "$jobs" --repeat until-pass:3)
