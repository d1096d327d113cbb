#!/usr/bin/env python3
"""Writes a small sample level as a matrix file, for the picture in the README:

    python3 cli/sample/make_sample_level.py sample.mtx
    kletkograf-cli png sample.mtx docs/sample-level.png --cell 24
"""
import sys

# Code -> shapes (kind, colour, x1, y1, x2, y2); kinds 1 point, 2 line, 3 box, 4 filled box.
SYMBOLS = {
    ord("#"): [(4, 6, 0, 0, 255, 255), (2, 8, 0, 128, 255, 128), (2, 8, 128, 0, 128, 128),
               (2, 8, 64, 128, 64, 255), (2, 8, 192, 128, 192, 255)],          # brick wall
    ord("~"): [(4, 1, 0, 0, 255, 255), (2, 9, 16, 80, 112, 80), (2, 9, 144, 176, 240, 176),
               (2, 11, 64, 128, 176, 128)],                                     # water
    ord("$"): [(4, 14, 88, 88, 168, 168), (3, 6, 88, 88, 168, 168), (1, 15, 112, 112, 0, 0)],  # coin
    ord("@"): [(4, 10, 96, 32, 160, 96), (2, 10, 128, 96, 128, 176), (2, 10, 64, 120, 192, 120),
               (2, 10, 128, 176, 80, 240), (2, 10, 128, 176, 176, 240)],        # player
    ord("D"): [(4, 4, 48, 16, 208, 255), (3, 12, 48, 16, 208, 255), (1, 14, 176, 136, 0, 0)],  # door
    ord("^"): [(2, 7, 32, 224, 128, 32), (2, 7, 128, 32, 224, 224), (2, 7, 32, 224, 224, 224)],
}

LEVEL = [
    "########################",
    "#      $        ~~~~~~ #",
    "# @  ####   $   ~~~~~~ #",
    "#    #  #  ###         #",
    "#    #  #       ^   ^  #",
    "#  $    ######  ####   #",
    "#####          $     $ #",
    "#   #  ^^^   #######   #",
    "# $ #~~~~~~~         D #",
    "########################",
]


def main():
    width, height = len(LEVEL[0]), len(LEVEL)
    head = b"Tegrin1.0" + bytes([width >> 8, width & 255, height >> 8, height & 255, 1])
    cells = bytes(0 if c == " " else ord(c) for row in LEVEL for c in row)
    shapes = bytearray(256 * 20 * 10)
    for code, elements in SYMBOLS.items():
        for number, (kind, color, x1, y1, x2, y2) in enumerate(elements):
            at = (code * 20 + number) * 10
            shapes[at:at + 10] = bytes([kind, 0, color, x1, y1, x2, y2, 0, 0, 0])
    with open(sys.argv[1], "wb") as out:
        out.write(head + cells + bytes(shapes))


if __name__ == "__main__":
    main()
