// Blocks through real events on the main window: selecting, moving and copying by dragging,
// Delete, Cut, Copy and Paste with the system clipboard, the floating block with its mirrors and
// turns, placing in place; each change one undo step. Without a selection and without a block
// the editing commands do what they always did.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "block_clipboard_data.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

using Grid = QStringList;

const QString kBlockType = QStringLiteral("application/x-kletkograf-block");

// Cells as letters: '.' is 0, 'a' is 1, 'b' 2 ...
uint8_t CodeOf(QChar letter) {
  return letter == u'.' ? 0 : static_cast<uint8_t>(letter.unicode() - 'a' + 1);
}

class BlockTests : public QObject {
  Q_OBJECT

 private:
  // A 6 x 4 matrix of 2 layers in a 6 x 4 view, so every view cell is a matrix cell.
  static void SetUpMatrix(MainWindowFixture& f) {
    MatrixGeometry& geometry = f.document.Geometry();
    geometry.SetWidth(6);
    geometry.SetHeight(4);
    geometry.SetLayerCount(2);
    geometry.SetViewWidth(6);
    geometry.SetViewHeight(4);
    Fill(f, 1, {"abcdef", "ghijkl", "mnopqr", "stuvwx"});
    Fill(f, 2, {"......", "......", "......", "......"});
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.window->Tick();
    QApplication::clipboard()->clear();
  }

  static void Fill(MainWindowFixture& f, int layer, const Grid& rows) {
    for (int row = 0; row < rows.size(); ++row) {
      for (int column = 0; column < rows[row].size(); ++column)
        f.document.SetCell(column + 1, row + 1, layer, CodeOf(rows[row][column]));
    }
  }

