#!/usr/bin/env bash
# Configures and builds the whole tree into ./build (or $MIRVAHS_BUILD_DIR).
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
cmake --build "$build" --parallel "$(nproc)"
