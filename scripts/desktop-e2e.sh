#!/usr/bin/env bash
# End-to-end tests of the built desktop app through WebKitWebDriver.
set -euo pipefail
binary="$(realpath "$1")"
cd "$(dirname "$0")/../web"
TOLVEK_BINARY="$binary" npm run --silent test:desktop