  static Grid Cells(const MainWindowFixture& f, int layer) {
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

  static void Mouse(MainWindowFixture& f, QEvent::Type type, QPoint cell, Qt::MouseButton button,
                    Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint position = f.FieldPointOfCell(cell.x(), cell.y());
    QMouseEvent event(type, QPointF(position), f.Field()->mapToGlobal(QPointF(position)), button,
                      held, modifiers);
    QApplication::sendEvent(f.Field(), &event);
  }

  // A left drag from one view cell to another, through the cells between.
  static void Drag(MainWindowFixture& f, QPoint from, QPoint to,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Mouse(f, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    Mouse(f, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
    Mouse(f, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    f.window->Tick();
    Mouse(f, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    f.window->Tick();
  }

  // Marks the rectangle between two view cells in the selecting mode, as a fresh selection.
  static void Select(MainWindowFixture& f, QPoint from, QPoint to) {
    if (!f.window->Blocks().Selecting())
      FieldKey(f, Qt::Key_S);
    if (f.window->Blocks().Selection())
      Click(f, from, Qt::RightButton);
    Drag(f, from, to);
  }

  static void Click(MainWindowFixture& f, QPoint cell, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(f, QEvent::MouseButtonPress, cell, button, button);
    Mouse(f, QEvent::MouseButtonRelease, cell, button, Qt::NoButton);
    f.window->Tick();
  }

  static void Hover(MainWindowFixture& f, QPoint cell) {
    QCursor::setPos(f.Field()->mapToGlobal(f.FieldPointOfCell(cell.x(), cell.y())));
    Mouse(f, QEvent::MouseMove, cell, Qt::NoButton, Qt::NoButton);
  }

  static void Key(MainWindowFixture& f, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(f.window.get(), key, modifiers);
    f.window->Tick();
  }

  static void FieldKey(MainWindowFixture& f, Qt::Key key,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(f.Field(), key, modifiers);
    f.window->Tick();
  }

  static void Undo(MainWindowFixture& f) { Key(f, Qt::Key_Z, Qt::ControlModifier); }
  static void Redo(MainWindowFixture& f) { Key(f, Qt::Key_Y, Qt::ControlModifier); }

  // Undoing gives `before` back on `layer`, redoing `after`, each in one step.
  static void ExpectOneStep(MainWindowFixture& f, int layer, const Grid& before,
                            const Grid& after) {
    QCOMPARE(Cells(f, layer), after);
    Undo(f);
    QCOMPARE(Cells(f, layer), before);
    Redo(f);
    QCOMPARE(Cells(f, layer), after);
  }

  static const Grid& Start() {
    static const Grid start{"abcdef", "ghijkl", "mnopqr", "stuvwx"};
    return start;
  }

 private slots:
  void selectingMarksARectangleThatStaysAcrossModesLayersAndScrolling() {
    MainWindowFixture f;
    SetUpMatrix(f);
    FieldKey(f, Qt::Key_S);
    QVERIFY(f.window->Blocks().Selecting());
    QCOMPARE(f.Field()->cursor().shape(), Qt::CrossCursor);
    Drag(f, {1, 1}, {3, 2});
    QCOMPARE(f.window->Blocks().Selection(), (CellRect{2, 2, 3, 2}));
    QCOMPARE(f.window->StatusText(),
             QStringLiteral("Координаты указателя:  4x 3  Слой 1 из 2  Код 16  Выделено: 3 x 2"));
    QCOMPARE(Cells(f, 1), Start());  // selecting paints nothing
    QVERIFY(!f.document.Modified());

    // The selection stays when the mode goes back to painting, the layer changes and the view
    // scrolls; the read-out keeps its size at the end.
    FieldKey(f, Qt::Key_S);
    QVERIFY(!f.window->Blocks().Selecting());
    QCOMPARE(f.Field()->cursor().shape(), Qt::ArrowCursor);
    FieldKey(f, Qt::Key_PageDown);
    FieldKey(f, Qt::Key_Right);
    QCOMPARE(f.window->StatusText(),
             QStringLiteral("Координаты экрана: 2 x 1  Слой 2 из 2  Выделено: 3 x 2"));
    QCOMPARE(f.window->Blocks().Selection(), (CellRect{2, 2, 3, 2}));

    // Dragged beyond the matrix, the rectangle is cut to it; a right press clears it.
    FieldKey(f, Qt::Key_Left);
    FieldKey(f, Qt::Key_S);
    Drag(f, {4, 2}, {9, 7});
    QCOMPARE(f.window->Blocks().Selection(), (CellRect{5, 3, 2, 2}));
    Click(f, {0, 0}, Qt::RightButton);
    QVERIFY(!f.window->Blocks().Selection());
    QVERIFY(!f.window->StatusText().contains(QStringLiteral("Выделено")));

    // Ctrl+A selects the whole matrix and switches to selecting; Esc clears it and paints again.
    FieldKey(f, Qt::Key_S);
    QVERIFY(!f.window->Blocks().Selecting());
    Key(f, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(f.window->Blocks().Selecting());
    QCOMPARE(f.window->Blocks().Selection(), (CellRect{1, 1, 6, 4}));
    FieldKey(f, Qt::Key_Escape);
    QVERIFY(!f.window->Blocks().Selecting());
    QVERIFY(!f.window->Blocks().Selection());
    f.document.SetSelectedCode(CodeOf(u'z'));
    f.document.Geometry().SetCurrentLayer(1);
    Click(f, {0, 0});
    QCOMPARE(Cells(f, 1).at(0), QStringLiteral("zbcdef"));
  }

  void movingAndCopyingByDragAreOneStepEach() {
    struct Case {
      const char* name;
      Qt::KeyboardModifiers modifiers;
      QPoint from, to;
      Grid after;
      CellRect selection_after;
    };
    const Case cases[] = {
        {"move one cell right and down",
         Qt::NoModifier,
         {2, 1},
         {3, 2},
         {"abcdef", "g..jkl", "m.hiqr", "stnowx"},
         {3, 3, 2, 2}},
        {"copy with Ctrl",
         Qt::ControlModifier,
         {1, 1},
         {0, 0},
         {"hicdef", "noijkl", "mnopqr", "stuvwx"},
         {1, 1, 2, 2}},
        {"move partly off the matrix",
         Qt::NoModifier,
         {1, 1},
         {5, 3},
         {"abcdef", "g..jkl", "m..pqr", "stuvwh"},
         {6, 4, 1, 1}},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      SetUpMatrix(f);
      Select(f, {1, 1}, {2, 2});  // columns 2..3, rows 2..3: "hi" over "no"
      QCOMPARE(f.window->Blocks().Selection(), (CellRect{2, 2, 2, 2}));
      const int steps = f.window->UndoHistory().Count();
      Drag(f, c.from, c.to, c.modifiers);
      QVERIFY2(Cells(f, 1) == c.after, c.name);
      QCOMPARE(f.window->Blocks().Selection(), c.selection_after);
      QCOMPARE(f.window->UndoHistory().Count(), steps + 1);
      QVERIFY(f.document.Modified());
      QCOMPARE(Cells(f, 2), (Grid{"......", "......", "......", "......"}));
      ExpectOneStep(f, 1, Start(), c.after);
    }
  }

  void deleteAndCutClearTheSelectedCellsOfTheCurrentLayer() {
    MainWindowFixture f;
    SetUpMatrix(f);
    Fill(f, 2, {"zzzzzz", "zzzzzz", "zzzzzz", "zzzzzz"});
    f.document.Geometry().SetCurrentLayer(2);
    Select(f, {4, 0}, {5, 1});
    Key(f, Qt::Key_Delete);
    const Grid deleted{"zzzz..", "zzzz..", "zzzzzz", "zzzzzz"};
    QCOMPARE(Cells(f, 1), Start());
    ExpectOneStep(f, 2, Grid{"zzzzzz", "zzzzzz", "zzzzzz", "zzzzzz"}, deleted);

    // Cut copies the cells first, then clears them as one more step.
    f.document.Geometry().SetCurrentLayer(1);
    Key(f, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral(" 5, 6,\n 11, 12,\n"));
    ExpectOneStep(f, 1, Start(), Grid{"abcd..", "ghij..", "mnopqr", "stuvwx"});
    QVERIFY(f.document.Modified());
  }

  void copyPutsTheBlockTextAndPictureOnTheClipboard() {
    MainWindowFixture f;
    SetUpMatrix(f);
    Fill(f, 2, {"zyxwvu", "......", "......", "......"});
    Select(f, {0, 0}, {1, 1});
    Key(f, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), QStringLiteral(" 1, 2,\n 7, 8,\n"));
    QVERIFY(data->hasFormat(kBlockType));
    QCOMPARE(data->data(kBlockType).mid(8), QByteArray("\x01\x00\x02\x00\x02\x00\x01\x00\x01\x00"
                                                       "\x01\x00\x01\x02\x07\x08",
                                                       16));
    QCOMPARE(qvariant_cast<QImage>(data->imageData()).size(), QSize(32, 32));
    QVERIFY(!f.document.Modified());

    // Ctrl+Shift+C takes every layer; the toolbar's button the current one.
    Key(f, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->mimeData()->text(),
             QStringLiteral(" 1, 2,\n 7, 8,\n\n 26, 25,\n 0, 0,\n"));
    f.document.Geometry().SetCurrentLayer(2);
    f.Find<QToolBar>("tbToolBar")->actions().at(5)->trigger();
    QCOMPARE(QApplication::clipboard()->mimeData()->text(), QStringLiteral(" 26, 25,\n 0, 0,\n"));
    QVERIFY(!f.document.Modified());
  }

  void pasteFloatsUnderThePointerAndEveryClickPlacesIt() {
    MainWindowFixture f;
    SetUpMatrix(f);
    Select(f, {0, 0}, {1, 0});
    Key(f, Qt::Key_C, Qt::ControlModifier);
    FieldKey(f, Qt::Key_Escape);
    Hover(f, {2, 2});
    Key(f, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!f.document.Modified());  // a floating block marks the document when it is placed
    QVERIFY(f.window->Blocks().Floating());
    QCOMPARE(f.window->Blocks().Floating()->at, (CellPosition{3, 3}));
    QCOMPARE(Cells(f, 1), Start());  // floating writes nothing

    Hover(f, {4, 3});
    QCOMPARE(f.window->Blocks().Floating()->at, (CellPosition{5, 4}));
    const int steps = f.window->UndoHistory().Count();
    Click(f, {4, 3});
    const Grid once{"abcdef", "ghijkl", "mnopqr", "stuvab"};
    QCOMPARE(Cells(f, 1), once);
    QVERIFY(f.window->Blocks().Floating());  // it can be placed again
    Hover(f, {0, 1});
    Click(f, {0, 1});
    const Grid twice{"abcdef", "abijkl", "mnopqr", "stuvab"};
    QCOMPARE(f.window->UndoHistory().Count(), steps + 2);
    ExpectOneStep(f, 1, once, twice);
    Undo(f);
    Undo(f);
    QCOMPARE(Cells(f, 1), Start());

    // A right click drops it; so does Esc after another Paste.
    Click(f, {0, 0}, Qt::RightButton);
    QVERIFY(!f.window->Blocks().Floating());
    Key(f, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(f.window->Blocks().Floating());
    FieldKey(f, Qt::Key_Escape);
    QVERIFY(!f.window->Blocks().Floating());
    QCOMPARE(Cells(f, 1), Start());
  }

  void mirrorsAndTurnsTheFloatingBlock() {
    struct Case {
      const char* name;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      Grid after;
    };
    // The block "ab" over "gh", placed at the top-left cell.
    const Case cases[] = {
        {"X mirrors left and right",
         Qt::Key_X,
         Qt::NoModifier,
         {"bacdef", "hgijkl", "mnopqr", "stuvwx"}},
        {"Y mirrors top and bottom",
         Qt::Key_Y,
         Qt::NoModifier,
         {"ghcdef", "abijkl", "mnopqr", "stuvwx"}},
        {"Z turns clockwise", Qt::Key_Z, Qt::NoModifier, {"gacdef", "hbijkl", "mnopqr", "stuvwx"}},
        {"Shift+Z turns anticlockwise",
         Qt::Key_Z,
         Qt::ShiftModifier,
         {"bhcdef", "agijkl", "mnopqr", "stuvwx"}},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      SetUpMatrix(f);
      Select(f, {0, 0}, {1, 1});
      Key(f, Qt::Key_C, Qt::ControlModifier);
      FieldKey(f, Qt::Key_Escape);
      Hover(f, {0, 0});
      f.Find<QToolBar>("tbToolBar")->actions().at(6)->trigger();
      FieldKey(f, c.key, c.modifiers);
      Click(f, {0, 0});
      QVERIFY2(Cells(f, 1) == c.after, c.name);
      ExpectOneStep(f, 1, Start(), c.after);
    }
  }

  void aBlockOfSeveralLayersLandsOnTheCurrentLayerAndTheOnesAfterIt() {
    MainWindowFixture f;
    SetUpMatrix(f);
    Fill(f, 2, {"zyxwvu", "......", "......", "......"});
    Select(f, {0, 0}, {1, 0});
    Key(f, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);  // "ab" and "zy"
    FieldKey(f, Qt::Key_Escape);

    // On the last layer only the block's first layer is written.
    f.document.Geometry().SetCurrentLayer(2);
    Hover(f, {4, 3});
    Key(f, Qt::Key_V, Qt::ControlModifier);
    Click(f, {4, 3});
    QCOMPARE(Cells(f, 1), Start());
    ExpectOneStep(f, 2, Grid{"zyxwvu", "......", "......", "......"},
                  Grid{"zyxwvu", "......", "......", "....ab"});

    // On the first layer both are written, as one step.
    f.document.Geometry().SetCurrentLayer(1);
    Click(f, {4, 3});
    QCOMPARE(Cells(f, 1).at(3), QStringLiteral("stuvab"));
    QCOMPARE(Cells(f, 2).at(3), QStringLiteral("....zy"));
    Undo(f);
    QCOMPARE(Cells(f, 1), Start());
    QCOMPARE(Cells(f, 2).at(3), QStringLiteral("....ab"));
  }

  void ctrlShiftVWritesAtTheSelectionElseWhereTheBlockCameFromElseAtTheViewsFirstCell() {
    MainWindowFixture f;
    SetUpMatrix(f);
    Select(f, {4, 2}, {5, 3});  // "qr" over "wx", from column 5, row 3
    Key(f, Qt::Key_C, Qt::ControlModifier);

    Select(f, {0, 0}, {0, 0});  // a selection of one cell at column 1, row 1
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!f.window->Blocks().Floating());
    ExpectOneStep(f, 1, Start(), Grid{"qrcdef", "wxijkl", "mnopqr", "stuvwx"});
    Undo(f);

    FieldKey(f, Qt::Key_Escape);
    f.document.Geometry().SetFirstColumn(2);
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);  // back where it came from
    QCOMPARE(Cells(f, 1), Start());
    Undo(f);

    // A table pasted from elsewhere has no place of its own.
    QApplication::clipboard()->setText(QStringLiteral("1, 2\n3, 4\n"));
    f.document.Geometry().SetFirstRow(3);
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectOneStep(f, 1, Start(), Grid{"abcdef", "ghijkl", "mabpqr", "scdvwx"});
  }

  // A floating block that is dropped leaves the document unmarked, by key or toolbar, Esc or a
  // right click; so does one placed where the cells hold it already. A placement that changes
  // cells marks it, and its undo takes the mark back.
  void pasteMarksTheDocumentOnlyWhenAPlacementChangesCells() {
    struct Case {
      const char* name;
      bool by_toolbar;
      std::function<void(MainWindowFixture&)> then;
      bool marked;
    };
    const Case cases[] = {
        {"Ctrl+V, Esc", false, [](MainWindowFixture& f) { FieldKey(f, Qt::Key_Escape); }, false},
        {"the toolbar's Paste, Esc", true,
         [](MainWindowFixture& f) { FieldKey(f, Qt::Key_Escape); }, false},
        {"Ctrl+V, a right click", false,
         [](MainWindowFixture& f) {
           Click(f, {3, 2}, Qt::RightButton);
         },
         false},
        {"Ctrl+V, X, Esc", false,
         [](MainWindowFixture& f) {
           FieldKey(f, Qt::Key_X);
           FieldKey(f, Qt::Key_Escape);
         },
         false},
        {"Ctrl+V, placed where it came from", false,
         [](MainWindowFixture& f) {
           Click(f, {0, 0});
         },
         false},
        {"Ctrl+V, placed elsewhere", false,
         [](MainWindowFixture& f) {
           Hover(f, {3, 2});
           Click(f, {3, 2});
         },
         true},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      SetUpMatrix(f);
      f.document.SetFilePath(f.dir.filePath(QStringLiteral("level.mtx")));
      Select(f, {0, 0}, {1, 0});
      Key(f, Qt::Key_C, Qt::ControlModifier);
      FieldKey(f, Qt::Key_Escape);
      f.window->UpdateCaption();
      const QString caption = f.window->windowTitle();
      Hover(f, {0, 0});
      if (c.by_toolbar)
        f.Find<QToolBar>("tbToolBar")->actions().at(6)->trigger();
      else
        Key(f, Qt::Key_V, Qt::ControlModifier);
      QVERIFY2(f.window->Blocks().Floating(), c.name);
      QVERIFY2(!f.document.Modified(), c.name);
      QCOMPARE(f.window->windowTitle(), caption);
      c.then(f);
      QVERIFY2(f.document.Modified() == c.marked, c.name);
      QCOMPARE(f.window->windowTitle(), c.marked ? caption + QLatin1Char('*') : caption);
      QCOMPARE(f.window->UndoHistory().Count(), c.marked ? 1 : 0);
      if (c.marked) {
        Undo(f);
        QVERIFY2(!f.document.Modified(), c.name);
        QCOMPARE(Cells(f, 1), Start());
      }
    }
  }

  // A block whose own place lies outside this matrix (copied from a larger one) goes to the
  // first cell in view, as a block without a place does; one whose place is inside goes there.
  void ctrlShiftVOfABlockFromOutsideThisMatrixGoesToTheFirstCellInView() {
    struct Case {
      CellPosition source;
      Grid after;
    };
    const Grid at_view{"aabdef", "gcdjkl", "mnopqr", "stuvwx"};
    const Case cases[] = {
        {{900, 900}, at_view},
        {{7, 1}, at_view},
        {{1, 5}, at_view},
        {{6, 4}, {"abcdef", "ghijkl", "mnopqr", "stuvwa"}},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      SetUpMatrix(f);
      f.document.Geometry().SetFirstColumn(2);
      CellBlock block(2, 2, 1, {1, 2, 3, 4});
      block.SetSource(c.source);
      QApplication::clipboard()->setMimeData(
          MakeBlockClipboardData(block, f.document.Symbols()).release());
      f.dialogs.calls.clear();
      Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
      QVERIFY(f.dialogs.calls.isEmpty());
      QCOMPARE(f.window->UndoHistory().Count(), 1);
      ExpectOneStep(f, 1, Start(), c.after);
    }
  }

  // The described commands where there is nothing to act on: Cut and Paste only mark the
  // document, Copy does nothing, by keys and by the toolbar.
  void withoutSelectionOrBlockCutCopyAndPasteDoWhatTheyAlwaysDid() {
    const QString words = QStringLiteral("Клеткограф, уровень второй");
    for (const bool by_toolbar : {false, true}) {
      MainWindowFixture f;
      SetUpMatrix(f);
      f.document.SetFilePath(f.dir.filePath(QStringLiteral("level.mtx")));
      QApplication::clipboard()->setText(words);
      const auto run = [&](Qt::Key key, int button) {
        if (by_toolbar)
          f.Find<QToolBar>("tbToolBar")->actions().at(button)->trigger();
        else
          Key(f, key, Qt::ControlModifier);
      };
      run(Qt::Key_C, 5);
      QCOMPARE(QApplication::clipboard()->text(), words);
      QVERIFY(!f.document.Modified());
      run(Qt::Key_X, 4);
      QVERIFY(f.document.Modified());
      QVERIFY(f.window->windowTitle().endsWith(QStringLiteral("level.mtx*")));
      f.document.SetModified(false);
      run(Qt::Key_V, 6);
      QVERIFY(f.document.Modified());
      QVERIFY(!f.window->Blocks().Floating());
      QCOMPARE(QApplication::clipboard()->text(), words);
      QCOMPARE(Cells(f, 1), Start());
      QCOMPARE(f.window->UndoHistory().Count(), 0);
      QVERIFY(f.dialogs.calls.filter(QStringLiteral("Error|")).isEmpty());
    }
  }

  void aTableThatCannotBeABlockIsReportedAndNothingChanges() {
    MainWindowFixture f;
    SetUpMatrix(f);
    QApplication::clipboard()->setText(QStringLiteral("1, 2\n3, 256\n"));
    f.dialogs.calls.clear();
    Key(f, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.dialogs.calls,
             QStringList{QStringLiteral("Error|Из буфера обмена нельзя вставить таблицу чисел.\n"
                                        "Строка 2: число 256 вне пределов от 0 до 255.")});
    QVERIFY(!f.document.Modified());
    QVERIFY(!f.window->Blocks().Floating());
  }

  void newOpenAndShrinkingTheMatrixClearTheSelection() {
    MainWindowFixture f;
    SetUpMatrix(f);
    Select(f, {4, 2}, {5, 3});
    f.document.Geometry().SetWidth(5);  // the selection is cut to the matrix
    QCOMPARE(f.window->Blocks().Selection(), (CellRect{5, 3, 1, 2}));
    f.document.Geometry().SetHeight(2);  // nothing of it is left
    QVERIFY(!f.window->Blocks().Selection());
    QVERIFY(!f.window->StatusText().contains(QStringLiteral("Выделено")));

    Key(f, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(f.window->Blocks().Selection());
    Key(f, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!f.window->Blocks().Selection());
  }
};

}  // namespace

std::unique_ptr<QObject> MakeBlockTests() {
  return std::make_unique<BlockTests>();
}

}  // namespace kletko::testing

#include "blocks_test.moc"
