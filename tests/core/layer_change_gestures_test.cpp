// Each kind of drag on the field with the layer changed (Page Up or Down) while the button is
// held: a move, a copy drag and a Shift-drag rectangle stay on the layer they started on; a
// paint stroke writes each cell on the layer current when the pointer reaches it, and its log
// gives back every cell of every layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field_gestures.h"

namespace kletko {
namespace {

using Picture = std::vector<std::string>;

// A 6 x 4 matrix of 2 layers in a 6 x 4 view; cells as letters, '.' for 0, 'a' for 1 ...
const Picture kLayer1 = {"aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa"};
const Picture kLayer2 = {"......", ".hi...", ".no...", "......"};

struct LayerScene {
  explicit LayerScene(int layer) {
    MatrixGeometry& geometry = document.Geometry();
    geometry.SetWidth(6);
    geometry.SetHeight(4);
    geometry.SetLayerCount(2);
    geometry.SetViewWidth(6);
    geometry.SetViewHeight(4);
    Fill(1, kLayer1);
    Fill(2, kLayer2);
    geometry.SetCurrentLayer(layer);
    document.SetSelectedCode(26);  // 'z'
    editing.SetChangeLog(&log);
  }

  void Fill(int layer, const Picture& picture) {
    for (int row = 1; row <= 4; ++row) {
      for (int column = 1; column <= 6; ++column) {
        const char letter = picture[row - 1][column - 1];
        document.SetCell(column, row, layer, letter == '.' ? 0 : letter - 'a' + 1);
      }
    }
  }

  Picture Cells(int layer) const {
    Picture picture;
    for (int row = 1; row <= 4; ++row) {
      std::string line;
      for (int column = 1; column <= 6; ++column) {
        const uint8_t code = document.Cells().At(column, row, layer);
        line += code == 0 ? '.' : static_cast<char>('a' + code - 1);
      }
      picture.push_back(line);
    }
    return picture;
  }

