/*
 * Builds, once, a list of real-looking level sources in many languages, each paired with its
 * width, height, layer count and the codes it holds, row by row and layer after layer. The list
 * lives in a function-local static, so every test that asks for it gets the same vector. LinesOf
 * splits a text into lines and keeps each line's own ending. DifferentLines uses it to give the
 * indexes of the lines where two texts differ, so a change of line ending alone counts as a
 * difference.
 */
#include "source_fixtures.h"

#include <algorithm>

namespace kletko::testing {

// The static is built on the first call, and C++ makes that first build happen once even if
// several threads call at the same time. Each entry lists its name, its text, then width, height,
// layers and the expected codes. The count of codes is width × height × layers: the first entry is
// 8 × 4 × 1 = 32 codes. Hexadecimal literals there become their byte values: 0x0A gives 10, 0x1F
// gives 31 and 0xFF gives 255.
const std::vector<SourceFixture>& SourceFixtures() {
  // The expected codes show how each text must read. In the ray-caster level, AA = 37 | 0x40 = 101
  // and BB = 16 | 0xc0 = 208. worldMap is declared [mapWidth][mapHeight] but holds 6 rows of 5, so
  // it reads as width 5 and height 6. The handheld and JavaScript grid sources give 3 layers, and
  // the JavaScript grid commented out adds none. In the DOS map, 011 is octal 9 and 012 is 10, and
  // the #if 0 copy is skipped. The Lua 010 reads as 10, and Rust's [1; 4] gives four 1s.
  static const std::vector<SourceFixture> fixtures = {
      {"C header of a handheld game: PROGMEM, hex, a /* row */ comment on every row",
       R"(// level1.h: the first cave
#ifndef LEVEL1_H
#define LEVEL1_H

#include <avr/pgmspace.h>
#include <stdint.h>

#define LEVEL1_WIDTH 8
#define LEVEL1_HEIGHT 4

const uint8_t level1[LEVEL1_HEIGHT][LEVEL1_WIDTH] PROGMEM = {
  /* 0 */ {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},
  /* 1 */ {0x01, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x01},
  /* 2 */ {0x01, 0x00, 0x1F, 0x00, 0x00, 0xFF, 0x00, 0x01},
  /* 3 */ {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},
};

#endif
)",
       8,
       4,
       1,
       {1, 1, 1,  1, 1, 1,   1, 1, 1, 0, 0, 10, 0, 0, 0, 1,
        1, 0, 31, 0, 0, 255, 0, 1, 1, 1, 1, 1,  1, 1, 1, 1}},

      {"C level of a ray-caster game: #define names in the table, /*0 */ at both ends of a row",
       R"(#include <stdint.h>

#define ELEVATOR 0x40
#define DOOR 0xc0

const uint8_t level0[] =
  {          // cells
    #define o 0
    #define AA (37 | ELEVATOR)
    #define BB (16 | DOOR)
    // 0  1  2  3  4  5
/*0 */ 1 ,1 ,1 ,1 ,1 ,1 , /*0 */
/*1 */ 1 ,o ,o ,AA,o ,1 , /*1 */
/*2 */ 1 ,o ,23,o ,BB,1 , /*2 */
/*3 */ 1 ,1 ,1 ,1 ,1 ,1   /*3 */
    // 0  1  2  3  4  5
    #undef AA
    #undef BB
    #undef o
  };
)",
       6,
       4,
       1,
       {1, 1, 1, 1, 1, 1, 1, 0, 0, 101, 0, 1, 1, 0, 23, 0, 208, 1, 1, 1, 1, 1, 1, 1}},

