# Sourced by the scripts that show a program's window without a real display (scripts/run.sh,
# scripts/wine_window.sh). The caller ends Xvfb through $xvfb_pid and removes $display_file.

# Starts Xvfb on a display it picks itself, exports DISPLAY and waits until the server answers
# (on a fresh machine its socket folder is made as it starts).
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
