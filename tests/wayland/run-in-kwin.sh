#!/usr/bin/env bash
# Runs a test program in a Wayland session of its own: kwin_wayland with its virtual (headless)
# back end and XWayland, the desktop portal with KDE's back end (which offers global shortcuts
# through kwin's kglobalaccel), on a private session bus. The program gets WAYLAND_DISPLAY and
# the DISPLAY of XWayland, and runs on the X11 platform, as the program does under Wayland.
#   tests/wayland/run-in-kwin.sh PROGRAM [ARGUMENTS...]
# With MIRVAHS_SHORTCUTS_BACKEND=PROGRAM the portal uses that global shortcuts back end instead
# of KDE's. Exits 77 (skipped) when the compositor or the portal is not installed.
set -euo pipefail
program=${1:?test program}
shift
portal=/usr/libexec/xdg-desktop-portal
portal_kde=/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde
for f in /usr/bin/kwin_wayland /usr/bin/Xwayland "$portal" "$portal_kde"; do
  [ -x "$f" ] || { echo "SKIP: $f is not installed"; exit 77; }
done
# Exit code of a session whose XWayland lost the compositor midway (kwin's log says so): every
# window of the test went with it. That is the session failing, not the program, so a session
# with a bus of its own runs once more.
session_lost=75
if [ -z "${MIRVAHS_IN_KWIN_BUS:-}" ]; then
  export MIRVAHS_IN_KWIN_BUS=1
  rc=0
  dbus-run-session -- "$0" "$program" "$@" || rc=$?
  if [ "$rc" -eq "$session_lost" ]; then
    echo "--- XWayland lost the compositor during the run above; the session runs once more"
    rc=0
    dbus-run-session -- "$0" "$program" "$@" || rc=$?
  fi
  [ "$rc" -ne "$session_lost" ] || rc=1
  exit "$rc"
fi

state=$(mktemp -d /tmp/mirvahs-kwin.XXXXXX)
kwin=
cleanup() {
  if [ -n "$kwin" ]; then kill "$kwin" 2>/dev/null || true; fi
  # The document portal, started by the portal, mounts its file system there.
  fusermount3 -u "$state/run/doc" 2>/dev/null || fusermount -u "$state/run/doc" 2>/dev/null || true
  rm -rf "$state" 2>/dev/null || true
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$state/run" XDG_CONFIG_HOME="$state/config" XDG_DATA_HOME="$state/data"
export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
# XWayland's sockets live there; Xvfb usually made it already.
[ -d /tmp/.X11-unix ] || { mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix; }
# The package gives kwin_wayland a file capability (cap_sys_resource); where the bounding set
# lacks it (containers) the kernel refuses to start it. A copy carries no capability.
cp /usr/bin/kwin_wayland "$state/kwin_wayland"
unset DISPLAY WAYLAND_DISPLAY

# What runs inside the session: the portal and its back end, then the test program.
cat >"$state/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -u
# Services the bus starts on demand get the session's environment too.
dbus-update-activation-environment --all
has_owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    "string:$1" 2>/dev/null | grep -q "boolean true"
}
wait_for() {
  for _ in $(seq 200); do has_owner "$1" && return 0; sleep 0.05; done
  return 1
}
# The back end first, so that the portal finds it instead of having the bus start one.
if [ -n "${MIRVAHS_SHORTCUTS_BACKEND:-}" ]; then
  "$MIRVAHS_SHORTCUTS_BACKEND" >"$MIRVAHS_STATE/portal-kde.log" 2>&1 &
  backend=$!
  wait_for org.freedesktop.impl.portal.desktop.mirvahstest
else
  "$MIRVAHS_PORTAL_KDE" >"$MIRVAHS_STATE/portal-kde.log" 2>&1 &
  wait_for org.freedesktop.impl.portal.desktop.kde
fi
"$MIRVAHS_PORTAL" -r >"$MIRVAHS_STATE/portal.log" 2>&1 &
wait_for org.freedesktop.portal.Desktop
QT_QPA_PLATFORM=xcb "$@" >"$MIRVAHS_STATE/test.log" 2>&1
echo $? >"$MIRVAHS_STATE/rc"
# Our back end does not end with the bus.
[ -z "${backend:-}" ] || kill "$backend" 2>/dev/null
INSIDE
chmod +x "$state/inside.sh"
# With a back end of our own (MIRVAHS_SHORTCUTS_BACKEND) the portal reads only its portal file.
if [ -n "${MIRVAHS_SHORTCUTS_BACKEND:-}" ]; then
  mkdir -p "$state/portals"
  printf '[portal]\nDBusName=org.freedesktop.impl.portal.desktop.mirvahstest\nInterfaces=org.freedesktop.impl.portal.GlobalShortcuts\nUseIn=KDE\n' \
    >"$state/portals/mirvahstest.portal"
  export XDG_DESKTOP_PORTAL_DIR="$state/portals"
fi
export MIRVAHS_STATE="$state" MIRVAHS_PORTAL="$portal" MIRVAHS_PORTAL_KDE="$portal_kde"

"$state/kwin_wayland" --virtual --xwayland --socket "mirvahs-wl-$$" --width 1366 --height 768 --no-lockscreen \
  --exit-with-session "$state/inside.sh $program $*" >"$state/kwin.log" 2>&1 &
kwin=$!
kwin_rc=0
wait "$kwin" || kwin_rc=$?
kwin=
if [ ! -f "$state/rc" ]; then
  echo "FAIL: the session ended before the test program did (kwin exited with $kwin_rc)"
  cat "$state/kwin.log"
  exit 1
fi
cat "$state/test.log"
rc=$(cat "$state/rc")
[ "$rc" -ne "$session_lost" ] || rc=1
[ "$rc" -eq 0 ] || {
  echo "--- portal"; cat "$state/portal.log" "$state/portal-kde.log"
  echo "--- kwin (exited with $kwin_rc; last 100 lines)"; tail -n 100 "$state/kwin.log"
  grep -q "^(EE) failed to .* Wayland events" "$state/kwin.log" && rc=$session_lost
}
exit "$rc"
