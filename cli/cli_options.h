#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kletko::cli {

// Which options a command takes.
enum CliOptionFlag : int {
  kNoOptions = 0,
  kTakesLayer = 1,  // --layer N, 1..3
  kTakesCell = 2,   // --cell PIXELS, 2..64
  kTakesNames = 4,  // --define NAME=VALUE and --defines FILE, each repeatable
  kTakesWidth = 8,  // --width W, 1..1000
};

// One --define (NAME=VALUE) or --defines (a FILE of definitions), as given.
struct NameOption {
  bool from_file = false;
  QString text;
};

// The options given to a picture command; absent ones are left to the command's defaults.
struct CliOptions {
  std::optional<int> layer;
  std::optional<int> cell_pixels;
  std::optional<int> width;  // the cells of a row, for a flat table
  // The names a source text takes from elsewhere, in their order: a value may use a name
  // given before it.
  std::vector<NameOption> names;
};

inline constexpr int kMinCellPixels = 2;
inline constexpr int kMaxCellPixels = 64;

// Takes "--layer N", "--cell PIXELS", "--width W", "--define NAME=VALUE" and "--defines FILE" out
// of a command's arguments, wherever they stand, and leaves the operands in order. An option the
// command does not take, one without its value, one given twice (but --define and --defines)
// or a bad value is bad usage: the problem is returned. Commands that take no
// options keep every argument as an operand.
std::optional<QString> TakeOptions(const QString& command, int allowed, QStringList& args,
                                   CliOptions& options);

}  // namespace kletko::cli
