#!/usr/bin/env python3
"""Times kletkograf-cli tmx, from-tmx, png (4 and 8 pixels a cell) and into-text as whole processes on one matrix file
and prints the figures as JSON: the wall-clock times of every run in milliseconds, and the peak
resident memory of png. The CPU time (user + system) of every run goes beside, as a busy machine
stretches the wall clock but hardly the CPU time.

into-text writes the matrix into its own C source, made here from its cells as a handheld game
keeps a level (three arrays, hexadecimal, a /* row */ comment on every row) with the first cell of
every row as it was before an edit; the source is put back before every run, untimed.

into_text_notations writes a 1000 x 1000 matrix into a C source of its size whose numbers are
written in a thousand notations, every cell changed.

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


def c_source(cli, matrix):
    """The matrix as C source: one array a layer, a row a line, each cell 0xNN; the first cell of
    every row one more than the matrix holds."""
    width, height, layers = (int(value) for value in subprocess.run(
        [cli, "info", matrix], stdout=subprocess.PIPE, check=True).stdout.split())
    cells = subprocess.run([cli, "bin", matrix, "-"], stdout=subprocess.PIPE, check=True).stdout
    hexes = [b"0x%02X" % code for code in range(256)]
    parts = [b"#include <stdint.h>\n\n// The largest level, one array a layer.\n"]
    for layer in range(layers):
        parts.append(b"const uint8_t layer%d[%d][%d] = {\n" % (layer + 1, height, width))
        for row in range(height):
            start = (layer * height + row) * width
            numbers = [hexes[(cells[start] + 1) % 256]]
            numbers += [hexes[code] for code in cells[start + 1:start + width]]
            parts.append(b"  /* row %d */ {" % row + b", ".join(numbers) + b"},\n")
        parts.append(b"};\n\n")
    return b"".join(parts)


# A thousand ways to write a number in C: five prefixes, up to 19 leading zeros and ten suffixes.
PREFIXES = [(16, b"0x", False), (16, b"0X", True), (8, b"0", False), (2, b"0b", False),
            (2, b"0B", False)]
SUFFIXES = [b"", b"u", b"U", b"l", b"L", b"ul", b"UL", b"ull", b"ULL", b"lu"]


def notation(code, kind):
    """`code` in notation `kind` (0..999)."""
    base, prefix, upper = PREFIXES[kind % 5]
    zeros = (kind // 5) % 20
    suffix = SUFFIXES[kind // 100]
    digits = {16: "%x", 8: "%o", 2: "{:b}"}[base]
    text = digits.format(code) if base == 2 else digits % code
    if upper:
        text = text.upper()
    return prefix + b"0" * zeros + text.encode() + suffix


def notation_sources(scratch, side):
    """A matrix of side x side cells, and a C source of the same size whose every cell is one
    more than the matrix holds, each written in the notation of its place among a thousand."""
    plain = os.path.join(scratch, "plain.txt")
    with open(plain, "wb") as out:
        for row in range(side):
            out.write(b", ".join(b"%d" % ((row * 7 + column) % 256) for column in range(side))
                      + b"\n")
    rows = [b"const unsigned long level[%d][%d] = {\n" % (side, side)]
    for row in range(side):
        cells = [notation((row * 7 + column + 1) % 256, (row * side + column) % 1000)
                 for column in range(side)]
        rows.append(b"  {" + b", ".join(cells) + b"},\n")
    rows.append(b"};\n")
    return plain, b"".join(rows)


def main():
    cli, matrix, scratch, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    plain, notations_bytes = notation_sources(scratch, 1000)
    notations_matrix = os.path.join(scratch, "notations.mtx")
    notations_source = os.path.join(scratch, "notations.c")
    subprocess.run([cli, "from-text", plain, notations_matrix], check=True)
    level_map = os.path.join(scratch, "largest.tmx")
    level_source = os.path.join(scratch, "largest.c")
    source_bytes = c_source(cli, matrix)
    commands = {
        "tmx": [cli, "tmx", matrix, level_map],
        "from_tmx": [cli, "from-tmx", level_map, os.path.join(scratch, "back.mtx")],
        "png": [cli, "png", matrix, os.path.join(scratch, "largest.png"), "--cell", "4"],
        # The editor's Export draws 8 pixels a cell, the tool's default.
        "png8": [cli, "png", matrix, os.path.join(scratch, "largest8.png")],
        "into_text": [cli, "into-text", matrix, level_source],
        "into_text_notations": [cli, "into-text", notations_matrix, notations_source],
    }
    figures = {"png_peak_kib": 0}
    for _ in range(runs):
        for name, args in commands.items():
            if name == "into_text":
                with open(level_source, "wb") as source:
                    source.write(source_bytes)
            if name == "into_text_notations":
                with open(notations_source, "wb") as source:
                    source.write(notations_bytes)
            wall, cpu, peak = run(args)
            figures.setdefault(name + "_ms", []).append(wall)
            figures.setdefault(name + "_cpu_ms", []).append(cpu)
            if name == "png":
                figures["png_peak_kib"] = max(figures["png_peak_kib"], peak)
    json.dump(figures, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
