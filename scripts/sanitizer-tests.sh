#!/usr/bin/env bash
# Builds a few test programs with a sanitizer, in a build folder of their own
# (build-<sanitizer>), and runs the tests whose names match.
#   scripts/sanitizer-tests.sh address|thread <test name regex> <target>...
# SANITIZER_STEP=build or run does only that half (default: both).
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizer=$1
tests=$2
shift 2
dir=build-$sanitizer
step=${SANITIZER_STEP:-all}
if [[ $step != run ]]; then
  [ -f "$dir/build.ninja" ] ||
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEK_SANITIZER="$sanitizer" >/dev/null
  cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target "$@"
fi
[[ $step == build ]] && exit 0
# GTK and GLib keep caches for the life of the process: leaks are not what these runs look for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
ctest --test-dir "$dir" -R "$tests" --output-on-failure --timeout 300 --no-tests=error -j "${JOBS:-$(nproc)}"
