#!/usr/bin/env bash
# Starts the app; without a display it runs under a virtual one and says so.
set -euo pipefail
binary="$1"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running Tolvek under a virtual display (Xvfb)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- "$binary"
fi
exec "$binary"
