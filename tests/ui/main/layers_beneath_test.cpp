// The layers beneath through the main window: the checkable "Нижние слои" item after the
// overview's, Ctrl+L, the field on layer 2 with it on and exactly as before with it off, painting
// that stays on the current layer, the state kept between runs, and the overview with the
// composite and its H highlight.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "color_table.h"
#include "form_overview.h"
#include "layers_beneath.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

constexpr int kSize = 10;

Symbol Square(uint8_t colour, uint8_t from, uint8_t to) {
  Symbol symbol{};
  symbol[0].SetField(kFieldKind, 4);
  symbol[0].SetField(kFieldColor, colour);
  symbol[0].SetField(kFieldX1, from);
  symbol[0].SetField(kFieldY1, from);
  symbol[0].SetField(kFieldX2, to);
  symbol[0].SetField(kFieldY2, to);
  return symbol;
}

// A 10 x 10 x 2 matrix wholly in view: code 1 a red square over its cell, code 2 a green square
// in the middle of its cell. Layer 1 is all 1; layer 2 holds 2 at (3, 3), else 0, and is shown.
void DrawScene(MainWindowFixture& f) {
  Document& document = f.document;
  document.SetShapes(1, Square(12, 0, 255));
  document.SetShapes(2, Square(10, 96, 160));
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kSize);
  geometry.SetHeight(kSize);
  geometry.SetLayerCount(2);
  geometry.SetViewWidth(kSize);
  geometry.SetViewHeight(kSize);
  for (int row = 1; row <= kSize; ++row) {
    for (int column = 1; column <= kSize; ++column)
      document.SetCell(column, row, 1, 1);
  }
  document.SetCell(3, 3, 2, 2);
  geometry.SetCurrentLayer(2);
  document.SetSelectedCode(2);
  document.SetModified(false);
  f.window->show();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  f.window->Tick();
}

QAction* Item(MainWindowFixture& f) {
  return f.Find<QAction>("MatrixLayersBeneath");
}

// A pixel of the field's picture in view cell (column, row), counted from 0: at (fx, fy) of the
// way across it.
QRgb FieldPixel(MainWindowFixture& f, int column, int row, double fx = 0.5, double fy = 0.5) {
  const DrawingSurface& surface = f.Field()->Surface();
  const QRect box = surface.PixelBox(column, row, column + 1, row + 1);
  return surface.Image().pixel(box.left() + static_cast<int>(fx * box.width()),
                               box.top() + static_cast<int>(fy * box.height()));
}

QRgb ShownColour(const FormOverview& overview, int column, int row) {
  const QRect pixels = overview.Picture().PixelsOf({column, row, 1, 1});
  return overview.Picture().Image().pixel(pixels.topLeft());
}

class LayersBeneathTests : public QObject {
  Q_OBJECT

