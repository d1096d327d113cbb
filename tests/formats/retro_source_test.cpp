// Levels as retro and fantasy-console games keep them: assembly data of every common assembler,
// a Pico-8 cartridge's map, BASIC DATA lines, a flat C table. Each fixture is a whole file
// written in the style of such games' sources: read to its block, written back byte for byte,
// and with one changed cell differing in that one line, in that number's own notation.
#include <gtest/gtest.h>

#include <QByteArrayList>
#include <initializer_list>

#include "block_text_reader.h"
#include "source_fixtures.h"
#include "source_template.h"

namespace kletko::testing {
namespace {

// The codes of rows given one after the other, as the block holds them.
std::vector<uint8_t> Rows(std::initializer_list<std::vector<uint8_t>> rows) {
  std::vector<uint8_t> codes;
  for (const std::vector<uint8_t>& row : rows)
    codes.insert(codes.end(), row.begin(), row.end());
  return codes;
}

std::vector<uint8_t> Repeat(int count, uint8_t code) {
  return std::vector<uint8_t>(static_cast<size_t>(count), code);
}

QByteArray WithoutLineEnd(QByteArray line) {
  while (line.endsWith('\n') || line.endsWith('\r'))
    line.chop(1);
  return line;
}

// One cell to change, and its line as it must be written then (without the line end).
struct CellChange {
  int x, y, layer;
  uint8_t code;
  QByteArray line;
};

struct RetroFixture {
  const char* name;
  QByteArray text;
  int width, height, layers;
  std::vector<uint8_t> codes;
  CellChange change;
};

// --- Pico-8 -------------------------------------------------------------------------------------

// A line of a cartridge's __map__: 128 cells, two lower-case hexadecimal digits each.
QByteArray MapLine(const std::vector<uint8_t>& row) {
  QByteArray line;
  for (const uint8_t code : row)
    line += QByteArray::number(code, 16).rightJustified(2, '0');
  return line;
}

std::vector<uint8_t> MapRow(std::initializer_list<std::pair<int, uint8_t>> cells) {
  std::vector<uint8_t> row(128, 0);
  for (const auto& [x, code] : cells)
    row[static_cast<size_t>(x)] = code;
  return row;
}

// The rows of the cartridge's map: walls, a room with a key (0x1f) and a coin far right (0x2a).
std::vector<std::vector<uint8_t>> Pico8MapRows() {
  std::vector<uint8_t> top(128, 0);
  for (int x = 0; x < 16; ++x)
    top[static_cast<size_t>(x)] = 0x0d;
  return {top, MapRow({{0, 0x0d}, {5, 0x1f}, {15, 0x0d}, {127, 0x2a}}), top};
}

// A whole .p8 file as PICO-8 saves it: the Lua code (with tables and numbers of its own), the
// sprite sheet and sprite flags (lines of hexadecimal digits too, gff as long as map lines), the
// map, and the sound after it.
QByteArray Pico8Cartridge(const std::vector<std::vector<uint8_t>>& map_rows) {
  QByteArray text =
      "pico-8 cartridge // http://www.pico-8.com\n"
      "version 41\n"
      "__lua__\n"
      "-- cave runner\n"
      "-- a tiny platformer\n"
      "\n"
      "function _init()\n"
      " px,py=8,8\n"
      " speeds={1,2,4}\n"
      "end\n"
      "\n"
      "function _draw()\n"
      " cls(0)\n"
      " map(0,0,0,0,16,16)\n"
      " spr(1,px,py)\n"
      "end\n"
      "__gfx__\n";
  text += QByteArray(128, '0') + "\n";
  text += "00777700" + QByteArray(120, '0') + "\n";
  text += "07000070" + QByteArray(120, '0') + "\n";
  text += "__gff__\n";
  text += "0001010100000000" + QByteArray(240, '0') + "\n";
  text += "__map__\n";
  for (const std::vector<uint8_t>& row : map_rows)
    text += MapLine(row) + "\n";
  text +=
      "__sfx__\n"
      "000100001d5201d5600e54005520005200b500085000450000500025000050000500005000050000500005000"
      "05000050000500005000050000500005000050000500005000050000500005000050000500005000050000500\n"
      "__music__\n"
      "00 01424344\n";
  return text;
}

RetroFixture Pico8Fixture() {
  const std::vector<std::vector<uint8_t>> rows = Pico8MapRows();
  std::vector<std::vector<uint8_t>> changed_rows = rows;
  changed_rows[1][5] = 0x2a;
  std::vector<uint8_t> codes;
  for (const std::vector<uint8_t>& row : rows)
    codes.insert(codes.end(), row.begin(), row.end());
  return {
      "Pico-8 cartridge: __lua__ with tables, __gfx__, __gff__, three full __map__ lines, "
      "__sfx__ after",
      Pico8Cartridge(rows),
      128,
      3,
      1,
      codes,
      {5, 1, 0, 0x2a, MapLine(changed_rows[1])}};
}

// --- The table of fixtures ---------------------------------------------------------------------

std::vector<RetroFixture> RetroFixtures() {
  const uint8_t W = 0xd8;  // the wall code of several fixtures
  return {
      {"ca65 (NES): `=` and .define constants in the table, ; comments, code with $0400 after",
       R"(; level1.s: the first screen of the cave, one byte a metatile
.include "nes.inc"

WALL = $d8
DOOR = $0d
.define KEY 7

.segment "RODATA"

.export level1
level1:
    .byte WALL, WALL, WALL, WALL, WALL, WALL   ; row 0
    .byte WALL, $00,  KEY,  $0D,  $00,  WALL   ; row 1
    .byte WALL, $00,  $1f,  $00,  $00,  WALL   ; row 2
    .byte WALL, WALL, DOOR, WALL, WALL, WALL   ; row 3

.segment "CODE"

.proc load_level
    ldx #0
@loop:
    lda level1, x
    sta $0400, x
    inx
    cpx #24
    bne @loop
    rts
.endproc
)",
       6,
       4,
       1,
       Rows({Repeat(6, W), {W, 0, 7, 13, 0, W}, {W, 0, 31, 0, 0, W}, {W, W, 13, W, W, W}}),
       {3, 1, 0, 14, "    .byte WALL, $00,  KEY,  $0E,  $00,  WALL   ; row 1"}},

      {"ca65: two labelled tables of one size are layers, .set constants, a header after a label",
       R"(; Stage 2: the background and the objects over it, 5 x 3 each.
FLOOR .set 0
SPIKE .set $2c

stage2_bg:
    .byte $01, $01, $01, $01, $01
    .byte $01, FLOOR, FLOOR, FLOOR, $01
    .byte $01, $01, $01, $01, $01
stage2_fg:
    .byte $00, $00, $00, $00, $00
    .byte $00, $00, SPIKE, $00, $00
    .byte $00, $00, $00, $00, $00

stage2_info:
    .byte 2, 0   ; stage number, music
)",
       5,
       3,
       2,
       Rows({Repeat(5, 1),
             {1, 0, 0, 0, 1},
             Repeat(5, 1),
             Repeat(5, 0),
             {0, 0, 0x2c, 0, 0},
             Repeat(5, 0)}),
       // No number of the table has letters: they take the case of the text's `$2c`.
       {4, 2, 1, 0x0d, "    .byte $00, $00, $00, $00, $0d"}},

