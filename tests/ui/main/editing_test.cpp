// Painting cells, the read-outs, the keys and the palette through the window's own controls.
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"
#include "main_window_tests.h"
#include "modal_driver.h"

namespace kletko::testing {
namespace {

class EditingTests : public QObject {
  Q_OBJECT

 private:
  // A 20 x 20 matrix in a 20 x 20 view, laid out by one redraw.
  static void UseBigView(MainWindowFixture& f) {
    MatrixGeometry& geometry = f.document.Geometry();
    geometry.SetWidth(20);
    geometry.SetHeight(20);
    geometry.SetViewWidth(20);
    geometry.SetViewHeight(20);
    f.window->Tick();
  }

  static int Cell(const MainWindowFixture& f, int column, int row) {
    return f.document.Cells().At(column, row, f.document.Geometry().CurrentLayer());
  }

 private slots:
  void pressesPaintInsideTheMatrixOnly() {
    struct Case {
      const char* name;
      Qt::MouseButton button;
      int view_column;
      int expected;  // cell (view_column + 1, 2) afterwards; it holds 9 before
    };
    const Case cases[] = {
        {"left writes the selected code", Qt::LeftButton, 0, 7},
        {"right writes 0", Qt::RightButton, 0, 0},
        {"middle writes nothing", Qt::MiddleButton, 0, 9},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      f.document.SetFilePath(f.dir.filePath(QStringLiteral("m.mtx")));
      f.document.SetCell(c.view_column + 1, 2, 1, 9);
      f.document.SetSelectedCode(7);
      f.window->Tick();
      SendPress(f.Field(), f.FieldPointOfCell(c.view_column, 1), c.button);
      QVERIFY2(Cell(f, c.view_column + 1, 2) == c.expected, c.name);
      // A cell that took a new value marks the document modified and the caption shows it.
      const bool changed = c.expected != 9;
      QCOMPARE(f.document.Modified(), changed);
      QCOMPARE(f.window->windowTitle().endsWith(QLatin1Char('*')), changed);
    }
  }

  void aPressBeyondTheMatrixStartsADragThatPaintsWhenItComesBack() {
    MainWindowFixture f;
    MatrixGeometry& geometry = f.document.Geometry();
    geometry.SetWidth(5);  // the view stays 10 wide
    f.document.SetSelectedCode(3);
    f.window->Tick();
    SendPress(f.Field(), f.FieldPointOfCell(7, 0), Qt::LeftButton);
    QVERIFY(!f.document.Modified());
    SendMove(f.Field(), f.FieldPointOfCell(4, 0), Qt::LeftButton);
    QCOMPARE(Cell(f, 5, 1), 3);
    // Both buttons held: nothing is written.
    SendMove(f.Field(), f.FieldPointOfCell(3, 0), Qt::LeftButton | Qt::RightButton);
    QCOMPARE(Cell(f, 4, 1), 0);
    SendMove(f.Field(), f.FieldPointOfCell(2, 0), Qt::RightButton);
    QCOMPARE(Cell(f, 3, 1), 0);
    SendMove(f.Field(), f.FieldPointOfCell(2, 1), Qt::LeftButton);
    QCOMPARE(Cell(f, 3, 2), 3);
    // After a release, moves with a button held paint nothing.
    SendRelease(f.Field(), f.FieldPointOfCell(2, 1), Qt::LeftButton);
    SendMove(f.Field(), f.FieldPointOfCell(1, 1), Qt::LeftButton);
    QCOMPARE(Cell(f, 2, 2), 0);
  }

