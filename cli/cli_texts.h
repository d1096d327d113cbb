#pragma once

// Every text that the command-line tool prints, in one place. The tool serves build pipelines,
// so its texts are English.
namespace kletko::cli::texts {

inline constexpr char kProgramName[] = "kletkograf-cli";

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
inline constexpr char kNotUtf8[] =
    "argument %1 (\"%2\") is not valid UTF-8; only UTF-8 file names are taken";
inline constexpr char kUnknownCommand[] = "unknown command \"%1\"";
inline constexpr char kWrongArgumentCount[] = "wrong number of arguments for \"%1\"";
inline constexpr char kBadNumber[] = "bad %1 \"%2\": a whole number from 1 to %3 expected";
inline constexpr char kWidthName[] = "width";
inline constexpr char kHeightName[] = "height";
inline constexpr char kLayerCountName[] = "layer count";

// A failed file: one line "kletkograf-cli: <file>: <reason>".
inline constexpr char kFailureLine[] = "%1: %2: %3\n";
inline constexpr char kNoSuchFile[] = "no such file";
inline constexpr char kUnknownFormat[] = "unknown format (no \"Tegrin1.0\" signature)";
inline constexpr char kUnreadable[] =
    "cannot be read, is cut short or holds dimensions beyond 1000 x 1000 x 3";
inline constexpr char kCannotRead[] = "cannot be read";
inline constexpr char kRawWrongSize[] = "has %1 bytes, but %2 x %3 x %4 = %5 are expected";
inline constexpr char kCannotWrite[] = "cannot be written";
inline constexpr char kNotRegularFile[] = "is not a regular file";
inline constexpr char kSameFile[] = "is the same file as the input %1";
inline constexpr char kStandardOutput[] = "standard output";

// OUT that stands for standard output.
inline constexpr char kStandardOutputPath[] = "-";

// The output of `info`.
inline constexpr char kInfoLine[] = "%1 %2 %3\n";

}  // namespace kletko::cli::texts
