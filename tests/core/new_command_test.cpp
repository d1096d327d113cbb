/*
 * Tests RunNewCommand and ClearDocument against ScriptedDialogs, which records each UI call as one
 * text line and answers Ask calls from its answers list. RunNewCommand asks the question in
 * kQuestion only for a modified document. Cancel, or Yes followed by a save that returns false,
 * stops it with the document untouched. Otherwise ClearDocument updates the caption, selects a
 * tool, shows a progress bar stepping once per column, then repaints the tools. Cells and shapes
 * are emptied while geometry, selected code and labels stay. RunNewCommand then leaves the
 * document untitled and unmodified.
 */
#include "new_command.h"

#include <gtest/gtest.h>

#include "qt_printers.h"
#include "scripted_dialogs.h"

namespace kletko {
namespace {

const QString kQuestion =
    QStringLiteral("Ask|Сохранить изменения?|YesNoCancel|Создание нового    ");

// The expected ClearDocument calls: five fixed lines, one ProgressValue for each column 1..width,
// then two more. A width of 4 gives 5 + 4 + 2 = 11 lines.
QStringList ClearDocumentCalls(int width) {
  QStringList calls{QStringLiteral("UpdateCaption"), QStringLiteral("SelectTool"),
                    QStringLiteral("ProgressShow"),
                    QStringLiteral("ProgressCaption|Подготовка поля. Пожалуйста подождите..."),
                    QStringLiteral("ProgressMaximum|%1").arg(width)};
  for (int column = 1; column <= width; ++column)
    calls << QStringLiteral("ProgressValue|%1").arg(column);
  calls << QStringLiteral("ProgressHide") << QStringLiteral("PaintTools");
  return calls;
}

// A titled, unchanged document with a painted cell, a shape and a label, and a save action
// that records its runs and answers as told.
struct Scene {
  // Each thing set here tells whether New touched it: a path, code 7 at (2,3) on layer 1, a shape
  // field on symbol 40, and a label for 40 whose first byte is nonzero. The label is also kept in
  // label for comparison.
  Scene() {
    document.SetFilePath(kPath);
    document.SetCell(2, 3, 1, 7);
    Symbol shapes{};
    shapes[0].SetField(kFieldKind, 1);
    document.SetShapes(40, shapes);
    label[0] = 0xC0;
    document.SetLabel(40, label);
  }

  // The save callback counts its runs and returns save_result, so a case can act as a save that
  // succeeded or one that did not.
  bool RunNew() {
    return RunNewCommand(document, ui, [this] {
      ++saves;
      return save_result;
    });
  }

  // Looks only at the one painted cell and at the shape bytes, the two things the constructor
  // filled.
  bool Cleared() const {
    return document.Cells().At(2, 3, 1) == 0 && !document.Symbols().HasAnyShapeByte();
  }