  // The sunken border is no part of the field or the palette: a press there paints no cell and
  // selects no code, also when the drag then moves inside; a drag that started inside goes on
  // across the border.
  void pressesOnTheBordersDoNothing() {
    MainWindowFixture f;
    f.document.Geometry().SetWidth(50);
    f.document.Geometry().SetHeight(50);
    f.document.Geometry().SetFirstColumn(3);
    f.document.Geometry().SetFirstRow(3);
    f.document.SetSelectedCode(7);
    f.window->Tick();
    const QPoint middle = f.Field()->contentsRect().center();
    const QPoint borders[] = {{0, middle.y()},
                              {1, middle.y()},
                              {middle.x(), 0},
                              {middle.x(), f.Field()->height() - 1},
                              {f.Field()->width() - 1, middle.y()},
                              {f.Field()->width() - 2, f.Field()->height() - 2}};
    QVERIFY(!f.document.Modified());
    for (const QPoint& point : borders) {
      for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
        SendPress(f.Field(), point, button);
        SendMove(f.Field(), middle, button);
        SendRelease(f.Field(), middle, button);
        QVERIFY2(!f.document.Modified(),
                 qPrintable(QStringLiteral("press at %1,%2").arg(point.x()).arg(point.y())));
      }
    }
    for (int column = 1; column <= 50; ++column) {
      for (int row = 1; row <= 50; ++row)
        QVERIFY(Cell(f, column, row) == 0);
    }

    const QPoint left_border(1, f.PalettePoint(16 + 4, 16 + 4).y());
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      SendPress(f.Tools(), left_border, button);
      SendRelease(f.Tools(), left_border, button);
    }
    QCOMPARE(f.document.SelectedCode(), 7);

    // Inside, then out across the left border: the drag goes on as before.
    SendPress(f.Field(), f.FieldPointOfCell(0, 0), Qt::LeftButton);
    QCOMPARE(Cell(f, 3, 3), 7);
    SendMove(f.Field(), QPoint(1, f.FieldPointOfCell(0, 1).y()), Qt::LeftButton);
    QCOMPARE(Cell(f, 2, 4), 7);
    SendRelease(f.Field(), QPoint(1, f.FieldPointOfCell(0, 1).y()), Qt::LeftButton);
  }

  void readoutsFollowThePointerOutsideTheFieldToo() {
    MainWindowFixture f;
    UseBigView(f);
    SendMove(f.Field(), f.FieldPointOfCell(2, 11), Qt::NoButton);
    QCOMPARE(f.window->StatusText(),
             QStringLiteral("Координаты указателя:  3x 12  Слой 1 из 1  Код 0"));
    // A drag that leaves the field above and to the left: columns 0 and below, nothing written.
    f.document.SetSelectedCode(5);
    SendPress(f.Field(), f.FieldPointOfCell(0, 0), Qt::MiddleButton);
    const double cell_width = f.Field()->contentsRect().width() / 20.0;
    const QPoint left_of_field(
        f.Field()->contentsRect().left() - static_cast<int>(1.5 * cell_width),
        f.FieldPointOfCell(0, 2).y());
    SendMove(f.Field(), left_of_field, Qt::LeftButton);
    QCOMPARE(f.window->StatusText(), QStringLiteral("Координаты указателя: -1x 3  Слой 1 из 1"));
    QVERIFY(!f.document.Modified());
  }

