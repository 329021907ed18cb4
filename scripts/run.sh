#!/usr/bin/env bash
# Sets up and builds, starts the demo site on a free loopback port, points the program at it
# with deploy.ini and runs the program; the demo site stops when the program ends. Builds only the
# three programs it runs (the tests are built by test.sh). Arguments go to the program; asked for
# its usage or version, or given a command of its own (--replay-log, --find-card), the program
# answers without the demo site (so do the history's commands).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRVAHS_BUILD_DIR:-$top/build}
"$top/scripts/build.sh" mirvahs update mirvahs-demo-site
bin="$build/bin"
for arg in "$@"; do
  case "$arg" in -h|--help|--version|--replay-log|--find-card|--history-import|--history-stats|--history-export) exec "$bin/mirvahs" "$@" ;; esac
done

out=$(mktemp /tmp/mirvahs-demo.XXXXXX)
"$bin/mirvahs-demo-site" --port 0 --deploy "$bin/deploy.ini" --log "$build/demo-site.log" >"$out" 2>&1 &
site=$!
trap 'kill $site 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 200); do [ "$(wc -l <"$out")" -ge 2 ] && break; sleep 0.05; done
echo "Demo site: $(head -n 1 "$out")"
# The /_demo/ admin pages want this token (admin_token=...).
echo "Demo site $(sed -n 2p "$out")"
"$bin/mirvahs" "$@"