 private slots:
  void itemAfterTheCodesWindowsOffAtFirst() {
    MainWindowFixture f;
    DrawScene(f);
    auto* menu = f.Find<QMenu>("MatrixMenu");
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    const qsizetype counts = actions.indexOf(f.Find<QAction>("MatrixCodeCounts"));
    QVERIFY(counts >= 0);
    QCOMPARE(actions.value(counts + 1), Item(f));
    QCOMPARE(Item(f)->text(), QStringLiteral("&Нижние слои"));
    QCOMPARE(Item(f)->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    QVERIFY(Item(f)->isCheckable());
    QVERIFY(!Item(f)->isChecked());
    QVERIFY(!f.window->LayersBeneathShown());
  }

  void ctrlLShowsTheLayersBeneathAndOffGivesBackTheSamePicture() {
    MainWindowFixture f;
    DrawScene(f);
    const QImage alone = f.Field()->Surface().Image().copy();
    QCOMPARE(FieldPixel(f, 5, 5), kCellBackColor);

    QTest::keyClick(f.window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(Item(f)->isChecked());
    QVERIFY(f.window->LayersBeneathShown());
    QVERIFY(f.window->Tick());
    // Layer 1's red, dimmed, under every cell; the green square at full strength over it; the
    // grid lines as they were.
    QCOMPARE(FieldPixel(f, 5, 5), Dimmed(kColorTable[12]));
    QCOMPARE(FieldPixel(f, 2, 2), kColorTable[10]);
    QCOMPARE(FieldPixel(f, 2, 2, 0.2, 0.2), Dimmed(kColorTable[12]));
    QCOMPARE(FieldPixel(f, 5, 5, 0, 0.5), kGridLineColor);
    QVERIFY(!f.document.Modified());
    QVERIFY(!f.window->UndoHistory().CanUndo());

    // Layer 1 shows as it always does.
    SendKey(f.Field(), Qt::Key_PageUp);
    QCOMPARE(f.document.Geometry().CurrentLayer(), 1);
    f.window->Tick();
    QCOMPARE(FieldPixel(f, 5, 5), kColorTable[12]);
    SendKey(f.Field(), Qt::Key_PageDown);

    Item(f)->trigger();  // the menu item turns it off again
    QVERIFY(!f.window->LayersBeneathShown());
    QVERIFY(f.window->Tick());
    QCOMPARE(f.Field()->Surface().Image(), alone);
  }

  void paintingActsOnTheCurrentLayerOnly() {
    MainWindowFixture f;
    DrawScene(f);
    f.window->RunCommand(MainCommand::LayersBeneath);
    QVERIFY(f.window->LayersBeneathShown());
    SendPress(f.Field(), f.FieldPointOfCell(6, 7), Qt::LeftButton);
    SendRelease(f.Field(), f.FieldPointOfCell(6, 7), Qt::LeftButton);
    QCOMPARE(f.document.Cells().At(7, 8, 2), uint8_t{2});
    QCOMPARE(f.document.Cells().At(7, 8, 1), uint8_t{1});
    // The right button paints 0, which lets layer 1 show through again.
    SendPress(f.Field(), f.FieldPointOfCell(2, 2), Qt::RightButton);
    SendRelease(f.Field(), f.FieldPointOfCell(2, 2), Qt::RightButton);
    QCOMPARE(f.document.Cells().At(3, 3, 2), uint8_t{0});
    QCOMPARE(f.document.Cells().At(3, 3, 1), uint8_t{1});
    f.window->Tick();
    QCOMPARE(FieldPixel(f, 2, 2), Dimmed(kColorTable[12]));
    QCOMPARE(FieldPixel(f, 6, 7), kColorTable[10]);
    // A fill takes the region of layer 2's own codes, not what shows through.
    SendPress(f.Field(), f.FieldPointOfCell(0, 0), Qt::LeftButton, Qt::NoButton,
              Qt::ControlModifier);
    SendRelease(f.Field(), f.FieldPointOfCell(0, 0), Qt::LeftButton, Qt::NoButton,
                Qt::ControlModifier);
    QCOMPARE(f.document.Cells().At(10, 10, 2), uint8_t{2});
    QCOMPARE(f.document.Cells().At(10, 10, 1), uint8_t{1});
  }

  void keptBetweenRuns() {
    MainWindowFixture f;
    DrawScene(f);
    QVERIFY(f.window->close());
    f.settings.sync();
    QVERIFY(!f.settings.childGroups().contains(QStringLiteral("Field")));
    f.Restart();
    DrawScene(f);
    QTest::keyClick(f.window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(f.window->close());
    f.Restart();
    QVERIFY(f.window->LayersBeneathShown());
    QVERIFY(Item(f)->isChecked());
    DrawScene(f);
    QCOMPARE(FieldPixel(f, 5, 5), Dimmed(kColorTable[12]));
    QTest::keyClick(f.window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(f.window->close());
    f.Restart();
    QVERIFY(!f.window->LayersBeneathShown());
    QVERIFY(!Item(f)->isChecked());
  }

  void overviewShowsTheCompositeAndHHighlightsTheSelectedCode() {
    MainWindowFixture f;
    DrawScene(f);
    QTest::keyClick(f.window.get(), Qt::Key_F6);
    FormOverview* overview = f.window->Overview();
    QVERIFY(overview != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(overview));
    const QImage alone = overview->Picture().Image().copy();
    const CodeColours& colours = overview->Picture().Colours();
    QCOMPARE(ShownColour(*overview, 6, 6), colours[0]);

    // The option's shortcut acts in the overview too.
    QTest::keyClick(overview, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(f.window->LayersBeneathShown());
    QVERIFY(overview->Picture().LayersBeneath());
    QCOMPARE(ShownColour(*overview, 6, 6), Dimmed(colours[1]));
    QCOMPARE(ShownColour(*overview, 3, 3),
             ColourOver(overview->Picture().Covers()[2], Dimmed(colours[1])));

    SendKey(overview, Qt::Key_H);
    QCOMPARE(ShownColour(*overview, 3, 3), qRgb(255, 255, 255));
    const QRgb dimmed = Dimmed(colours[1]);
    QCOMPARE(ShownColour(*overview, 6, 6),
             qRgb(qRed(dimmed) / 4, qGreen(dimmed) / 4, qBlue(dimmed) / 4));
    // Another selected code and a painted cell follow at the next tick.
    f.document.SetSelectedCode(0);
    f.window->Tick();
    QCOMPARE(ShownColour(*overview, 6, 6), qRgb(255, 255, 255));
    QCOMPARE(ShownColour(*overview, 3, 3) == qRgb(255, 255, 255), false);
    SendKey(overview, Qt::Key_H);
    QTest::keyClick(overview, Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!overview->Picture().LayersBeneath());
    QCOMPARE(overview->Picture().Image(), alone);
    QVERIFY(!f.document.Modified());
  }
};

}  // namespace

std::unique_ptr<QObject> MakeLayersBeneathTests() {
  return std::make_unique<LayersBeneathTests>();
}

}  // namespace kletko::testing

#include "layers_beneath_test.moc"