  void keysOnFieldPaletteAndPreviewMoveTheView() {
    struct Case {
      int key;
      int column, row, layer;  // after the key, from column 5, row 5, layer 2
    };
    const Case cases[] = {
        {Qt::Key_Left, 4, 5, 2}, {Qt::Key_Right, 6, 5, 2},  {Qt::Key_Up, 5, 4, 2},
        {Qt::Key_Down, 5, 6, 2}, {Qt::Key_PageUp, 5, 5, 1}, {Qt::Key_PageDown, 5, 5, 3},
        {Qt::Key_Home, 5, 5, 2},
    };
    MainWindowFixture f;
    MatrixGeometry& geometry = f.document.Geometry();
    geometry.SetLayerCount(3);
    for (SurfaceView* view : {f.Field(), f.Tools(), f.Tool()}) {
      for (const Case& c : cases) {
        geometry.SetFirstColumn(5);
        geometry.SetFirstRow(5);
        geometry.SetCurrentLayer(2);
        SendKey(view, c.key);
        const QString where = view->objectName() + QStringLiteral(" key ") + QString::number(c.key);
        QVERIFY2(geometry.FirstColumn() == c.column, qPrintable(where));
        QVERIFY2(geometry.FirstRow() == c.row, qPrintable(where));
        QVERIFY2(geometry.CurrentLayer() == c.layer, qPrintable(where));
      }
    }
    // The scroll bars move with the keys, and the view read-out follows.
    geometry.SetFirstRow(1);
    SendKey(f.Field(), Qt::Key_Right);
    QCOMPARE(f.ScrollBar("HScroll")->value(), 6);
    QCOMPARE(f.ScrollBar("LScroll")->value(), 2);
    QCOMPARE(f.window->StatusText(), QStringLiteral("Координаты экрана: 6 x 1  Слой 2 из 3"));
  }

  void theFieldHasTheKeyboardFromTheStart() {
    MainWindowFixture f;
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QCOMPARE(QApplication::focusWidget(), f.Field());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QCOMPARE(f.document.Geometry().FirstColumn(), 2);
    // Clicking a scroll bar does not take the keyboard away from the field.
    QCOMPARE(f.ScrollBar("HScroll")->focusPolicy(), Qt::NoFocus);
  }

  void scrollBarsMirrorTheGeometryBothWays() {
    MainWindowFixture f;
    MatrixGeometry& geometry = f.document.Geometry();
    geometry.SetWidth(50);
    geometry.SetViewWidth(30);
    QScrollBar* hscroll = f.ScrollBar("HScroll");
    QCOMPARE(hscroll->maximum(), 50);
    QCOMPARE(hscroll->pageStep(), 30);
    hscroll->setValue(12);  // as the user drags the thumb
    QCOMPARE(geometry.FirstColumn(), 12);
    QCOMPARE(f.window->StatusText(), QStringLiteral("Координаты экрана: 12 x 1  Слой 1 из 1"));
    f.ScrollBar("VScroll")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(geometry.FirstRow(), 2);
    // A dimension of 0 from a file leaves the bar on 1, as the geometry keeps it.
    geometry.SetHeight(0);
    QCOMPARE(f.ScrollBar("VScroll")->value(), 1);
    QCOMPARE(f.ScrollBar("VScroll")->maximum(), 1);
    geometry.SetLayerCount(3);
    f.ScrollBar("LScroll")->setValue(3);
    QCOMPARE(geometry.CurrentLayer(), 3);
  }

  void thePaletteSelectsCodesAndReadsOutNumbers() {
    struct Case {
      double x, y;
      int number;  // the read-out; a press selects it when it is a code
    };
    const Case cases[] = {
        {2 * 16 + 1, 3 * 16 + 1, 26},
        {128.8, 1, 8},  // the strip right of column 8 selects the next row's first code
        {1, 31 * 16 + 8, 248},
        {120, 31 * 16 + 8, 255},
        {1, 513, 256},  // the strip below row 32 is no code
        {128.8, 513, 264},
    };
    MainWindowFixture f;
    for (const Case& c : cases) {
      f.document.SetSelectedCode(1);
      const QPoint point = f.PalettePoint(c.x, c.y);
      SendMove(f.Tools(), point, Qt::NoButton);
      QCOMPARE(f.window->StatusText(), QStringLiteral("Код символа:  ") +
                                           QString::number(c.number) +
                                           QStringLiteral("  Слой 1 из 1"));
      SendPress(f.Tools(), point, Qt::LeftButton);
      SendRelease(f.Tools(), point, Qt::LeftButton);
      QCOMPARE(int{f.document.SelectedCode()}, c.number <= 255 ? c.number : 1);
    }
  }

