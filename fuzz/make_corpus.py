#!/usr/bin/env python3
"""Writes the seed files of the fuzz targets into fuzz/corpus/<target>/.

Run it again after changing a seed; it replaces the folders' contents. The files are small,
valid and broken matrix files, symbol files and document-flow inputs (a control block followed
by both files, see flow_input.h), and TMX maps, some at and beyond the limits of their markup.
"""
import base64
import os
import shutil
import struct
import zlib

SIGNATURE = b"Tegrin1.0"
SHAPE_BLOCK = 256 * 20 * 10
HERE = os.path.dirname(os.path.abspath(__file__))


def head(width, height, layers):
    return SIGNATURE + bytes([width >> 8, width & 0xFF, height >> 8, height & 0xFF, layers])


def raw_head(b10, b11, b12, b13, b14):
    return SIGNATURE + bytes([b10, b11, b12, b13, b14])


def pattern(size, seed):
    """Bytes that run through every value, so kinds above 4 and colours above 15 occur."""
    return bytes((i * 7 + seed * 31 + (i >> 8)) & 0xFF for i in range(size))


def element(kind, color, x1, y1, x2=0, y2=0, reserved=(0, 0, 0, 0)):
    r = reserved
    return bytes([kind, r[0], color, x1, y1, x2, y2, r[1], r[2], r[3]])


def drawn_shapes():
    """A shape block with a few real symbols: each kind, both corner orders, odd fields."""
    block = bytearray(SHAPE_BLOCK)

    def put(code, index, elem):
        at = (code * 20 + index) * 10
        block[at:at + 10] = elem

    put(0, 0, element(1, 15, 128, 128))
    put(1, 0, element(2, 12, 0, 0, 255, 255))
    put(1, 1, element(2, 10, 255, 0, 0, 255))
    put(2, 0, element(3, 9, 10, 10, 245, 245))
    put(3, 0, element(4, 14, 200, 220, 30, 40))
    put(4, 1, element(1, 7, 5, 5))  # a gap before it: only the field draws it
    put(5, 0, element(9, 200, 1, 2, 3, 4, reserved=(1, 2, 3, 4)))  # a kind above 4
    for index in range(20):  # a full symbol
        put(255, index, element(1 + index % 4, index, index * 12, 255 - index * 12,
                                index * 6, index * 9))
    return bytes(block)


def matrix_file(width, height, layers, cells=None, shapes=None):
    cells = pattern(width * height * layers, 1) if cells is None else cells
    return head(width, height, layers) + cells + (drawn_shapes() if shapes is None else shapes)


def symbol_file(width, height, layers, shapes=None):
    return head(width, height, layers) + (drawn_shapes() if shapes is None else shapes)


def matrix_seeds():
    small = matrix_file(5, 5, 1)
    return {
        "start_up_10x10x1.mtx": matrix_file(10, 10, 1),
        "no_cells_0x0x0.mtx": matrix_file(0, 0, 0),
        "zero_height_7x0x2.mtx": matrix_file(7, 0, 2),
        "three_by_two_two_layers.mtx": matrix_file(3, 2, 2, shapes=pattern(SHAPE_BLOCK, 2)),
        "wide_300x20x1.mtx": matrix_file(300, 20, 1),
        "trailing_bytes_2x2x1.mtx": matrix_file(2, 2, 1) + pattern(100, 3),
        "short_by_one_5x5x1.mtx": small[:-1],
        "cut_in_cells_5x5x1.mtx": small[:30],
        "head_only_1000x1000x3.mtx": head(1000, 1000, 3),
        "head_short_12_bytes.mtx": head(10, 10, 1)[:12],
        "width_1001.mtx": head(1001, 1, 1) + pattern(200, 4),
        "four_layers.mtx": head(1, 1, 4) + pattern(200, 5),
        "head_all_ff.mtx": raw_head(255, 255, 255, 255, 255) + pattern(64, 6),
        "fifth_byte_differs.mtx": b"Tegr!n1.0" + pattern(200, 7),
        "eight_signature_bytes.mtx": SIGNATURE[:8],
        "signature_only.mtx": SIGNATURE,
        "empty.mtx": b"",
    }


