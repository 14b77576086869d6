#!/usr/bin/env bash
# make test: every suite, in three lanes that run side by side. Within a lane
# the suites run in order; the lanes share no build folder, port or output.
#   native:   the app's build, CTest, then the desktop end-to-end tests
#   analysis: clang-tidy, then the ThreadSanitizer build and run
#   web:      the linters, the stand-in's tests, Vitest, then the page tests
# Each suite's whole output is printed, in one piece, when it ends, with its
# time and exit status; a summary follows the last. Any failed suite fails
# the run, and the other suites still run (a lane stops only when its build
# failed). The suites are the Makefile's test-* targets, so each also runs
# alone; what `make test` prepared before calling this is not made again.
#   MAKE=make scripts/test-suites.sh
set -uo pipefail
cd "$(dirname "$0")/.."
make_cmd=${MAKE:-make}
prepared=(-o deps -o web-deps -o standin-deps -o web -o configure)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
printing_lock="$logs/.print"
nice_make=()

say() {
  flock "$printing_lock" printf '%s\n' "$*"
}

# suite NAME MAKE-TARGET [MAKE-ARGS...]: runs one suite and reports it.
suite() {
  local name=$1
  shift
  local log="$logs/$name.log" started status
  say "== $name: started"
  started=$(date +%s)
  "${nice_make[@]}" "$make_cmd" --no-print-directory "${prepared[@]}" "$@" >"$log" 2>&1
  status=$?
  local took=$(($(date +%s) - started))
  local verdict="passed in ${took} s"
  ((status == 0)) || verdict="FAILED (exit $status) after ${took} s"
  echo "$name: $verdict" >"$logs/$name.result"
  {
    flock 9
    printf '\n== %s: output\n' "$name"
    cat "$log"
    printf '== %s: %s\n' "$name" "$verdict"
  } 9>"$printing_lock"
  return "$status"
}

skipped() {
  say "== $1: not run, $2"
  echo "$1: not run, $2" >"$logs/$1.result"
}

native_lane() {
  if suite build build; then
    suite ctest test-ctest -o build
    suite desktop-e2e test-desktop -o build
  else
    skipped ctest "the build failed"
    skipped desktop-e2e "the build failed"
  fi
}

# At a lower priority: its compiling must not slow the timed tests of the other lanes.
analysis_lane() {
  nice_make=(nice -n 10)
  suite clang-tidy tidy
  suite thread-sanitizer test-tsan
}

web_lane() {
  suite lint lint-sources
  suite standin test-standin
  suite vitest test-web
  suite page-e2e test-pages
}

started=$(date +%s)
native_lane &
analysis_lane &
web_lane &
wait

printf '\n== Summary (%s s in all)\n' "$(($(date +%s) - started))"
failed=0
for name in lint clang-tidy build standin vitest page-e2e thread-sanitizer ctest desktop-e2e; do
  result=$(cat "$logs/$name.result" 2>/dev/null || echo "$name: no result")
  echo "  $result"
  [[ $result == "$name: passed"* ]] || failed=1
done
exit "$failed"
