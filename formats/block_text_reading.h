#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "cell_block.h"

namespace kletko {

// The limits of a table of numbers read as a block.
inline constexpr int kMaxBlockTextRows = 1000;
inline constexpr int kMaxBlockTextColumns = 1000;
inline constexpr int kMaxBlockTextLayers = 3;
inline constexpr qsizetype kMaxBlockTextLength = qsizetype{16} * 1024 * 1024;

// What stops a text from being read as a block.
enum class BlockTextProblem {
  None,
  NoNumber,          // not a single digit: the text is no table at all
  TooMuchText,       // longer than the limit
  TooManyTokens,     // more numbers, names and signs than a table and its declaration need
  NotANumber,        // a word that is no number: `word`
  ForeignDigit,      // a word with a digit of another script (١, １): `word`
  OutOfRange,        // a number below 0 or above 255: `word`
  NameNotDefined,    // a name that no #define gives a value: `word`
  NameWithoutValue,  // a name whose #define (line `first_line`) has no value; `other_word`
                     // is the name without a value in it, when that is why
  NameOutOfRange,    // a name whose #define value `value` is outside 0..255: `word`
  EmptyField,        // a separator with nothing before it
  TooManyNumbers,    // a row of more than kMaxBlockTextColumns numbers
  TooManyRows,       // more than kMaxBlockTextRows rows in a table
  RaggedRow,         // `count` numbers where the first row (`first_line`) holds `expected`
  CellOutsideRows,   // `word` stands between the bracketed rows of a table
  LayerSize,         // a table of `count` x `height` where the first (`first_line`) is
                     // `expected` x `expected_height`
  TooManyLayers,     // a fourth table
  UnmatchedBracket,  // a closing bracket `word` without an opening one
  WrongBracket,      // a closing bracket `word` for the opening one `other_word` on `first_line`
  UnclosedBracket,   // an opening bracket `word` never closed
  BadOctal,          // `word` starts with 0, so it is octal, and has a digit 8 or 9
  NameCycle,         // the #define of the name `word` (line `first_line`) comes back to it
  Utf16,             // the text is UTF-16, not UTF-8
  NotUtf8,           // `word` at `line` holds bytes that are not UTF-8
  RaggedString,      // the string `word` holds `count` characters where the longest (on
                     // `first_line`) holds `expected`
  NotAscii,          // `word` in a string of a level's rows is no ASCII character
};

struct BlockTextReading {
  CellBlock block;  // 1 to 3 layers when there is no problem
  BlockTextProblem problem = BlockTextProblem::None;
  int line = 0;  // the first bad line, counted from 1
  QString word;
  QString other_word;
  int count = 0;
  int expected = 0;
  int height = 0;
  int expected_height = 0;
  int first_line = 0;
  int64_t value = 0;
  // With NameNotDefined and NameWithoutValue: every name without a value that the table uses,
  // or that a #define of a name it uses uses, in the text's order.
  QStringList missing_names;
};

}  // namespace kletko
