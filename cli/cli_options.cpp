#include "cli_options.h"

#include "capacity.h"
#include "cli_dimensions.h"
#include "cli_texts.h"

namespace kletko::cli {
namespace {

struct OptionSpec {
  const char* name;
  int flag;
  const char* value_name;
  int minimum;
  int maximum;
  std::optional<int> CliOptions::*slot;
};

constexpr OptionSpec kOptionSpecs[] = {
    {texts::kLayerOption, kTakesLayer, texts::kLayerName, 1, kMaxLayers, &CliOptions::layer},
    {texts::kCellOption, kTakesCell, texts::kCellName, kMinCellPixels, kMaxCellPixels,
     &CliOptions::cell_pixels},
};

const OptionSpec* FindOption(const QString& arg) {
  for (const OptionSpec& spec : kOptionSpecs) {
    if (arg == QLatin1String(spec.name))
      return &spec;
  }
  return nullptr;
}

QString Text(const char* text) {
  return QString::fromUtf8(text);
}

}  // namespace

std::optional<QString> TakeOptions(const QString& command, int allowed, QStringList& args,
                                   CliOptions& options) {
  if (allowed == kNoOptions)
    return std::nullopt;
  QStringList operands;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const OptionSpec* spec = FindOption(args[i]);
    if (spec == nullptr) {
      operands << args[i];
      continue;
    }
    const QString name = Text(spec->name);
    if ((allowed & spec->flag) == 0)
      return Text(texts::kOptionNotTaken).arg(command, name);
    if (i + 1 >= args.size())
      return Text(texts::kOptionWithoutValue).arg(name);
    if (options.*(spec->slot))
      return Text(texts::kOptionTwice).arg(name);
    const QString& text = args[++i];
    const std::optional<int> value = ParseCount(text, spec->maximum);
    if (!value || *value < spec->minimum) {
      return Text(texts::kBadOptionValue)
          .arg(Text(spec->value_name), text)
          .arg(spec->minimum)
          .arg(spec->maximum);
    }
    options.*(spec->slot) = *value;
  }
  args = operands;
  return std::nullopt;
}

}  // namespace kletko::cli