def symbol_seeds():
    shapes = drawn_shapes()
    return {
        "start_up_10x10x1.tls": symbol_file(10, 10, 1),
        "pattern_300x200x2.tls": symbol_file(300, 200, 2, pattern(SHAPE_BLOCK, 8)),
        "beyond_capacity_1000x1001x3.tls": symbol_file(1000, 1001, 3, shapes),
        "short_by_one.tls": symbol_file(0, 0, 0, shapes)[:-1],
        "head_only.tls": head(2, 3, 1),
        "layers_255.tls": raw_head(0, 4, 0, 4, 255) + pattern(300, 9),
        "third_byte_differs.tls": b"Te?rin1.0" + pattern(100, 10),
        "signature_only.tls": SIGNATURE,
    }


# Flags of the document-flow control block (flow_input.h).
DISCARD_NO, DISCARD_CANCEL, DISCARD_YES = 1, 2, 3
COMPLETE_MATRIX, COMPLETE_SYMBOLS, SYMBOLS_FIRST, LABELS, START_LARGE = 4, 8, 16, 32, 64
HIGH_DENSITY = 128


def flow(flags, matrix, symbols, view=(10, 10), first=(1, 1, 1), field=(64, 48)):
    control = bytes([flags, view[0], view[1]]) + struct.pack(">HHB", *first)
    control += bytes(field) + struct.pack(">H", len(matrix))
    return control + matrix + symbols


def flow_seeds():
    complete = COMPLETE_MATRIX | COMPLETE_SYMBOLS
    shapes = drawn_shapes()[:600]  # codes 0 to 2; completion repeats them
    return {
        "open_then_load.bin": flow(complete, head(10, 10, 1) + pattern(16, 1),
                                   head(300, 200, 2) + shapes),
        "modified_yes_far_view_labels.bin": flow(
            DISCARD_YES | complete | SYMBOLS_FIRST | LABELS | START_LARGE,
            head(5, 5, 1) + pattern(40, 2), head(20, 20, 3) + shapes,
            view=(40, 30), first=(900, 250, 3), field=(200, 150)),
        "modified_no_broken_files.bin": flow(DISCARD_NO, b"Tegr!n1.0" + pattern(20, 3),
                                             head(1, 1, 1) + pattern(30, 4)),
        "modified_cancel.bin": flow(DISCARD_CANCEL | complete, head(4, 4, 1),
                                    head(4, 4, 1)),
        "largest_matrix.bin": flow(COMPLETE_MATRIX | LABELS, head(1000, 1000, 3) + pattern(64, 5),
                                   b"", view=(40, 30), first=(1000, 1000, 3), field=(120, 90)),
        "labels_twelve_by_nine.bin": flow(complete | LABELS | HIGH_DENSITY, head(12, 9, 2) + pattern(300, 6),
                                          head(12, 9, 2) + pattern(300, 7),
                                          view=(12, 9), field=(96, 72)),
        "no_cells_tiny_field.bin": flow(complete | SYMBOLS_FIRST, head(0, 0, 0) + shapes,
                                        head(0, 5, 1), view=(0, 0), field=(1, 1)),
        "over_capacity_symbols.bin": flow(complete | START_LARGE, head(3, 2, 2) + pattern(8, 8),
                                          head(1001, 2, 1) + shapes, first=(700, 200, 2)),
        "raw_short_files.bin": flow(LABELS, head(2, 2, 1) + pattern(10, 9), head(2, 2, 1)),
    }


