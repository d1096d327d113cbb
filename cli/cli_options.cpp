/*
 * Takes options out of a command's argument list. One table, kOptionRules, ties each numeric
 * option to its permission flag, its value range and the CliOptions member it fills through a
 * pointer to member. --define and --defines are handled apart because they repeat and carry text
 * instead of numbers. TakeOptions replaces args with the remaining operands only when every option
 * passed; on a problem it returns the message at once and leaves args untouched.
 */
#include "cli_options.h"

#include "capacity.h"
#include "cli_dimensions.h"
#include "cli_texts.h"
#include "message_value.h"

namespace kletko::cli {
using interop::ValueForMessage;
namespace {

struct OptionRule {
  const char* name;
  int flag;
  const char* value_name;
  int minimum;
  int maximum;
  // The member this option fills; whether it is already engaged is how a repeated option is
  // detected.
  std::optional<int> CliOptions::*slot;
};

constexpr OptionRule kOptionRules[] = {
    {texts::kLayerOption, kTakesLayer, texts::kLayerName, 1, kMaxLayers, &CliOptions::layer},
    {texts::kCellOption, kTakesCell, texts::kCellName, kMinCellPixels, kMaxCellPixels,
     &CliOptions::cell_pixels},
    {texts::kWidthOption, kTakesWidth, texts::kWidthName, 1, kMaxColumns, &CliOptions::width},
};

const OptionRule* FindOption(const QString& arg) {
  for (const OptionRule& rule : kOptionRules) {
    if (arg == QLatin1String(rule.name))
      return &rule;
  }
  return nullptr;
}

// Whether `arg` is --defines (true) or --define (false); nothing for any other argument.
std::optional<bool> NameOptionOf(const QString& arg) {
  if (arg == QLatin1String(texts::kDefineOption))
    return false;
  if (arg == QLatin1String(texts::kDefinesOption))
    return true;
  return std::nullopt;
}

QString Text(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

std::optional<QString> TakeOptions(const QString& command, int allowed, QStringList& args,
                                   CliOptions& options) {
  // Commands without options return before any scan, so an argument such as --layer stays an
  // operand for them.
  if (allowed == kNoOptions)
    return std::nullopt;
  QStringList operands;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (const std::optional<bool> from_file = NameOptionOf(args[i])) {
      const QString name = args[i];
      if ((allowed & kTakesNames) == 0)
        return Text(texts::kOptionNotTaken).arg(command, name);
      if (i + 1 >= args.size())
        return Text(texts::kOptionWithoutValue).arg(name);
      // The next argument is taken verbatim as the value, even if it looks like an option, and ++i
      // keeps it from being seen again.
      options.names.push_back({*from_file, args[++i]});
      continue;
    }
    const OptionRule* rule = FindOption(args[i]);
    if (rule == nullptr) {
      operands << args[i];
      continue;
    }
    const QString name = Text(rule->name);
    if ((allowed & rule->flag) == 0)
      return Text(texts::kOptionNotTaken).arg(command, name);
    if (i + 1 >= args.size())
      return Text(texts::kOptionWithoutValue).arg(name);
    if (options.*(rule->slot))
      return Text(texts::kOptionTwice).arg(name);
    const QString& text = args[++i];
    // ParseCount enforces the maximum and the minimum is checked here, so --cell 1 gives "bad cell
    // size "1": a whole number from 2 to 64 expected".
    const std::optional<int> value = ParseCount(text, rule->maximum);
    if (!value || *value < rule->minimum) {
      return Text(texts::kBadOptionValue)
          .arg(Text(rule->value_name), ValueForMessage(text))
          .arg(rule->minimum)
          .arg(rule->maximum);
    }
    options.*(rule->slot) = *value;
  }
  args = operands;
  return std::nullopt;
}

}  // namespace kletko::cli
