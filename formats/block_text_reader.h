#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "cell_block.h"

namespace kletko {

// The limits of a table of numbers read as a block.
inline constexpr int kMaxBlockTextRows = 1000;
inline constexpr int kMaxBlockTextColumns = 1000;
inline constexpr qsizetype kMaxBlockTextLength = qsizetype{16} * 1024 * 1024;

// What stops a text from being read as a block.
enum class BlockTextProblem {
  None,
  NoNumber,           // not a single digit: the text is no table at all
  TooMuchText,        // more than kMaxBlockTextLength characters
  NotANumber,         // a word that is no number: `word`
  OutOfRange,         // a number below 0 or above 255: `word`
  TooManyNumbers,     // a row of more than kMaxBlockTextColumns numbers
  TooManyRows,        // more than kMaxBlockTextRows rows
  RaggedRow,          // `count` numbers where the first row (`first_line`) holds `expected`
  LineWithoutNumbers  // a line without numbers between two rows of the table
};

struct BlockTextReading {
  CellBlock block;  // a one-layer block when there is no problem
  BlockTextProblem problem = BlockTextProblem::None;
  int line = 0;  // the first bad line, counted from 1
  QString word;
  int count = 0;
  int expected = 0;
  int first_line = 0;
};

// Reads a table of numbers as a block of one layer: lines are rows (ended by CR LF, LF or CR);
// numbers, decimal or 0x hexadecimal, are separated by commas, semicolons, blanks or tabs;
// braces and brackets are ignored, and so are lines without numbers before the first row and
// after the last. So a C array initializer, CSV and our own digit coding all read. Every row
// must hold the same count of numbers, each 0..255.
BlockTextReading ReadBlockText(QStringView text);
// The same for text in UTF-8, as the clipboard holds it: a character beyond ASCII can only be
// part of a word.
BlockTextReading ReadBlockText(QByteArrayView utf8);

// The message that tells the user why the text cannot be pasted, naming the first bad line.
QString BlockTextMessage(const BlockTextReading& reading);

}  // namespace kletko
