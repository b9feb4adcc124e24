#!/usr/bin/env bash
# Installs what is missing, builds, runs the fuzz targets briefly, and runs every test on the
# offscreen platform against a real Secret Service.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# The fuzz targets over their seed corpora, plus a few seconds each of new inputs.
bash scripts/fuzz.sh 10
build_dir=${STAFFRIDE_BUILD_DIR:-build}
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
exec dbus-run-session -- bash scripts/with-keyring.sh \
  ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" --timeout 300
