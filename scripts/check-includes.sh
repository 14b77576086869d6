#!/usr/bin/env bash
# The layers' include rules (each folder may only reach down):
#   framework/ never includes host/ or modules/;
#   modules/ include their own folder, base/ and os/ only;
#   nothing above os/ includes X11, XCB or PulseAudio headers;
#   GTK and WebKit headers only in framework/gtk/.
set -euo pipefail
cd "$(dirname "$0")/.."
failed=0
refuse() { # <what> <grep pattern> <files...>
  local what=$1 pattern=$2
  shift 2
  (($# == 0)) && return 0
  local hits
  if hits=$(grep -nP "$pattern" "$@"); then
    printf "%s\n" "$hits" | sed "s|\$|  <- $what|" >&2
    failed=1
  fi
}
sources() { git ls-files -co --exclude-standard -- "$@" | grep -E '\.(h|cpp|c)$' || true; }

mapfile -t framework < <(sources framework)
refuse "framework/ must not include the app or its modules" '^\s*#\s*include\s*"(host|modules)/' "${framework[@]}"

for module in modules/*/; do
  name=$(basename "$module")
  mapfile -t files < <(sources "$module")
  refuse "a module includes only its own headers, base/ and os/" \
    "^\s*#\s*include\s*\"(?!modules/$name/|base/|os/)[a-z_]+/" "${files[@]}"
done

mapfile -t above_os < <(sources framework host modules)
refuse "X11 and PulseAudio belong to os/" '^\s*#\s*include\s*<(X11|xcb|pulse)/' "${above_os[@]}"
mapfile -t not_gtk < <(sources framework host modules | grep -v '^framework/gtk/')
refuse "GTK and WebKit belong to framework/gtk/" '^\s*#\s*include\s*<(gtk|gdk|webkit2|libayatana-appindicator)/' "${not_gtk[@]}"

((failed == 0)) || { echo "include layering: the lines above reach a layer they must not" >&2; exit 1; }
