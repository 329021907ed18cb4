#!/usr/bin/env bash
# Builds the Debian package and prints its path.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRVAHS_BUILD_DIR:-$top/build}
"$top/scripts/build.sh" >&2
cd "$build"
cpack -G DEB >&2
ls -t "$build"/mirvahs_*.deb | head -n 1
