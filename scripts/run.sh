#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample game folder (sample-game/, made afresh on
# every run) and starts Paddock in it: scripts/run.sh [paddock|gridfill]
# With a display the program simply runs there. Without one ($DISPLAY empty) it runs on a
# virtual X display, and once its window is shown a picture of the window is saved to
# docs/paddock.png (docs/gridfill.png) and the program is closed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

program=${1:-paddock}
case "$program" in
  paddock) title="Paddock" ;;
  gridfill) title="Gridfill" ;;
  *)
    echo "usage: scripts/run.sh [paddock|gridfill]" >&2
    exit 2
    ;;
esac

headless=false
if [ -z "${DISPLAY:-}" ]; then
  headless=true
fi

# The virtual display, the window lookup and the screenshot need three more packages.
if $headless; then
  scripts/install_packages.sh xvfb imagemagick x11-utils
else
  scripts/install_packages.sh
fi

# Only what this command starts: the test suites and benchmarks wait for the test command.
scripts/build.sh dev --target "$program" make_sample_game

binary="$root/build/$program/window/$program"
if [ ! -x "$binary" ]; then
  echo "$title is not built yet: $binary is missing." >&2
  exit 1
fi

game="$root/sample-game"
rm -rf "$game"
build/tools/make_sample_game "$game" "$root/paddock/resources/nosuch.jpg"

if ! $headless; then
  cd "$game"
  exec env -u QT_QPA_PLATFORM "$binary"
fi

# --- Without a display: run the window on Xvfb and take its picture. ---
# shellcheck source=scripts/lib/virtual_display.sh
. "$root/scripts/lib/virtual_display.sh"
app_pid=""
finish() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  stop_virtual_display
}
trap finish EXIT
start_virtual_display

(cd "$game" && exec env -u QT_QPA_PLATFORM "$binary") &
app_pid=$!

window=$(wait_for_window "$app_pid" "$title" 30) && shown=0 || shown=$?
case $shown in
  1)
    echo "$title ended before its window was shown." >&2
    exit 1
    ;;
  2)
    echo "$title's window did not appear within 30 seconds." >&2
    exit 1
    ;;
esac
save_window_picture "$window" "docs/$program.png" 1
echo "Screenshot of $title saved to docs/$program.png"
