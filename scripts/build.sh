#!/usr/bin/env bash
# Installs what is missing and builds the targets given (everything when none) into build/ (or
# $STAFFRIDE_BUILD_DIR): the usual optimised Release build that scripts/run.sh and scripts/bench.sh
# use, each building only what it runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build_dir=${STAFFRIDE_BUILD_DIR:-build}
# -U: a folder configured by an earlier script may still hold other Release flags; the project's
# own (-O2) come back.
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -UCMAKE_CXX_FLAGS_RELEASE >/dev/null
targets=()
if [ $# -gt 0 ]; then
  targets=(--target "$@")
fi
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