      {"ca65: a level's header after an empty line ends the table",
       R"(level3:
    .byte $0D, $0D, $0D, $0D
    .byte $0D, $00, $00, $0D
    .byte $0D, $0D, $0D, $0D

    .byte 0 ; level number
)",
       4,
       3,
       1,
       Rows({Repeat(4, 13), {13, 0, 0, 13}, Repeat(4, 13)}),
       {0, 2, 0, 14, "    .byte $0E, $0D, $0D, $0D"}},

      {"RGBDS (Game Boy): Label::, .local labels of two layers, EQU, db, % binary attributes",
       R"(; room_one.asm: the first room, its tiles and their attributes (6 x 3 each)
INCLUDE "hardware.inc"

TILE_WALL EQU $0D
TILE_FLOOR EQU $01

SECTION "Room data", ROM0

RoomOne::
.tiles
	db TILE_WALL, TILE_WALL, TILE_WALL, TILE_WALL, TILE_WALL, TILE_WALL
	db $0D, TILE_FLOOR, $22, TILE_FLOOR, TILE_FLOOR, $0D
	db TILE_WALL, TILE_WALL, TILE_WALL, TILE_WALL, TILE_WALL, TILE_WALL
.attrs
	db %00000000, %00000000, %00000000, %00000000, %00000000, %00000000
	db %00000000, %00000000, %00100000, %00000000, %00000000, %00000000
	db %00000000, %00000000, %00000000, %00000000, %00000000, %00000000
.end

SECTION "Room loader", ROM0

LoadRoom::
	ld hl, RoomOne.tiles
	ld de, _SCRN0
	ld c, 3
.row
	ld b, 6
.copy
	ld a, [hli]
	ld [de], a
	inc de
	dec b
	jr nz, .copy
	ld a, e
	add a, 32 - 6
	ld e, a
	dec c
	jr nz, .row
	ret
)",
       6,
       3,
       2,
       Rows({Repeat(6, 13),
             {13, 1, 0x22, 1, 1, 13},
             Repeat(6, 13),
             Repeat(6, 0),
             {0, 0, 0x20, 0, 0, 0},
             Repeat(6, 0)}),
       {0, 1, 0, 14, "\tdb $0E, TILE_FLOOR, $22, TILE_FLOOR, TILE_FLOOR, $0D"}},

      {"KickAssembler (C64): .const and .label, // and /* */ comments, %0101, .text is no data",
       R"(/*
   Level 1 of the C64 port.
   The .byte $FF rows of the old version are gone; 160 is a wall.
*/
.const WALL = $a0
.const SPACE = $20
.label SCREEN = $0400

BasicUpstart2(main)

*=$0810 "Code"
main:
        ldx #0
!loop:  lda level1,x
        sta SCREEN,x
        inx
        cpx #21
        bne !loop-
        rts

*=$2000 "Level data"
level1:
        .byte WALL, WALL, WALL, WALL, WALL, WALL, WALL   // top
        .byte WALL, SPACE, %0101, SPACE, $51, SPACE, WALL
        .byte WALL, WALL, WALL, WALL, WALL, WALL, WALL   // bottom

level1_name:
        .text "THE CAVE"
)",
       7,
       3,
       1,
       Rows({Repeat(7, 160), {160, 32, 5, 32, 0x51, 32, 160}, Repeat(7, 160)}),
       {2, 1, 0, 6, "        .byte WALL, SPACE, %0110, SPACE, $51, SPACE, WALL"}},

      {"68k (Amiga): * comment lines, equ and EQU, a label without colon, dc.b and DC.B, @17 octal",
       R"(*-----------------------------------------------------------
* level1.s  -  map of the first stage, 8 x 4 blocks
*-----------------------------------------------------------
WALL    equ     $d8
EMPTY   EQU     0

        section data,data_c
        even
Level1Map
        dc.b    WALL,WALL,WALL,WALL,WALL,WALL,WALL,WALL
        DC.B    WALL,EMPTY,EMPTY,@17,EMPTY,EMPTY,EMPTY,WALL
        dc.b    WALL,EMPTY,%0101,EMPTY,$0D,EMPTY,EMPTY,WALL   ; key and door
        dc.b    WALL,WALL,WALL,WALL,WALL,WALL,WALL,WALL
        even
Level1End

        section code,code
DrawLevel:
        lea     Level1Map,a0
        move.w  #8*4-1,d0
.loop   move.b  (a0)+,(a1)+
        dbra    d0,.loop
        rts
)",
       8,
       4,
       1,
       Rows({Repeat(8, W), {W, 0, 0, 15, 0, 0, 0, W}, {W, 0, 5, 0, 13, 0, 0, W}, Repeat(8, W)}),
       {3, 1, 0, 16, "        DC.B    WALL,EMPTY,EMPTY,@20,EMPTY,EMPTY,EMPTY,WALL"}},

      {"Z80 (ZX Spectrum): defb and DEFB with h suffixes, a label alone on its line, code before",
       R"(; screen1.asm - the first screen of the maze (pasmo)
        org 32768

ATTR_WALL equ 01h

start:
        ld hl,screen1
        ld de,16384+2048
        ld bc,8*4
        ldir
        ret

screen1
        defb 01h, 01h, 01h, 01h, 01h, 01h, 01h, 01h
        defb 01h, 00h, 00h, 0Dh, 00h, 00h, 00h, 01h
        DEFB 01h, 00h, 0FFh, 00h, 00h, 00h, 00h, 01h
        defb 01h, 01h, 01h, 01h, 01h, 01h, 01h, 01h

        end start
)",
       8,
       4,
       1,
       Rows({Repeat(8, 1), {1, 0, 0, 13, 0, 0, 0, 1}, {1, 0, 255, 0, 0, 0, 0, 1}, Repeat(8, 1)}),
       {3, 1, 0, 14, "        defb 01h, 00h, 00h, 0Eh, 00h, 00h, 00h, 01h"}},

      {"Z80 (MSX): .db with &H numbers",
       R"(; room1.asm: the first room's name table, 6 x 3
LDIRVM  equ 005Ch

init:   ld hl,room1
        ld de,1800h
        ld bc,6*3
        call LDIRVM
        ret

room1:
        .db &H0D,&H01,&H01,&H01,&H01,&H0D
        .db &H01,&H00,&H00,&H00,&H00,&H01
        .db &H0D,&H01,&H01,&H01,&H01,&H0D
)",
       6,
       3,
       1,
       Rows({{13, 1, 1, 1, 1, 13}, {1, 0, 0, 0, 0, 1}, {13, 1, 1, 1, 1, 13}}),
       {5, 2, 0, 14, "        .db &H0D,&H01,&H01,&H01,&H01,&H0E"}},

      {"NASM: db with 0x numbers and an equ constant after the code",
       R"(; maze.asm - a maze that fits in a boot sector (nasm -f bin)
        bits 16
        org 0x7c00

WALL    equ 0xdb

start:
        mov ax, 0xb800
        mov es, ax
        mov si, maze
        xor di, di
        mov cx, 5*3
.next:  lodsb
        stosb
        inc di
        loop .next
        jmp $

maze:
        db WALL, WALL, WALL, WALL, WALL
        db WALL, 0x00, 0x0D, 0x00, WALL
        db WALL, WALL, WALL, WALL, WALL
)",
       5,
       3,
       1,
       Rows({Repeat(5, 0xdb), {0xdb, 0, 13, 0, 0xdb}, Repeat(5, 0xdb)}),
       {2, 1, 0, 14, "        db WALL, 0x00, 0x0E, 0x00, WALL"}},

      Pico8Fixture(),

      {"MSX BASIC: 1 ' comment lines, code lines with numbers, lower-case data with &H",
       R"(1 ' LABERINTO: the first level
10 DEFINT A-Z: SCREEN 2
20 DIM M(7,3)
30 FOR Y=0 TO 3: FOR X=0 TO 7
40 READ M(X,Y)
50 NEXT X,Y
60 GOSUB 1000: GOTO 60
1000 ' draw the level
1010 RETURN
1 ' level 1
30800 data 1,1,1,1,1,1,1,1
30810 data 1,0,0,&H0D,0,0,0,1
30820 data 1,0,2,0,0,3,0,1
30830 data 1,1,1,1,1,1,1,1
)",
       8,
       4,
       1,
       Rows({Repeat(8, 1), {1, 0, 0, 13, 0, 0, 0, 1}, {1, 0, 2, 0, 0, 3, 0, 1}, Repeat(8, 1)}),
       {3, 1, 0, 14, "30810 data 1,0,0,&H0E,0,0,0,1"}},

      {"C64 BASIC: REM lines with numbers, FOR and POKE code lines, numbered DATA lines",
       R"(10 REM *** CAVE RUNNER ***
20 PRINT CHR$(147)
30 DIM M(9,4)
40 FOR Y=0 TO 4: FOR X=0 TO 9: READ M(X,Y): NEXT X,Y
50 FOR Y=0 TO 4: FOR X=0 TO 9
60 POKE 1024+Y*40+X,M(X,Y)
70 NEXT X,Y
80 END
100 REM LEVEL 1: 160=WALL, 32=SPACE, 81=BALL
110 DATA 160,160,160,160,160,160,160,160,160,160
120 DATA 160,32,32,32,32,32,32,32,81,160
130 DATA 160,32,160,160,32,32,160,160,32,160
140 DATA 160,32,32,32,32,32,32,32,32,160
150 DATA 160,160,160,160,160,160,160,160,160,160
)",
       10,
       5,
       1,
       Rows({Repeat(10, 160),
             {160, 32, 32, 32, 32, 32, 32, 32, 81, 160},
             {160, 32, 160, 160, 32, 32, 160, 160, 32, 160},
             {160, 32, 32, 32, 32, 32, 32, 32, 32, 160},
             Repeat(10, 160)}),
       {8, 1, 0, 90, "120 DATA 160,32,32,32,32,32,32,32,90,160"}},

      {"flat C table: const u8 map[64] written 16 to a line comes out with its lines as rows",
       R"(// map.h: the level as one flat array; the game's loop knows it is 16 wide
#include "types.h"

#define MAP_WIDTH 16

const u8 map[64] = {
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1f, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0d, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01,
};
)",
       16,
       4,
       1,
       Rows({Repeat(16, 1),
             {1, 0, 0, 0, 0, 0, 0, 0x1f, 0, 0, 0, 0, 0, 0, 0, 1},
             {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0d, 1},
             Repeat(16, 1)}),
       {14, 2, 0, 0x0e,
        "    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, "
        "0x0e, 0x01,"}},
  };
}

