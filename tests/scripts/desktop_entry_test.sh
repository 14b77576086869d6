#!/usr/bin/env bash
# The tolvek:// desktop entry: its Exec path is quoted only when it must be
# (xdg-open's generic mode cannot run a needlessly quoted one), and it names
# the app's icon. Runs in a throwaway home.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/desktop-entry.sh"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
entry="$XDG_DATA_HOME/applications/com.stavrel.tolvek-desktop-app.desktop"
failures=0

expect_exec() {
  local binary="$1" expected="$2"
  mkdir -p "$(dirname "$binary")"
  touch "$binary"
  "$script" install "$binary"
  local line
  line="$(grep '^Exec=' "$entry")"
  if [[ "$line" != "Exec=$expected %u" ]]; then
    echo "FAIL: $binary gave: $line (expected: Exec=$expected %u)" >&2
    failures=$((failures + 1))
  fi
}

expect_exec "$home/bin/tolvek" "$home/bin/tolvek"
expect_exec "$home/my apps/tolvek" "\"$home/my apps/tolvek\""
expect_exec "$home/a\$b/tolvek" "\"$home/a\\\\\$b/tolvek\""
expect_exec "$home/100%/tolvek" "$home/100%%/tolvek"

grep -q '^Icon=com.stavrel.tolvek-desktop-app$' "$entry" || { echo "FAIL: no Icon line" >&2; failures=$((failures + 1)); }
"$script" remove
[[ ! -e "$entry" ]] || { echo "FAIL: entry left after remove" >&2; failures=$((failures + 1)); }
exit "$failures"
