#pragma once

#include <QString>
#include <optional>

namespace kletko::cli {

// The dimensions given on the command line, each within the store's capacity.
struct CliDimensions {
  int width = 0;
  int height = 0;
  int layer_count = 0;

  qint64 CellCount() const { return qint64{width} * height * layer_count; }
};

// A whole number from 1 to `maximum` written with the ASCII digits alone: no sign, no blank,
// no other character. Leading zeros are allowed.
std::optional<int> ParseCount(const QString& text, int maximum);

}  // namespace kletko::cli
