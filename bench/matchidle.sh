#!/usr/bin/env bash
# Match tracking's cost in the whole program (bench_matchidle): idle processor time with
# "对局记牌" off and on, and resident memory over games replayed one after another. Without a
# display it starts its own Xvfb with a window manager, without a D-Bus session its own, with a
# keyring of its own; everything it starts is stopped on the way out.
# Usage: bench/matchidle.sh [SECONDS (60)] [GAMES (20)] [WRITE_KBPS (400)]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRVAHS_BUILD_DIR:-$top/build}
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$@"
fi
state=$(mktemp -d /tmp/mirvahs-bench-state.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$state"
}
trap cleanup EXIT
work=$state
no_tray=1
source "$top/bench/session.sh"
"$build/bench/bench_matchidle" "$@"
