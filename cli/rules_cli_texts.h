/*
 * English texts of the rules commands as UTF-8 constant strings. The placeholders %1, %2 and so on
 * are filled in order by QString::arg, so each template must have as many placeholders as the
 * values its caller supplies.
 */
#pragma once

// The texts of the rules commands of the command-line tool, in English as all its texts.
namespace kletko::cli::rules_texts {

// Matched only as a whole argument.
inline constexpr char kRulesCommand[] = "rules";
inline constexpr char kRulesOption[] = "--rules";
inline constexpr char kOutOption[] = "-o";

// Bad usage.
inline constexpr char kNoRulesCommand[] = "\"rules\" needs apply, check or lint";
// %1 is the unknown command as ValueForMessage shows it.
inline constexpr char kUnknownRulesCommand[] = "unknown rules command \"%1\"";

// A refused rules file: "kletkograf-cli: FILE: line N: REASON".
inline constexpr char kRulesLine[] = "line %1: %2";

// check: the level is stale.
inline constexpr char kStaleLine[] = "%1: %2 cell(s) would change; the first:\n";
// Column, row and layer count from 1; %4 is the code before the rules ran, %5 the code after.
inline constexpr char kStaleCell[] = "  column %1, row %2, layer %3: %4 -> %5\n";
// Added once, after the listed cells, when more cells changed than were listed.
inline constexpr char kStaleMore[] = "  ...\n";

// lint: "FILE:LINE: FINDING".
inline constexpr char kLintLine[] = "%1:%2: %3\n";
inline constexpr char kNeverFires[] = "the rule can never fire";
// %1 is the line of the earlier rule.
inline constexpr char kShadowed[] =
    "the rule is shadowed by the rule on line %1, which takes every cell it would";
// %1 is the output codes joined by single spaces.
inline constexpr char kOutputsOutside[] =
    "the output(s) %1 are not in the rule's own set, so a second run may change them";

// The reasons of a refused rules file, by problem.
inline constexpr char kCannotRead[] = "cannot be read";
// From here on each %1 or %2 is a value from the error, put through ValueForMessage in the order
// the error lists them.
inline constexpr char kFileTooLarge[] = "the file is larger than %1 bytes";
inline constexpr char kNotUtf8[] = "the line is not UTF-8 text";
inline constexpr char kUnknownWord[] = "unknown word \"%1\"";
inline constexpr char kBadNumber[] = "\"%1\" is not a number";
inline constexpr char kCodeTooLarge[] = "the code %1 is above 255";
inline constexpr char kBadRange[] = "the range \"%1\" starts after it ends";
inline constexpr char kUnknownName[] = "no set is named \"%1\"";
inline constexpr char kNameTwice[] = "the set \"%1\" is defined twice";
inline constexpr char kBadName[] = "\"%1\" cannot be a name";
inline constexpr char kCircularSets[] = "the set \"%1\" names itself through other sets";
inline constexpr char kSetTooLarge[] = "a set of more than %1 parts";
inline constexpr char kEmptySet[] = "the set \"%1\" is empty";
inline constexpr char kTooManyRules[] = "more than %1 rules";
inline constexpr char kTooManyPasses[] = "more than %1 passes";
inline constexpr char kTooManySets[] = "more than %1 sets";
inline constexpr char kBadLayer[] = "layer \"%1\": a layer from 1 to 3 is expected";
// Together with the 9 x 9 limit below, a pattern side is 1, 3, 5, 7 or 9 cells.
inline constexpr char kEvenPattern[] = "a pattern of %1 x %2: its width and height must be odd";
inline constexpr char kLargePattern[] = "a pattern of %1 x %2 is larger than 9 x 9";
inline constexpr char kRowWidths[] = "a pattern row of %1 cells, but its first row has %2";
inline constexpr char kNoPattern[] = "the rule has no pattern";
inline constexpr char kNoOutput[] = "the rule \"%1\" does not end with a \"->\" line";
inline constexpr char kMissingOutput[] = "no code after \"->\"";
inline constexpr char kBadWeight[] = "the weight in \"%1\": a whole number from 1 to 1000000";
inline constexpr char kBadChance[] = "the chance \"%1\": 0% to 100% is expected";
inline constexpr char kExtraWords[] = "the word \"%1\" is too many";
inline constexpr char kMissingWords[] = "\"%1\" needs more words";
inline constexpr char kFormsPastLastCode[] = "the forms from %1 would reach the code %2, past 255";
inline constexpr char kBadPatternCell[] =
    "the pattern cell \"%1\": a code, a range, a set, ! or * is expected";
inline constexpr char kStrayOutput[] = "\"->\" outside a rule";

}  // namespace kletko::cli::rules_texts
