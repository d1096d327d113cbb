#pragma once

#include <QString>

namespace kletko {

// Numbers that the user reads: decimal with a leading blank when not negative (" 5", "-1").
QString FormatNumber(int value);

}  // namespace kletko
