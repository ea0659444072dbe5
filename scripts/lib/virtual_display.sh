# shellcheck shell=bash
# Sourced by the scripts that show a program's window without a real display and take its picture:
# scripts/run.sh (a Linux program on Xvfb) and scripts/show_window_under_wine.sh (a Windows
# program under Wine on Xvfb). The caller ends Xvfb with stop_virtual_display.

# Starts Xvfb on a display it picks itself, exports DISPLAY and waits until the server answers
# (on a fresh machine its socket folder is made as it starts). Sets xvfb_pid and display_file.
start_virtual_display() {
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  if [ ! -s "$display_file" ]; then
    echo "Xvfb did not start." >&2
    exit 1
  fi
  DISPLAY=":$(head -n1 "$display_file")"
  export DISPLAY
  for _ in $(seq 100); do
    xwininfo -root >/dev/null 2>&1 && break
    sleep 0.1
  done
}

# Ends the Xvfb that start_virtual_display started, if any.
stop_virtual_display() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
  rm -f "${display_file:-}"
}

# The id of a viewable window whose name begins with TITLE, if there is one (Qt also makes
# hidden helper windows of the program's name).
shown_window() {
  local title=$1 id
  for id in $(xwininfo -root -tree 2>/dev/null | awk -v t="\"$title" 'index($0, t) { print $1 }'); do
    if xwininfo -id "$id" 2>/dev/null | grep -q "IsViewable"; then
      echo "$id"
      return
    fi
  done
}

# Waits until the process PID shows a window whose name begins with TITLE, for at most SECONDS,
# and prints the window's id. Returns 1 when the process ends first, 2 when no window comes in
# time; the caller says which and why.
wait_for_window() {
  local pid=$1 title=$2 seconds=$3 window
  for _ in $(seq $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      return 1
    fi
    window=$(shown_window "$title")
    if [ -n "$window" ]; then
      echo "$window"
      return 0
    fi
    sleep 0.1
  done
  return 2
}

# Saves a picture of the window WINDOW to PICTURE, once its first paint has had SETTLE seconds to
# finish.
save_window_picture() {
  local window=$1 picture=$2 settle=$3
  sleep "$settle"
  mkdir -p "$(dirname "$picture")"
  import -window "$window" "$picture"
}
