#!/usr/bin/env bash
# Start-up benchmark: process start to the first window mapped on the display, for mirvahs
# (its start window, against the demo site) and for two floor programs (bench_floor, a minimal
# Qt Widgets window; bench_floor_text, the same with one line of Chinese text in the program's
# font), alternating, N runs each; prints each run, the medians and the program's ratio to
# each floor.
# Needs DISPLAY (run it inside scripts/test-session.sh's display or under xvfb-run).
# Usage: bench/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-9}
work=$(mktemp -d /tmp/mirvahs-bench.XXXXXX)
trap 'kill $site 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$build/bin/mirvahs" "$work/"
"$build/bin/mirvahs-demo-site" --port 0 --deploy "$work/deploy.ini" >"$work/site.out" 2>&1 &
site=$!
for _ in $(seq 100); do [ -s "$work/site.out" ] && break; sleep 0.05; done

# Milliseconds from start to a window with the name being mapped, and the processor time all
# the program's threads had used by then (from /proc/PID/task/*/schedstat, in ms; the other work
# of a shared machine barely moves it), as "WALL CPU"; the program is then ended.
measure() {
  local name=$1; shift
  local t0 t1 pid cpu
  t0=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  # Polled every few milliseconds: "xdotool search --sync" only looks twice a second.
  until xdotool search --onlyvisible --name "$name" >/dev/null 2>&1; do sleep 0.005; done
  t1=$(date +%s%N)
  cpu=$(cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.1f", ns / 1e6}')
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null || true
  echo "$(( (t1 - t0) / 1000000 )) $cpu"
}

median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

app=(); floor=(); text=(); appc=(); floorc=(); textc=()
for i in $(seq "$runs"); do
  rm -rf "$work/Data/Slide"
  read -r w c < <(cd "$work" && measure '岚鹿卡匣' ./mirvahs); app+=("$w"); appc+=("$c")
  read -r w c < <(measure '^floor$' "$build/bench/bench_floor"); floor+=("$w"); floorc+=("$c")
  read -r w c < <(measure '^floor-text$' "$build/bench/bench_floor_text"); text+=("$w"); textc+=("$c")
done
echo "mirvahs start window (ms): ${app[*]}"
echo "floor window (ms):         ${floor[*]}"
echo "floor text window (ms):    ${text[*]}"
ma=$(printf '%s\n' "${app[@]}" | median)
mf=$(printf '%s\n' "${floor[@]}" | median)
mt=$(printf '%s\n' "${text[@]}" | median)
ratio() { awk -v a="$1" -v f="$2" 'BEGIN {printf "%.2f", a / f}'; }
echo "median mirvahs ${ma} ms, floor ${mf} ms, ratio $(ratio "$ma" "$mf")"
echo "median mirvahs ${ma} ms, floor text ${mt} ms, ratio $(ratio "$ma" "$mt")"
ca=$(printf '%s\n' "${appc[@]}" | median)
cf=$(printf '%s\n' "${floorc[@]}" | median)
ct=$(printf '%s\n' "${textc[@]}" | median)
echo "processor time to mapped (ms, all threads): mirvahs ${appc[*]}"
echo "processor time to mapped (ms): floor text ${textc[*]}"
echo "median processor time mirvahs ${ca} ms, floor ${cf} ms, floor text ${ct} ms, ratio to text $(ratio "$ca" "$ct")"
