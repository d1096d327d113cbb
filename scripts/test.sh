#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: once in Release, then once
# more under AddressSanitizer and UndefinedBehaviorSanitizer; then runs each fuzz target for a
# minute. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

kletko_install_missing "${KLETKO_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen

echo "== Release build and tests"
kletko_build build -DCMAKE_BUILD_TYPE=Release
(cd build && ctest --output-on-failure -j "$(nproc)")

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
kletko_build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKLETKO_SANITIZE=ON -DKLETKO_BENCH=OFF
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$(nproc)")

echo "== Fuzzing: each libFuzzer target for 60 s"
scripts/fuzz.sh 60
