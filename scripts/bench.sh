#!/usr/bin/env bash
# Builds (the optimised Release build in build/) and prints the whole performance report: every
# bench of bench/ run against the raw platform doing the same work, the two sides alternating,
# then the summary table: per row the median of the paired ratios and their range, when and
# where it ran and the machine's load. Nothing is asserted; the figures are for reading. The
# start-up bench starts a private X server (Xvfb) of its own.
# Takes a few minutes; extra arguments go to the bench program (e.g. --benchmark_filter=Store).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh staffride_bench
build_dir=${STAFFRIDE_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
# The application reads its secrets from a real Secret Service, as on a desktop.
exec dbus-run-session -- bash scripts/with-keyring.sh "$build_dir/bench/staffride_bench" "$@"
