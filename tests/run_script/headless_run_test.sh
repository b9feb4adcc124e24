#!/usr/bin/env bash
# Starts scripts/run.sh without a display (already built, free ports, a throw-away home) and
# checks that its VNC screen answers on loopback only and asks for a password (RFB security
# type 2) and that its folders are private, then that stopping it leaves nothing listening.
set -euo pipefail
build_dir=$1
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
work=$(mktemp -d)
run_pid=

fail() {
  echo "FAIL: $*" >&2
  sed 's/^/run.sh: /' "$work/out" >&2 || true
  exit 1
}

# shellcheck disable=SC2317  # reached through the trap
finish() {
  if [ -n "$run_pid" ]; then
    kill -TERM "$run_pid" 2>/dev/null || true
    wait "$run_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap finish EXIT

# True when a connection to $1:$2 is accepted.
accepts() {
  (exec 3<>"/dev/tcp/$1/$2") 2>/dev/null
}

# Below the ephemeral range, where a port may be taken by an outgoing connection.
free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 12000))
    if ! accepts 127.0.0.1 "$port"; then
      echo "$port"
      return
    fi
  done
}

api_port=$(free_port)
vnc_port=$(free_port)
while [ "$vnc_port" = "$api_port" ]; do vnc_port=$(free_port); done

env -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" STAFFRIDE_BUILD_DIR="$build_dir" STAFFRIDE_RUN_NO_BUILD=1 \
  STAFFRIDE_RUN_PORT="$api_port" STAFFRIDE_VNC_PORT="$vnc_port" \
  bash "$source_dir/scripts/run.sh" >"$work/out" 2>&1 &
run_pid=$!

for _ in $(seq 1 300); do
  if accepts 127.0.0.1 "$vnc_port"; then
    break
  fi
  kill -0 "$run_pid" 2>/dev/null || fail "run.sh stopped"
  sleep 0.1
done
accepts 127.0.0.1 "$vnc_port" || fail "nothing listens on 127.0.0.1:$vnc_port"

grep -Eq '^VNC password for this run \(shown only now\): [A-Za-z0-9]{8}$' "$work/out" ||
  fail "no generated password on the console"

# What it keeps is its owner's only.
for folder in staffride-devserver staffride-headless; do
  mode=$(stat -c %a "$work/home/.local/share/$folder")
  [ "$mode" = 700 ] || fail "$folder has mode $mode"
done

# Every address of this machine but loopback is refused.
for address in $(hostname -I 2>/dev/null || true); do
  case $address in
  127.* | ::1) ;;
  *:*) ! accepts "$address" "$vnc_port" || fail "VNC answers on $address" ;;
  *) ! accepts "$address" "$vnc_port" || fail "VNC answers on $address" ;;
  esac
done

# RFB 3.8: the server's version, ours, then the security types it offers: only VNC
# authentication (2).
exec 3<>"/dev/tcp/127.0.0.1/$vnc_port"
IFS= read -r -n 12 -u 3 version || fail "no RFB greeting"
[[ $version == "RFB 003.00"* ]] || fail "not an RFB server: $version"
printf 'RFB 003.008\n' >&3
types=$(head -c 2 <&3 | od -An -tu1 | tr -s ' ')
exec 3<&-
[ "$types" = " 1 2" ] || fail "security types offered: '$types', wanted only 2"

kill -TERM "$run_pid"
wait "$run_pid" 2>/dev/null || true
run_pid=
for _ in $(seq 1 50); do
  accepts 127.0.0.1 "$vnc_port" || accepts 127.0.0.1 "$api_port" || break
  sleep 0.1
done
! accepts 127.0.0.1 "$vnc_port" || fail "VNC still listening after the script stopped"
! accepts 127.0.0.1 "$api_port" || fail "the stand-in back-end still listening after the script stopped"
echo "PASS"
