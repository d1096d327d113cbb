#pragma once

#include <QtGlobal>

#include "whole_count.h"

namespace kletko::cli {

using interop::ParseCount;

// The dimensions given on the command line, each within the store's capacity.
struct CliDimensions {
  int width = 0;
  int height = 0;
  int layer_count = 0;

  qint64 CellCount() const { return qint64{width} * height * layer_count; }
};

}  // namespace kletko::cli
