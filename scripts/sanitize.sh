#!/usr/bin/env bash
# Builds the unit test programs with AddressSanitizer and UndefinedBehaviorSanitizer (clang, as
# the fuzz targets are built) into build-asan/ (or $STAFFRIDE_ASAN_BUILD_DIR) and runs their
# tests: a use of freed or foreign memory, undefined behaviour or a leak fails the test that
# caused it. The test command runs it once. Only the unit test programs are built: those that
# drive the screens against the stand-in back-end or start the program stay with the ordinary
# build, which keeps this build to the libraries below the screens and the test command short.
# Leaks that the libraries below the application keep by design are suppressed, each with its
# reason, in scripts/sanitize-leaks.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${STAFFRIDE_ASAN_BUILD_DIR:-build-asan}
programs=(core_tests core_store_tests core_ui_tests mobility_tests platform_map_tests platform_push_tests
          platform_ui_tests resources_tests bench_report_tests)

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" -DCMAKE_CXX_FLAGS="$sanitize -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_MODULE_LINKER_FLAGS="$sanitize" \
  -DSTAFFRIDE_BUILD_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)" --target "${programs[@]}"

# Chromium inside QtWebEngine frees some of its objects with a smaller size than it made them
# with (its allocator does not mind): the size check of delete is off. Our own deletes through a
# base without a virtual destructor are refused at compile time (-Wall's -Wdelete-non-virtual-dtor).
export ASAN_OPTIONS=new_delete_type_mismatch=0
export LSAN_OPTIONS="suppressions=$PWD/scripts/sanitize-leaks.supp"
export UBSAN_OPTIONS=print_stacktrace=1
export QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1
label=$(IFS='|'; echo "^(${programs[*]})\$")
# Tests that measure the process's own memory are left out: the flooding push server's bounds the
# resident size while it races the flood, and the bench's memory reader's compare the private
# pages before and after a mapping. Under AddressSanitizer freed memory waits in quarantine, every
# access is checked and the sanitizer writes its own shadow pages for each mapping, so neither
# their memory nor their race means what it does in the ordinary run.
exec dbus-run-session -- bash scripts/with-keyring.sh \
  ctest --test-dir "$build_dir" -L "$label" -E 'PushFlood|ProcessMemory' --output-on-failure -j"$(nproc)" \
  --timeout 600