  Document document;
  CellEditing editing{document};
  FieldGestures gestures{document, editing};
  CellChangeLog log;
  std::vector<CellPatch> patches;
};

// The centre of cell (column, row), both counted from 1.
QPointF At(double column, double row) {
  return {column - 0.5, row - 0.5};
}

enum Action { kPress, kMove, kRelease, kKey, kLayerKey };
struct Step {
  Action action;
  int value;  // a button, the buttons held, a Qt key or a virtual key of the layer change
  Qt::KeyboardModifiers modifiers;
  QPointF pointer;
};

void Play(LayerScene& scene, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    GestureOutcome outcome;
    switch (step.action) {
      case kPress:
        outcome = scene.gestures.Press(step.value, step.modifiers, step.pointer);
        break;
      case kMove:
        outcome = scene.gestures.Move(step.value, step.pointer);
        break;
      case kRelease:
        outcome = scene.gestures.Release(step.value, step.pointer);
        break;
      case kKey:
        outcome = scene.gestures.Key(step.value, step.modifiers);
        break;
      case kLayerKey:
        NavigateByKey(scene.document.Geometry(), step.value);
        break;
    }
    for (CellPatch& patch : outcome.patches)
      scene.patches.push_back(std::move(patch));
  }
}

TEST(LayerChangeDuringADrag, EachGestureWritesWhereItsRulesSay) {
  constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
  // S, then the selection (2,2)-(3,3) on the starting layer: "hi" over "no".
  const std::vector<Step> select = {{kKey, Qt::Key_S, kNone, {}},
                                    {kPress, kLeftButton, kNone, At(2, 2)},
                                    {kMove, kLeftButton, kNone, At(3, 3)},
                                    {kRelease, kLeftButton, kNone, At(3, 3)}};
  struct Case {
    const char* name;
    int start_layer;
    bool select_first;
    std::vector<Step> drag;
    Picture layer1, layer2;
    int patches;  // the undo steps a window records
  };
  const Case cases[] = {
      {"a move started on layer 2 and released on layer 1 stays on layer 2",
       2,
       true,
       {{kPress, kLeftButton, kNone, At(2, 2)},
        {kMove, kLeftButton, kNone, At(3, 3)},
        {kLayerKey, kKeyPageUp, kNone, {}},
        {kMove, kLeftButton, kNone, At(4, 2)},
        {kRelease, kLeftButton, kNone, At(4, 2)}},
       kLayer1,
       {"......", "...hi.", "...no.", "......"},
       1},
      {"a copy drag with Ctrl keeps the originals, on its own layer",
       2,
       true,
       {{kPress, kLeftButton, Qt::ControlModifier, At(3, 3)},
        {kLayerKey, kKeyPageUp, kNone, {}},
        {kMove, kLeftButton, kNone, At(5, 2)},
        {kRelease, kLeftButton, kNone, At(5, 2)}},
       kLayer1,
       {"...hi.", ".hino.", ".no...", "......"},
       1},
      {"a move started on layer 1 and released on layer 2 stays on layer 1",
       1,
       true,
       {{kPress, kLeftButton, kNone, At(2, 2)},
        {kLayerKey, kKeyPageDown, kNone, {}},
        {kMove, kLeftButton, kNone, At(1, 1)},
        {kRelease, kLeftButton, kNone, At(1, 1)}},
       {"aaaaaa", "aa.aaa", "a..aaa", "aaaaaa"},
       kLayer2,
       1},
      {"a Shift-drag rectangle is written on the layer of its press",
       2,
       false,
       {{kPress, kLeftButton, Qt::ShiftModifier, At(4, 1)},
        {kMove, kLeftButton, Qt::ShiftModifier, At(5, 2)},
        {kLayerKey, kKeyPageUp, kNone, {}},
        {kMove, kLeftButton, Qt::ShiftModifier, At(6, 3)},
        {kRelease, kLeftButton, Qt::ShiftModifier, At(6, 3)}},
       kLayer1,
       {"...zzz", ".hizzz", ".nozzz", "......"},
       1},
      {"a right Shift-drag from layer 1 clears cells of layer 1 only",
       1,
       false,
       {{kPress, kRightButton, Qt::ShiftModifier, At(1, 4)},
        {kLayerKey, kKeyPageDown, kNone, {}},
        {kRelease, kRightButton, Qt::ShiftModifier, At(2, 3)}},
       {"aaaaaa", "aaaaaa", "..aaaa", "..aaaa"},
       kLayer2,
       1},
      {"a paint stroke writes each cell on the layer current when the pointer reaches it",
       2,
       false,
       {{kPress, kLeftButton, kNone, At(1, 1)},
        {kMove, kLeftButton, kNone, At(2, 1)},
        {kLayerKey, kKeyPageUp, kNone, {}},
        {kMove, kLeftButton, kNone, At(3, 1)},
        {kMove, kLeftButton, kNone, At(4, 1)},
        {kLayerKey, kKeyPageDown, kNone, {}},
        {kMove, kLeftButton, kNone, At(5, 1)},
        {kRelease, kLeftButton, kNone, At(5, 1)}},
       {"aazzaa", "aaaaaa", "aaaaaa", "aaaaaa"},
       {"zz..z.", ".hi...", ".no...", "......"},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayerScene scene(c.start_layer);
    if (c.select_first)
      Play(scene, select);
    ASSERT_TRUE(scene.patches.empty());
    scene.log.clear();
    Play(scene, c.drag);
    EXPECT_EQ(scene.Cells(1), c.layer1);
    EXPECT_EQ(scene.Cells(2), c.layer2);
    EXPECT_EQ(static_cast<int>(scene.patches.size()), c.patches);
    EXPECT_TRUE(scene.document.Modified());
    EXPECT_FALSE(scene.gestures.Overlay().rectangle.has_value());
    // Taking the change back gives every layer back as it was.
    for (auto it = scene.patches.rbegin(); it != scene.patches.rend(); ++it)
      scene.document.ApplyPatch(*it, PatchDirection::Backward);
    scene.document.RevertCellChanges(scene.log);
    EXPECT_EQ(scene.Cells(1), kLayer1);
    EXPECT_EQ(scene.Cells(2), kLayer2);
  }
}

}  // namespace
}  // namespace kletko
