#!/usr/bin/env bash
# Runs bench_soak (a player's evening compressed: see bench/bench_soak.cpp) on a display, D-Bus
# session and keyring of its own unless the caller has them.
# Usage: bench/soak.sh [BUILD_DIR (build)] [DECKS (200)] [HOURS (8)]
# Rerun on a quiet machine:  cmake --build build --target bench_soak && bench/soak.sh build 200 8
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
decks=${2:-200}
hours=${3:-8}
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$build" "$decks" "$hours"
fi
work=$(mktemp -d /tmp/mirvahs-soak.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
source "$top/bench/session.sh"
"$build/bench/bench_soak" "$decks" "$hours"
