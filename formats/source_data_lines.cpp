#include "source_data_lines.h"

namespace kletko {

DataLinesKind DetectDataLines(std::string_view) {
  return DataLinesKind::kNone;
}

SourceFormReading ReadDataLines(std::string_view, DataLinesKind, const SourceNames&, bool) {
  return {};
}

}  // namespace kletko
