#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the run command need.
# Safe to run again: only missing packages are fetched.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git python3 lld
  clang clang-format libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools qt6-qpa-plugins libqt6svg6 qt6-svg-dev
  qt6-webengine-dev qt6-positioning-dev qtkeychain-qt6-dev qt6-translations-l10n
  libgl-dev libxkbcommon-dev
  libsqlite3-dev libssl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev nlohmann-json3-dev libqrencode-dev libpng-dev libjpeg-dev
  dbus dbus-x11 gnome-keyring libsecret-tools
  xvfb x11vnc libxcb-damage0-dev
  fonts-wqy-microhei
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
