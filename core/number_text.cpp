/*
 * The blank takes the minus sign's place, so 7 and -7 match widths.
 */
#include "number_text.h"

namespace kletko {

QString FormatNumber(int value) {
  const QString digits = QString::number(value);
  return value < 0 ? digits : QLatin1Char(' ') + digits;
}

}  // namespace kletko
