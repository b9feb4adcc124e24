#!/usr/bin/env bash
# Starts scripts/run.sh without a display (already built, free ports, a throw-away home, no
# runtime folder) and checks that it builds only what it runs, that its console carries no
# warning the script can avoid, that its VNC screen answers on loopback only and asks for a
# password (RFB security type 2) and that its folders are private, then that Ctrl-C stops it
# quietly and leaves nothing listening.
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

# The build step's cmake calls are written down instead of run: the programs are built already.
mkdir "$work/bin"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/cmake-calls" >"$work/bin/cmake"
chmod +x "$work/bin/cmake"

# In a process group of its own with SIGINT as a terminal leaves it (a background job here would
# ignore it), so that Ctrl-C can be sent the way a terminal sends it.
env --default-signal=INT \
  -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME \
  PATH="$work/bin:$PATH" HOME="$work/home" STAFFRIDE_BUILD_DIR="$build_dir" \
  STAFFRIDE_RUN_PORT="$api_port" STAFFRIDE_VNC_PORT="$vnc_port" \
  setsid bash "$source_dir/scripts/run.sh" >"$work/out" 2>&1 &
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

# The program, which brings its web module, and the stand-in; no test or bench.
build_call=$(grep -e '--build' "$work/cmake-calls") || fail "run.sh built nothing"
[ "${build_call#* --target }" = "staffride staffride-devserver" ] ||
  fail "run.sh builds more than it runs: cmake $build_call"

# The application's data folder, made once its start is past the platform's set-up: whatever the
# platform had to say about the run's session is on the console by then.
for _ in $(seq 1 300); do
  [ -d "$work/home/.local/share/staffride/staffride" ] && break
  kill -0 "$run_pid" 2>/dev/null || fail "run.sh stopped"
  sleep 0.1
done
[ -d "$work/home/.local/share/staffride/staffride" ] || fail "the application did not start"
! grep -E 'XDG_RUNTIME_DIR|fd limit' "$work/out" || fail "a warning the script can avoid"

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

# Ctrl-C: a terminal sends SIGINT to every process of its foreground group, the script's and
# those it started there. The application goes before its screen, without a word about it.
kill -INT -- "-$run_pid"
wait "$run_pid" 2>/dev/null || true
run_pid=
! grep -q 'X11 connection broke' "$work/out" || fail "the screen went before the application on Ctrl-C"
for _ in $(seq 1 50); do
  accepts 127.0.0.1 "$vnc_port" || accepts 127.0.0.1 "$api_port" || break
  sleep 0.1
done
! accepts 127.0.0.1 "$vnc_port" || fail "VNC still listening after the script stopped"
! accepts 127.0.0.1 "$api_port" || fail "the stand-in back-end still listening after the script stopped"
echo "PASS"
