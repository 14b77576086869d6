#!/usr/bin/env bash
# Benchmarks: the desktop app beside the bare WebKitGTK browser.
set -euo pipefail
build="$(realpath "$1")"
cd "$(dirname "$0")/../web"
TOLVEK_BINARY="$build/bin/tolvek" npm run --silent bench:desktop
