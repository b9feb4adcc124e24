#!/usr/bin/env bash
# Runs the application against the stand-in back-end and its demo data: installs what is
# missing, builds, starts staffride-devserver on 127.0.0.1:9388 and opens staffride pointed at
# it, in a 320x568 window on a desktop or, without a display, over VNC on port 5900.
# Ctrl-C (or closing the application) stops both.
set -euo pipefail
cd "$(dirname "$0")/.."

port=9388
vnc_port=5900
data_dir="$HOME/.local/share/staffride-devserver"
build_dir=${STAFFRIDE_BUILD_DIR:-build}

bash scripts/build.sh

# True when something accepts connections on 127.0.0.1:$1.
listening() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

# True when the stand-in back-end answers HTTP.
answers() {
  (
    exec 3<>"/dev/tcp/127.0.0.1/$port" || exit 1
    printf 'GET / HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
    IFS= read -r -t 2 status <&3 || exit 1
    [[ $status == HTTP/* ]]
  ) 2>/dev/null
}

if listening "$port"; then
  echo "port $port is already in use; stop whatever listens there and try again" >&2
  exit 1
fi

server_pid=
app_pid=
# shellcheck disable=SC2317  # reached through the traps
stop_all() {
  trap - EXIT INT TERM
  for pid in "$app_pid" "$server_pid"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
    fi
  done
  wait 2>/dev/null || true
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mkdir -p "$data_dir"
"$build_dir/devserver/staffride-devserver" --port "$port" --data "$data_dir" &
server_pid=$!

for _ in $(seq 1 150); do
  if ! kill -0 "$server_pid" 2>/dev/null; then
    echo "staffride-devserver stopped while starting" >&2
    exit 1
  fi
  if answers; then
    break
  fi
  sleep 0.2
done
if ! answers; then
  echo "staffride-devserver did not answer on port $port within 30 s" >&2
  exit 1
fi

export STAFFRIDE_API_BASE_URL="http://127.0.0.1:$port/zep/api"
if [ "$(id -u)" -eq 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$build_dir/shell/staffride" &
  app_pid=$!
else
  if listening "$vnc_port"; then
    echo "port $vnc_port is already in use; the VNC screen needs it" >&2
    exit 1
  fi
  export QT_QPA_PLATFORM="vnc:size=320x568:port=$vnc_port"
  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
  # Qt's VNC server has no address option: it listens on every interface, without a password.
  echo "connect a VNC viewer to 127.0.0.1:$vnc_port (also reachable from the network; Ctrl-C stops)"
  "$build_dir/shell/staffride" &
  app_pid=$!
fi

# Whichever stops first, the other goes too.
status=0
wait -n "$server_pid" "$app_pid" || status=$?
if kill -0 "$app_pid" 2>/dev/null; then
  echo "staffride-devserver stopped" >&2
fi
exit "$status"
