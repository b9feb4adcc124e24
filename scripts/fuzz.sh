#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or $STAFFRIDE_FUZZ_BUILD_DIR) and
# runs each over its seed corpus, then fuzzes it for the given seconds (default 10).
# A longer hunt: bash scripts/fuzz.sh 3600
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
build_dir=${STAFFRIDE_FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DSTAFFRIDE_BUILD_FUZZ=ON -DSTAFFRIDE_BUILD_TESTS=OFF -DSTAFFRIDE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target staffride_fuzz

for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  # New findings go to a folder of the build, so the committed seeds stay as they are.
  found="$build_dir/found/$name"
  mkdir -p "$found"
  echo "fuzz_$name: ${seconds}s"
  "$build_dir/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build_dir/found/$name-" "$found" "$corpus" 2>"$build_dir/fuzz_$name.log" \
    || { tail -n 60 "$build_dir/fuzz_$name.log" >&2; exit 1; }
done
