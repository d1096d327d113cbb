// The field's gestures through real mouse, wheel and key events on the main window: rectangles,
// fills and replaces as one undo step each, the outline during a drag, the middle button's pick,
// and the wheel and the zoom, which are no steps.
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <vector>

#include "field_overlay_painting.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

constexpr int kSize = 20;
constexpr uint8_t kSelected = 7;

// Layer 2 of a 20 x 20 x 2 matrix in a 20 x 20 view: a wall of 1 down column 6, a hole of 4 at
// (2, 2) and (3, 2) left of it, a 9 at (10, 10) and another at (15, 3); layer 1 all 5.
void DrawScene(MainWindowFixture& f) {
  Document& document = f.document;
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kSize);
  geometry.SetHeight(kSize);
  geometry.SetLayerCount(2);
  geometry.SetViewWidth(kSize);
  geometry.SetViewHeight(kSize);
  geometry.SetCurrentLayer(2);
  for (int row = 1; row <= kSize; ++row) {
    for (int column = 1; column <= kSize; ++column) {
      document.SetCell(column, row, 1, 5);
      document.SetCell(column, row, 2, column == 6 ? 1 : 0);
    }
  }
  document.SetCell(2, 2, 2, 4);
  document.SetCell(3, 2, 2, 4);
  document.SetCell(10, 10, 2, 9);
  document.SetCell(15, 3, 2, 9);
  document.SetSelectedCode(kSelected);
  document.SetFilePath(f.dir.filePath(QStringLiteral("level.mtx")));
  f.window->UpdateCaption();
  f.window->show();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  f.window->Tick();
}

std::vector<uint8_t> Cells(const Document& document) {
  std::vector<uint8_t> cells;
  for (int layer = 1; layer <= 2; ++layer) {
    for (int row = 1; row <= kSize; ++row) {
      for (int column = 1; column <= kSize; ++column)
        cells.push_back(document.Cells().At(column, row, layer));
    }
  }
  return cells;
}

// The cells of layer 2 that an expectation names take their codes; everything else stays.
using Expectation = std::function<int(int column, int row, int code)>;
std::vector<uint8_t> Expected(const std::vector<uint8_t>& before, const Expectation& expect) {
  std::vector<uint8_t> cells = before;
  for (int row = 1; row <= kSize; ++row) {
    for (int column = 1; column <= kSize; ++column) {
      uint8_t& cell = cells[static_cast<size_t>(kSize * kSize + (row - 1) * kSize + column - 1)];
      cell = static_cast<uint8_t>(expect(column, row, cell));
    }
  }
  return cells;
}

// A view cell's centre, columns and rows counted from 1 as the matrix counts them (the view
// starts at column 1, row 1).
QPoint CellPoint(const MainWindowFixture& f, int column, int row) {
  return f.FieldPointOfCell(column - 1, row - 1);
}

int OutlinePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      count += (image.pixel(x, y) & 0xFFFFFF) == (kOutlineColor & 0xFFFFFF);
  }
  return count;
}

class GestureTests : public QObject {
  Q_OBJECT

 private:
  static void Undo(MainWindowFixture& f) {
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
  }
  static void Redo(MainWindowFixture& f) {
    QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
  }

