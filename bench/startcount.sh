#!/usr/bin/env bash
# Start-up by instructions, which the load of a shared machine does not move: the program (against
# the demo site, slide cache empty) and bench_floor_text each run under callgrind until their
# window is mapped; callgrind's counts are dumped at that moment and the totals compared. Also
# keeps the dumps (callgrind_annotate FILE.1 shows where the instructions went).
# Usage: bench/startcount.sh [BUILD_DIR (build)]   (a display of its own unless DISPLAY is set)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$build"
fi
work=$(mktemp -d /tmp/mirvahs-startcount.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work/xdg" "$work/Data" "$work/User"
}
trap cleanup EXIT
source "$top/bench/session.sh"
cp "$build/bin/mirvahs" "$work/"
cp "$build/bench/bench_floor_text" "$work/"
"$build/bin/mirvahs-demo-site" --port 0 --deploy "$work/deploy.ini" >"$work/site.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/site.out" ] && break; sleep 0.05; done

# Instructions of PROGRAM to its window NAME mapped.
count() {
  local name=$1 program=$2 vg
  (cd "$work" && exec valgrind --tool=callgrind --callgrind-out-file="$work/$program.cg" "./$program" >/dev/null 2>&1) &
  vg=$!
  until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do sleep 0.05; done
  callgrind_control -d "$vg" >/dev/null 2>&1 || true
  sleep 1
  kill "$vg" 2>/dev/null; wait "$vg" 2>/dev/null || true
  callgrind_annotate "$work/$program.cg.1" 2>/dev/null | awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}'
}
app=$(count '岚鹿卡匣' mirvahs)
floor=$(count '^floor-text$' bench_floor_text)
echo "instructions to the window mapped: mirvahs $app, floor text $floor, ratio $(awk -v a="$app" -v f="$floor" 'BEGIN {printf "%.2f", a / f}')"
echo "callgrind dumps: $work/mirvahs.cg.1 $work/bench_floor_text.cg.1"
