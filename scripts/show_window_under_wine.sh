#!/usr/bin/env bash
# Starts a Windows program under Wine on a virtual X display with Qt's real "windows" platform
# plugin, waits until its main window is shown, optionally saves a picture of that window, and
# ends the program:
#   scripts/show_window_under_wine.sh FOLDER PROGRAM.EXE TITLE [PICTURE.png]
# The program runs in FOLDER (its game folder) and finds its DLLs and plugins only where a
# player's copy would: beside it, and in Wine's own system folder. It fails when the program
# ends before its window is up (Wine reports a missing DLL that way) or when no window comes.
# Uses the caller's WINEPREFIX. The prefix gets "Liberation Sans" in place of "Arial", which Wine
# lacks (Debian's fonts-liberation2 has the metric-compatible face), so that the titles keep the
# widths they have on Windows; for "MS Sans Serif" Wine has a face of its own.
set -euo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: scripts/show_window_under_wine.sh FOLDER PROGRAM.EXE TITLE [PICTURE.png]" >&2
  exit 2
fi
folder=$(realpath "$1")
program=$2
title=$3
picture=${4:+$(realpath -m "$4")}

wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f \
  >/dev/null 2>&1

# shellcheck source=scripts/lib/virtual_display.sh
. "$(dirname "$0")/lib/virtual_display.sh"
app_pid=""
log=$(mktemp)
finish() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  stop_virtual_display
  rm -f "$log"
}
trap finish EXIT
start_virtual_display
# Wine picks its display driver when its server starts its desktop: a server started earlier
# without a display (the test run's) would leave the program without any. End it, so that the
# program starts a fresh one on this display.
wineserver --kill 2>/dev/null || true
wineserver --wait 2>/dev/null || true

# Nothing of the build's: no DLL folder on the path, no Qt platform chosen for it.
(cd "$folder" && exec env -u WINEPATH -u WINEQT_QPA_PLATFORM -u QT_QPA_PLATFORM \
  WINEDEBUG=err+all,fixme-all wine "$program") >"$log" 2>&1 &
app_pid=$!

window=$(wait_for_window "$app_pid" "$title" 60) && shown=0 || shown=$?
case $shown in
  1)
    wait "$app_pid" && status=0 || status=$?
    app_pid=""
    echo "$program ended (status $status) before its window was shown:" >&2
    cat "$log" >&2
    exit 1
    ;;
  2)
    echo "$program showed no window \"$title\" within 60 seconds:" >&2
    cat "$log" >&2
    exit 1
    ;;
esac
if grep -q "err:module" "$log"; then
  echo "$program is missing a library:" >&2
  cat "$log" >&2
  exit 1
fi
echo "$program shows its window \"$title\" under Wine."

if [ -n "$picture" ]; then
  save_window_picture "$window" "$picture" 2
  echo "Screenshot saved to $picture"
fi
