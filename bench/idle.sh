#!/usr/bin/env bash
# Idle benchmark: how often the real program wakes up while nobody touches it. Starts the demo
# site and the program (copied into a folder of its own beside the site's deploy.ini), then for
# SECONDS each measures three states: the start window shown (slides and headlines in), the main
# panel shown and untouched (entered from the start window's button, the pointer parked on the
# desktop), and hidden by the hotkey (tray icon only). For each state it prints the wake-ups per
# second of every thread (voluntary context switches from /proc: a thread that sleeps again after
# each wake counts one), the total, and the processor time used (% of one core).
#
# With MIRVAHS_IDLE_STRACE=1 every state is measured a second time under `strace -f -c` (the system
# calls by count) and `strace -f -tt -e trace=poll,ppoll,epoll_wait,read,recvmsg,futex` (kept in
# the output folder, to tell which file descriptor woke which thread); the figures then include
# strace's own share of the context switches.
#
# Usage: bench/idle.sh [BUILD_DIR (build)] [SECONDS (60)]
# Rerun on a quiet machine:  bench/idle.sh build 60
# It needs nothing around it: without a D-Bus session it starts its own (with a keyring of its
# own), without a display its own Xvfb with openbox and a small XEmbed tray (trayer).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
seconds=${2:-60}
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  exec dbus-run-session -- "$0" "$build" "$seconds"
fi
work=$(mktemp -d /tmp/mirvahs-idle.XXXXXX)
pids=()
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${MIRVAHS_IDLE_KEEP:-}" ] || rm -rf "$work"
}
trap cleanup EXIT
source "$top/bench/session.sh"

mkdir -p "$work/home/Desktop" "$work/tmp"
cp "$build/bin/mirvahs" "$work/"
"$build/bin/mirvahs-demo-site" --port 0 --deploy "$work/deploy.ini" --log "$work/requests.log" >"$work/site.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ "$(cat "$work/site.out" 2>/dev/null | wc -l)" -ge 2 ] && break; sleep 0.05; done

(cd "$work" && TMPDIR="$work/tmp" HOME="$work/home" exec ./mirvahs >"$work/mirvahs.out" 2>&1) &
pid=$!
source "$top/bench/windows.sh"

# Voluntary and involuntary switches of every thread: "tid name vol invol", one a line.
switches() {
  local t
  for t in /proc/"$pid"/task/*; do
    awk -v tid="${t##*/}" -v name="$(tr ' ' '_' <"$t/comm")" \
      '/^voluntary_ctxt_switches/ {v=$2} /^nonvoluntary_ctxt_switches/ {n=$2}
       END {print tid, name, v, n}' "$t/status" 2>/dev/null || true
  done
}
# utime + stime of the whole process, in clock ticks.
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# Measures SECONDS of the present state under the name given.
measure() {
  local name=$1 before after t0 t1
  before=$(switches); t0=$(ticks)
  sleep "$seconds"
  after=$(switches); t1=$(ticks)
  echo "== $name: wake-ups per second over $seconds s (voluntary switches; involuntary beside)"
  join <(sort <<<"$before") <(sort <<<"$after") | awk -v s="$seconds" '
    { v = ($6 - $3) / s; n = ($7 - $4) / s; tv += v; tn += n
      if (v > 0 || n > 0) printf "  %-8s %-16s %7.2f /s  (%.2f)\n", $1, $2, v, n }
    END { printf "  total %.2f wake-ups/s (involuntary %.2f)\n", tv, tn }'
  # Threads that came or went during the phase.
  comm -3 <(cut -d' ' -f1,2 <<<"$before" | sort) <(cut -d' ' -f1,2 <<<"$after" | sort) | sed 's/^/  thread came or went: /'
  awk -v a="$t0" -v b="$t1" -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "  processor %.3f %% of one core\n", (b - a) * 100 / hz / s}'
  echo "  threads $(ls /proc/"$pid"/task | wc -l), file descriptors $(ls /proc/"$pid"/fd | wc -l)"
  if [ -n "${MIRVAHS_IDLE_STRACE:-}" ]; then
    strace -f -c -p "$pid" -o "$work/$name.strace-c" &
    local s=$!; sleep "$seconds"; kill -INT "$s"; wait "$s" 2>/dev/null || true
    echo "  strace -c (calls over $seconds s):"
    awk 'NR > 2 && $1 !~ /^-/ && NF >= 5 {print "    " $0}' "$work/$name.strace-c" | head -12
    timeout "$seconds" strace -f -tt -p "$pid" -o "$work/$name.strace" \
      -e trace=poll,ppoll,epoll_wait,read,recvmsg,futex,inotify_add_watch || true
    cp "$work/$name.strace" "${MIRVAHS_IDLE_OUT:-/tmp}/mirvahs-idle-$name.strace" 2>/dev/null || true
  fi
}

wait_start_window
wait_requests '^/hs/api/posts/data' 0
sleep 5
measure start-window

enter_main_panel
park_pointer
sleep 5
measure panel-shown

hide_by_hotkey
sleep 4
measure hidden
