#!/usr/bin/env bash
# Runs a command with an unlocked Secret Service on the current D-Bus session bus, keeping the
# keyring in the folder given first, so what the command stores there is still there next
# time. The keyring's password is made up once and kept beside it, readable by its owner only
# (unlocking it without a person present needs it). Call it inside dbus-run-session.
set -euo pipefail
dir=$1
shift
umask 077
mkdir -p "$dir"
if [ ! -s "$dir/keyring-password" ]; then
  tr -dc 'A-Za-z0-9' </dev/urandom | head -c 32 >"$dir/keyring-password" || true
fi
XDG_DATA_HOME="$dir" gnome-keyring-daemon --unlock --components=secrets <"$dir/keyring-password" >/dev/null
exec "$@"
