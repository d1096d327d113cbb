#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for SECONDS (default 600)
# on a scratch copy of its seed corpus, so the committed seeds never grow. Prints executions,
# speed, corpus size and findings per target; exits non-zero when any target found something.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (targets: all six when none is named)
#
# A finding is kept as build-fuzz/findings/<target>/crash-* (or leak-, timeout-, oom-); replay
# it with build-fuzz/bin/<target> <file>. The targets run side by side, one a core.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_matrix_file fuzz_symbol_file fuzz_document_flow fuzz_tmx_map
  fuzz_block_clipboard fuzz_rules_file)
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2
  exit 2
fi

kletko_install_missing clang-14 libclang-rt-14-dev

build=build-fuzz
if [ ! -f "$build/build.ninja" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" -DKLETKO_FUZZ=ON -DKLETKO_BENCH=OFF -DKLETKO_TESTS=OFF
fi
cmake --build "$build" --target kletko_fuzz -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# The targets write their files through a scratch folder; memory is faster than disk for the
# synced saves.
scratch_root=/dev/shm
[ -d "$scratch_root" ] && [ -w "$scratch_root" ] || scratch_root=$PWD/$build
scratch=$(mktemp -d "$scratch_root/kletko-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Runs one target; prints its line of the summary and returns 1 on a finding.
run_target() {
  local target=$1
  local work=$build/fuzz-run/$target
  local findings=$build/findings/$target
  rm -rf "$work" "$findings"
  mkdir -p "$work/corpus" "$findings" "$scratch/$target"
  cp fuzz/corpus/"$target"/* "$work/corpus/"

  local status=0
  TMPDIR=$scratch/$target "$build/bin/$target" "$work/corpus" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -entropic_scale_per_exec_time=1 -artifact_prefix="$findings/" \
    >"$work/log" 2>&1 || status=$?

  local runs speed found
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log" | tail -1)
  found=$(find "$findings" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)
  printf '%-20s %12s runs %8s exec/s %6s files %10s bytes in corpus %3s findings (exit %s)\n' \
    "$target" "${runs:-?}" "${speed:-?}" "$(find "$work/corpus" -type f | wc -l)" \
    "$(du -sb "$work/corpus" | cut -f1)" "$found" "$status"
  if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
    echo "---- $target: what was found (full log in $work/log)" >&2
    grep -m 5 -E 'violated:|ERROR:|runtime error:|SUMMARY:' "$work/log" >&2 || true
    tail -n 30 "$work/log" >&2
    return 1
  fi
}

# The targets run side by side, as many at once as there are cores, each for its full time;
# each writes its summary line to a file of its own, printed in the order of the targets.
jobs=$(nproc)
lines=$scratch/summary
mkdir -p "$lines"
failed=0
running=0
for target in "${targets[@]}"; do
  echo "== fuzzing $target for $seconds s"
  (run_target "$target" >"$lines/$target" || echo failed >"$lines/$target.failed") &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

echo "== fuzzing summary"
for target in "${targets[@]}"; do
  cat "$lines/$target"
  [ -e "$lines/$target.failed" ] && failed=1
done
exit "$failed"
