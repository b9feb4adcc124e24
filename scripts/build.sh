#!/usr/bin/env bash
# Installs what is missing and builds everything into build/ (or $STAFFRIDE_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${STAFFRIDE_BUILD_DIR:-build}
# -O1 without debug information builds in about 60 % of the time of RelWithDebInfo; nothing
# in the application is bound by the speed of its own code.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE=-O1 >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