def tmx_map(inside, head="", encoding="UTF-8"):
    """A 3 x 2 map holding `inside` (tilesets, layers, other markup); `head` goes before <map>."""
    return (f'<?xml version="1.0" encoding="{encoding}"?>\n{head}'
            '<map version="1.10" orientation="orthogonal" renderorder="right-down" width="3" '
            'height="2" tilewidth="16" tileheight="16" infinite="0">\n'
            f'{inside}</map>\n').encode()


TILESET = ' <tileset firstgid="1" source="a.tsx"/>\n'


def tmx_layer(data_attributes, text, name="Ground"):
    return (f' <layer id="1" name="{name}" width="3" height="2">\n'
            f'  <data {data_attributes}>{text}</data>\n </layer>\n')


def attributes(count):
    return "".join(f' a{k}="1"' for k in range(count))


def tmx_seeds():
    csv = tmx_layer('encoding="csv"', "\n1,2,3,\n4,5,256\n")
    tiles = struct.pack("<6I", 1, 2, 3, 4, 5, 6)
    zlib_layer = tmx_layer('encoding="base64" compression="zlib"',
                           base64.b64encode(zlib.compress(tiles)).decode())
    lookalikes = (f'<!-- <x{attributes(70)}> -->\n<?tool{attributes(70)} ?>\n'
                  f'<w><![CDATA[<x{attributes(70)}>]]></w>\n'
                  f"<w name='a=\"b\"=c>d'{attributes(62)}/>\n")
    namespaces = "".join(f' xmlns:p{k}="urn:{k}"' for k in range(64))
    return {
        "csv.tmx": tmx_map(TILESET + csv),
        "base64_zlib_two_layers.tmx": tmx_map(TILESET + csv + zlib_layer),
        "lookalike_markup.tmx": tmx_map(TILESET + lookalikes + csv),
        "attributes_65.tmx": tmx_map(f" <tileset firstgid=\"1\"{attributes(64)}/>\n" + csv),
        "nested_256.tmx": tmx_map(TILESET + csv + "<n>" * 255 + "</n>" * 255),
        "namespaces_64.tmx": tmx_map(TILESET + f"<w{namespaces}><p1:x p2:a='1'/></w>\n" + csv),
        "doctype.tmx": tmx_map(TILESET + csv, head='<!DOCTYPE map [<!ENTITY e "x">]>\n'),
        "doctype_system.tmx": tmx_map(
            TILESET + csv, head='<!DOCTYPE map SYSTEM "http://mapeditor.org/dtd/1.0/map.dtd">\n'),
        "doctype_public_references.tmx": tmx_map(
            TILESET + tmx_layer('encoding="csv"', "1,2,3,4,5,6", name="a&amp;b&#65;&#x42;&lt;"),
            head="<!DOCTYPE map PUBLIC '-//mapeditor//DTD map 1.0//EN'\n  'map.dtd' >\n"),
        "utf16.tmx": tmx_map(TILESET + csv, encoding="UTF-16").decode().encode("utf-16"),
        "windows_1251.tmx": tmx_map(TILESET + csv, encoding="windows-1251"),
        "flipped_tile.tmx": tmx_map(TILESET + tmx_layer('encoding="csv"', "1,1,2147483650,1,1,1")),
    }


def block_bytes(width, height, layers, column, row, codes=None):
    """A block in the editor's clipboard type: header, then the codes."""
    codes = pattern(width * height * layers, 10) if codes is None else codes
    return b"KLETBLOK" + struct.pack("<6H", 1, width, height, layers, column, row) + codes


