#!/usr/bin/env bash
# Builds the Debian package and prints its path; builds only what the package holds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRVAHS_BUILD_DIR:-$top/build}
# Only what the package installs (cmake/Install.cmake): the two programs and the compressed pages.
"$top/scripts/build.sh" mirvahs update mirvahs_install_files >&2
cd "$build"
cpack -G DEB >&2
ls -t "$build"/mirvahs_*.deb | head -n 1
