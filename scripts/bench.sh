#!/usr/bin/env bash
# Benchmarks: native costs, then the desktop app beside the bare WebKitGTK browser.
set -euo pipefail
build="$(realpath "$1")"
# Native benchmarks: every *_bench program of the build prints its own figures.
for bench in "$build"/bin/*_bench; do
  if [[ -x "$bench" ]]; then "$bench"; fi
done
cd "$(dirname "$0")/../web"
TOLVEK_BINARY="$build/bin/tolvek" TOLVEK_SQL_BENCH="$build/tools/sql_insert_bench" \
  TOLVEK_BRIDGE_FLOOR="$build/tools/bridge_floor" npm run --silent bench:desktop
