#!/usr/bin/env bash
# Registers the app for the user as the handler of tolvek:// links (a
# .desktop entry with x-scheme-handler/tolvek), or removes that entry.
#   desktop-entry.sh install <binary> | remove
set -euo pipefail
id="com.stavrel.tolvek-desktop-app"
apps="${XDG_DATA_HOME:-$HOME/.local/share}/applications"
entry="$apps/$id.desktop"

case "${1:-}" in
  install)
    binary="$(realpath "$2")"
    mkdir -p "$apps"
    cat > "$entry" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Tolvek
Comment=Voice Recording & Transcription
Exec="$binary" %u
Terminal=false
Categories=AudioVideo;Audio;Office;
MimeType=x-scheme-handler/tolvek;
StartupWMClass=tolvek
DESKTOP
    command -v update-desktop-database >/dev/null && update-desktop-database "$apps" >/dev/null 2>&1 || true
    command -v xdg-mime >/dev/null && xdg-mime default "$id.desktop" x-scheme-handler/tolvek >/dev/null 2>&1 || true
    ;;
  remove)
    rm -f "$entry"
    command -v update-desktop-database >/dev/null && update-desktop-database "$apps" >/dev/null 2>&1 || true
    ;;
  *)
    echo "usage: $0 install <binary> | remove" >&2
    exit 2
    ;;
esac
