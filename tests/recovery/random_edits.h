#pragma once

#include <QRandomGenerator>

#include "document.h"

namespace kletko::testing {

// The titled document that the random runs start from.
inline constexpr char kRandomRunPath[] = "/levels/random map.mtx";
void PrepareRandomDocument(Document& document);

// One edit as the user makes them, chosen by `random`: a cell (most often), a shape element or
// a label; each marks the document modified. The same seed gives the same edits.
void ApplyRandomEdit(Document& document, QRandomGenerator& random);

}  // namespace kletko::testing