// Each fixture reads as Paste reads it, goes back byte for byte with the same block, and a
// changed cell changes exactly its own line, written as the fixture says, and reads back.
void ExpectRoundTrip(const RetroFixture& f) {
  SCOPED_TRACE(f.name);
  const SourceTextReading read = ReadSourceText(f.text, kMaxBlockTextLength);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
      << BlockTextMessage(read.reading).toStdString();
  ASSERT_TRUE(read.source);
  const CellBlock& block = read.reading.block;
  EXPECT_EQ(block.Width(), f.width);
  EXPECT_EQ(block.Height(), f.height);
  EXPECT_EQ(block.LayerCount(), f.layers);
  ASSERT_EQ(block.Codes(), f.codes);
  EXPECT_EQ(ReadBlockText(QByteArrayView(f.text)).block, block) << "as the clipboard reads it";

  EXPECT_EQ(read.source->WriteBlock(block), f.text) << "unchanged, byte for byte";

  CellBlock changed = block;
  changed.Set(f.change.x, f.change.y, f.change.layer, f.change.code);
  const QByteArray written = read.source->WriteBlock(changed);
  const std::vector<qsizetype> lines = DifferentLines(f.text, written);
  ASSERT_EQ(lines.size(), 1u) << written.toStdString();
  EXPECT_EQ(WithoutLineEnd(LinesOf(written).value(lines.front())), f.change.line);
  const SourceTextReading again = ReadSourceText(written, kMaxBlockTextLength);
  EXPECT_EQ(again.reading.block, changed) << written.toStdString();
}

