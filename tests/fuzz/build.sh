#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz (or $MIRVAHS_FUZZ_BUILD_DIR).
#   tests/fuzz/build.sh                 build only
#   tests/fuzz/build.sh replay          and replay every seed corpus once (ctest -L fuzz)
#   tests/fuzz/build.sh run NAME SECS   and fuzz one target for SECS seconds into a scratch
#                                       corpus seeded from corpus/NAME (new finds stay out of
#                                       the tree; crashes land in the current folder)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build=${MIRVAHS_FUZZ_BUILD_DIR:-$top/build-fuzz}
"$top/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRVAHS_FUZZ=ON \
    -DMIRVAHS_WERROR=ON -DCMAKE_CXX_COMPILER=clang++-14 "${launcher[@]}" >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
# The readers warn about every bad input they ignore: quiet while fuzzing.
export QT_LOGGING_RULES=${QT_LOGGING_RULES:-mirvahs.*=false}
case "${1:-}" in
  replay) cd "$build" && exec ctest --output-on-failure -L fuzz ;;
  run)
    name=$2 secs=$3
    scratch="$build/corpus-$name"
    mkdir -p "$scratch"
    exec "$build/fuzz/fuzz_$name" -max_total_time="$secs" -print_final_stats=1 -max_len=65536 -timeout=10 \
      -rss_limit_mb=2048 "$scratch" "$top/tests/fuzz/corpus/$name" ;;
esac
