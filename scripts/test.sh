#!/usr/bin/env bash
# Installs what is missing, builds the tests, runs the fuzz targets briefly and the unit tests
# under the sanitizers, and runs every test on the offscreen platform against a real Secret
# Service.
# The tests have a build of their own in build-tests/ (or $STAFFRIDE_TEST_BUILD_DIR): -O1 without
# debug information builds in about 60 % of the time of an optimised build, and nothing the
# tests check is bound by the speed of the code; any compiler warning fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${STAFFRIDE_TEST_BUILD_DIR:-build-tests}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 -DSTAFFRIDE_WERROR=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
# The fuzz targets over their seed corpora, plus a few seconds each of new inputs.
bash scripts/fuzz.sh 10
# The unit test programs built with AddressSanitizer and UndefinedBehaviorSanitizer, run once.
bash scripts/sanitize.sh
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
exec dbus-run-session -- bash scripts/with-keyring.sh \
  ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" --timeout 300
