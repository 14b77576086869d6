#!/usr/bin/env bash
# Builds the web interface into web/dist unless the last build is current: no source,
# configuration or setting file is newer than it and the build-time settings
# (TOLVEK_* variables) are the same. A build that fails leaves no stamp, so the
# next run builds again.
set -euo pipefail
web="$(cd "$(dirname "$0")/../web" && pwd)"
stamp="$web/dist/.build-stamp"
settings="$(env | grep '^TOLVEK_' | sort || true)"

current() {
  [[ -f "$stamp" ]] || return 1
  [[ "$(tail -n +2 "$stamp")" == "$settings" ]] || return 1
  local newer
  newer="$(find "$web/src" "$web/public" "$web/build-tools" "$web"/*.html "$web"/*.json "$web"/*.ts \
    "$web"/*.js "$web"/.env* -newer "$stamp" -print -quit 2>/dev/null || true)"
  [[ -z "$newer" ]]
}

if current; then
  echo "The web interface is up to date."
  exit 0
fi
rm -f "$stamp"
(cd "$web" && npm run build)
printf '%s\n%s' "built" "$settings" >"$stamp"
