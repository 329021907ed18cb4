#!/usr/bin/env bash
# Configures and builds into ./build (or $MIRVAHS_BUILD_DIR): the targets named as arguments, or the
# whole tree, tests included, without any.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${MIRVAHS_BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVAHS_WERROR=ON "${launcher[@]}" \
    ${MIRVAHS_CMAKE_ARGS:-} >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
