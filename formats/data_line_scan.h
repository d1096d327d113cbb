#pragma once

// The lines of an assembly or BASIC text, one at a time, as the reader of data lines needs them:
// which lines are data (and their operands), which are comments, which end a table; and the
// values of the text's constants.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "source_data_lines.h"
#include "source_lexer.h"
#include "source_names.h"

namespace kletko::data_lines {

enum class LineKind : uint8_t {
  kEmpty,    // blanks only: ends a table
  kComment,  // a comment alone: part of no table, ends none
  kData,     // a data directive or `DATA` and its operands
  kOther,    // a label, a constant, code or another directive: ends a table
};

enum class OperandKind : uint8_t {
  kNumber,     // 0..255, `value`
  kBigNumber,  // below 0 or above 255
  kName,
  kBadWord,  // a word that is no number and no name: `12ab`
  kEmpty,    // nothing between two commas
};

struct Operand {
  uint32_t start = 0;
  uint32_t length = 0;
  OperandKind kind = OperandKind::kNumber;
  uint8_t value = 0;
};

struct ScannedLine {
  int number = 0;  // counted from 1
  LineKind kind = LineKind::kEmpty;
  bool labelled = false;  // a label stands before the directive on the same line
  // An operand is an expression or a string (`<level`, `WALL+1`, `"abc"`): `unclean_word`.
  bool unclean = false;
  std::string_view unclean_word;
  std::vector<Operand> operands;
};

// What a name of the text stands for.
struct NameValue {
  std::optional<int64_t> value;
  // When it has none: the name in its definition that has none, and the line of that
  // definition (0 when the text does not define the name).
  std::string_view unknown_name;
  int defined_at = 0;
};

// A constant defined by an assembler's line: its name and the text of its value.
struct ConstantLine {
  std::string_view name;
  std::string_view value;
};

class DataLineScan {
 public:
  DataLineScan(std::string_view text, DataLinesKind kind);

  // Finds the constants of an assembly text: `NAME = VALUE`, `NAME equ VALUE`, `NAME .equ`,
  // `NAME .set`, `.define NAME VALUE`, `.equ NAME, VALUE`, `.const NAME = VALUE`,
  // `DEF NAME EQU VALUE`. Their values are evaluated when a table uses them, as an assembler
  // knows every constant of its text wherever it stands.
  void ReadConstants();

  // The next line; false at the end of the text.
  bool Next(ScannedLine& line);

  NameValue ValueOf(std::string_view name, const SourceNames& given);

  // The constants as the template knows names: where each is defined and its value.
  std::vector<SourceDefine> Defines();

 private:
  struct Constant {
    std::string_view name;
    std::string_view expression;
    uint32_t offset = 0;
    int line = 0;
    bool evaluated = false;
    bool evaluating = false;
    NameValue value;
  };

  // The line from `at_`: its first character and its end (without the line break).
  bool NextLine(const char*& begin, const char*& end);
  void ReadAssemblyLine(const char* p, const char* end, ScannedLine& line);
  void ReadBasicLine(const char* p, const char* end, ScannedLine& line);
  void ReadOperands(const char* p, const char* end, ScannedLine& line);
  const char* ReadOperand(const char* p, const char* end, ScannedLine& line);
  // Where a comment starts at `p`, and passes over a `/* */` one.
  bool CommentAt(const char* p, const char* end) const;
  const char* SkipBlanksAndInlineComments(const char* p, const char* end);
  void AddConstant(const ConstantLine& found, int line);
  NameValue Evaluate(Constant& constant, const SourceNames& given, int depth);
  NameValue NameValueAt(std::string_view name, const SourceNames& given, int depth);

  std::string_view text_;
  DataLinesKind kind_;
  const char* at_;
  int line_ = 0;
  bool in_block_comment_ = false;
  std::vector<Constant> constants_;
  std::unordered_map<std::string_view, size_t> by_name_;
};

// `NAME = V`, `NAME := V`, `NAME equ V`, `NAME: equ V`, `NAME .equ V`, `NAME .set V`,
// `NAME set V`, `.define NAME V`, `.equ NAME, V`, `.set NAME, V`, `.const NAME = V`,
// `.label NAME = V`, `.var NAME = V`, `DEF NAME EQU V`, in any case; the value ends at a `;`,
// `//` or `/*` comment.
std::optional<ConstantLine> ConstantOfLine(std::string_view line);

// Whether the text is assembly data or BASIC `DATA` lines: the first line that reads as clean
// data tells.
DataLinesKind DetectKind(std::string_view text);

// An assembler's data directive, in any case: `.byte`, `.db`, `db`, `dc.b`, `defb`...
bool IsDataDirective(std::string_view word);

// An assembly or BASIC expression with its numbers written as C writes them (`$d8` as 216),
// for EvaluateDefine; nothing when it holds what C cannot read.
std::optional<std::string> AsCExpression(std::string_view expression);

}  // namespace kletko::data_lines
