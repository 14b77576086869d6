#!/usr/bin/env bash
# Benchmarks: the desktop app beside the bare WebKitGTK browser.
set -euo pipefail
build="$(realpath "$1")"
cd "$(dirname "$0")/../web"
TOLVEK_BINARY="$build/bin/tolvek" TOLVEK_SQL_BENCH="$build/tools/sql_insert_bench" npm run --silent bench:desktop
