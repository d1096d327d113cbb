/*
 * Turns two captures of a document into one undo step. Of copies the geometry state and the whole
 * symbol table; MakeSnapshotStep compares each code's shapes and label between two captures, keeps
 * only the codes that differ, and returns null when neither symbols nor geometry changed. The
 * step's Undo and Redo write the kept codes' shapes and labels, then restore the whole geometry
 * state; cells are never captured, so a step cannot restore them.
 */
#include "document_snapshot.h"

#include <vector>

namespace kletko {

namespace {

struct CodeChange {
  int code;
  Symbol shapes_before;
  Label label_before;
  Symbol shapes_after;
  Label label_after;
};

// Keeps only the codes that changed, so a step of one symbol costs a few hundred bytes.
class SnapshotStep : public HistoryStep {
 public:
  SnapshotStep(GeometryState before, GeometryState after, std::vector<CodeChange> codes)
      : before_(before), after_(after), codes_(std::move(codes)) {}

  // Only the codes that differed are written back; every other code keeps whatever it holds at
  // undo time.
  void Undo(Document& document) const override {
    for (const CodeChange& change : codes_) {
      document.SetShapes(change.code, change.shapes_before);
      document.SetLabel(change.code, change.label_before);
    }
    before_.RestoreInto(document.Geometry());
  }
  void Redo(Document& document) const override {
    for (const CodeChange& change : codes_) {
      document.SetShapes(change.code, change.shapes_after);
      document.SetLabel(change.code, change.label_after);
    }
    after_.RestoreInto(document.Geometry());
  }
  // Counts capacity rather than size; MakeSnapshotStep shrinks the vector before building the
  // step, so the two agree.
  size_t Bytes() const override { return sizeof(*this) + codes_.capacity() * sizeof(CodeChange); }
  bool TouchesSymbols() const override { return !codes_.empty(); }
  // A step that changes only other geometry state, such as the view position, reports no change to
  // saved content; any changed code or dimension does.
  bool ChangesSavedContent() const override {
    return !codes_.empty() || before_.width != after_.width || before_.height != after_.height ||
           before_.layer_count != after_.layer_count;
  }

 private:
  GeometryState before_;
  GeometryState after_;
  std::vector<CodeChange> codes_;
};

}  // namespace

std::unique_ptr<DocumentSnapshot> DocumentSnapshot::Of(const Document& document) {
  auto snapshot = std::make_unique<DocumentSnapshot>();
  snapshot->geometry = GeometryState::Of(document.Geometry());
  snapshot->symbols = document.Symbols();
  return snapshot;
}

std::unique_ptr<HistoryStep> MakeSnapshotStep(const DocumentSnapshot& before,
                                              const DocumentSnapshot& after) {
  std::vector<CodeChange> codes;
  for (int code = 0; code < kCodeCount; ++code) {
    const Symbol& shapes_before = before.symbols.Shapes(code);
    const Label& label_before = before.symbols.LabelOf(code);
    const Symbol& shapes_after = after.symbols.Shapes(code);
    const Label& label_after = after.symbols.LabelOf(code);
    if (shapes_before != shapes_after || label_before != label_after)
      codes.push_back({code, shapes_before, label_before, shapes_after, label_after});
  }
  if (codes.empty() && before.geometry == after.geometry)
    return nullptr;
  codes.shrink_to_fit();
  return std::make_unique<SnapshotStep>(before.geometry, after.geometry, std::move(codes));
}

}  // namespace kletko