  void aPressOnThePaletteRedrawsThePreviewAndARightPressOpensTheEditor() {
    MainWindowFixture f;
    Symbol filled{};
    filled[0].SetField(kFieldKind, 4);
    filled[0].SetField(kFieldColor, 12);
    filled[0].SetField(kFieldX2, 255);
    filled[0].SetField(kFieldY2, 255);
    f.document.SetShapes(9, filled);
    const QImage& preview = f.Tool()->Surface().Image();
    QCOMPARE(preview.pixel(70, 70), qRgb(0, 0, 0));
    QString opened;
    CloseNextModal(&opened);
    SendPress(f.Tools(), f.PalettePoint(16 + 4, 16 + 4), Qt::RightButton);
    QCOMPARE(opened, QStringLiteral("ToolEdit"));
    QCOMPARE(int{f.document.SelectedCode()}, 9);
    QCOMPARE(preview.pixel(70, 70), qRgb(255, 0, 0));
  }

  // The editor is modal, but what it stores shows at once: palette, preview and caption at the
  // store, the field at the next tick.
  void aSymbolStoredInTheOpenEditorShowsAtOnce() {
    MainWindowFixture f;
    f.document.SetFilePath(QStringLiteral("level.mtx"));
    f.document.SetCell(1, 1, 1, 9);
    f.document.SetSelectedCode(9);
    f.window->Tick();
    const QPoint cell = f.FieldPointOfCell(0, 0) - f.Field()->contentsRect().topLeft();
    const QImage& field = f.Field()->Surface().Image();
    QCOMPARE(field.pixel(cell), qRgb(0, 0, 0));
    WhenModalOpens([&f, cell, &field](QWidget* editor) {
      const auto button = [editor](const char* name) {
        return editor->findChild<QPushButton*>(QLatin1String(name));
      };
      QTest::mouseClick(button("Command1_3"), Qt::LeftButton);
      QTest::mouseClick(button("Command2_12"), Qt::LeftButton);
      auto* canvas = editor->findChild<SurfaceView*>(QStringLiteral("TE"));
      QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(3, 3));
      QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(5000, 5000));
      QTest::mouseClick(button("Command4"), Qt::LeftButton);
      QVERIFY(f.window->windowTitle().endsWith(QStringLiteral("level.mtx*")));
      QCOMPARE(f.Tool()->Surface().Image().pixel(70, 70), qRgb(255, 0, 0));
      QVERIFY(f.window->Tick());
      QCOMPARE(field.pixel(cell), qRgb(255, 0, 0));
      QTest::mouseClick(button("Command5"), Qt::LeftButton);
    });
    f.window->RunCommand(MainCommand::SymbolEditor);
    QVERIFY(f.document.Modified());
    // "Закрыть" keeps the editor, a window without an owner, for the next opening; closing the
    // main window takes it along.
    QPointer<QWidget> editor;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() == QLatin1String("ToolEdit"))
        editor = window;
    }
    QVERIFY(editor && !editor->isVisible());
    QCOMPARE(editor->parentWidget(), nullptr);
    f.document.SetModified(false);
    QVERIFY(f.window->close());
    QVERIFY(editor.isNull());
  }

  void theTickRepaintsOnlyWhenSomethingChanged() {
    MainWindowFixture f;
    QVERIFY(f.window->Tick());
    QVERIFY(!f.window->Tick());
    f.document.SetCell(1, 1, 1, 4);
    QVERIFY(f.window->Tick());
    QVERIFY(!f.window->Tick());
    f.document.Geometry().SetWidth(5);
    QVERIFY(f.window->Tick());
    // Cells inside the matrix are black, the view beyond it keeps the background.
    const QImage& image = f.Field()->Surface().Image();
    QCOMPARE(image.pixel(30, 30), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(600, 30), f.Field()->Surface().Background());
  }
};

}  // namespace

std::unique_ptr<QObject> MakeEditingTests() {
  return std::make_unique<EditingTests>();
}

}  // namespace kletko::testing

#include "editing_test.moc"