TEST(RetroSource, ReadsEachFormAndWritesAChangedCellBackInItsOwnLine) {
  for (const RetroFixture& f : RetroFixtures())
    ExpectRoundTrip(f);
}

// --- Labels, directives and numbers -----------------------------------------------------------

SourceTextReading ReadText(const QByteArray& text) {
  return ReadSourceText(text, kMaxBlockTextLength);
}

// Every form of label starts a table: two rows apart by a label alone are two layers.
TEST(RetroSource, EveryFormOfLabelStartsATable) {
  for (const char* label : {"second:", "Second::", ".second", "@second", "second"}) {
    SCOPED_TRACE(label);
    const QByteArray text = QByteArray("first:\n    .byte 1, 2\n") + label + "\n    .byte 3, 4\n";
    const SourceTextReading read = ReadText(text);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    EXPECT_EQ(read.reading.block.LayerCount(), 2);
    EXPECT_EQ(read.reading.block.Codes(), (std::vector<uint8_t>{1, 2, 3, 4}));
  }
}

// The data directives, in any case, each line a row.
TEST(RetroSource, EveryDataDirectiveInAnyCaseIsARow) {
  for (const char* directive : {".byte", ".db", "db", ".dc.b", "dc.b", "DC.B", "defb", ".defb",
                                "byte", ".BYTE", "DB", "DEFB", "Db"}) {
    SCOPED_TRACE(directive);
    const QByteArray text =
        QByteArray("level:\n    ") + directive + " 1, 2\n    " + directive + " 3, 4\n";
    const SourceTextReading read = ReadText(text);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    EXPECT_EQ(read.reading.block.Width(), 2);
    EXPECT_EQ(read.reading.block.Height(), 2);
    EXPECT_EQ(read.reading.block.Codes(), (std::vector<uint8_t>{1, 2, 3, 4}));
  }
}

