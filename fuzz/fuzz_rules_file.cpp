// The rules reader on any bytes: it ends with rules or with an error that names a line of the
// text and has a reason; rules that compile run over a small level of three layers the same
// twice, touch no cell outside the dimensions, and lint to an end.
#include <QByteArray>
#include <cstring>

#include "fuzz_support.h"
#include "rules_apply.h"
#include "rules_error_text.h"
#include "rules_lint.h"
#include "rules_reader.h"

using namespace kletko;
using namespace kletko::fuzz;

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 9;

// A small level whose codes come from the input, so rules find cells to match.
void FillLevel(Document& document, const uint8_t* data, size_t size) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kWidth);
  geometry.SetHeight(kHeight);
  geometry.SetLayerCount(kMaxLayers);
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    for (int row = 1; row <= kHeight + 1; ++row) {
      for (int column = 1; column <= kWidth + 1; ++column) {
        const size_t i = static_cast<size_t>((layer * 31 + row) * 17 + column);
        document.SetCell(column, row, layer, size == 0 ? 0 : data[i % size] % 64);
      }
    }
  }
}

std::vector<uint8_t> Cells(const Document& document) {
  std::vector<uint8_t> cells;
  for (int layer = 1; layer <= kMaxLayers; ++layer) {
    for (int row = 1; row <= kHeight + 1; ++row) {
      const uint8_t* cells_row = document.Cells().Row(row, layer);
      cells.insert(cells.end(), cells_row, cells_row + kWidth + 1);
    }
  }
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const RulesRead read = ReadRules(text);
  Require(read.rules.has_value() != read.error.has_value(), "rules or an error, never both");
  if (read.error) {
    Require(read.error->line >= 0 && read.error->line <= text.count('\n') + 1,
            "the error names a line of the text");
    Require(!RulesReasonText(*read.error).isEmpty(), "the error has a reason");
    return 0;
  }
  static Document& first = *new Document;
  static Document& second = *new Document;
  FillLevel(first, data, size);
  FillLevel(second, data, size);
  const std::vector<uint8_t> before = Cells(first);
  ApplyRulesToLevel(first, *read.rules);
  ApplyRulesToLevel(second, *read.rules);
  const std::vector<uint8_t> after = Cells(first);
  Require(after == Cells(second), "the same level and rules give the same bytes");
  for (int layer = 0; layer < kMaxLayers; ++layer) {
    for (int row = 0; row <= kHeight; ++row) {
      const size_t outside =
          static_cast<size_t>((layer * (kHeight + 1) + row) * (kWidth + 1) + kWidth);
      Require(after[outside] == before[outside], "no cell past the width changes");
    }
    const size_t last_row = static_cast<size_t>((layer * (kHeight + 1) + kHeight) * (kWidth + 1));
    Require(std::memcmp(after.data() + last_row, before.data() + last_row, kWidth + 1) == 0,
            "no cell past the height changes");
  }
  LintRules(*read.rules);
  return 0;
}
