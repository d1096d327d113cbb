#pragma once

#include <QString>

#include "symbol_table.h"

namespace kletko {

// Label bytes are Windows-1251 codes. Zero bytes are no character and are skipped.
QString LabelToText(const Label& label);
// The first ten characters of the text; a character with no Windows-1251 code becomes "?" (63).
// The rest of the label is 0.
Label TextToLabel(const QString& text);

}  // namespace kletko
