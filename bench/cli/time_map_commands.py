#!/usr/bin/env python3
"""Times kletkograf-cli tmx, from-tmx and png as whole processes on one matrix file and prints
the figures as JSON: the wall-clock times of every run in milliseconds, and the peak resident
memory of png. The CPU time (user + system) of every run goes beside, as a busy machine stretches
the wall clock but hardly the CPU time.

Usage: time_map_commands.py CLI MATRIX SCRATCH_DIR RUNS
"""
import json
import os
import subprocess
import sys
import time


def run(args):
    """Runs one process; returns its wall-clock and CPU times in ms and its peak resident KiB."""
    start = time.perf_counter()
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(args)}")
    return elapsed, (usage.ru_utime + usage.ru_stime) * 1000, usage.ru_maxrss


def main():
    cli, matrix, scratch, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    level_map = os.path.join(scratch, "largest.tmx")
    commands = {
        "tmx": [cli, "tmx", matrix, level_map],
        "from_tmx": [cli, "from-tmx", level_map, os.path.join(scratch, "back.mtx")],
        "png": [cli, "png", matrix, os.path.join(scratch, "largest.png"), "--cell", "4"],
    }
    figures = {"png_peak_kib": 0}
    for _ in range(runs):
        for name, args in commands.items():
            wall, cpu, peak = run(args)
            figures.setdefault(name + "_ms", []).append(wall)
            figures.setdefault(name + "_cpu_ms", []).append(cpu)
            if name == "png":
                figures["png_peak_kib"] = max(figures["png_peak_kib"], peak)
    json.dump(figures, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
