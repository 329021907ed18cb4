#!/usr/bin/env bash
# Sets up, builds and runs every test: unit tests, window tests on a private Xvfb display, and
# end-to-end tests against the demo site, all inside a private D-Bus session with an unlocked
# gnome-keyring so that the Secret Service is real. Extra arguments go to ctest (e.g. -L unit).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh"
exec dbus-run-session -- "$top/scripts/test-session.sh" "$@"
