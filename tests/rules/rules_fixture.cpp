/*
 * Converts between the text forms the rules tests use and a Document. SetLevel writes layers from
 * rows of numbers, PictureRows makes such rows from a character picture, and RowsOf reads one
 * layer back in the same form. CompileRules reads a rules text.
 */
#include "rules_fixture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <sstream>

#include "rules_error_text.h"
#include "rules_reader.h"

namespace kletko::test {

// Width is the longest row of the first layer and height is its row count, so layers must hold at
// least one layer. The geometry is sized before any cell is written, using 1-based columns, rows
// and layers, and each code is cast to uint8_t.
void SetLevel(Document& document, const std::vector<LayerRows>& layers, int layer_count) {
  const LayerRows& first = layers.front();
  std::vector<std::vector<int>> cells;
  int width = 0;
  for (const std::string& row : first) {
    std::istringstream words(row);
    int code = 0, count = 0;
    while (words >> code)
      ++count;
    width = std::max(width, count);
  }
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(width);
  geometry.SetHeight(static_cast<int>(first.size()));
  geometry.SetLayerCount(layer_count > 0 ? layer_count : static_cast<int>(layers.size()));
  for (size_t layer = 0; layer < layers.size(); ++layer) {
    for (size_t row = 0; row < layers[layer].size(); ++row) {
      std::istringstream words(layers[layer][row]);
      int code = 0, column = 0;
      while (words >> code)
        document.SetCell(++column, static_cast<int>(row) + 1, static_cast<int>(layer) + 1,
                         static_cast<uint8_t>(code));
    }
  }
}

// For example, "#." with wall 1 and floor 0 gives "1 0".
LayerRows PictureRows(const LayerRows& picture, int wall, int floor) {
  LayerRows rows;
  for (const std::string& line : picture) {
    std::string row;
    for (char c : line) {
      if (!row.empty())
        row += ' ';
      row += std::to_string(c == '#' ? wall : floor);
    }
    rows.push_back(row);
  }
  return rows;
}

// Codes are joined by single blanks, so expected rows must be written the same way to compare
// equal.
LayerRows RowsOf(const Document& document, int layer) {
  LayerRows rows;
  const MatrixGeometry& geometry = document.Geometry();
  for (int row = 1; row <= geometry.Height(); ++row) {
    std::string text;
    for (int column = 1; column <= geometry.Width(); ++column) {
      if (column > 1)
        text += ' ';
      text += std::to_string(document.Cells().At(column, row, layer));
    }
    rows.push_back(text);
  }
  return rows;
}

// A refused text adds a non-fatal failure naming its line and reason, and the test goes on with
// the empty rules returned here.
RuleSet CompileRules(const std::string& text) {
  RulesRead read = ReadRules(QByteArray::fromStdString(text));
  if (read.error) {
    ADD_FAILURE() << "line " << read.error->line << ": "
                  << RulesReasonText(*read.error).toStdString();
    return {};
  }
  return std::move(*read.rules);
}

}  // namespace kletko::test