// Every form of constant gives its name a value, an expression of numbers and names before it
// as a #define's.
TEST(RetroSource, EveryFormOfConstantGivesItsNameAValue) {
  for (const char* definitions :
       {"WALL = $d8\nDOOR = WALL + 1\n", "WALL equ $d8\nDOOR equ WALL+1\n",
        "WALL EQU $d8\nDOOR EQU (WALL | 1)\n", "WALL .equ $d8\nDOOR .equ WALL + 1\n",
        ".define WALL $d8\n.define DOOR WALL + 1\n", "WALL .set $d8\nDOOR .set WALL + 1\n",
        ".const WALL = $d8\n.const DOOR = WALL + 1\n"}) {
    SCOPED_TRACE(definitions);
    const QByteArray text =
        QByteArray(definitions) + "level:\n    .byte WALL, DOOR\n    .byte $00, WALL\n";
    const SourceTextReading read = ReadText(text);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    EXPECT_EQ(read.reading.block.Codes(), (std::vector<uint8_t>{0xd8, 0xd9, 0, 0xd8}));
  }
}

struct NotationCase {
  const char* line;  // `.byte 1, N` or a DATA line: N is read, then changed
  int value;
  int code;
  const char* written;
};

// Each number reads in its notation and a changed one is written in it again, its case too.
TEST(RetroSource, ReadsEveryNotationAndWritesAChangedNumberInIt) {
  const NotationCase cases[] = {
      {"level:\n    .byte 1, $0D\n", 13, 14, "level:\n    .byte 1, $0E\n"},
      {"level:\n    .byte 1, $0d\n", 13, 0xab, "level:\n    .byte 1, $ab\n"},
      {"level:\n    .byte 1, $FF\n", 255, 10, "level:\n    .byte 1, $0A\n"},
      {"level:\n    .byte 1, %0101\n", 5, 6, "level:\n    .byte 1, %0110\n"},
      {"level:\n    .byte 1, %00000101\n", 5, 0x80, "level:\n    .byte 1, %10000000\n"},
      {"level:\n    .byte 1, 0x0D\n", 13, 14, "level:\n    .byte 1, 0x0E\n"},
      {"level:\n    defb 1, 0Dh\n", 13, 14, "level:\n    defb 1, 0Eh\n"},
      {"level:\n    defb 1, 0dh\n", 13, 14, "level:\n    defb 1, 0eh\n"},
      {"level:\n    defb 1, 0FFh\n", 255, 0xc0, "level:\n    defb 1, 0C0h\n"},
      // A number with the h suffix must start with a digit, else the assembler takes it for a
      // name: 0xAB written where 0Dh stood is 0ABh, never ABh.
      {"level:\n    defb 1, 0Dh\n", 13, 0xab, "level:\n    defb 1, 0ABh\n"},
      {"level:\n    .db 1, &H0D\n", 13, 14, "level:\n    .db 1, &H0E\n"},
      {"level:\n    dc.b 1, @17\n", 15, 16, "level:\n    dc.b 1, @20\n"},
      {"level:\n    dc.b 1, @17\n", 15, 255, "level:\n    dc.b 1, @377\n"},
      {"level:\n    .byte 1, 13\n", 13, 200, "level:\n    .byte 1, 200\n"},
      {"10 DATA 1,13\n", 13, 14, "10 DATA 1,14\n"},
      {"10 DATA 1,&H0D\n", 13, 0xab, "10 DATA 1,&HAB\n"},
  };
  for (const NotationCase& c : cases) {
    SCOPED_TRACE(c.line);
    const SourceTextReading read = ReadText(c.line);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    ASSERT_EQ(read.reading.block.Width(), 2);
    ASSERT_EQ(read.reading.block.Codes().size(), 2u);
    EXPECT_EQ(read.reading.block.At(1, 0, 0), c.value);
    CellBlock changed = read.reading.block;
    changed.Set(1, 0, 0, static_cast<uint8_t>(c.code));
    ASSERT_TRUE(read.source);
    EXPECT_EQ(read.source->WriteBlock(changed), QByteArray(c.written));
  }
}

