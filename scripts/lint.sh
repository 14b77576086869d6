#!/usr/bin/env bash
# Formatting of the C++ sources and the include rules between layers.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' | grep -v '^web/' || true)
((${#files[@]} == 0)) && exit 0
clang-format --dry-run --Werror "${files[@]}"

scripts/check-includes.sh