      {"C++ ray-caster: the table between #defines and the main loop",
       R"(#include <cmath>
#include <string>
#include <vector>
#include <iostream>

#define mapWidth 6
#define mapHeight 5
#define screenWidth 640
#define screenHeight 480

int worldMap[mapWidth][mapHeight]=
{
  {1,1,1,1,1},
  {1,0,0,0,1},
  {1,0,2,0,1},
  {1,0,0,3,1},
  {1,0,0,0,1},
  {1,1,1,1,1}
};

int main(int /*argc*/, char */*argv*/[])
{
  double posX = 22, posY = 12;  //x and y start position
  double dirX = -1, dirY = 0; //initial direction vector
  for(int x = 0; x < w; x++)
  {
    double cameraX = 2 * x / (double)w - 1; //x-coordinate in camera space
    int mapX = int(posX);
    if(worldMap[mapX][mapY] > 0) hit = 1;
  }
}
)",
       5,
       6,
       1,
       {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 2, 0, 1, 1, 0, 0, 3, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1}},

      {"C of a handheld console: three layer arrays, one value a line of the map",
       "#include \"map1.h\"\n"
       "\n"
       "// Ground\n"
       "const unsigned char map1_tilemap[MAP1_HEIGHT * MAP1_WIDTH] = {\n"
       "\t0x10,0x10,0x11,0x10,\n"
       "\t0x10,0x12,0x10,0x10,\n"
       "\t0x10,0x10,0x10,0x13,\n"
       "};\n"
       "\n"
       "// Walls: 1 blocks the way\n"
       "const unsigned char map1_tilemap_block[MAP1_HEIGHT * MAP1_WIDTH] = {\n"
       "\t1,1,1,1,\n"
       "\t1,0,0,1,\n"
       "\t1,1,0,1,\n"
       "};\n"
       "\n"
       "// Things on top\n"
       "const unsigned char map1_tilemap_top[MAP1_HEIGHT * MAP1_WIDTH] = {\n"
       "\t0,0,0,0,\n"
       "\t0,0,0x2A,0,\n"
       "\t0,0,0,0,\n"
       "};\n",
       4,
       3,
       3,
       {0x10, 0x10, 0x11, 0x10, 0x10, 0x12, 0x10, 0x10, 0x10, 0x10, 0x10, 0x13, 1, 1, 1, 1, 1, 0, 0,
        1,    1,    1,    0,    1,    0,    0,    0,    0,    0,    0,    0x2A, 0, 0, 0, 0, 0}},

      {"C three-dimensional array of two layers, unsigned suffixes",
       R"(/* Two floors of the tower. */
static const unsigned char tower[2][2][3] = {
    { {1u, 2u, 3u}, {4u, 5u, 6u} },
    { {7U, 8U, 9U}, {10UL, 11UL, 12UL} },
};
)",
       3,
       2,
       2,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},

      {"C++ std::array, a row in double braces, brace initialization without =",
       R"(#include <array>
#include <cstdint>

namespace levels {

// The treasure room.
constexpr std::array<std::array<std::uint8_t, 4>, 3> kRoom{{
    {{0x00, 0x01, 0x01, 0x00}},
    {{0x01, 0x0a, 0x0b, 0x01}},
    {{0x00, 0x01, 0x01, 0x00}},
}};

}  // namespace levels
)",
       4,
       3,
       1,
       {0, 1, 1, 0, 1, 10, 11, 1, 0, 1, 1, 0}},

      {"Arduino sketch: byte map PROGMEM with binary and decimal, then setup() and loop()",
       R"(#include <Arduboy2.h>

Arduboy2 arduboy;

// 1 = wall, 2 = coin
const byte gameMap[] PROGMEM = {
  0b00000001, 1, 1, 1,
  0b00000001, 0, 2, 1,
  0b00000001, 1, 1, 1,
};

void setup() {
  arduboy.begin();
  arduboy.setFrameRate(30);
}

void loop() {
  if (!arduboy.nextFrame()) return;
  for (uint8_t i = 0; i < 12; i++) {
    arduboy.drawRect((i % 4) * 8, (i / 4) * 8, 8, 8, pgm_read_byte(gameMap + i));
  }
}
)",
       4,
       3,
       1,
       {1, 1, 1, 1, 1, 0, 2, 1, 1, 1, 1, 1}},

      {"JavaScript sketch: an array of arrays between the setup and the drawing code",
       R"(// Level data for the maze sketch
const TILE = 32;
let player = { x: 1, y: 1 };

const level = [
  [1, 1, 1, 1, 1, 1],
  [1, 0, 0, 2, 0, 1],
  [1, 0, 1, 1, 0, 1],
  [1, 1, 1, 1, 1, 1],
];

function setup() {
  createCanvas(level[0].length * TILE, level.length * TILE);
}

function draw() {
  for (let y = 0; y < level.length; y++) {
    for (let x = 0; x < level[y].length; x++) {
      if (level[y][x] === 1) fill(40, 40, 60);
      else fill(200);
      rect(x * TILE, y * TILE, TILE, TILE);
    }
  }
}
)",
       6,
       4,
       1,
       {1, 1, 1, 1, 1, 1, 1, 0, 0, 2, 0, 1, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1}},

      {"JavaScript: three grids of one game object without semicolons, one commented out",
       R"(var GAME = GAME || {};

GAME.TileMap = function() {}
GAME.TileMap.numberOfGrids = 3;

GAME.TileMap.grid0 = [
  [1,0,0,0],
  [0,0,3,0]
]

GAME.TileMap.grid1 = [
  [4,0,0,2],
  [0,1,0,4]
]

GAME.TileMap.grid2 = [
  [4,2,4,0],
  [3,4,0,4]
]

// GAME.TileMap.grid3 = [
//   [0,0,0,0],
//   [0,0,0,0]
// ]
)",
       4,
       2,
       3,
       {1, 0, 0, 0, 0, 0, 3, 0, 4, 0, 0, 2, 0, 1, 0, 4, 4, 2, 4, 0, 3, 4, 0, 4}},

      {"TypeScript: a typed export",
       R"(import { Tile } from './tile';

export const WIDTH = 3;

export const map: number[][] = [
  [0x1, 0x2, 0x3],
  [0x4, 0x5, 0x6],
];
)",
       3,
       2,
       1,
       {1, 2, 3, 4, 5, 6}},

      {"Rust: a constant with its type brackets, suffixes and separators",
       R"(// Levels of the sokoban clone.
pub const WIDTH: usize = 6;
pub const HEIGHT: usize = 4;

#[rustfmt::skip]
pub const LEVEL1: [[u8; WIDTH]; HEIGHT] = [
    [1, 1, 1, 1, 1, 1],
    [1, 0, 2_u8, 0, 3, 1],
    [1, 0u8, 0, 0, 0b0000_0100, 1],
    [1, 1, 1, 1, 1, 1],
];

pub fn tile(x: usize, y: usize) -> u8 {
    LEVEL1[y][x]
}
)",
       6,
       4,
       1,
       {1, 1, 1, 1, 1, 1, 1, 0, 2, 0, 3, 1, 1, 0, 0, 0, 4, 1, 1, 1, 1, 1, 1, 1}},

      {"Go: a slice literal after its type",
       "package level\n"
       "\n"
       "// Tiles: 0 floor, 1 wall, 7 door.\n"
       "var Tiles = [][]uint8{\n"
       "\t{1, 1, 1, 1},\n"
       "\t{1, 0, 7, 1},\n"
       "\t{1, 1, 1, 1},\n"
       "}\n"
       "\n"
       "func At(x, y int) uint8 { return Tiles[y][x] }\n",
       4,
       3,
       1,
       {1, 1, 1, 1, 1, 0, 7, 1, 1, 1, 1, 1}},

      {"C#: a rectangular array in a class in a namespace",
       R"(using System;

namespace Game
{
    public static class Levels
    {
        // 0 = floor, 1 = wall, 2 = key
        public static readonly byte[,] First =
        {
            { 1, 1, 1, 1, 1 },
            { 1, 0, 2, 0, 1 },
            { 1, 1, 1, 1, 1 },
        };
    }
}
)",
       5,
       3,
       1,
       {1, 1, 1, 1, 1, 1, 0, 2, 0, 1, 1, 1, 1, 1, 1}},

      {"Java: new int[][] in a final class",
       R"(package game;

public final class Maze {
    // Walls are 1, the exit is 9.
    static final int[][] GRID = new int[][] {
        {1, 1, 1},
        {1, 0, 9},
        {1, 1, 1},
    };

    private Maze() {}
}
)",
       3,
       3,
       1,
       {1, 1, 1, 1, 0, 9, 1, 1, 1}},

      {"Python: a list of lists with a comment on a row, and drawing code with tuples",
       R"(import pygame

TILE = 32
WALL, FLOOR = 1, 0

# The first floor of the dungeon
level_1 = [
    [1, 1, 1, 1, 1],  # top wall
    [1, 0, 0, 5, 1],
    [1, 1, 1, 1, 1],
]


def draw(screen):
    for y, row in enumerate(level_1):
        for x, tile in enumerate(row):
            if tile == WALL:
                pygame.draw.rect(screen, (90, 90, 90), (x * TILE, y * TILE, TILE, TILE))
)",
       5,
       3,
       1,
       {1, 1, 1, 1, 1, 1, 0, 0, 5, 1, 1, 1, 1, 1, 1}},

      {"Lua (LÖVE): a table of tables, -- comments and the drawing code",
       R"(-- map.lua: the first room
local Map = {}

Map.tiles = {
    {1, 1, 1, 1},
    {1, 0, 3, 1},  -- a chest
    {1, 1, 1, 1},
}

--[[ The room is drawn
     tile by tile. ]]
function Map.draw()
    for y, row in ipairs(Map.tiles) do
        for x, tile in ipairs(row) do
            if tile ~= 0 then
                love.graphics.rectangle("fill", x * 32, y * 32, 32, 32)
            end
        end
    end
end

return Map
)",
       4,
       3,
       1,
       {1, 1, 1, 1, 1, 0, 3, 1, 1, 1, 1, 1}},

      {"Lua: a flat table given to a constructor, one line a row",
       R"(local Tilemap = require "core.Tilemap"

function love.load(arg)
  map = Tilemap:new(32, 32, 5, 3, {
    0,0,0,0,0,
    0,1,1,1,0,
    0,0,0,0,0,
  })
end
)",
       5,
       3,
       1,
       {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}},

      {"CSV of a tile editor",
       "1,1,1,1,1,\n1,0,0,0,1,\n1,0,4,0,1,\n1,1,1,1,1\n",
       5,
       4,
       1,
       {1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 0, 4, 0, 1, 1, 1, 1, 1, 1}},

      {"CSV of a spreadsheet: byte order mark, semicolons, CR LF",
       "\xEF\xBB\xBF"
       "5;6;7\r\n8;9;10\r\n",
       3,
       2,
       1,
       {5, 6, 7, 8, 9, 10}},

      {"our copy form of two layers",
       " 1, 2, 3,\n 4, 5, 6,\n\n 7, 8, 9,\n 10, 11, 12,\n",
       3,
       2,
       2,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},

      {"our digit coding", " 12, 0, 255\r\n 1, 2, 3\r\n", 3, 2, 1, {12, 0, 255, 1, 2, 3}},

      {"C map of an old DOS game: octal codes, an #if 0 copy of the old map, an #ifdef row",
       R"(/* MAP.H -- level 3, the crypt */
#ifndef MAP_H
#define MAP_H

#if 0
/* the map before the crypt was widened */
static unsigned char map3[3][5] = {
    {011, 011, 011, 011, 011},
    {011, 000, 000, 000, 011},
    {011, 011, 011, 011, 011},
};
#endif

static unsigned char map3[3][5] = {
    {011, 011, 011, 011, 011},
#ifdef SECRET_DOOR
    {011, 000, 017, 000, 011},
#else
    {011, 000, 000, 000, 011},
#endif
    {011, 011, 012, 011, 011},
};

#endif /* MAP_H */
)",
       5,
       3,
       1,
       {9, 9, 9, 9, 9, 9, 0, 0, 0, 9, 9, 9, 10, 9, 9}},

      {"rows selected in an editor from the middle of a C array",
       "    { 1, 1, 1, 1 }, /* 4 */\n    { 1, 0, 0x1F, 1 },\n    { 1, 1, 1, 1 },\n",
       4,
       3,
       1,
       {1, 1, 1, 1, 1, 0, 31, 1, 1, 1, 1, 1}},

      {"Lua level module: a long string of notes, a long comment, the rows",
       R"(-- levels/forest.lua
local notes = [[
The forest: {1, 2} are trees.
]]
--[==[
local old = { {9, 9}, {9, 9} }
]==]
local M = {}
M.width = 3
M.tiles = {
  {1, 0, 2},
  {0, 010, 1},
}
return M
)",
       3,
       2,
       1,
       {1, 0, 2, 0, 10, 1}},

      {"Rust level: repeated rows, the map's size as a constant, functions after",
       R"(pub const MAP_W: usize = 4;
pub const MAP_H: usize = 3;

pub const LEVEL: [[u8; MAP_W]; MAP_H] = [
    [1; 4],
    [1, 0, 0x07, 1],
    [1; 4],
];

pub fn new_map() -> [u8; MAP_W * MAP_H] {
    let mut map = [0; MAP_W * MAP_H];
    map[0] = 1;
    map
}
)",
       4,
       3,
       1,
       {1, 1, 1, 1, 1, 0, 7, 1, 1, 1, 1, 1}},
  };
  // The same vector comes back on every call and lives until the program ends, so the const char*
  // names and texts stay valid for the whole test run.
  return fixtures;
}

