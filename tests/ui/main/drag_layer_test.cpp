// Each kind of drag on the main window's field with the layer changed by Page Up or Page Down
// while the button is held, through real events: a move, a copy drag and a Shift-drag rectangle
// write on the layer they started on; a paint stroke writes each cell on the layer current when
// the pointer reaches it. Each is one undo step that gives back every layer it touched.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <functional>

#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

using Grid = QStringList;

// A 6 x 4 matrix of 2 layers in a 6 x 4 view; cells as letters, '.' for 0, 'a' for 1 ...
const Grid kLayer1{"aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa"};
// Layer 2 is empty but for an "hi"/"no" block in columns 2 to 3, rows 2 to 3, so any move or copy
// of it shows where it landed; layer 1 is all 'a', so a cleared cell there shows as '.'.
const Grid kLayer2{"......", ".hi...", ".no...", "......"};

// Letters map to codes with '.' as 0 and 'a' upward from 1, so 'h' is 'h' - 'a' + 1 = 8 and 'z' is
// 26; string positions from 0 become matrix columns and rows from 1.
void Fill(MainWindowFixture& f, int layer, const Grid& rows) {
  for (int row = 0; row < rows.size(); ++row) {
    for (int column = 0; column < rows[row].size(); ++column) {
      const QChar letter = rows[row][column];
      f.document.SetCell(column + 1, row + 1, layer,
                         letter == u'.' ? 0 : static_cast<uint8_t>(letter.unicode() - 'a' + 1));
    }
  }
}

// The inverse of Fill over the fixed 6 x 4 area, so a layer compares directly against a Grid; code
// 26 reads back as 'a' + 25, 'z'.
Grid Cells(const MainWindowFixture& f, int layer) {
  Grid rows;
  for (int row = 1; row <= 4; ++row) {
    QString text;
    for (int column = 1; column <= 6; ++column) {
      const uint8_t code = f.document.Cells().At(column, row, layer);
      text += code == 0 ? QChar(u'.') : QChar(u'a' + code - 1);
    }
    rows << text;
  }
  return rows;
}

// Mouse input on matrix cells, columns and rows counted from 1.
struct Pointer {
  MainWindowFixture& f;

  // Cells are given from 1 but FieldPointOfCell takes them from 0; the event is sent straight to
  // the field and handled before Send returns.
  void Send(QEvent::Type type, int column, int row, Qt::MouseButton button, Qt::MouseButtons held,
            Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    const QPoint position = f.FieldPointOfCell(column - 1, row - 1);
    QMouseEvent event(type, QPointF(position), f.Field()->mapToGlobal(QPointF(position)), button,
                      held, modifiers);
    QApplication::sendEvent(f.Field(), &event);
  }
  void Press(int column, int row, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    // A press holds the button it presses, so the same button goes as both the button and the held
    // set.
    Send(QEvent::MouseButtonPress, column, row, button, button, modifiers);
  }
  void Move(int column, int row, Qt::MouseButtons held = Qt::LeftButton) const {
    Send(QEvent::MouseMove, column, row, Qt::NoButton, held);
    // Each move, release and key ends with a tick, so the window's redraw runs between events.
    f.window->Tick();
  }
  void Release(int column, int row, Qt::MouseButton button = Qt::LeftButton) const {
    // After a release no button is held any more.
    Send(QEvent::MouseButtonRelease, column, row, button, Qt::NoButton);
    f.window->Tick();
  }
  void Key(Qt::Key key) const {
    // Keys go to the field itself, which is how Page Up and Page Down reach it while a drag is in
    // progress.
    QTest::keyClick(f.Field(), key);
    f.window->Tick();
  }
};

class DragLayerTests : public QObject {
  Q_OBJECT

