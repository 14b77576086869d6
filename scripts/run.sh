#!/usr/bin/env bash
# Starts the stand-in services and the app; without a display the app runs under a
# virtual one and says so. The interface's default build talks to the stand-in on
# port 8787 (TOLVEK_STANDIN_PORT); a server already listening there is taken to be it.
# The stand-in keeps its state (accounts, sessions, recordings, stored audio) in
# TOLVEK_STANDIN_DATA (default: the repository's .standin-data), so a restart keeps the
# user signed in; delete the folder to start over.
set -euo pipefail
binary="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${TOLVEK_STANDIN_PORT:-8787}"
data_dir="${TOLVEK_STANDIN_DATA:-$root/.standin-data}"

standin_pid=""
listening() { (exec 3<>"/dev/tcp/127.0.0.1/${port}") 2>/dev/null; }

if listening; then
  echo "Using the stand-in already running on port ${port}."
else
  mkdir -p -m 700 "$data_dir"
  (cd "$root/standin" && exec node --import tsx src/main.ts --port "$port" --data-dir "$data_dir" --process-audio --print-codes) &
  standin_pid=$!
  for _ in $(seq 1 50); do
    listening && break
    kill -0 "$standin_pid" 2>/dev/null || { echo "The stand-in did not start on port ${port}." >&2; exit 1; }
    sleep 0.2
  done
fi
stop_standin() { [[ -n "$standin_pid" ]] && kill "$standin_pid" 2>/dev/null || true; }
trap stop_standin EXIT INT TERM

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running Tolvek under a virtual display (Xvfb)."
  xvfb-run -a -s "-screen 0 1920x1080x24" dbus-run-session -- "$binary"
else
  "$binary"
fi