// A Pico-8 map selected in the cartridge's text with its `__map__` line, without the rest.
TEST(RetroSource, APico8MapSectionAloneReads) {
  const std::vector<std::vector<uint8_t>> rows = Pico8MapRows();
  QByteArray text = "__map__\n";
  for (const std::vector<uint8_t>& row : rows)
    text += MapLine(row) + "\n";
  const SourceTextReading read = ReadText(text);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
      << BlockTextMessage(read.reading).toStdString();
  ASSERT_EQ(read.reading.block.Width(), 128);
  ASSERT_EQ(read.reading.block.Height(), 3);
  EXPECT_EQ(read.reading.block.At(5, 1, 0), 0x1f);
  EXPECT_EQ(read.reading.block.At(127, 1, 0), 0x2a);
  ASSERT_TRUE(read.source);
  EXPECT_EQ(read.source->WriteBlock(read.reading.block), text);
}

// --- Refusals ----------------------------------------------------------------------------------

struct RetroRefusal {
  const char* name;
  QByteArray text;
  BlockTextProblem problem;
  int line;
  const char* word;  // the word named, or nullptr where the refusal names none
  int count = 0;     // with RaggedRow: the numbers of that line, and of the first row
  int expected = 0;
};

TEST(RetroSource, RefusesNamingTheLineAndWhatIsWrongThere) {
  const RetroRefusal cases[] = {
      {"a data line of another length in the middle of a table",
       "; level 1\nlevel1:\n    .byte $01, $01, $01, $01\n    .byte $01, $00, $01\n"
       "    .byte $01, $01, $01, $01\n",
       BlockTextProblem::RaggedRow, 4, nullptr, 3, 4},
      // A comment line between rows is neither a label nor an empty line: rows around it stay
      // one table, so a short row after it is still a row of that table.
      {"a short row after a * comment line",
       "Map\n        dc.b 1,1,1\n* the middle row\n        dc.b 1,0\n        dc.b 1,1,1\n",
       BlockTextProblem::RaggedRow, 4, nullptr, 2, 3},
      {"a short BASIC DATA line", "10 DATA 1,1,1\n20 DATA 1,0\n30 DATA 1,1,1\n",
       BlockTextProblem::RaggedRow, 2, nullptr, 2, 3},
      // A Tiled export's empty cell: the number is named, never the line number or DATA.
      {"BASIC DATA -1",
       "10 REM EXPORTED FROM TILED\n20 DATA 1,1,1,1\n30 DATA 1,-1,0,1\n40 DATA 1,1,1,1\n",
       BlockTextProblem::OutOfRange, 3, "-1"},
      {"a number beyond a byte in a .byte line", "level:\n    .byte $01, $100\n",
       BlockTextProblem::OutOfRange, 2, "$100"},
      {"a number beyond a byte in a defb line", "map\n        defb 01h, 1FFh\n",
       BlockTextProblem::OutOfRange, 2, "1FFh"},
      {"a constant no line defines",
       "; room.s\nroom:\n    .byte WALL, $00, $00, WALL\n    .byte WALL, $00, DOOR, WALL\n",
       BlockTextProblem::NameNotDefined, 3, "WALL"},
  };
  for (const RetroRefusal& c : cases) {
    SCOPED_TRACE(c.name);
    const BlockTextReading reading = ReadSourceText(c.text, kMaxBlockTextLength).reading;
    EXPECT_EQ(reading.problem, c.problem) << BlockTextMessage(reading).toStdString();
    EXPECT_EQ(reading.line, c.line) << BlockTextMessage(reading).toStdString();
    if (c.word != nullptr) {
      EXPECT_EQ(reading.word, QString::fromLatin1(c.word));
    }
    if (c.problem == BlockTextProblem::RaggedRow) {
      EXPECT_EQ(reading.count, c.count);
      EXPECT_EQ(reading.expected, c.expected);
    }
  }
}

