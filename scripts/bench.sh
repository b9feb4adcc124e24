#!/usr/bin/env bash
# Builds and prints the whole performance report: every bench of bench/ with its ratio against
# the raw platform, then the summary table. Nothing is asserted; the figures are for reading.
# Takes a few minutes; extra arguments go to the bench program (e.g. --benchmark_filter=Store).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
build_dir=${STAFFRIDE_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
# The application reads its secrets from a real Secret Service, as on a desktop.
exec dbus-run-session -- bash scripts/with-keyring.sh "$build_dir/bench/staffride_bench" "$@"