  // Inline static, so ModifiedDocumentAsksFirst can read Scene::kPath from its own Scene objects.
  inline static const QString kPath = QStringLiteral("/home/user/уровень.mtx");
  Document document;
  testing::ScriptedDialogs ui;
  Label label{};
  int saves = 0;
  bool save_result = true;
};

// Test bodies reach the Scene members directly. Tests that need several starts build their own
// Scene for each case.
class NewCommandTest : public ::testing::Test, public Scene {};

// ClearDocument on its own with width 4: the exact calls, the cells and shapes emptied, and the
// label and file path left as they were.
TEST_F(NewCommandTest, ClearDocumentCallsInOrder) {
  document.Geometry().SetWidth(4);
  ClearDocument(document, ui);
  EXPECT_EQ(ui.calls, ClearDocumentCalls(4));
  EXPECT_TRUE(Cleared());
  EXPECT_EQ(document.Symbols().LabelOf(40), label);
  // ClearDocument leaves the document's identity to its caller.
  EXPECT_EQ(document.FilePath(), kPath);
}

// The document is unmodified, so there is no question and no save. The default width gives ten
// progress steps, and an empty unexpected list means no call went outside the script.
TEST_F(NewCommandTest, UnmodifiedDocumentIsClearedWithoutQuestion) {
  EXPECT_TRUE(RunNew());
  EXPECT_EQ(ui.calls, ClearDocumentCalls(10));
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(Cleared());
  EXPECT_TRUE(document.IsUntitled());
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(document.CaptionText(), QStringLiteral("Клеткограф"));
  EXPECT_TRUE(ui.unexpected.isEmpty()) << ui.unexpected.join('\n').toStdString();
}

// Cancel stops with no save; No goes on with no save; Yes runs the save once and goes on only if
// it returns true. A stop leaves the question as the only call, and the cells, path, modified flag
// and ChangeCount as they were.
TEST_F(NewCommandTest, ModifiedDocumentAsksFirst) {
  struct Case {
    const char* name;
    Answer answer;
    bool save_result;
    int saves;
    bool goes_on;
  };
  const Case cases[] = {
      {"Cancel", Answer::Cancel, true, 0, false},
      {"No", Answer::No, true, 0, true},
      {"Yes, saved", Answer::Yes, true, 1, true},
      // A save that was cancelled, refused or failed keeps the changes.
      {"Yes, not saved", Answer::Yes, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.document.SetModified(true);
    scene.ui.answers = {c.answer};
    scene.save_result = c.save_result;
    const quint64 count_before = scene.document.ChangeCount();

    EXPECT_EQ(scene.RunNew(), c.goes_on);
    EXPECT_EQ(scene.saves, c.saves);
    ASSERT_FALSE(scene.ui.calls.isEmpty());
    EXPECT_EQ(scene.ui.calls.first(), kQuestion);
    EXPECT_TRUE(scene.ui.unexpected.isEmpty());
    if (c.goes_on) {
      EXPECT_EQ(scene.ui.calls.mid(1), ClearDocumentCalls(10));
      EXPECT_TRUE(scene.Cleared());
      EXPECT_TRUE(scene.document.IsUntitled());
      EXPECT_FALSE(scene.document.Modified());
    } else {
      EXPECT_EQ(scene.ui.calls.size(), 1);
      EXPECT_FALSE(scene.Cleared());
      EXPECT_EQ(scene.document.FilePath(), Scene::kPath);
      EXPECT_TRUE(scene.document.Modified());
      EXPECT_EQ(scene.document.ChangeCount(), count_before);
    }
    EXPECT_EQ(scene.document.Symbols().LabelOf(40), scene.label);
  }
}

// A document whose file path is "*" still gets the question once it is modified.
TEST_F(NewCommandTest, UntitledModifiedDocumentAsksToo) {
  document.SetFilePath(QStringLiteral("*"));
  document.SetModified(true);
  ui.answers = {Answer::No};
  EXPECT_TRUE(RunNew());
  EXPECT_EQ(ui.calls.first(), kQuestion);
  EXPECT_TRUE(Cleared());
}

// Fills all 50 x 40 x 2 cells with column + row, which is never 0 and at most 90, and keeps copies
// of the three axes. After New every cell is 0, the axes, selected code and label are unchanged,
// and the progress bar takes one step per column, 50 in all.
TEST_F(NewCommandTest, KeepsDimensionsViewSelectionAndLabels) {
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(50);
  geometry.SetHeight(40);
  geometry.SetLayerCount(2);
  geometry.SetViewWidth(40);
  geometry.SetViewHeight(30);
  geometry.SetFirstColumn(7);
  geometry.SetFirstRow(3);
  geometry.SetCurrentLayer(2);
  document.SetSelectedCode(9);
  for (int layer = 1; layer <= 2; ++layer) {
    for (int row = 1; row <= 40; ++row) {
      for (int column = 1; column <= 50; ++column)
        document.SetCell(column, row, layer, static_cast<uint8_t>(column + row));
    }
  }
  const ScrollAxis columns = geometry.Columns();
  const ScrollAxis rows = geometry.Rows();
  const ScrollAxis layers = geometry.Layers();

  EXPECT_TRUE(RunNew());

  EXPECT_EQ(geometry.Columns(), columns);
  EXPECT_EQ(geometry.Rows(), rows);
  EXPECT_EQ(geometry.Layers(), layers);
  EXPECT_EQ(document.SelectedCode(), 9);
  EXPECT_EQ(document.Symbols().LabelOf(40), label);
  for (int layer = 1; layer <= 2; ++layer) {
    for (int row = 1; row <= 40; ++row) {
      for (int column = 1; column <= 50; ++column)
        ASSERT_EQ(document.Cells().At(column, row, layer), 0) << column << "," << row;
    }
  }
  EXPECT_EQ(ui.progress_values.size(), 50);
  EXPECT_EQ(ui.progress_values.last(), 50);
}

// A default-constructed document is treated as unmodified, so the save callback never runs. Its
// ten progress steps show a starting width of 10.
TEST(NewCommand, AtStartUpAsksNothing) {
  Document document;
  testing::ScriptedDialogs ui;
  int saves = 0;
  EXPECT_TRUE(RunNewCommand(document, ui, [&] { return ++saves, true; }));
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(ui.calls, ClearDocumentCalls(10));
  EXPECT_EQ(document.CaptionText(), QStringLiteral("Клеткограф"));
  EXPECT_FALSE(document.Modified());
}

}  // namespace
}  // namespace kletko
