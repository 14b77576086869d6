#!/usr/bin/env bash
# Registers the app for the user as the handler of tolvek:// links (a
# .desktop entry with x-scheme-handler/tolvek), or removes that entry.
#   desktop-entry.sh install <binary> | remove
set -euo pipefail
id="com.stavrel.tolvek-desktop-app"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry="$apps/$id.desktop"
icons="${XDG_DATA_HOME:-$HOME/.local/share}/icons/hicolor"
sources="$(cd "$(dirname "$0")/.." && pwd)/host/icons"

# One argument of the Exec key: quoted only when it holds a reserved
# character (xdg-open's generic mode cannot run a needlessly quoted path),
# with ", `, $ and \ escaped inside the quotes, % doubled, and backslashes
# doubled once more as in every string value.
exec_argument() {
  local arg="$1"
  case "$arg" in
    *[[:space:]\"\'\\\<\>~\|\&\;\$\*\?#\(\)\`]*)
      arg="${arg//\\/\\\\}"
      arg="${arg//\"/\\\"}"
      arg="${arg//\`/\\\`}"
      arg="${arg//\$/\\\$}"
      arg="\"$arg\""
      ;;
  esac
  arg="${arg//%/%%}"
  printf '%s' "${arg//\\/\\\\}"
}

case "${1:-}" in
  install)
    binary="$(realpath "$2")"
    mkdir -p "$apps"
    for png in "$sources"/tolvek-*.png; do
      size="${png##*/tolvek-}"
      size="${size%.png}"
      install -D -m 0644 "$png" "$icons/${size}x${size}/apps/$id.png"
    done
    install -D -m 0644 "$sources/tolvek.svg" "$icons/scalable/apps/$id.svg"
    cat > "$entry" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Tolvek
Comment=Voice Recording & Transcription
Exec=$(exec_argument "$binary") %u
Icon=$id
Terminal=false
Categories=AudioVideo;Audio;Office;
MimeType=x-scheme-handler/tolvek;
StartupWMClass=tolvek
DESKTOP
    command -v update-desktop-database >/dev/null && update-desktop-database "$apps" >/dev/null 2>&1 || true
    command -v xdg-mime >/dev/null && xdg-mime default "$id.desktop" x-scheme-handler/tolvek >/dev/null 2>&1 || true
    ;;
  remove)
    rm -f "$entry" "$icons"/*/apps/"$id".png "$icons/scalable/apps/$id.svg"
    command -v update-desktop-database >/dev/null && update-desktop-database "$apps" >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 install <binary> | remove" >&2
    exit 2
    ;;
esac
