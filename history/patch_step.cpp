/*
 * Wraps a list of cell patches as a history step. The document applies each patch, and the step
 * only chooses the direction and the order.
 */
#include "patch_step.h"

#include "document.h"

namespace kletko {

namespace {

class PatchStep : public HistoryStep {
 public:
  explicit PatchStep(std::vector<CellPatch> patches) : patches_(std::move(patches)) {}

  void Undo(Document& document) const override {
    // Going back from the last patch takes any cell that two patches touch back through the states
    // it passed, ending at its value before the first.
    for (auto it = patches_.rbegin(); it != patches_.rend(); ++it)
      document.ApplyPatch(*it, PatchDirection::Backward);
  }
  void Redo(Document& document) const override {
    for (const CellPatch& patch : patches_)
      document.ApplyPatch(patch, PatchDirection::Forward);
  }
  size_t Bytes() const override {
    // Spare capacity in the vector is held memory too, so it counts with each patch's own bytes.
    size_t bytes = sizeof(*this) + (patches_.capacity() - patches_.size()) * sizeof(CellPatch);
    for (const CellPatch& patch : patches_)
      bytes += patch.Bytes();
    return bytes;
  }
  bool TouchesSymbols() const override { return false; }

 private:
  std::vector<CellPatch> patches_;
};

}  // namespace

std::unique_ptr<HistoryStep> MakePatchStep(std::vector<CellPatch> patches) {
  // An empty list gives null, which History::Push records as nothing.
  if (patches.empty())
    return nullptr;
  return std::make_unique<PatchStep>(std::move(patches));
}

}  // namespace kletko
