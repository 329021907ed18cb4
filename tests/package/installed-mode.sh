#!/usr/bin/env bash
# The installed mode end to end: the built programs copied to a folder made read-only by a bind
# mount (in a private mount namespace, so nothing outlives the test), started on the test
# display against the demo site with the XDG folders of the test. Settings, data and temporary
# files must land in those folders and nothing in the program folder.
#   tests/package/installed-mode.sh BUILD_DIR
# Needs root for the mount (exits 77, skipped, otherwise) and DISPLAY.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
[ "$(id -u)" -eq 0 ] || { echo "SKIP: the read-only bind mount needs root"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "SKIP: no DISPLAY"; exit 77; }

work=$(mktemp -d /tmp/mirvahs-installed.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -f "$work/mirvahs.log" ] && cat "$work/mirvahs.log"; exit 1; }

prog="$work/prog"
mkdir -p "$prog" "$work/home/Desktop" "$work/config/mirvahs" "$work/data" "$work/run" "$work/tmp"
chmod 700 "$work/run"
cp "$build/bin/mirvahs" "$build/bin/update" "$prog/"

# The deployment settings from the user's config folder: the last place an installed copy looks.
"$build/bin/mirvahs-demo-site" --port 0 --deploy "$work/config/mirvahs/deploy.ini" --log "$work/site.log" \
  >"$work/site.out" 2>&1 &
pids+=($!)
for _ in $(seq 200); do [ -s "$work/config/mirvahs/deploy.ini" ] && break; sleep 0.05; done
[ -s "$work/config/mirvahs/deploy.ini" ] || fail "demo site did not start"

# A private temp folder keeps the single-instance lock apart from other tests' copies.
env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" \
  TMPDIR="$work/tmp" \
  unshare --mount --propagation private sh -c \
  'mount --bind "$1" "$1" && mount -o remount,ro,bind "$1" && exec "$1/mirvahs"' sh "$prog" \
  >"$work/mirvahs.log" 2>&1 &
program=$!
pids+=($program)

slides="$work/data/mirvahs/Data/Slide/Slide.z"
for _ in $(seq 300); do [ -f "$slides" ] && break; sleep 0.1; done
kill -0 "$program" 2>/dev/null || fail "the program ended"
[ -f "$slides" ] || fail "no slide list in XDG_DATA_HOME"
kill -TERM "$program"
for _ in $(seq 100); do kill -0 "$program" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$program" 2>/dev/null || fail "the program did not end on SIGTERM"

[ -f "$work/config/mirvahs/mirvahs.ini" ] || fail "no settings in XDG_CONFIG_HOME"
[ "$(ls -A "$prog" | tr '\n' ' ')" = "mirvahs update " ] || fail "written into the program folder: $(ls -A "$prog")"
stray=$(find "$work/home" \( -name mirvahs.ini -o -name User -o -name Data \) -print)
[ -z "$stray" ] || fail "program files in HOME: $stray"
# The desktop shortcut shows the icon the package installs in the icon theme.
shortcut="$work/home/Desktop/岚鹿卡匣.desktop"
[ -f "$shortcut" ] || fail "no desktop shortcut"
grep -qx 'Icon=mirvahs' "$shortcut" || fail "shortcut icon: $(grep '^Icon=' "$shortcut")"
echo "PASS: settings, slides and data only in the XDG folders; shortcut with the theme's icon"
