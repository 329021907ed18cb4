#!/usr/bin/env bash
# Memory benchmark: resident memory (VmRSS) of the real program against the demo site, after the
# start window has loaded its slides and headlines, after the main panel has listed the decks, and
# while DECKS decks are opened one after another (clicked as a player clicks them, through
# xdotool), every card picture downloaded on the way: after 5, 10 and DECKS decks; last, with the
# panel hidden by the hotkey. Memory is flat when the figure after DECKS ends within 5 MB of the
# figure after 10. First prints the floor: the same measure of bench_floor_text (one window with
# one line of Chinese text in the program's font).
# Needs DISPLAY (run it inside scripts/test-session.sh's display or under xvfb-run with a window
# manager). Usage: bench/memory.sh BUILD_DIR [DECKS (default 50)]
# MIRVAHS_BENCH_WRAP runs the program under a tool, e.g. MIRVAHS_BENCH_WRAP="heaptrack -o /tmp/h".
# MIRVAHS_BENCH_SMAPS=DIR keeps the program's /proc/PID/smaps at each stage in DIR, with a summary
# by mapping (resident and anonymous kB, largest first).
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
decks=${2:-50}
work=$(mktemp -d /tmp/mirvahs-bench.XXXXXX)
pid=""
launcher=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  [ -n "$launcher" ] && wait "$launcher" 2>/dev/null || true
  kill "$site" 2>/dev/null && wait "$site" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/tmp" "$work/home/Desktop" "$work/config"
cp "$build/bin/mirvahs" "$work/"
"$build/bin/mirvahs-demo-site" --port 0 --deploy "$work/deploy.ini" --log "$work/requests.log" >"$work/site.out" 2>&1 &
site=$!
for _ in $(seq 100); do [ -s "$work/site.out" ] && break; sleep 0.05; done

rss() {
  if [ -n "${MIRVAHS_BENCH_SMAPS:-}" ] && [ -z "${1:-}" ]; then
    local n; n=$(ls "$MIRVAHS_BENCH_SMAPS" 2>/dev/null | grep -c smaps || true)
    mkdir -p "$MIRVAHS_BENCH_SMAPS"; cp "/proc/$pid/smaps" "$MIRVAHS_BENCH_SMAPS/$n.smaps"
    awk '/^[0-9a-f]+-[0-9a-f]+ / {name = $6; if (name == "") name = "[anon]"}
         /^Rss:/ {rss[name] += $2} /^Anonymous:/ {an[name] += $2}
         END {for (n in rss) printf "%8d kB rss %8d kB anon  %s\n", rss[n], an[n], n}' \
      "/proc/$pid/smaps" | sort -rn >"$MIRVAHS_BENCH_SMAPS/$n.summary"
  fi
  awk '/^VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/${1:-$pid}/status"
}
# shellcheck source=bench/windows.sh
source "$(dirname "$0")/windows.sh"

"$build/bench/bench_floor_text" >/dev/null 2>&1 &
floor=$!
for _ in $(seq 200); do xdotool search --onlyvisible --pid "$floor" --name '^floor-text$' >/dev/null 2>&1 && break; sleep 0.05; done
sleep 2
echo "floor (text window):        $(rss "$floor")"
kill "$floor"; wait "$floor" 2>/dev/null || true

# shellcheck disable=SC2086 # the wrapper is a command with its arguments
(cd "$work" && TMPDIR="$work/tmp" HOME="$work/home" XDG_CONFIG_HOME="$work/config" exec ${MIRVAHS_BENCH_WRAP:-} ./mirvahs >/dev/null 2>&1) &
launcher=$!
# The program itself (a wrapper runs it as a child of its own).
for _ in $(seq 400); do
  for p in $(pgrep -x mirvahs || true); do [ "$(readlink "/proc/$p/exe")" = "$work/mirvahs" ] && pid=$p; done
  [ -n "$pid" ] && break; sleep 0.05
done
wait_start_window
wait_requests '^/hs/api/posts/data' 0
sleep 2
echo "start window loaded:        $(rss)"

list='^/hs/api/group/data\?group_id=&'
enter_main_panel # the page bar sits HEIGHT - 94 from the top
wait_requests "$list" 0
sleep 1
echo "main panel, decks listed:   $(rss)"

# Decks in list order as a player goes through them: rows one and two of a page, then the next
# page (the first five are rows one and two of pages one and two and row one of page three).
for opened in $(seq "$decks"); do
  if [ "$opened" -gt 1 ] && [ $((opened % 2)) -eq 1 ]; then
    lists=$(count "$list"); click "$panel" 209 $((HEIGHT - 94)); wait_requests "$list" "$lists"; sleep 0.5
  fi
  y=$([ $((opened % 2)) -eq 1 ] && echo 436 || echo 576)
  # A deck opens from its list record; only its missing card pictures are requested.
  click "$panel" 188 "$y"
  sleep 2
  click "$panel" 208 9
  sleep 0.5
  case $opened in
    5 | 10 | "$decks") sleep 2; printf '%-27s %s  (%s card pictures downloaded)\n' "$opened decks opened:" "$(rss)" "$(count '^/assets/hs/img/card/')" ;;
  esac
done

# Hidden by the hotkey (tray icon only), as the panel waits beside the game most of an evening.
hide_by_hotkey
sleep 2
echo "panel hidden by the hotkey: $(rss)"
