#!/usr/bin/env bash
# Runs a command with an unlocked Secret Service on the current D-Bus session bus,
# keeping the keyring files in a throw-away folder. Call it inside dbus-run-session.
set -euo pipefail
keyring_home=$(mktemp -d)
trap 'rm -rf "$keyring_home"' EXIT
printf 'staffride' | XDG_DATA_HOME="$keyring_home" gnome-keyring-daemon --unlock --components=secrets >/dev/null
"$@"
