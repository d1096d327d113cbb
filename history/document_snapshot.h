#pragma once

#include <memory>

#include "document.h"
#include "geometry_state.h"
#include "history_step.h"

namespace kletko {

// The symbols and the geometry of a document at one moment. Commands that change them as a
// whole (a dialog, a symbol file, clearing) are recorded by comparing a snapshot taken before
// with one taken after.
struct DocumentSnapshot {
  GeometryState geometry;
  SymbolTable symbols;

  static std::unique_ptr<DocumentSnapshot> Of(const Document& document);
};

// The step from `before` to `after`: the geometry and the codes whose shapes or label differ.
// Null when nothing differs.
std::unique_ptr<HistoryStep> MakeSnapshotStep(const DocumentSnapshot& before,
                                              const DocumentSnapshot& after);

}  // namespace kletko
