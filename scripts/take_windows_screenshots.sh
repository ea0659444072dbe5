#!/usr/bin/env bash
# Pictures of the Windows programs as a player gets them: builds the release zip, unpacks it into
# a fresh sample game folder and runs Paddock and Gridfill there under Wine, with Qt's real
# "windows" platform plugin on a virtual X display, saving docs/paddock-windows.png and
# docs/gridfill-windows.png: scripts/take_windows_screenshots.sh (in the mingw preset's build-mingw).
# The Wine prefix shows "Arial" in Liberation Sans (scripts/show_window_under_wine.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install_packages.sh xvfb x11-utils imagemagick fonts-liberation2 unzip
build=$root/build-mingw
scripts/cross_build_windows.sh --target paddock gridfill make_sample_game
prefix=$(sed -n 's/^PADDOCK_WINDOWS_PREFIX:PATH=//p' "$build/CMakeCache.txt")
# shellcheck source=scripts/lib/wine_prefix.sh
. scripts/lib/wine_prefix.sh
(cd "$build" && cpack -G ZIP >/dev/null)

game=$(mktemp -d)
trap 'rm -rf "$game"' EXIT
cp paddock/resources/nosuch.jpg "$game/placeholder.jpg"
(cd "$game" && "$root/cmake/wine_run.sh" "$prefix/bin" "$build/tools/make_sample_game.exe" \
  game placeholder.jpg >/dev/null)
unzip -o -q "$build"/paddock-gridfill-*-windows-x64.zip -d "$game/game"
scripts/show_window_under_wine.sh "$game/game" paddock.exe Paddock docs/paddock-windows.png
scripts/show_window_under_wine.sh "$game/game" gridfill.exe Gridfill docs/gridfill-windows.png
