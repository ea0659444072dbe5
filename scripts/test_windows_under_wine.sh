#!/usr/bin/env bash
# The Windows side of the test command: cross-builds both programs, the tools and every test
# suite for 64-bit Windows with mingw-w64 against a Windows build of Qt 6 and libjpeg-turbo
# (scripts/windows_deps_folder.sh says where that comes from: PADDOCK_WINDOWS_DEPS), runs every test
# under Wine, builds the release zip with CPack, and starts Paddock and Gridfill from that zip
# in a sample game folder under Wine: scripts/test_windows_under_wine.sh. It builds the mingw preset of
# CMakePresets.json, in build-mingw.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh xvfb x11-utils imagemagick fonts-liberation2 unzip
build=$root/build-mingw

echo "== mingw-w64 cross build"
scripts/cross_build_windows.sh
prefix=$(sed -n 's/^PADDOCK_WINDOWS_PREFIX:PATH=//p' "$build/CMakeCache.txt")

# shellcheck source=scripts/lib/wine_prefix.sh
. scripts/lib/wine_prefix.sh
# One Wine server for the whole run, so that each program does not start its own.
wineserver --kill 2>/dev/null || true # one left from an interrupted run
wineserver --persistent
trap 'wineserver --kill' EXIT
# The first program also starts Wine's own background services, which would hold on to the
# output of whatever started them: let them start here, writing nowhere.
wine cmd /c exit </dev/null >/dev/null 2>&1

echo "== tests under Wine"
# Wine now and then fails to start a test program at all: the test ends within hundredths of a
# second without a line of output. A failed test is therefore run again, up to three times in
# all. A steady fault fails every try; what a retry could hide is a Windows-only test that fails
# only now and then, while the shared tests run once, without retries, on Linux.
ctest --preset mingw -j "$(nproc)"

echo "== release zip"
(cd "$build" && cpack -G ZIP >/dev/null)
scripts/check_windows_zip.sh "$build"/paddock-gridfill-*-windows-x64.zip \
  "$build/tools/make_sample_game.exe" "$prefix/bin"