// A line ends at LF, or at a CR that is not followed by LF. A CR LF pair therefore stays one line
// and ends at its LF. For example, "a\r\nb\rc" gives "a\r\n", "b\r" and "c". An empty text gives
// an empty list.
QByteArrayList LinesOf(const QByteArray& text) {
  QByteArrayList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The check i + 1 == text.size() comes before text[i + 1]. This lets a CR at the very end
    // close a line without reading past the text.
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      // The slice includes the line's own ending, so "x\n" and "x\r\n" compare as different lines.
      lines << text.mid(start, i + 1 - start);
      start = i + 1;
    }
  }
  // A last line with no ending is still taken. A text that ends in a line end adds no empty last
  // line, so LinesOf never returns an empty line.
  if (start < text.size())
    lines << text.mid(start);
  return lines;
}

// The loop runs to the longer line count. value(i) gives an empty QByteArray past the end of the
// shorter list. Since LinesOf never yields an empty line, every extra line of the longer text is
// reported. For example, "a\nb\n" against "a\nc" gives {1}, and "a\n" against "a\r\n" gives {0}.
std::vector<qsizetype> DifferentLines(const QByteArray& a, const QByteArray& b) {
  const QByteArrayList first = LinesOf(a);
  const QByteArrayList second = LinesOf(b);
  std::vector<qsizetype> different;
  for (qsizetype i = 0; i < std::max(first.size(), second.size()); ++i) {
    if (first.value(i) != second.value(i))
      different.push_back(i);
  }
  return different;
}

}  // namespace kletko::testing
