# Sourced by the benchmarks that drive the whole program (idle.sh, memory.sh) once it runs as
# `pid` from `work`, against the demo site logging its requests to $work/requests.log.

count() { grep -c -E "$1" "$work/requests.log" || true; }
# Waits (up to 15 s) until the request log holds more than N lines matching the pattern.
wait_requests() {
  for _ in $(seq 300); do [ "$(count "$1")" -gt "$2" ] && return 0; sleep 0.05; done
  echo "no request $1 after $2" >&2; return 1
}
# The program's visible window of this width, or nothing.
window_of() {
  local w
  for w in $(xdotool search --all --onlyvisible --pid "$pid" --name '^岚鹿卡匣$' 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" = "$1" ]; then echo "$w"; return; fi
  done
}
click() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1; }
# The pointer on the bare desktop, away from every window of the program.
park_pointer() { xdotool mousemove 400 740; }
wait_start_window() {
  for _ in $(seq 600); do start=$(window_of 782); [ -n "$start" ] && return 0; sleep 0.05; done
  echo "no start window" >&2; return 1
}
# The start window's "打开主面板": sets `panel` (the main panel's window) and its HEIGHT.
enter_main_panel() {
  click "$start" 601 71
  for _ in $(seq 200); do panel=$(window_of 280); [ -n "$panel" ] && break; sleep 0.05; done
  [ -n "$panel" ] || { echo "no main panel" >&2; return 1; }
  eval "$(xdotool getwindowgeometry --shell "$panel")"
}
# The hotkey hides the shown main panel (the tray icon stays).
hide_by_hotkey() {
  xdotool key --clearmodifiers ctrl+shift+x
  sleep 1
  [ -z "$(window_of 280)" ] || { echo "the hotkey did not hide the panel" >&2; return 1; }
}