 private slots:
  void eachDragWithALayerChangeInTheMiddle() {
    struct Case {
      const char* name;
      int start_layer;
      bool select_first;  // S and the selection of (2,2)-(3,3), "hi" over "no"
      std::function<void(const Pointer&)> drag;
      Grid layer1, layer2;
    };
    // The drags follow the press-to-release offset: the first move goes from (2,2) to (4,2), two
    // columns right, so "hi" lands in columns 4 to 5 of layer 2. In the move on layer 1, the block
    // lands at (1,1)-(2,2); of the cells it left, only those outside the new place, (3,2), (2,3)
    // and (3,3), become '.'.
    const Case cases[] = {
        {"a move from layer 2, released on layer 1",
         2,
         true,
         [](const Pointer& p) {
           p.Press(2, 2);
           p.Move(3, 3);
           p.Key(Qt::Key_PageUp);
           p.Move(4, 2);
           p.Release(4, 2);
         },
         kLayer1,
         {"......", "...hi.", "...no.", "......"}},
        {"a copy drag with Ctrl from layer 2, released on layer 1",
         2,
         true,
         [](const Pointer& p) {
           p.Press(3, 3, Qt::LeftButton, Qt::ControlModifier);
           p.Key(Qt::Key_PageUp);
           p.Move(5, 2);
           p.Release(5, 2);
         },
         kLayer1,
         {"...hi.", ".hino.", ".no...", "......"}},
        {"a move from layer 1, released on layer 2",
         1,
         true,
         [](const Pointer& p) {
           p.Press(2, 2);
           p.Key(Qt::Key_PageDown);
           p.Move(1, 1);
           p.Release(1, 1);
         },
         {"aaaaaa", "aa.aaa", "a..aaa", "aaaaaa"},
         kLayer2},
        {"a Shift-drag rectangle from layer 2, released on layer 1",
         2,
         false,
         [](const Pointer& p) {
           // A Shift-drag fills the rectangle from press to release with the selected code, here
           // columns 4 to 6 and rows 1 to 3 with 'z', on the starting layer.
           p.Press(4, 1, Qt::LeftButton, Qt::ShiftModifier);
           p.Move(5, 2);
           p.Key(Qt::Key_PageUp);
           p.Move(6, 3);
           p.Release(6, 3);
         },
         kLayer1,
         {"...zzz", ".hizzz", ".nozzz", "......"}},
        {"a right Shift-drag from layer 1, released on layer 2",
         1,
         false,
         [](const Pointer& p) {
           // With the right button the rectangle is filled with 0 instead, which clears columns 1
           // to 2, rows 3 to 4.
           p.Press(1, 4, Qt::RightButton, Qt::ShiftModifier);
           p.Key(Qt::Key_PageDown);
           p.Move(2, 3, Qt::RightButton);
           p.Release(2, 3, Qt::RightButton);
         },
         {"aaaaaa", "aaaaaa", "..aaaa", "..aaaa"},
         kLayer2},
        {"a paint stroke over layers 2, 1 and 2 again",
         2,
         false,
         [](const Pointer& p) {
           // The first two cells go to layer 2, the next two to layer 1 after Page Up, and the
           // last one to layer 2 again after Page Down.
           p.Press(1, 1);
           p.Move(2, 1);
           p.Key(Qt::Key_PageUp);
           p.Move(3, 1);
           p.Move(4, 1);
           p.Key(Qt::Key_PageDown);
           p.Move(5, 1);
           p.Release(5, 1);
         },
         {"aazzaa", "aaaaaa", "aaaaaa", "aaaaaa"},
         {"zz..z.", ".hi...", ".no...", "......"}},
    };
    for (const Case& c : cases) {
      // A fresh fixture for each case, so no cells, selection or undo steps carry over from the
      // previous case.
      MainWindowFixture f;
      MatrixGeometry& geometry = f.document.Geometry();
      geometry.SetWidth(6);
      geometry.SetHeight(4);
      geometry.SetLayerCount(2);
      geometry.SetViewWidth(6);
      geometry.SetViewHeight(4);
      Fill(f, 1, kLayer1);
      Fill(f, 2, kLayer2);
      geometry.SetCurrentLayer(c.start_layer);
      f.document.SetSelectedCode(26);  // 'z'
      f.window->show();
      f.window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
      f.window->Tick();
      const Pointer pointer{f};
      // The selection is made before the case's drag, with S and a drag over the block.
      if (c.select_first) {
        pointer.Key(Qt::Key_S);
        pointer.Press(2, 2);
        pointer.Move(3, 3);
        pointer.Release(3, 3);
        QCOMPARE(f.window->Blocks().Selection(), (CellRect{2, 2, 2, 2}));
      }
      // Making the selection records no undo step, so the single step counted after the drag is
      // the drag's own.
      QCOMPARE(f.window->UndoHistory().Count(), 0);

      c.drag(pointer);
      QVERIFY2(Cells(f, 1) == c.layer1, c.name);
      QVERIFY2(Cells(f, 2) == c.layer2, c.name);
      QVERIFY2(f.document.Modified(), c.name);
      // The whole drag counts as one step, even though it spanned a layer change.
      QCOMPARE(f.window->UndoHistory().Count(), 1);

      // One undo gives back every layer; a redo writes the drag again.
      QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
      QVERIFY2(Cells(f, 1) == kLayer1, c.name);
      QVERIFY2(Cells(f, 2) == kLayer2, c.name);
      QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
      QVERIFY2(Cells(f, 1) == c.layer1, c.name);
      QVERIFY2(Cells(f, 2) == c.layer2, c.name);
    }
  }
};

}  // namespace

// Hands the test object to the runner, which owns it from then on.
std::unique_ptr<QObject> MakeDragLayerTests() {
  return std::make_unique<DragLayerTests>();
}

}  // namespace kletko::testing

#include "drag_layer_test.moc"