def block_seeds():
    return {
        "block_one_cell.bin": block_bytes(1, 1, 1, 3, 4),
        "block_three_layers.bin": block_bytes(4, 3, 3, 258, 513),
        "block_no_source.bin": block_bytes(2, 2, 1, 0, 0),
        "block_short.bin": block_bytes(5, 5, 1, 1, 1)[:-1],
        "digit_text.txt": b" 12, 0, 255\r\n 1, 2, 3\r\n",
        "c_initializer.txt": b"{\n  {0x01, 0x02, 0xff},\n  {4, 5, 6},\n};\n",
        "csv_semicolons.txt": b"1;2;3\r4;5;6\r",
        "ragged.txt": b"\n1, 2, 3\n4, 5\n",
        "out_of_range.txt": b"1, -1\n256, 0x100\n",
        "words.txt": "1, два\n".encode("utf-8"),
        "blank_inside.txt": b"1 2\n\n3 4\n",
        "c_header.txt": (b"// level.h\n#include <stdint.h>\n#define o 0\n#define WALL (1 | 0x40)\n"
                         b"const uint8_t level[2][3] PROGMEM = {\n"
                         b"  /* 0 */ {0x01, o, WALL},\n  /* 1 */ {0b11, 5u, 0x0Fu},\n};\n"),
        "c_layers.txt": (b"#ifdef ARDUINO\nconst byte a[] PROGMEM = {\n#else\nconst byte a[] = {\n"
                         b"#endif\n1,2,\n3,4,\n};\nconst byte b[] = {5,6,\n7,8};\n"),
        "rust.txt": b"const M: [[u8; 2]; 2] = [\n    [1_u8, 2],\n    [3, 0b0000_0100],\n];\n",
        "python.txt": b"level = [\n    [1, 2],  # top\n    [3, 4],\n]\nprint((1, 2))\n",
        "lua.txt": b"-- map\nmap = {\n  {1, 2}, --[[ a ]]\n  {3, 4},\n}\n",
        "js.txt": b"const o = { w: 2, cells: [[1, 2], [3, 4]] };\nfunction f() { return o; }\n",
        "go.txt": b"var m = [][]uint8{\n\t{1, 2},\n\t{3, 4},\n}\n",
        "empty_field.txt": b"1,,3\n4,5,6\n",
        "bom_csv.txt": b"\xef\xbb\xbf1;2\r\n3;4\r\n",
        "foreign_digits.txt": "١, ٢\n".encode("utf-8"),
        "copy_form_layers.txt": b" 1, 2,\n 3, 4,\n\n 5, 6,\n 7, 8,\n",
    }


EXAMPLE_RULES = (
    b"seed 7\nset WALL  = 1 16..62\nset FLOOR = 0 2..15\noutside WALL\npass layer 1\n"
    b"rule floor_variety\n  FLOOR\n  -> 2:2 3:1 chance 20%\nblob WALL -> 16\npass layer 2\n"
    b"rule torch\n  0\n  layer 1\n  *  *     *\n  *  WALL  *\n  *  FLOOR *\n  -> 80 chance 10%\n")


def rules_seeds():
    return {
        "example.rules": EXAMPLE_RULES,
        "edges.rules": b"outside 0\nset W = 1 100..115\nedges W -> 100\n",
        "crlf_bom_tabs.rules": b"\xef\xbb\xbfrule\ta\r\n\t1 -> 2\r\n",
        "five_by_five.rules": (b"rule far\n3 * * * *\n* * * * *\n* * 1 * *\n* * * * *\n"
                               b"* * * * !0x05\n-> 6:3 7 chance 12.5%\n"),
        "sets_below.rules": b"rule a\nLATER\n-> 9\nset LATER = 2 MORE\nset MORE = 4..8\n",
        "circle.rules": b"set A = 1 B\nset B = A\nrule a\nA\n-> 1\n",
        "even.rules": b"rule a\n1 1\n1 1\n-> 1\n",
        "large_code.rules": b"rule a\n256\n-> 1\n",
        "no_arrow.rules": b"rule a\n1\nrule b\n1\n-> 2\n",
    }


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    write("fuzz_matrix_file", matrix_seeds())
    write("fuzz_symbol_file", symbol_seeds())
    write("fuzz_document_flow", flow_seeds())
    write("fuzz_tmx_map", tmx_seeds())
    write("fuzz_block_clipboard", block_seeds())
    write("fuzz_rules_file", rules_seeds())
