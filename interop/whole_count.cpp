#include "whole_count.h"

namespace kletko::interop {

std::optional<int> ParseCount(const QString& text, int maximum) {
  if (text.isEmpty())
    return std::nullopt;
  int value = 0;
  for (const QChar c : text) {
    // QChar::isDigit would also take digits of other scripts.
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return std::nullopt;
    value = value * 10 + (c.unicode() - '0');
    if (value > maximum)
      return std::nullopt;  // stops before a long text could overflow
  }
  if (value < 1)
    return std::nullopt;
  return value;
}

}  // namespace kletko::interop
