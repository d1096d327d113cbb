#!/usr/bin/env python3
"""Times kletkograf-cli tmx, from-tmx and png as whole processes on one matrix file and prints
the figures as JSON: the wall-clock times of every run in milliseconds, and the peak resident
memory of png.

Usage: time_map_commands.py CLI MATRIX SCRATCH_DIR RUNS
"""
import json
import os
import subprocess
import sys
import time


def run(args):
    """Runs one process; returns its wall-clock time in ms and its peak resident KiB."""
    start = time.perf_counter()
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = (time.perf_counter() - start) * 1000
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(args)}")
    return elapsed, usage.ru_maxrss


def main():
    cli, matrix, scratch, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    level_map = os.path.join(scratch, "largest.tmx")
    figures = {"tmx_ms": [], "from_tmx_ms": [], "png_ms": [], "png_peak_kib": 0}
    for _ in range(runs):
        figures["tmx_ms"].append(run([cli, "tmx", matrix, level_map])[0])
        figures["from_tmx_ms"].append(
            run([cli, "from-tmx", level_map, os.path.join(scratch, "back.mtx")])[0])
        png_ms, png_kib = run([cli, "png", matrix, os.path.join(scratch, "largest.png"),
                               "--cell", "4"])
        figures["png_ms"].append(png_ms)
        figures["png_peak_kib"] = max(figures["png_peak_kib"], png_kib)
    json.dump(figures, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
