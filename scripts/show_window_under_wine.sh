#!/usr/bin/env bash
# Starts a Windows program under Wine on a virtual X display with Qt's real "windows" platform
# plugin, waits until its main window is shown, optionally saves a picture of that window, and
# ends the program:
#   scripts/wine_window.sh FOLDER PROGRAM.EXE TITLE [PICTURE.png]
# The program runs in FOLDER (its game folder) and finds its DLLs and plugins only where a
# player's copy would: beside it, and in Wine's own system folder. It fails when the program
# ends before its window is up (Wine reports a missing DLL that way) or when no window comes.
# Uses the caller's WINEPREFIX. The prefix gets "Liberation Sans" in place of "Arial", which Wine
# lacks (Debian's fonts-liberation2 has the metric-compatible face), so that the titles keep the
# widths they have on Windows; for "MS Sans Serif" Wine has a face of its own.
set -euo pipefail

if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: scripts/wine_window.sh FOLDER PROGRAM.EXE TITLE [PICTURE.png]" >&2
  exit 2
fi
folder=$(realpath "$1")
program=$2
title=$3
picture=${4:+$(realpath -m "$4")}

wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f \
  >/dev/null 2>&1

xvfb_pid=""
app_pid=""
log=$(mktemp)
finish() {
  if [ -n "$app_pid" ]; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -f "$log" "${display_file:-}"
}
trap finish EXIT

# shellcheck source=scripts/virtual_display.sh
. "$(dirname "$0")/virtual_display.sh"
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

window=""
for _ in $(seq 600); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    wait "$app_pid" && status=0 || status=$?
    app_pid=""
    echo "$program ended (status $status) before its window was shown:" >&2
    cat "$log" >&2
    exit 1
  fi
  window=$(shown_window "$title")
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "$program showed no window \"$title\" within 60 seconds:" >&2
  cat "$log" >&2
  exit 1
fi
if grep -q "err:module" "$log"; then
  echo "$program is missing a library:" >&2
  cat "$log" >&2
  exit 1
fi
echo "$program shows its window \"$title\" under Wine."

if [ -n "$picture" ]; then
  sleep 2 # let the first paint finish
  import -window "$window" "$picture"
  echo "Screenshot saved to $picture"
fi
