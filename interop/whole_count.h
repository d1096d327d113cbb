#pragma once

#include <QString>
#include <optional>

namespace kletko::interop {

// A whole number from 1 to `maximum` written with the ASCII digits alone: no sign, no blank,
// no other character. Leading zeros are allowed.
std::optional<int> ParseCount(const QString& text, int maximum);

}  // namespace kletko::interop