 private slots:
  void rectanglesFillsAndReplacesAreOneUndoStepEach() {
    struct Case {
      const char* name;
      std::function<void(MainWindowFixture&)> gesture;
      Expectation expect;
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers control = Qt::ControlModifier;
    const Case cases[] = {
        {"Shift-drag with the left button; Shift let go on the way",
         [&](MainWindowFixture& f) {
           SendPress(f.Field(), CellPoint(f, 2, 2), Qt::LeftButton, {}, shift);
           SendMove(f.Field(), CellPoint(f, 4, 3), Qt::LeftButton, shift);
           SendMove(f.Field(), CellPoint(f, 5, 6), Qt::LeftButton);
           SendRelease(f.Field(), CellPoint(f, 5, 6), Qt::LeftButton);
         },
         [](int column, int row, int code) {
           return column >= 2 && column <= 5 && row >= 2 && row <= 6 ? kSelected : code;
         }},
        {"Shift-drag with the right button, from the bottom right",
         [&](MainWindowFixture& f) {
           SendPress(f.Field(), CellPoint(f, 7, 3), Qt::RightButton, {}, shift);
           SendRelease(f.Field(), CellPoint(f, 2, 1), Qt::RightButton, {}, shift);
         },
         [](int column, int row, int code) {
           return column >= 2 && column <= 7 && row <= 3 ? 0 : code;
         }},
        {"Ctrl-click with the left button fills the region left of the wall",
         [&](MainWindowFixture& f) {
           SendPress(f.Field(), CellPoint(f, 1, 20), Qt::LeftButton, {}, control);
           SendMove(f.Field(), CellPoint(f, 9, 9), Qt::LeftButton, control);
           SendRelease(f.Field(), CellPoint(f, 9, 9), Qt::LeftButton, {}, control);
         },
         [](int column, int, int code) { return column < 6 && code == 0 ? kSelected : code; }},
        {"Ctrl-click with the right button clears the wall",
         [&](MainWindowFixture& f) {
           SendPress(f.Field(), CellPoint(f, 6, 12), Qt::RightButton, {}, control);
           SendRelease(f.Field(), CellPoint(f, 6, 12), Qt::RightButton, {}, control);
         },
         [](int column, int, int code) { return column == 6 ? 0 : code; }},
        {"Ctrl-Shift-click replaces every 9",
         [&](MainWindowFixture& f) {
           SendPress(f.Field(), CellPoint(f, 10, 10), Qt::LeftButton, {}, control | shift);
           SendRelease(f.Field(), CellPoint(f, 10, 10), Qt::LeftButton, {}, control | shift);
         },
         [](int, int, int code) { return code == 9 ? kSelected : code; }},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      DrawScene(f);
      const std::vector<uint8_t> before = Cells(f.document);
      const std::vector<uint8_t> after = Expected(before, c.expect);
      const QString caption = f.window->windowTitle();
      QVERIFY(!caption.endsWith(QLatin1Char('*')));

      c.gesture(f);
      QVERIFY2(Cells(f.document) == after, c.name);
      QCOMPARE(f.window->UndoHistory().Count(), 1);
      QCOMPARE(f.window->windowTitle(), caption + QLatin1Char('*'));
      QVERIFY2(f.window->Tick(), c.name);  // the field follows at the next tick

      Undo(f);
      QVERIFY2(Cells(f.document) == before, c.name);
      QCOMPARE(f.window->windowTitle(), caption);
      QVERIFY(!f.document.Modified());
      Redo(f);
      QVERIFY2(Cells(f.document) == after, c.name);
      QCOMPARE(f.window->windowTitle(), caption + QLatin1Char('*'));
      QCOMPARE(f.window->UndoHistory().Count(), 1);
      f.document.SetModified(false);
    }
  }

  // The outline is drawn over the field while the button is held and follows the pointer cell
  // by cell; a move within a cell costs no repaint; after the release it is gone.
  void theRectanglesOutlineShowsDuringTheDrag() {
    MainWindowFixture f;
    DrawScene(f);
    const QImage& field = f.Field()->Surface().Image();
    QCOMPARE(OutlinePixels(field), 0);
    SendPress(f.Field(), CellPoint(f, 3, 3), Qt::LeftButton, {}, Qt::ShiftModifier);
    QVERIFY(f.window->Tick());
    const int one_cell = OutlinePixels(field);
    QVERIFY(one_cell > 0);
    SendMove(f.Field(), CellPoint(f, 8, 7), Qt::LeftButton);
    QVERIFY(f.window->Tick());
    const int larger = OutlinePixels(field);
    QVERIFY(larger > one_cell);
    // The outline's top left corner sits on the grid line of cell (3, 3).
    const QPoint corner = CellPoint(f, 3, 3) - f.Field()->contentsRect().topLeft();
    const int cell_width = f.Field()->contentsRect().width() / kSize;
    QCOMPARE(field.pixel(corner.x(), corner.y() - cell_width / 2) & 0xFFFFFF,
             kOutlineColor & 0xFFFFFF);
    SendMove(f.Field(), CellPoint(f, 8, 7) + QPoint(1, 1), Qt::LeftButton);
    QVERIFY(!f.window->Tick());
    QCOMPARE(Cells(f.document)[kSize * kSize + 3 * kSize + 3], 0);  // nothing written yet
    SendRelease(f.Field(), CellPoint(f, 8, 7), Qt::LeftButton);
    QVERIFY(f.window->Tick());
    QCOMPARE(OutlinePixels(field), 0);
    QCOMPARE(f.document.Cells().At(8, 7, 2), kSelected);
  }

  void theMiddleButtonPicksTheCodeUnderIt() {
    MainWindowFixture f;
    Symbol red{};
    red[0].SetField(kFieldKind, 4);
    red[0].SetField(kFieldColor, 12);
    red[0].SetField(kFieldX2, 255);
    red[0].SetField(kFieldY2, 255);
    f.document.SetShapes(9, red);
    DrawScene(f);
    f.window->SelectTool();
    const std::vector<uint8_t> before = Cells(f.document);
    const QImage& preview = f.Tool()->Surface().Image();
    QCOMPARE(preview.pixel(70, 70), qRgb(0, 0, 0));
    SendPress(f.Field(), CellPoint(f, 10, 10), Qt::MiddleButton);
    SendMove(f.Field(), CellPoint(f, 11, 10), Qt::MiddleButton);
    SendRelease(f.Field(), CellPoint(f, 11, 10), Qt::MiddleButton);
    QCOMPARE(int{f.document.SelectedCode()}, 9);
    QCOMPARE(preview.pixel(70, 70), qRgb(255, 0, 0));
    QVERIFY(Cells(f.document) == before);
    QVERIFY(!f.document.Modified());
    QCOMPARE(f.window->UndoHistory().Count(), 0);
    // A left press now paints the picked code.
    SendPress(f.Field(), CellPoint(f, 1, 1), Qt::LeftButton);
    SendRelease(f.Field(), CellPoint(f, 1, 1), Qt::LeftButton);
    QCOMPARE(f.document.Cells().At(1, 1, 2), 9);
    // Beyond the matrix there is nothing to pick.
    f.document.Geometry().SetWidth(8);
    f.window->Tick();
    SendPress(f.Field(), CellPoint(f, 15, 3), Qt::MiddleButton);
    SendRelease(f.Field(), CellPoint(f, 15, 3), Qt::MiddleButton);
    QCOMPARE(int{f.document.SelectedCode()}, 9);
  }

  void theWheelScrollsAndZoomsWithoutAStep() {
    struct Case {
      const char* name;
      std::function<void(MainWindowFixture&)> input;
      int first_column, first_row, view_width, view_height;  // from 10, 10 in a 10 x 10 view
    };
    const auto wheel = [](QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
      return [delta, modifiers](MainWindowFixture& f) {
        SendWheel(f.Field(), f.FieldPointOfCell(6.7, 1.7), delta, modifiers);
      };
    };
    const auto key = [](int qt_key) {
      return [qt_key](MainWindowFixture& f) {
        QTest::keyClick(f.Field(), qt_key, Qt::ControlModifier);
      };
    };
    const Case cases[] = {
        {"a notch down scrolls three rows down", wheel({0, -120}), 10, 13, 10, 10},
        {"a notch up scrolls three rows up", wheel({0, 120}), 10, 7, 10, 10},
        {"with Shift down scrolls right", wheel({0, -120}, Qt::ShiftModifier), 13, 10, 10, 10},
        {"a sideways swipe to the left", wheel({120, 0}), 7, 10, 10, 10},
        {"a high-resolution delta of 40 three times",
         [](MainWindowFixture& f) {
           for (int i = 0; i < 3; ++i) {
             SendWheel(f.Field(), f.FieldPointOfCell(1, 1), {0, -40});
             QCOMPARE(f.document.Geometry().FirstRow(), 11 + i);
           }
         },
         10, 13, 10, 10},
        // The pointer rests at (7.2, 2.2) in the view, on cell (17, 12), which stays under it:
        // at (8.64, 2.64) of a 12 x 12 view, at (5.76, 1.76) of an 8 x 8 one.
        {"Ctrl and a notch down zooms out", wheel({0, -120}, Qt::ControlModifier), 9, 10, 12, 12},
        {"Ctrl and a notch up zooms in", wheel({0, 120}, Qt::ControlModifier), 12, 11, 8, 8},
        {"Ctrl+Plus zooms in about the centre", key(Qt::Key_Plus), 11, 11, 8, 8},
        {"Ctrl+Minus zooms out about the centre", key(Qt::Key_Minus), 9, 9, 12, 12},
    };
    QApplication::setWheelScrollLines(3);
    for (const Case& c : cases) {
      MainWindowFixture f;
      MatrixGeometry& geometry = f.document.Geometry();
      geometry.SetWidth(50);
      geometry.SetHeight(50);
      geometry.SetFirstColumn(10);
      geometry.SetFirstRow(10);
      f.window->show();
      f.window->Tick();
      c.input(f);
      QCOMPARE(geometry.FirstColumn(), c.first_column);
      QCOMPARE(geometry.FirstRow(), c.first_row);
      QCOMPARE(geometry.ViewWidth(), c.view_width);
      QCOMPARE(geometry.ViewHeight(), c.view_height);
      // The scroll bars and the read-out follow as they follow a scroll bar.
      QCOMPARE(f.ScrollBar("HScroll")->value(), c.first_column);
      QCOMPARE(f.ScrollBar("VScroll")->value(), c.first_row);
      QCOMPARE(f.ScrollBar("HScroll")->pageStep(), c.view_width);
      QCOMPARE(f.ScrollBar("VScroll")->pageStep(), c.view_height);
      if (c.first_column != 10 || c.first_row != 10)
        QCOMPARE(f.window->StatusText(), ViewReadout(geometry) + QStringLiteral("  Слой 1 из 1"));
      // The field already shows the new view, so the next press lands in its cells.
      QCOMPARE(f.Field()->Surface().UserWidth(), double(c.view_width));
      QVERIFY2(!f.document.Modified(), c.name);
      QCOMPARE(f.window->UndoHistory().Count(), 0);
    }
  }
};

}  // namespace

std::unique_ptr<QObject> MakeGestureTests() {
  return std::make_unique<GestureTests>();
}

}  // namespace kletko::testing

#include "gestures_test.moc"
