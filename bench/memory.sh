#!/usr/bin/env bash
# Memory benchmark: resident memory (VmRSS) of the real program against the demo site, after the
# start window has loaded its slides and headlines, after the main panel has listed the decks, and
# after five decks have been opened one after another (clicked as a player clicks them, through
# xdotool), every card picture downloaded on the way.
# Needs DISPLAY (run it inside scripts/test-session.sh's display or under xvfb-run with a window
# manager). Usage: bench/memory.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d /tmp/mirvahs-bench.XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
  kill "$site" 2>/dev/null && wait "$site" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/tmp" "$work/home/Desktop" "$work/config"
cp "$build/bin/mirvahs" "$work/"
"$build/bin/mirvahs-demo-site" --port 0 --deploy "$work/deploy.ini" --log "$work/requests.log" >"$work/site.out" 2>&1 &
site=$!
for _ in $(seq 100); do [ -s "$work/site.out" ] && break; sleep 0.05; done

rss() { awk '/^VmRSS/ {printf "%.1f MB", $2 / 1024}' "/proc/$pid/status"; }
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

(cd "$work" && TMPDIR="$work/tmp" HOME="$work/home" XDG_CONFIG_HOME="$work/config" exec ./mirvahs >/dev/null 2>&1) &
pid=$!
for _ in $(seq 200); do start=$(window_of 782); [ -n "$start" ] && break; sleep 0.05; done
wait_requests '^/hs/api/posts/data' 0
sleep 2
echo "start window loaded:        $(rss)"

list='^/hs/api/group/data\?group_id=&'
click "$start" 601 71
for _ in $(seq 200); do panel=$(window_of 280); [ -n "$panel" ] && break; sleep 0.05; done
eval "$(xdotool getwindowgeometry --shell "$panel")" # the page bar sits HEIGHT - 94 from the top
wait_requests "$list" 0
sleep 1
echo "main panel, decks listed:   $(rss)"

# Five decks: rows one and two of page one, rows one and two of page two, row one of page three.
opened=0
for step in 1 2 next 1 2 next 1; do
  case $step in
    next) lists=$(count "$list"); click "$panel" 209 $((HEIGHT - 94)); wait_requests "$list" "$lists"; sleep 0.5; continue ;;
    1) y=436 ;;
    2) y=576 ;;
  esac
  # A deck opens from its list record; only its missing card pictures are requested.
  click "$panel" 188 "$y"
  opened=$((opened + 1))
  sleep 2
  click "$panel" 208 9
  sleep 0.5
done
sleep 2
echo "$opened decks opened:          $(rss)  ($(count '^/assets/hs/img/card/') card pictures downloaded)"
