# Sourced by the benchmarks that run the whole program (idle.sh, soak.sh, run-all.sh, ...): a
# keyring, a display with a window manager and a small XEmbed tray of their own (no tray when the
# caller sets `no_tray`), unless a display is already there. Adds what it starts to the caller's
# `pids` and keeps its files under the caller's `work`.
export XDG_DATA_HOME="$work/xdg/data" XDG_CONFIG_HOME="$work/xdg/config" XDG_RUNTIME_DIR="$work/xdg/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'mirvahs-bench' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
eval "$(gnome-keyring-daemon --start --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL
if [ -z "${DISPLAY:-}" ]; then
  n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  openbox >/dev/null 2>&1 &
  pids+=($!)
  if [ -z "${no_tray:-}" ]; then
    trayer --edge bottom --align left --widthtype pixel --width 48 --heighttype pixel --height 24 \
      --SetDockType false --SetPartialStrut false >/dev/null 2>&1 &
    pids+=($!)
  fi
  sleep 0.5
fi
export QT_QPA_PLATFORM=xcb
