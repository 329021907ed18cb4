#!/usr/bin/env bash
# Sets up, builds and runs every test: unit tests, window tests on a private Xvfb display, and
# end-to-end tests against the demo site, all inside a private D-Bus session with an unlocked
# gnome-keyring so that the Secret Service is real. Extra arguments go to ctest (e.g. -L unit).
#   --sanitize   builds a second tree (./build-san) with AddressSanitizer and
#                UndefinedBehaviorSanitizer and runs the tests there, stopping at the first report
#                (leak detection only with MIRVAHS_DETECT_LEAKS=1: LeakSanitizer's own check at
#                exit sometimes crashes while the toolkit's threads end, "Tracer caught signal 11")
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  export MIRVAHS_BUILD_DIR=${MIRVAHS_SAN_BUILD_DIR:-$top/build-san}
  export MIRVAHS_CMAKE_ARGS="${MIRVAHS_CMAKE_ARGS:-} -DMIRVAHS_SANITIZE=ON"
  export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=${MIRVAHS_DETECT_LEAKS:-0}:detect_stack_use_after_return=0:suppressions=$top/tests/sanitize/asan.supp"
  export LSAN_OPTIONS="suppressions=$top/tests/sanitize/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$top/tests/sanitize/ubsan.supp"
fi
"$top/scripts/build.sh"
exec dbus-run-session -- "$top/scripts/test-session.sh" "$@"
