#!/usr/bin/env bash
# Runs a command with a display and a session bus: the real ones when there
# are, else a virtual display and a private bus.
set -euo pipefail
if [[ -n "${DISPLAY:-}" && -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- "$@"
