/*
 * Turns a RulesError into its reason text. ReasonTemplate picks the fixed template for the
 * problem, and RulesReasonText fills that template's placeholders from the error's values, in
 * their order.
 */
#include "rules_error_text.h"

#include "rules_texts.h"

namespace kletko {
namespace {

// One case for each RulesProblem. The return after the switch covers a value outside the enum,
// which then reads as the CannotRead text.
const char* ReasonTemplate(RulesProblem problem) {
  namespace t = rules_texts;
  switch (problem) {
    case RulesProblem::CannotRead:
      return t::kCannotRead;
    case RulesProblem::FileTooLarge:
      return t::kFileTooLarge;
    case RulesProblem::NotUtf8:
      return t::kNotUtf8;
    case RulesProblem::UnknownWord:
      return t::kUnknownWord;
    case RulesProblem::BadNumber:
      return t::kBadNumber;
    case RulesProblem::CodeTooLarge:
      return t::kCodeTooLarge;
    case RulesProblem::BadRange:
      return t::kBadRange;
    case RulesProblem::UnknownName:
      return t::kUnknownName;
    case RulesProblem::NameTwice:
      return t::kNameTwice;
    case RulesProblem::BadName:
      return t::kBadName;
    case RulesProblem::CircularSets:
      return t::kCircularSets;
    case RulesProblem::SetTooLarge:
      return t::kSetTooLarge;
    case RulesProblem::EmptySet:
      return t::kEmptySet;
    case RulesProblem::TooManyRules:
      return t::kTooManyRules;
    case RulesProblem::TooManyPasses:
      return t::kTooManyPasses;
    case RulesProblem::TooManySets:
      return t::kTooManySets;
    case RulesProblem::BadLayer:
      return t::kBadLayer;
    case RulesProblem::EvenPattern:
      return t::kEvenPattern;
    case RulesProblem::LargePattern:
      return t::kLargePattern;
    case RulesProblem::RowWidths:
      return t::kRowWidths;
    case RulesProblem::NoPattern:
      return t::kNoPattern;
    case RulesProblem::NoOutput:
      return t::kNoOutput;
    case RulesProblem::MissingOutput:
      return t::kMissingOutput;
    case RulesProblem::BadWeight:
      return t::kBadWeight;
    case RulesProblem::BadChance:
      return t::kBadChance;
    case RulesProblem::ExtraWords:
      return t::kExtraWords;
    case RulesProblem::MissingWords:
      return t::kMissingWords;
    case RulesProblem::FormsPastLastCode:
      return t::kFormsPastLastCode;
    case RulesProblem::BadPatternCell:
      return t::kBadPatternCell;
    case RulesProblem::StrayOutput:
      return t::kStrayOutput;
  }
  return t::kCannotRead;
}

}  // namespace

QString RulesReasonText(const RulesError& error) {
  // QString::arg replaces the lowest-numbered placeholder still in the text, so the values take
  // %1, %2 and so on in turn. For RowWidths {"4", "3"}, the first is the ragged row's width and
  // the second is the first row's width.
  QString text = QString::fromUtf8(ReasonTemplate(error.problem));
  for (const QString& value : error.values)
    text = text.arg(value);
  return text;
}

}  // namespace kletko
