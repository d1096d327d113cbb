#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: once in Release, then once
# more under AddressSanitizer and UndefinedBehaviorSanitizer; then runs each fuzz target for a
# minute. Exits non-zero on any failure. Ends with one line per stage and its minutes, also when
# a stage fails, so that a stage that grows shows at once.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

stage_lines=()
stage_started=0
stage_name=""
# Starts a stage: the one before it is done.
stage() {
  stage_end
  stage_name=$1
  stage_started=$(date +%s)
  echo "== $stage_name"
}
stage_end() {
  [ -n "$stage_name" ] || return 0
  local seconds=$(($(date +%s) - stage_started))
  stage_lines+=("$(awk -v name="$stage_name" -v s="$seconds" \
    'BEGIN { printf "%-16s %5.1f min (%d s)", name, s / 60, s }')")
  stage_name=""
}
report_stages() {
  local status=$?
  stage_end
  echo "== stages"
  printf '%s\n' "${stage_lines[@]}"
  [ "$status" -eq 0 ] || echo "(stopped by a failure, exit $status)"
}
trap report_stages EXIT

stage "install"
kletko_install_missing "${KLETKO_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen

stage "Release build"
kletko_build build -DCMAKE_BUILD_TYPE=Release
stage "Release tests"
(cd build && ctest --output-on-failure -j "$(nproc)")

stage "sanitizer build"
kletko_build build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DKLETKO_SANITIZE=ON -DKLETKO_BENCH=OFF
stage "sanitizer tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$(nproc)")

stage "fuzzing"
scripts/fuzz.sh 60
