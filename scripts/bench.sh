#!/usr/bin/env bash
# Builds in Release into build-bench/, runs the benchmarks with repetitions, measures the editor
# and the command-line tool as whole processes, and prints one table: our median, the reference
# measured in the same run, their ratio, the goal and whether it is met.
# Exit status: 0 every measurable goal met, 1 a goal missed.
# BENCH_REPETITIONS (default 5) sets the repetitions of each benchmark; CLI_RUNS (default 11)
# the runs of kletkograf-cli.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

repetitions=${BENCH_REPETITIONS:-5}
cli_runs=${CLI_RUNS:-11}
idle_seconds=10
build="build-bench"
bin=$build/bin
results=$build/bench-results

kletko_install_missing "${KLETKO_PACKAGES[@]}"
command -v python3 >/dev/null || kletko_install_missing python3

# Configured every time, as it is cheap and picks up benchmark folders added since.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKLETKO_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target formats_bench render_bench layer_picture_bench \
  coding_window_bench history_bench recovery_bench recovery_during_drag tmx_reader_bench \
  block_bench area_bench overview_bench counts_bench rules_bench interop_commands_bench \
  write_largest_matrix editor_with_largest_matrix kletkograf kletkograf-cli
mkdir -p "$results"

# Nothing the runs do may read or change the user's settings or runtime folders.
scratch=$(mktemp -d)
editor_pid=
cleanup() {
  [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/runtime"
export HOME=$scratch XDG_CONFIG_HOME=$scratch/.config XDG_RUNTIME_DIR=$scratch/runtime
export QT_QPA_PLATFORM=offscreen TMPDIR=$scratch

run_benchmark() {
  local name=$1
  echo "Running $name ($repetitions repetitions)..." >&2
  "$bin/$name" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_format=json >"$results/$name.json.tmp"
  mv "$results/$name.json.tmp" "$results/${name%_bench}.json"
}
run_benchmark formats_bench
run_benchmark render_bench
run_benchmark layer_picture_bench
run_benchmark coding_window_bench
run_benchmark history_bench
run_benchmark recovery_bench
run_benchmark tmx_reader_bench
run_benchmark block_bench
run_benchmark area_bench
run_benchmark overview_bench
run_benchmark counts_bench
run_benchmark rules_bench
run_benchmark interop_commands_bench

largest=$scratch/largest.mtx
"$bin/write_largest_matrix" "$largest"

# The CPU time (user + system) of a process so far, in clock ticks: fields 14 and 15 of its
# stat line, counted here from the process state (field 3) that follows the parenthesised name.
cpu_ticks() {
  local stat fields
  stat=$(<"/proc/$1/stat")
  read -ra fields <<<"${stat##*) }"
  echo $((fields[11] + fields[12]))
}

# Waits until a process has used no CPU for half a second: its start-up is over. Gives up
# after 20 s, when the measurement itself will tell.
wait_until_settled() {
  local before after
  for _ in $(seq 40); do
    before=$(cpu_ticks "$1")
    sleep 0.5
    after=$(cpu_ticks "$1")
    [ "$before" = "$after" ] && return 0
  done
}

# Idle CPU: the editor, started as a user starts it, left alone for $idle_seconds seconds once
# its start-up is over.
echo "Measuring the idle editor (${idle_seconds} s)..." >&2
"$bin/kletkograf" >"$scratch/editor.log" 2>&1 &
editor_pid=$!
sleep 1
kill -0 "$editor_pid" || { cat "$scratch/editor.log" >&2; exit 1; }
wait_until_settled "$editor_pid"
ticks_before=$(cpu_ticks "$editor_pid")
sleep "$idle_seconds"
ticks_after=$(cpu_ticks "$editor_pid")
kill "$editor_pid"
wait "$editor_pid" 2>/dev/null || true
editor_pid=
idle_cpu_percent=$(python3 -c "print(($ticks_after - $ticks_before) * 100 / \
  ($(getconf CLK_TCK) * $idle_seconds))")

echo "Measuring peak memory with the largest matrix open..." >&2
editor_figures=$("$bin/editor_with_largest_matrix" "$largest" 1000 2>"$scratch/memory.log") ||
  { cat "$scratch/memory.log" >&2; exit 1; }
echo "Measuring peak memory with the largest matrix open and its coding window shown..." >&2
coding_figures=$("$bin/editor_with_largest_matrix" "$largest" 1000 coding-window \
  2>"$scratch/coding.log") ||
  { cat "$scratch/coding.log" >&2; exit 1; }
echo "Measuring the idle editor with the largest matrix and the overview open (10 s)..." >&2
overview_figures=$("$bin/editor_with_largest_matrix" "$largest" 1000 overview \
  2>"$scratch/overview.log") ||
  { cat "$scratch/overview.log" >&2; exit 1; }

# Wall-clock time of the whole command-line process, output thrown away.
echo "Timing kletkograf-cli code ($cli_runs runs)..." >&2
cli_ms=()
for _ in $(seq "$cli_runs"); do
  start=${EPOCHREALTIME/[.,]/}
  "$bin/kletkograf-cli" code "$largest" >/dev/null
  end=${EPOCHREALTIME/[.,]/}
  cli_ms+=("$(((end - start) / 1000)).$(printf '%03d' $(((end - start) % 1000)))")
done

echo "Timing kletkograf-cli tmx, from-tmx, png (--cell 4 and 8) and into-text ($cli_runs runs each)..." >&2
python3 bench/cli/time_map_commands.py "$bin/kletkograf-cli" "$largest" "$scratch" "$cli_runs" \
  >"$results/map_commands.json"

echo "Writing recovery copies of the largest matrix during a paint drag (2 x 10 s)..." >&2
"$bin/recovery_during_drag" 10 >"$results/recovery_drag.json" 2>"$scratch/drag.log" ||
  { cat "$scratch/drag.log" >&2; exit 1; }

python3 - "$results/process.json" "$idle_cpu_percent" "$editor_figures" "$coding_figures" \
  "$overview_figures" "${cli_ms[@]}" <<'PY'
import json, sys
out, idle, editor, coding, overview, *cli = sys.argv[1:]
figures = json.loads(editor)
coding = json.loads(coding)
overview = json.loads(overview)
json.dump({"idle_cpu_percent": float(idle), "peak_kib": figures["peak_kib"],
           "open_in_editor_ms": figures["open_ms"],
           "save_in_editor_ms": figures["save_ms"],
           "coding_window_peak_kib": coding["peak_kib"],
           "coding_window_in_editor_ms": coding["coding_window_ms"],
           "idle_with_overview_cpu_percent": overview["idle_cpu_percent"],
           "cli_ms": [float(t) for t in cli]},
          open(out, "w"), indent=1)
PY

echo >&2
python3 bench/bench_table.py "$results" | tee "$results/table.md"
