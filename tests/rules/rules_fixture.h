#pragma once

#include <string>
#include <vector>

#include "document.h"
#include "rule_set.h"

namespace kletko::test {

// A layer written as rows of codes separated by blanks ("0 1 16"), or as a picture of
// characters when a map is given ('#' -> 1).
using LayerRows = std::vector<std::string>;

// Sets the matrix to the rows' size and `layer_count` layers and writes layer 1 (and the further
// layers given) from the rows of numbers.
void SetLevel(Document& document, const std::vector<LayerRows>& layers, int layer_count = 0);
// A picture: every character is one cell, '#' is `wall`, anything else `floor`.
LayerRows PictureRows(const LayerRows& picture, int wall, int floor);
// A layer as rows of codes separated by one blank.
LayerRows RowsOf(const Document& document, int layer);

// Compiles a rules text; a refused text fails the test and gives empty rules.
RuleSet CompileRules(const std::string& text);

}  // namespace kletko::test
