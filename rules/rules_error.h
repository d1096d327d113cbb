#pragma once

#include <QString>
#include <QStringList>

namespace kletko {

// Why a rules file was refused. Each reason quotes what it names in `RulesError::values`, in
// the order its text uses them (%1, %2...).
enum class RulesProblem {
  CannotRead,         // the file cannot be read
  FileTooLarge,       // %1: the largest size in bytes
  NotUtf8,            // the line is not UTF-8 text
  UnknownWord,        // %1: the word
  BadNumber,          // %1: the text
  CodeTooLarge,       // %1: the number
  BadRange,           // %1: the range
  UnknownName,        // %1: the name
  NameTwice,          // %1: the name
  BadName,            // %1: the name
  CircularSets,       // %1: the set that names itself through others
  SetTooLarge,        // %1: the most items of a set
  EmptySet,           // %1: the set that has no code to give
  TooManyRules,       // %1: the most rules
  TooManyPasses,      // %1: the most passes
  TooManySets,        // %1: the most sets
  BadLayer,           // %1: the text
  EvenPattern,        // %1 x %2: the grid's size
  LargePattern,       // %1 x %2: the grid's size
  RowWidths,          // %1, %2: the width of the row and of the grid's first row
  NoPattern,          // a rule with no grid
  NoOutput,           // %1: the rule that ends without "->"
  MissingOutput,      // "->" with nothing after it
  BadWeight,          // %1: the text
  BadChance,          // %1: the text
  ExtraWords,         // %1: the first word too many
  MissingWords,       // %1: the statement that needs more
  FormsPastLastCode,  // %1: the first form, %2: the last code it would need
  BadPatternCell,     // %1: the text
  StrayOutput,        // "->" outside a rule
};

// A refused rules file: the line (from 1; 0 for the file as a whole) and the reason.
struct RulesError {
  int line = 0;
  RulesProblem problem = RulesProblem::CannotRead;
  QStringList values;
};

}  // namespace kletko
