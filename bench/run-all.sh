#!/usr/bin/env bash
# Runs every benchmark (start-up, memory, deck detail, main panel) and prints one table: for each
# figure its floor, the figure and their ratio. Builds first (scripts/build.sh). Without a display
# it starts its own Xvfb with a window manager, without a D-Bus session its own, with a keyring of
# its own; everything it starts is stopped on the way out. Every benchmark's own output is kept
# in a folder whose name is printed at the end.
# Usage: bench/run-all.sh [STARTUP_RUNS (15)] [DECKS (50)] [PANEL_RUNS (9)]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRVAHS_BUILD_DIR:-$top/build}
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  "$top/scripts/build.sh"
  exec dbus-run-session -- "$0" "$@"
fi
startup_runs=${1:-15}
decks=${2:-50}
panel_runs=${3:-9}
out=$(mktemp -d /tmp/mirvahs-bench-results.XXXXXX)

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

run() {
  local name=$1; shift
  echo "== $name" >&2
  "$@" 2>&1 | tee "$out/$name.txt" >&2
}
run startup "$top/bench/startup.sh" "$build" "$startup_runs"
run memory "$top/bench/memory.sh" "$build" "$decks"
run deckdetail "$build/bench/bench_deckdetail"
run mainpanel "$build/bench/bench_mainpanel" "$panel_runs"

# The number right after PREFIX (spaces and a colon between) on the first line of the named
# output matching LINE (an extended regular expression); empty when there is none.
pick() {
  { grep -m1 -E -- "$2" "$out/$1.txt" || true; } | sed -nE "s/.*$3[: ]*([0-9]+(\.[0-9]+)?).*/\1/p"
}

start_app=$(pick startup '^median mirvahs .* floor [0-9]' 'median mirvahs')
start_floor=$(pick startup '^median mirvahs .* floor [0-9]' 'ms, floor')
start_text=$(pick startup '^median mirvahs .* floor text' 'floor text')
mem_floor=$(pick memory '^floor \(text window\)' 'window\)')
mem_start=$(pick memory '^start window loaded' 'loaded')
mem_listed=$(pick memory '^main panel, decks listed' 'listed')
mem_5=$(pick memory '^5 decks opened' 'opened')
mem_10=$(pick memory '^10 decks opened' 'opened')
mem_n=$(pick memory "^$decks decks opened" 'opened')
dd_cached=$(pick deckdetail '^\(a\)' 'total row painted')
dd_cold=$(pick deckdetail '^\(b\)' 'opening returned\)')
mp_class=$(pick mainpanel '^class button' 'median')
mp_alone=$(pick mainpanel 'GET alone' 'median')

row() {
  awk -v w="$1" -v f="$2" -v x="$3" -v u="$4" -v n="$5" 'BEGIN {
    r = (f + 0 > 0 && x != "") ? sprintf("%.2f", x / f) : "-"
    printf "%-38s %9s %9s %6s  %s\n", w " (" u ")", (f == "" ? "-" : f), (x == "" ? "-" : x), r, n }'
}
echo
printf '%-38s %9s %9s %6s  %s\n' "benchmark" "floor" "figure" "ratio" "the floor is"
row "start window mapped" "$start_floor" "$start_app" ms "bench_floor, an empty window"
row "start window mapped" "$start_text" "$start_app" ms "bench_floor_text, one line of Chinese"
row "memory, start window loaded" "$mem_floor" "$mem_start" MB "bench_floor_text's VmRSS"
row "memory, decks listed" "$mem_floor" "$mem_listed" MB "bench_floor_text's VmRSS"
row "memory, 5 decks opened" "$mem_floor" "$mem_5" MB "bench_floor_text's VmRSS"
row "memory, 10 decks opened" "$mem_floor" "$mem_10" MB "bench_floor_text's VmRSS"
[ "$decks" -gt 10 ] &&
  row "memory, $decks decks opened" "$mem_10" "$mem_n" MB "the figure after 10 decks (flat: +5 MB at most)"
row "deck detail, cached, total row" 16.7 "$dd_cached" ms "one frame at 60 Hz"
row "deck detail, none cached, all in" 450 "$dd_cold" ms "three waves of 150 ms (two pools of six connections)"
row "class button to list filled" "$mp_alone" "$mp_class" ms "the same list GET alone"
echo
echo "each benchmark's output: $out"