TEST(RetroSource, AnUnknownConstantIsListedWithTheOthersAndTakesAGivenValue) {
  const QByteArray text =
      "room:\n    .byte WALL, $00, $00, WALL\n    .byte WALL, $00, DOOR, WALL\n";
  const BlockTextReading missing = ReadSourceText(text, kMaxBlockTextLength).reading;
  EXPECT_EQ(missing.problem, BlockTextProblem::NameNotDefined);
  EXPECT_EQ(missing.missing_names, (QStringList{QStringLiteral("WALL"), QStringLiteral("DOOR")}));

  SourceNames given;
  given.Set("WALL", 0xd8);
  given.Set("DOOR", 0x0d);
  const SourceTextReading read =
      ReadSourceText(text, kMaxBlockTextLength, ReadBlock::kNeeded, given);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
      << BlockTextMessage(read.reading).toStdString();
  EXPECT_EQ(read.reading.block.Codes(),
            (std::vector<uint8_t>{0xd8, 0, 0, 0xd8, 0xd8, 0, 0x0d, 0xd8}));
}

// --- Where the forms are silent ----------------------------------------------------------------

// What a game programmer expects where the rules of the forms say nothing.
TEST(RetroSource, WhatAGameProgrammerExpectsWhereTheFormsAreSilent) {
  struct Case {
    const char* name;
    QByteArray text;
    int width, height, layers;
    std::vector<uint8_t> codes;
  };
  const Case cases[] = {
      // A header before the table, apart from it by an empty line, is no layer: the level is
      // the table of the level's rows, as a header after the table is.
      {"a header before the table, after its label and before an empty line",
       "level4:\n    .byte 4 ; level number\n\n    .byte $01, $01, $01, $01\n"
       "    .byte $01, $00, $00, $01\n",
       4, 2, 1, Rows({Repeat(4, 1), {1, 0, 0, 1}})},
      // A label with the table's first row on the label's own line, as many assemblers allow.
      {"a label and the first row on one line", "map: .byte 1, 2, 3\n     .byte 4, 5, 6\n", 3, 2, 1,
       Rows({{1, 2, 3}, {4, 5, 6}})},
      // The boot sector's padding and signature after the level are no rows of it: `times ...
      // db 0` stands after an empty line, and dw writes words, not bytes.
      {"a boot sector's padding and signature after the table",
       "maze:\n        db 0x01, 0x01, 0x01\n        db 0x01, 0x00, 0x01\n\n"
       "        times 510-($-$$) db 0\n        dw 0xAA55\n",
       3, 2, 1, Rows({{1, 1, 1}, {1, 0, 1}})},
      // Comment lines between rows do not split the table.
      {"comment lines between rows", "level:\n; row 0\n    .byte 1, 2\n; row 1\n    .byte 3, 4\n",
       2, 2, 1, Rows({{1, 2}, {3, 4}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceTextReading read = ReadSourceText(c.text, kMaxBlockTextLength);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    EXPECT_EQ(read.reading.block.Width(), c.width);
    EXPECT_EQ(read.reading.block.Height(), c.height);
    EXPECT_EQ(read.reading.block.LayerCount(), c.layers);
    EXPECT_EQ(read.reading.block.Codes(), c.codes);
    ASSERT_TRUE(read.source);
    EXPECT_EQ(read.source->WriteBlock(read.reading.block), c.text);
  }

  // A header before the rows with nothing between (a BASIC listing's `DATA 8,3` of width and
  // height): without a label or an empty line the header is the table's first row, and the
  // first map row is refused with its count. Taking the header out by guess could drop a
  // mistyped first row of a level without a word.
  const BlockTextReading header = ReadSourceText(
                                      "5030 DATA 8,3\n5040 REM ROW 0\n5050 DATA 1,1,1,1,1,1,1,1\n"
                                      "5060 DATA 1,0,0,0,0,0,0,1\n5070 DATA 1,1,1,1,1,1,1,1\n",
                                      kMaxBlockTextLength)
                                      .reading;
  EXPECT_EQ(header.problem, BlockTextProblem::RaggedRow);
  EXPECT_EQ(header.line, 3);
  EXPECT_EQ(header.count, 8);
  EXPECT_EQ(header.expected, 2);
}

// A cell changed to the value of an assembly constant the table uses is written as that name,
// as a #define's name is; hexadecimal letters take the case the text writes (`$d8`); a Pico-8
// cell is written in lower case whatever the code.
TEST(RetroSource, AChangedCellTakesTheConstantsNameAndPico8StaysLowerCase) {
  const QByteArray text = "WALL = $d8\nlevel:\n    .byte WALL, $00\n    .byte $00, $00\n";
  const SourceTextReading read = ReadSourceText(text, kMaxBlockTextLength);
  ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
      << BlockTextMessage(read.reading).toStdString();
  ASSERT_EQ(read.reading.block.Codes(), (std::vector<uint8_t>{0xd8, 0, 0, 0}));
  CellBlock changed = read.reading.block;
  changed.Set(1, 1, 0, 0xd8);
  changed.Set(0, 1, 0, 0xab);
  ASSERT_TRUE(read.source);
  EXPECT_EQ(read.source->WriteBlock(changed),
            QByteArray("WALL = $d8\nlevel:\n    .byte WALL, $00\n    .byte $ab, WALL\n"));

  const QByteArray cartridge = Pico8Cartridge(Pico8MapRows());
  const SourceTextReading pico = ReadSourceText(cartridge, kMaxBlockTextLength);
  ASSERT_EQ(pico.reading.problem, BlockTextProblem::None)
      << BlockTextMessage(pico.reading).toStdString();
  ASSERT_EQ(pico.reading.block.Width(), 128);
  ASSERT_EQ(pico.reading.block.Height(), 3);
  CellBlock map = pico.reading.block;
  map.Set(127, 2, 0, 0xfe);
  std::vector<std::vector<uint8_t>> rows = Pico8MapRows();
  rows[2][127] = 0xfe;
  ASSERT_TRUE(pico.source);
  EXPECT_EQ(pico.source->WriteBlock(map), Pico8Cartridge(rows));
}

// --- Other languages stay as they read --------------------------------------------------------

// Tables of other languages that hold the words and signs the retro forms look for (data, db,
// byte, `;`, `$`, `@`, `*` at a line's start, a line number) read as they always did.
TEST(RetroSource, OtherLanguagesWithTheWordsOfAssemblyAndBasicReadAsBefore) {
  struct Case {
    const char* name;
    QByteArray text;
    int width, height;
    std::vector<uint8_t> codes;
  };
  const Case cases[] = {
      {"C with .byte in a comment",
       "// was: .byte $0D, $01\nconst u8 m[2][2] = {{1, 2}, {3, 4}};\n", 2, 2,
       Rows({{1, 2}, {3, 4}})},
      {"C with * lines of a block comment",
       "/*\n * the map\n * 2 x 2\n */\nconst u8 m[2][2] = {{1, 2}, {3, 4}};\n", 2, 2,
       Rows({{1, 2}, {3, 4}})},
      {"Java byte[][] named DATA", "static final byte[][] DATA = {{1, 2}, {3, 4}};\n", 2, 2,
       Rows({{1, 2}, {3, 4}})},
      {"C# with a verbatim string",
       "string path = @\"C:\\maps\";\nbyte[,] data = {{1, 2}, {3, 4}};\n", 2, 2,
       Rows({{1, 2}, {3, 4}})},
      {"Go []byte named db", "var db = [][]byte{{1, 2}, {3, 4}}\n", 2, 2, Rows({{1, 2}, {3, 4}})},
      {"TypeScript with a $ name", "export const $map: number[][] = [[1, 2], [3, 4]]; // defb\n", 2,
       2, Rows({{1, 2}, {3, 4}})},
      {"Python data with db in a comment", "data = [\n    [1, 2],  # db\n    [3, 4],\n]\n", 2, 2,
       Rows({{1, 2}, {3, 4}})},
      {"Lua data with .byte in a comment", "local data = {\n  1, 2, 3, -- .byte\n  4, 5, 6,\n}\n",
       3, 2, Rows({{1, 2, 3}, {4, 5, 6}})},
      {"CSV with semicolons", "1;2;3\n4;5;6\n", 3, 2, Rows({{1, 2, 3}, {4, 5, 6}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SourceTextReading read = ReadSourceText(c.text, kMaxBlockTextLength);
    ASSERT_EQ(read.reading.problem, BlockTextProblem::None)
        << BlockTextMessage(read.reading).toStdString();
    EXPECT_EQ(read.reading.block.Width(), c.width);
    EXPECT_EQ(read.reading.block.Height(), c.height);
    EXPECT_EQ(read.reading.block.Codes(), c.codes);
    ASSERT_TRUE(read.source);
    EXPECT_EQ(read.source->WriteBlock(read.reading.block), c.text);
  }
}

}  // namespace
}  // namespace kletko::testing
