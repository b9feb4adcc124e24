#!/usr/bin/env bash
# Builds, then pictures every screen of the application's main paths into docs/screens/ (or
# the folder given), each at twice the window's size, against a stand-in back-end of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh staffride-screens staffride-devserver
build_dir=${STAFFRIDE_BUILD_DIR:-build}
out=$(realpath -m "${1:-docs/screens}")
rm -f "$out"/*.png
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
exec dbus-run-session -- bash scripts/with-keyring.sh "$build_dir/tests/screens/staffride-screens" --out "$out"
