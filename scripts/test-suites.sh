#!/usr/bin/env bash
# make test: every suite, in two phases.
#   1. Side by side: the app's build; clang-tidy, then the ThreadSanitizer
#      and AddressSanitizer builds; and the web lane (the linters, the
#      stand-in's tests, Vitest, the page tests). The builds and clang-tidy run
#      at a lower priority, so that their compiling does not starve the timed
#      web tests beside them.
#   2. One after another, alone: CTest, the ThreadSanitizer and
#      AddressSanitizer runs, then the desktop end-to-end tests (timed tests
#      that start windows and servers).
# Each suite's whole output is printed, in one piece, when it ends, with its
# time and exit status; a summary follows the last. Any failed suite fails
# the run and the others still run (a failed build skips what needs it). The
# suites are the Makefile's targets, so each also runs alone; what `make
# test` prepared before calling this is not made again.
#   MAKE=make scripts/test-suites.sh
set -uo pipefail
cd "$(dirname "$0")/.." || exit
make_cmd=${MAKE:-make}
prepared=(-o deps -o web-deps -o standin-deps -o web -o configure)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
printing_lock="$logs/.print"

say() {
  flock "$printing_lock" printf '%s\n' "$*"
}

# suite NAME MAKE-TARGET [MAKE-ARGS...]: runs one suite and reports it.
# Set `priority` to a niceness to run it at a lower priority.
suite() {
  local name=$1
  shift
  local log="$logs/$name.log" started status
  say "== $name: started"
  started=$(date +%s)
  nice -n "${priority:-0}" "$make_cmd" --no-print-directory "${prepared[@]}" "$@" >"$log" 2>&1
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

passed() {
  grep -q "^$1: passed" "$logs/$1.result" 2>/dev/null
}

web_lane() {
  suite lint lint-sources
  suite standin test-standin
  suite vitest test-web
  suite page-e2e test-pages
}

started=$(date +%s)
priority=10 suite build build &
(
  priority=10
  suite clang-tidy tidy-run
  suite thread-sanitizer-build tsan-build
  suite address-sanitizer-build asan-build
) &
web_lane &
wait

if passed build; then
  suite ctest test-ctest -o build
else
  skipped ctest "the build failed"
fi
if passed thread-sanitizer-build; then
  suite thread-sanitizer tsan-run
else
  skipped thread-sanitizer "its build failed"
fi
if passed address-sanitizer-build; then
  suite address-sanitizer asan-run
else
  skipped address-sanitizer "its build failed"
fi
if passed build; then
  suite desktop-e2e test-desktop -o build
else
  skipped desktop-e2e "the build failed"
fi

# The lines of a failed suite's output that name what failed (CTest's and
# Vitest's failure lines, compiler errors), so that the summary, often all of
# a long run's output one gets to see, says it.
what_failed() {
  grep -aE '\*\*\*(Failed|Timeout|Exception)|^\s*[0-9]+ - .*\((Failed|Timeout|Subprocess)|FAIL |error:|\[  FAILED  \]' "$logs/$1.log" 2>/dev/null |
    sed -E 's/\x1b\[[0-9;]*m//g; s/ \.{3,}/ …/' | sort -u | head -n 20 | sed 's/^/      /'
}

printf '\n== Summary (%s s in all)\n' "$(($(date +%s) - started))"
failed=0
for name in build clang-tidy thread-sanitizer-build address-sanitizer-build lint standin vitest page-e2e ctest \
  thread-sanitizer address-sanitizer desktop-e2e; do
  result=$(cat "$logs/$name.result" 2>/dev/null || echo "$name: no result")
  echo "  $result"
  [[ $result == "$name: passed"* || $result == "$name: not run"* ]] || what_failed "$name"
  [[ $result == "$name: passed"* ]] || failed=1
done
exit "$failed"
