#!/usr/bin/env bash
# Runs the application against the stand-in back-end and its demo data: installs what is
# missing, builds, starts staffride-devserver on 127.0.0.1:9388 and opens staffride pointed at
# it, in a 320x568 window on a desktop or, without a display, on a private screen served over
# VNC on 127.0.0.1:5900 only, with a password (see README.md, "Running without a display").
# Ctrl-C (or closing the application) stops everything it started.
set -euo pipefail
cd "$(dirname "$0")/.."

# The ports can be changed for the script's own test.
port=${STAFFRIDE_RUN_PORT:-9388}
vnc_port=${STAFFRIDE_VNC_PORT:-5900}
data_dir="$HOME/.local/share/staffride-devserver"
# Without a display: the kept keyring and its password.
headless_dir="$HOME/.local/share/staffride-headless"
build_dir=${STAFFRIDE_BUILD_DIR:-build}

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
vnc_pid=
xvfb_pid=
scratch=
# Asks the process to end, and makes it after 3 s. One started in a session of its own goes with
# everything it started.
# shellcheck disable=SC2317  # reached through the traps
stop_one() {
  local pid=$1
  [ -n "$pid" ] || return 0
  kill -- "-$pid" 2>/dev/null || kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 30); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL -- "-$pid" 2>/dev/null || kill -KILL "$pid" 2>/dev/null || true
}
# In this order: x11vnc can hang when its screen goes first, and the application says its screen
# broke. Each runs in a session of its own (setsid), so Ctrl-C at the terminal reaches this script
# alone and not the X server, which would end at once.
# shellcheck disable=SC2317  # reached through the traps
stop_all() {
  trap - EXIT INT TERM
  for pid in "$app_pid" "$vnc_pid" "$xvfb_pid" "$server_pid"; do
    stop_one "$pid"
  done
  wait 2>/dev/null || true
  if [ -n "$scratch" ]; then
    rm -rf "$scratch"
  fi
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
scratch=$(mktemp -d)

# Qt programs warn on every start without a private runtime folder, which a root shell or a
# container lacks: the run has one of its own.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$scratch/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

# What a run starts (the program, which brings its web module, and the stand-in), not the tests
# and benches; after the runtime folder, as the build's picture tool is a Qt program too.
bash scripts/build.sh staffride staffride-devserver

setsid "$build_dir/devserver/staffride-devserver" --port "$port" --data "$data_dir" &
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

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$build_dir/shell/staffride" &
  app_pid=$!
else
  for tool in Xvfb x11vnc dbus-run-session gnome-keyring-daemon; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is missing: run scripts/install-deps.sh as root" >&2
      exit 1
    fi
  done
  if listening "$vnc_port"; then
    echo "port $vnc_port is already in use; the VNC screen needs it" >&2
    exit 1
  fi
  (umask 077 && mkdir -p "$headless_dir")

  # The VNC password: a file made with `x11vnc -storepasswd`, or one made up for this run.
  if [ -n "${STAFFRIDE_VNC_PASSWORD_FILE:-}" ]; then
    vnc_auth=$STAFFRIDE_VNC_PASSWORD_FILE
    if [ ! -r "$vnc_auth" ]; then
      echo "cannot read the VNC password file $vnc_auth" >&2
      exit 1
    fi
  else
    vnc_auth="$scratch/vnc-password"
    # VNC passwords are at most 8 characters.
    vnc_password=$(tr -dc 'A-Za-z0-9' </dev/urandom | head -c 8 || true)
    x11vnc -storepasswd "$vnc_password" "$vnc_auth" >/dev/null 2>&1
    echo "VNC password for this run (shown only now): $vnc_password"
  fi

  # A screen of its own, on a display number Xvfb picks, reachable by no network.
  setsid Xvfb -displayfd 3 -screen 0 320x568x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    if [ -s "$scratch/display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      break
    fi
    sleep 0.1
  done
  if [ ! -s "$scratch/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
  fi
  display=":$(tr -dc '0-9' <"$scratch/display")"

  # -localhost: 127.0.0.1 and ::1 only; -rfbauth: a viewer has to give the password.
  setsid x11vnc -display "$display" -localhost -rfbport "$vnc_port" -rfbauth "$vnc_auth" \
    -forever -shared -quiet -o "$scratch/x11vnc.log" &
  vnc_pid=$!

  export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:---disable-gpu}"
  echo "VNC on 127.0.0.1:$vnc_port only; from another machine: ssh -L 5900:127.0.0.1:$vnc_port USER@THIS-HOST,"
  echo "then point a VNC viewer at 127.0.0.1:5900 there (Ctrl-C here stops everything)"
  # The session bus's daemon writes to a log of this run: as root without the right to raise its
  # file limit (in a container) it would say so on every start.
  printf '#!/bin/sh\nexec dbus-daemon "$@" 2>>"%s"\n' "$scratch/dbus-daemon.log" >"$scratch/dbus-daemon"
  chmod +x "$scratch/dbus-daemon"
  # A D-Bus session with a keyring kept in $headless_dir, so the sign-in survives a restart.
  DISPLAY=$display QT_QPA_PLATFORM=xcb setsid dbus-run-session --dbus-daemon="$scratch/dbus-daemon" -- \
    bash scripts/with-kept-keyring.sh "$headless_dir" "$build_dir/shell/staffride" &
  app_pid=$!
fi

# Whichever stops first, the other goes too.
status=0
wait -n "$server_pid" "$app_pid" || status=$?
if kill -0 "$app_pid" 2>/dev/null; then
  echo "staffride-devserver stopped" >&2
fi
exit "$status"
