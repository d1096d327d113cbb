/*
 * Holds every message, option name and output format of the command-line tool as UTF-8 constant
 * strings. Placeholders %1, %2 and so on are filled by QString::arg chains in the calling code, so
 * changing a text's placeholders means changing every chain that fills it. Problem and reason
 * texts carry no trailing newline. kUsageProblemLine and kFailureLine wrap them, adding the
 * program name in front and the newline at the end.
 */
#pragma once

// Every text that the command-line tool prints, in one place. The tool serves build pipelines,
// so its texts are English.
namespace kletko::cli::texts {

// Fills %1 of the usage-problem, failure and version lines; the usage text spells the name out
// itself, so a rename touches both.
inline constexpr char kProgramName[] = "kletkograf-cli";

// Printed after a bad-usage line and for --help. The ranges it states (1..1000, 1..3, 2..64)
// repeat limits held as constants in code, so the two are kept in step by hand.
inline constexpr char kUsage[] =
    "Usage:\n"
    "  kletkograf-cli info MATRIX        print \"WIDTH HEIGHT LAYERS\"\n"
    "  kletkograf-cli code MATRIX        print the digit text coding (CR LF line ends)\n"
    "  kletkograf-cli bin MATRIX OUT     write the raw binary export of the cells\n"
    "  kletkograf-cli tls MATRIX OUT     write a symbol file with the matrix's dimensions\n"
    "                                    and shapes\n"
    "  kletkograf-cli new W H L OUT      write a matrix file, every cell 0, no shapes\n"
    "  kletkograf-cli import W H L RAW OUT [SYMBOLS]\n"
    "                                    write a matrix file whose cells are RAW (W*H*L bytes:\n"
    "                                    layer, row, column) and whose shapes come from the\n"
    "                                    symbol file SYMBOLS (its dimensions ignored) or are\n"
    "                                    empty\n"
    "  kletkograf-cli png MATRIX OUT.png [--layer N] [--cell PIXELS]\n"
    "                                    draw one layer (default 1) as the field draws it,\n"
    "                                    PIXELS 2..64 a cell (default 8)\n"
    "  kletkograf-cli tmx MATRIX OUT.tmx [--cell PIXELS]\n"
    "                                    write a TMX tile map and its tileset picture\n"
    "                                    OUT-symbols.png beside it, tiles PIXELS 2..64\n"
    "                                    square (default 16)\n"
    "  kletkograf-cli from-tmx MAP.tmx OUT.mtx [SYMBOLS]\n"
    "                                    write a matrix file from a TMX map's first tile\n"
    "                                    layers; shapes from SYMBOLS or empty\n"
    "  kletkograf-cli stats MATRIX [--layer N]\n"
    "                                    print \"CODE COUNT\" for each code present, codes\n"
    "                                    ascending, of layer N or of every layer together\n"
    "  kletkograf-cli from-text SOURCE OUT.mtx [SYMBOLS] [NAMES] [--width W]\n"
    "                                    write a matrix file from the table(s) of numbers\n"
    "                                    in a program source or CSV, read as Paste reads\n"
    "                                    them; shapes from SYMBOLS or empty; --width W\n"
    "                                    takes the numbers W to a row, row after row\n"
    "  kletkograf-cli into-text MATRIX SOURCE [NAMES]\n"
    "                                    write the matrix's cells into the table(s) of\n"
    "                                    SOURCE in place, only their numbers changed\n"
    "    NAMES, any number of each, in order: --define NAME=VALUE gives a name that\n"
    "    SOURCE uses without defining it; --defines FILE takes the #define,\n"
    "    const NAME = VALUE, NAME = VALUE and NAME equ VALUE lines of FILE\n"
    "  kletkograf-cli to-text MATRIX OUT write the matrix's cells as a new source text,\n"
    "                                    its language by OUT's extension (.h .c .js .py\n"
    "                                    .rs .lua .csv; C otherwise)\n"
    "  kletkograf-cli rules apply MATRIX [--rules FILE] [-o OUT]\n"
    "                                    run the rules of FILE (default MATRIX's NAME.rules)\n"
    "                                    over the whole level; writes MATRIX in place\n"
    "                                    unless OUT is given\n"
    "  kletkograf-cli rules check MATRIX [--rules FILE]\n"
    "                                    exit 1 and list the first cells the rules would\n"
    "                                    change when the level is stale, 0 when up to date\n"
    "  kletkograf-cli rules lint FILE    list rules that never fire, rules shadowed by an\n"
    "                                    earlier one and outputs outside their sets (exit 1)\n"
    "  kletkograf-cli --help             print this text\n"
    "  kletkograf-cli --version          print the version\n"
    "W and H are whole numbers 1..1000, L is 1..3. OUT \"-\" is standard output.\n"
    "Exit status: 0 done, 1 a file could not be read or written, 2 bad usage.\n";

// The first line of --help, before the usage text.
inline constexpr char kHelpIntro[] =
    "kletkograf-cli reads and writes the files of the byte-matrix editor without a screen.\n";
// The output of --version: the program's name and version.
inline constexpr char kVersionLine[] = "%1 %2\n";

// Bad usage: one line "kletkograf-cli: <problem>", then the usage text.
inline constexpr char kUsageProblemLine[] = "%1: %2\n";
inline constexpr char kNoCommand[] = "no command given";
inline constexpr char kUnknownOption[] = "unknown option \"%1\"";
// %1 identifies the offending argument and %2 shows its text.
inline constexpr char kNotUtf8[] =
    "argument %1 (\"%2\") is not valid UTF-8; only UTF-8 file names are taken";
inline constexpr char kUnknownCommand[] = "unknown command \"%1\"";
inline constexpr char kWrongArgumentCount[] = "wrong number of arguments for \"%1\"";
// %1 is one of kWidthName, kHeightName or kLayerCountName, %2 the argument as given and %3 the
// upper bound; the lower bound 1 is fixed in the text, unlike kBadOptionValue, which takes both
// bounds.
inline constexpr char kBadNumber[] = "bad %1 \"%2\": a whole number from 1 to %3 expected";
inline constexpr char kWidthName[] = "width";
inline constexpr char kHeightName[] = "height";
inline constexpr char kLayerCountName[] = "layer count";
// Options of png and tmx, and their faults.
inline constexpr char kLayerOption[] = "--layer";
inline constexpr char kCellOption[] = "--cell";
// TakeOptions fills %1 with the command and %2 with the option.
inline constexpr char kOptionNotTaken[] = "\"%1\" does not take the option \"%2\"";
inline constexpr char kOptionWithoutValue[] = "the option \"%1\" needs a value";
// Never raised for --define or --defines, which TakeOptions collects into a list without this
// check.
inline constexpr char kOptionTwice[] = "the option \"%1\" is given twice";
// Filled with the rule's value name, the argument as ValueForMessage renders it, then the rule's
// minimum and maximum, for example: bad cell size "70": a whole number from 2 to 64 expected.
inline constexpr char kBadOptionValue[] = "bad %1 \"%2\": a whole number from %3 to %4 expected";
inline constexpr char kDefineOption[] = "--define";
inline constexpr char kDefinesOption[] = "--defines";
// A --define that is no NAME=VALUE: the argument, then why.
inline constexpr char kBadDefine[] = "bad --define \"%1\": %2";
// --width sits in kOptionRules beside --layer and --cell, so it too is refused when given twice
// and checked against its range.
inline constexpr char kWidthOption[] = "--width";
// A table whose cells do not fold into rows of --width: the count of cells in a layer, then W.
inline constexpr char kTextNotOfWidth[] =
    "the table has %1 numbers in a layer, which is no multiple of the width %2";
inline constexpr char kLayerName[] = "layer";
inline constexpr char kCellName[] = "cell size";
// Unlike other outputs, a map path of "-" is refused instead of being routed to standard output.
inline constexpr char kMapNotToStandardOutput[] =
    "a map cannot go to standard output: its tileset picture is a second file";
inline constexpr char kMapNameNotXml[] =
    "the map name \"%1\" holds the character U+%2, which a TMX map cannot carry in the name "
    "of its tileset picture";
inline constexpr char kMapNameWithoutStem[] =
    "the map name \"%1\" has nothing before its extension to name its tileset picture after";

// A failed file: one line "kletkograf-cli: <file>: <reason>".
inline constexpr char kFailureLine[] = "%1: %2: %3\n";
// OpenInputFile gives this before trying to open; ReadFailure gives it only when a failed read
// finds the path absent.
inline constexpr char kNoSuchFile[] = "no such file";
inline constexpr char kUnknownFormat[] = "unknown format (no \"Tegrin1.0\" signature)";
// The reader's catch-all: ReadFailure uses it for an existing file whose error is neither an
// unknown format nor a non-regular file, which is why it names several causes.
inline constexpr char kUnreadable[] =
    "cannot be read, is cut short or holds dimensions beyond 1000 x 1000 x 3";
inline constexpr char kCannotRead[] = "cannot be read";
// ReadRawCells fills it with the file's size, the width, the height, the layer count and their
// product.
inline constexpr char kRawWrongSize[] = "has %1 bytes, but %2 x %3 x %4 = %5 are expected";
inline constexpr char kCannotWrite[] = "cannot be written";
inline constexpr char kNotRegularFile[] = "is not a regular file";
// %1 is the input path as given, while the failure line itself names the output path.
inline constexpr char kSameFile[] = "is the same file as the input %1";
inline constexpr char kStandardOutput[] = "standard output";

// Pictures.
inline constexpr char kNoCells[] = "has no cells to draw (width, height or layer count 0)";
// %1 is the matrix's layer count and %2 the layer that was asked for.
inline constexpr char kNoSuchLayer[] = "has %1 layer(s); layer %2 was asked for";
inline constexpr char kPictureTooLarge[] =
    "would make a picture of %1 x %2 pixels; at most 16384 on a side and 512 MB are drawn";

// A map larger than this is refused before it is read: "kletkograf-cli: MAP: REASON".
inline constexpr char kMapTooLarge[] = "is larger than 64 MB";

// Source texts of from-text and into-text: "kletkograf-cli: SOURCE: REASON", naming the line.
inline constexpr char kTextNotToStandardOutput[] =
    "into-text writes into SOURCE itself, so SOURCE cannot be \"-\"";
// Also reported for a --defines file above kMaxDefinitionsBytes, the same 64 MiB, before any of it
// is read.
inline constexpr char kTextTooLarge[] = "is larger than 64 MB";
inline constexpr char kTextNoTable[] = "holds no table of numbers";
inline constexpr char kTextTooManyTokens[] =
    "line %1: more than 4000000 numbers, names and signs in the text";
// Like the other line-numbered texts below, %1 is the line where the problem stands.
inline constexpr char kTextNotANumber[] = "line %1: \"%2\" is not a number";
inline constexpr char kTextForeignDigit[] =
    "line %1: \"%2\" is not a number: only the digits 0 to 9 are taken";
inline constexpr char kTextOutOfRange[] = "line %1: the number %2 is outside 0 to 255";
inline constexpr char kTextNameNotDefined[] =
    "line %1: \"%2\" is not a number, and the text has no #define %2";
inline constexpr char kTextNameWithoutValue[] =
    "line %1: the name %2 has no number: its #define on line %3 gives none";
inline constexpr char kTextNameOfUnknown[] =
    "line %1: the name %2 has no number: %3 is not defined in its #define on line %4";
inline constexpr char kTextNameOutOfRange[] = "line %1: the name %2 is %3, outside 0 to 255";
inline constexpr char kTextEmptyField[] = "line %1: an empty field";
inline constexpr char kTextTooManyNumbers[] = "line %1: a row of more than 1000 numbers";
inline constexpr char kTextTooManyRows[] = "line %1: a table of more than 1000 rows";
inline constexpr char kTextRagged[] =
    "line %1: %2 number(s), but the first row of the table (line %3) has %4";
inline constexpr char kTextCellOutsideRows[] =
    "line %1: \"%2\" stands outside the brackets of the table's rows";
inline constexpr char kTextLayerSize[] =
    "line %1: a table of %2 x %3, but the first table (line %4) is %5 x %6";
// The limit matches the 1..3 layers of a matrix.
inline constexpr char kTextTooManyLayers[] =
    "line %1: a fourth table, but a matrix has at most 3 layers";
inline constexpr char kTextUnmatchedBracket[] = "line %1: the bracket \"%2\" closes nothing";
inline constexpr char kTextWrongBracket[] =
    "line %1: the bracket \"%2\" does not close the \"%3\" of line %4";
inline constexpr char kTextUnclosedBracket[] = "line %1: the bracket \"%2\" is never closed";
// Follows C's rule that a leading 0 makes a literal octal, so 08 is refused instead of being read
// as 8.
inline constexpr char kTextBadOctal[] =
    "line %1: \"%2\" starts with 0, so it is octal, and cannot hold the digits 8 and 9";
inline constexpr char kTextNameCycle[] =
    "line %1: the name %2 has no number: its #define on line %3 comes back to it through other "
    "names";
inline constexpr char kTextUtf16[] = "is UTF-16: save it as UTF-8 and try again";
inline constexpr char kTextNotUtf8[] =
    "line %1: the text is not UTF-8: save it as UTF-8 and try again";
inline constexpr char kTextRaggedString[] =
    "line %1: the string \"%2\" is shorter than the longest: %3 character(s), but the string "
    "on line %4 has %5";
inline constexpr char kTextNotAscii[] =
    "line %1: \"%2\" is not an ASCII character, and the cells of a level's strings are ASCII "
    "codes";
// into-text of a cell that its string cannot write: its row, column and code.
inline constexpr char kTextUnwritableCell[] =
    "row %1, column %2: the code %3 has no character that its string can hold (a code without a "
    "printable character is written as an escape only where the strings already use escapes); "
    "the file is left as it was";
// into-text on a text of other dimensions: the text's table(s), then the matrix.
inline constexpr char kTextOtherSize[] =
    "holds a table of %1 x %2 in %3, but the matrix %4 is %5 x %6 in %7";
// A --defines FILE without any definition with a value.
inline constexpr char kNoDefinitions[] =
    "gives no names: no #define NAME VALUE, const NAME = VALUE, NAME = VALUE or NAME equ VALUE "
    "line with a value";
inline constexpr char kLayer[] = "layer";
inline constexpr char kLayers[] = "layers";

// OUT that stands for standard output.
inline constexpr char kStandardOutputPath[] = "-";

// The output of `info`.
inline constexpr char kInfoLine[] = "%1 %2 %3\n";
// One line of the output of `stats`.
inline constexpr char kStatsLine[] = "%1 %2\n";

}  // namespace kletko::cli::texts
