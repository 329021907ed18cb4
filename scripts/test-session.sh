#!/usr/bin/env bash
# Runs inside dbus-run-session: starts the keyring, a display with a window manager and a tray,
# then ctest. Everything started here is stopped on the way out.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRVAHS_BUILD_DIR:-$top/build}

state=$(mktemp -d /tmp/mirvahs-test.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$state"
}
trap cleanup EXIT

# A keyring of our own, created and unlocked with a throw-away password.
export XDG_DATA_HOME="$state/data" XDG_CONFIG_HOME="$state/config" XDG_RUNTIME_DIR="$state/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'mirvahs-test' | gnome-keyring-daemon --unlock --components=secrets 2>/dev/null)"
eval "$(gnome-keyring-daemon --start --components=secrets 2>/dev/null)"
export GNOME_KEYRING_CONTROL

# A display of our own: pick the first free number.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=":$n"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox >/dev/null 2>&1 &
pids+=($!)
# A small XEmbed tray in the bottom-left corner; no strut, so the work area stays the whole screen.
trayer --edge bottom --align left --widthtype pixel --width 48 --heighttype pixel --height 24 \
  --SetDockType false --SetPartialStrut false >/dev/null 2>&1 &
pids+=($!)
export QT_QPA_PLATFORM=xcb
export HOME_FOR_TESTS="$state/home"
mkdir -p "$HOME_FOR_TESTS/Desktop"

cd "$build"
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
