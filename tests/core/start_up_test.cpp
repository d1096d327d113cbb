#include "start_up.h"

#include <gtest/gtest.h>

#include "qt_printers.h"
#include "scripted_dialogs.h"

namespace kletko {
namespace {

// Start-up on a document left in any state: the geometry returns to its start-up values, New
// runs without a question and the document is untitled, unmodified and empty inside 10 x 10.
TEST(StartUp, ResetsGeometryAndRunsNewWithoutAQuestion) {
  Document document;
  document.Geometry().SetWidth(30);
  document.Geometry().SetViewWidth(25);
  document.Geometry().SetFirstColumn(20);
  document.SetCell(5, 5, 1, 9);
  Symbol shapes{};
  shapes[3].SetField(kFieldKind, 4);
  document.SetShapes(255, shapes);
  testing::ScriptedDialogs ui;

  StartUpDocument(document, ui);

  MatrixGeometry start_up;
  start_up.ResetToStartUp();
  EXPECT_TRUE(document.Geometry().Columns() == start_up.Columns());
  EXPECT_TRUE(document.Geometry().Rows() == start_up.Rows());
  EXPECT_TRUE(document.Geometry().Layers() == start_up.Layers());
  EXPECT_EQ(document.Cells().At(5, 5, 1), 0);
  EXPECT_FALSE(document.Symbols().HasAnyShapeByte());
  EXPECT_EQ(document.CaptionText(), QStringLiteral("Клеткограф"));
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(document.SelectedCode(), 0);

  EXPECT_TRUE(ui.unexpected.isEmpty()) << ui.unexpected.join(QLatin1Char('\n')).toStdString();
  const QStringList calls = ui.CallsWithoutProgressValues();
  EXPECT_FALSE(calls.join(QLatin1Char('\n')).contains(QLatin1String("Ask|")));
  EXPECT_EQ(calls.first(), QStringLiteral("UpdateCaption"));
  EXPECT_EQ(calls.last(), QStringLiteral("PaintTools"));
  EXPECT_EQ(ui.progress_values.size(), 10);
}

}  // namespace
}  // namespace kletko
