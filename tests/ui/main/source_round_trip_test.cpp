// A level pasted from its program source goes back into it through real events: Paste, an edit,
// Copy of exactly the place it went gives its text with the changed line alone; any other Copy
// gives the copy form; New forgets the text; a block written partly outside the matrix is
// reported in the status bar.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

#include "block_clipboard.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

// A room of 3 x 2 cells as a handheld game's header keeps it.
const QByteArray kRoomSource =
    "#include <stdint.h>\n"
    "\n"
    "// The first room\n"
    "const uint8_t room[2][3] PROGMEM = {\n"
    "  /* 0 */ {0x01, 0x0F, 0x03},\n"
    "  /* 1 */ {0x04, 0x05, 0x06},\n"
    "};\n";

class SourceRoundTripTests : public QObject {
  Q_OBJECT

 private:
  // A 6 x 4 matrix of 2 layers, all 0, in a 6 x 4 view: view cells are matrix cells less one.
  static void SetUpMatrix(MainWindowFixture& f) {
    MatrixGeometry& geometry = f.document.Geometry();
    geometry.SetWidth(6);
    geometry.SetHeight(4);
    geometry.SetLayerCount(2);
    geometry.SetViewWidth(6);
    geometry.SetViewHeight(4);
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    f.window->Tick();
  }

  static void Mouse(MainWindowFixture& f, QEvent::Type type, QPoint cell, Qt::MouseButton button,
                    Qt::MouseButtons held) {
    const QPoint position = f.FieldPointOfCell(cell.x(), cell.y());
    QMouseEvent event(type, QPointF(position), f.Field()->mapToGlobal(QPointF(position)), button,
                      held, Qt::NoModifier);
    QApplication::sendEvent(f.Field(), &event);
  }

  static void Click(MainWindowFixture& f, QPoint cell) {
    Mouse(f, QEvent::MouseButtonPress, cell, Qt::LeftButton, Qt::LeftButton);
    Mouse(f, QEvent::MouseButtonRelease, cell, Qt::LeftButton, Qt::NoButton);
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

  static void FieldKey(MainWindowFixture& f, Qt::Key key) {
    QTest::keyClick(f.Field(), key);
    f.window->Tick();
  }

  // A fresh selection of the view cells from `from` to `to` in the selecting mode, left again.
  static void Select(MainWindowFixture& f, QPoint from, QPoint to) {
    FieldKey(f, Qt::Key_S);
    Mouse(f, QEvent::MouseButtonPress, from, Qt::RightButton, Qt::RightButton);
    Mouse(f, QEvent::MouseButtonRelease, from, Qt::RightButton, Qt::NoButton);
    Mouse(f, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(f, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(f, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    f.window->Tick();
    FieldKey(f, Qt::Key_S);
  }

  static QByteArray ClipboardText() {
    return QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain"));
  }

  static void PasteText(const QByteArray& text) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), text);
    QApplication::clipboard()->setMimeData(data);
  }

 private slots:
  void aPastedSourceGoesBackWithTheChangedLineAlone() {
    MainWindowFixture f;
    SetUpMatrix(f);
    PasteText(kRoomSource);
    Hover(f, {1, 1});
    Key(f, Qt::Key_V, Qt::ControlModifier);
    Click(f, {1, 1});  // columns 2..4, rows 2..3
    FieldKey(f, Qt::Key_Escape);
    QCOMPARE(f.document.Cells().At(4, 3, 1), 6);

    // An edit by painting, then Copy of exactly the place: the text with that line changed.
    f.document.SetSelectedCode(0x1A);
    Click(f, {2, 2});
    QCOMPARE(f.document.Cells().At(3, 3, 1), 0x1A);
    Select(f, {1, 1}, {3, 2});
    QCOMPARE(f.window->Blocks().Selection(), (CellRect{2, 2, 3, 2}));
    Key(f, Qt::Key_C, Qt::ControlModifier);
    QByteArray edited = kRoomSource;
    edited.replace("{0x04, 0x05, 0x06}", "{0x04, 0x1A, 0x06}");
    QCOMPARE(ClipboardText(), edited);
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(
        QStringLiteral("application/x-kletkograf-block")));

    // Copy of all layers of the place gives the text too, its one layer.
    Key(f, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(ClipboardText(), edited);

    // Every other place, or other layers, gives the copy form.
    Select(f, {1, 1}, {2, 2});
    Key(f, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QByteArray(" 1, 15,\n 4, 26,\n"));
    f.document.Geometry().SetCurrentLayer(2);
    Select(f, {1, 1}, {3, 2});
    Key(f, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QByteArray(" 0, 0, 0,\n 0, 0, 0,\n"));

    // Cut of the place copies the text before it clears the cells.
    f.document.Geometry().SetCurrentLayer(1);
    Key(f, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), edited);
    QCOMPARE(f.document.Cells().At(3, 3, 1), 0);

    // New forgets the text.
    f.dialogs.answers.push_back(Answer::No);
    Key(f, Qt::Key_N, Qt::ControlModifier);
    SetUpMatrix(f);
    Select(f, {1, 1}, {3, 2});
    Key(f, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QByteArray(" 0, 0, 0,\n 0, 0, 0,\n"));
    QVERIFY(f.dialogs.unexpected.isEmpty());
  }

  // Ctrl+Shift+V writes a text of two tables as two layers at once; Ctrl+Shift+C of that place
  // gives the text back, the numbers of both layers in it.
  void twoLayersPastedInPlaceGoBackWithCopyOfAllLayers() {
    MainWindowFixture f;
    SetUpMatrix(f);
    const QByteArray text =
        "ground = [\n    [1, 1],\n    [1, 2],\n]\n\nthings = [\n    [0, 7],\n    [0, 0],\n]\n";
    PasteText(text);
    Select(f, {0, 0}, {0, 0});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.document.Cells().At(2, 2, 1), 2);
    QCOMPARE(f.document.Cells().At(2, 1, 2), 7);
    f.document.Geometry().SetCurrentLayer(2);
    f.document.SetSelectedCode(9);
    Click(f, {0, 1});
    Select(f, {0, 0}, {1, 1});
    Key(f, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QByteArray edited = text;
    edited.replace("[0, 0],", "[9, 0],");
    QCOMPARE(ClipboardText(), edited);
  }

  // A flat table (a screen of 6 bytes written as two lines of 3) pasted in place into a
  // selection of its count of cells takes the selection's width; Copy of that place gives the
  // text back, only the changed number new, in the text's own lines. A selection of another
  // count takes the text's own rows.
  void aFlatTableFoldsIntoASelectionOfItsCountOfCells() {
    MainWindowFixture f;
    SetUpMatrix(f);
    const QByteArray screen = "screen:\n    db $01, $02, $03\n    db $04, $05, $06\n";
    PasteText(screen);
    Select(f, {0, 0}, {5, 0});
    QCOMPARE(f.window->Blocks().Selection(), (CellRect{1, 1, 6, 1}));
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    for (int column = 1; column <= 6; ++column)
      QCOMPARE(f.document.Cells().At(column, 1, 1), column);
    QCOMPARE(f.document.Cells().At(1, 2, 1), 0);
    f.document.SetSelectedCode(0x2A);
    Click(f, {4, 0});
    Select(f, {0, 0}, {5, 0});
    Key(f, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QByteArray("screen:\n    db $01, $02, $03\n    db $04, $2A, $06\n"));

    PasteText(screen);
    Select(f, {0, 2}, {1, 2});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.document.Cells().At(3, 3, 1), 3);
    QCOMPARE(f.document.Cells().At(3, 4, 1), 6);
  }

  // A text of two layers pasted into a level of three goes back by either copy key, from either
  // of its layers; a layer it was not pasted to gives the copy form. The block on the clipboard
  // is the text's own, two layers.
  void aTextOfTwoLayersInALevelOfThreeGoesBackByBothCopyKeys() {
    const QByteArray text =
        "ground = [\n    [1, 1],\n    [1, 2],\n]\n\nthings = [\n    [0, 7],\n    [0, 0],\n]\n";
    struct Case {
      const char* what;
      int paste_layer;  // the current layer when pasting
      bool in_place;    // Ctrl+Shift+V, else Ctrl+V and a click
      int copy_layer;   // the current layer when copying
      bool all_layers;  // Ctrl+Shift+C, else Ctrl+C
      bool text_back;
    };
    const Case cases[] = {
        {"in place, Ctrl+C on its first layer", 1, true, 1, false, true},
        {"in place, Ctrl+C on its second layer", 1, true, 2, false, true},
        {"in place, Ctrl+Shift+C", 1, true, 3, true, true},
        {"in place, Ctrl+C on the third layer", 1, true, 3, false, false},
        {"floated and clicked, Ctrl+C", 1, false, 2, false, true},
        {"floated and clicked, Ctrl+Shift+C", 1, false, 1, true, true},
        {"on layers 2 and 3, Ctrl+Shift+C", 2, true, 1, true, true},
        {"on layers 2 and 3, Ctrl+C on layer 3", 2, true, 3, false, true},
        {"on layers 2 and 3, Ctrl+C on layer 1", 2, true, 1, false, false},
        // Pasted on the last layer, its second layer falls outside the matrix: no text comes back.
        {"on layer 3, Ctrl+Shift+C", 3, true, 3, true, false},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      SetUpMatrix(f);
      f.document.Geometry().SetLayerCount(3);
      f.document.Geometry().SetCurrentLayer(c.paste_layer);
      PasteText(text);
      Select(f, {1, 1}, {1, 1});
      if (c.in_place) {
        Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
      } else {
        Hover(f, {1, 1});
        Key(f, Qt::Key_V, Qt::ControlModifier);
        Click(f, {1, 1});
        FieldKey(f, Qt::Key_Escape);
      }
      QVERIFY2(f.document.Cells().At(3, 3, c.paste_layer) == 2, c.what);
      f.document.Geometry().SetCurrentLayer(c.copy_layer);
      Select(f, {1, 1}, {2, 2});
      Key(f, Qt::Key_C,
          c.all_layers ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
      const QMimeData* copied = QApplication::clipboard()->mimeData();
      if (c.text_back) {
        QVERIFY2(ClipboardText() == text, c.what);
        const std::optional<CellBlock> block =
            DecodeBlock(copied->data(QStringLiteral("application/x-kletkograf-block")));
        QVERIFY2(block && block->LayerCount() == 2 && block->At(1, 0, 1) == 7, c.what);
      } else {
        QVERIFY2(ClipboardText() != text, c.what);
      }
    }

    // Cut copies what it clears, the current layer alone: the copy form of that layer.
    MainWindowFixture f;
    SetUpMatrix(f);
    f.document.Geometry().SetLayerCount(3);
    PasteText(text);
    Select(f, {1, 1}, {1, 1});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Select(f, {1, 1}, {2, 2});
    Key(f, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(ClipboardText(), QByteArray(" 1, 1,\n 1, 2,\n"));
    QCOMPARE(f.document.Cells().At(3, 3, 1), 0);
    QCOMPARE(f.document.Cells().At(3, 2, 2), 7);
  }

  // A paste in place that changes no cell marks nothing and adds no step, as Ctrl+V and a click
  // that changes none; one that changes a cell marks the document and adds one step.
  void aPasteInPlaceThatChangesNoCellMarksNothing() {
    MainWindowFixture f;
    SetUpMatrix(f);
    f.document.SetCell(2, 2, 1, 5);
    f.document.SetModified(false);
    const QString caption = f.window->windowTitle();
    const int steps = f.window->UndoHistory().Count();
    PasteText("5, 0\n0, 0\n");
    Select(f, {1, 1}, {1, 1});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!f.document.Modified());
    QCOMPARE(f.window->windowTitle(), caption);
    QCOMPARE(f.window->UndoHistory().Count(), steps);
    QVERIFY(!f.window->UndoHistory().CanUndo() || steps > 0);

    // The same block floated and clicked down changes nothing either.
    Hover(f, {1, 1});
    Key(f, Qt::Key_V, Qt::ControlModifier);
    Click(f, {1, 1});
    FieldKey(f, Qt::Key_Escape);
    QVERIFY(!f.document.Modified());
    QCOMPARE(f.window->UndoHistory().Count(), steps);

    // A block that changes a cell marks the document, one step.
    PasteText("5, 6\n");
    Select(f, {1, 1}, {1, 1});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.document.Cells().At(3, 2, 1), 6);
    QVERIFY(f.document.Modified());
    QCOMPARE(f.window->UndoHistory().Count(), steps + 1);
    Key(f, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.document.Cells().At(3, 2, 1), 0);
    QVERIFY(!f.document.Modified());
  }

  // A block placed partly outside the matrix writes the part inside and says how much.
  void aBlockPartlyOutsideTheMatrixIsReportedInTheStatusBar() {
    MainWindowFixture f;
    SetUpMatrix(f);
    PasteText(kRoomSource);
    Hover(f, {4, 3});
    Key(f, Qt::Key_V, Qt::ControlModifier);
    Click(f, {4, 3});  // columns 5..7, rows 4..5 of a 6 x 4 matrix
    QCOMPARE(f.document.Cells().At(5, 4, 1), 1);
    QCOMPARE(f.document.Cells().At(6, 4, 1), 15);
    QVERIFY(f.window->StatusText().endsWith(QStringLiteral("  Вставлено: 2 x 1 из 3 x 2")));
    Hover(f, {0, 0});  // the note stays while the pointer moves on
    QVERIFY(f.window->StatusText().endsWith(QStringLiteral("  Вставлено: 2 x 1 из 3 x 2")));
    Click(f, {0, 0});  // all of it inside
    QVERIFY(!f.window->StatusText().contains(QStringLiteral("Вставлено")));
    FieldKey(f, Qt::Key_Escape);

    // Ctrl+Shift+V the same way.
    Select(f, {3, 3}, {3, 3});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(f.window->StatusText().contains(
        QStringLiteral("  Вставлено: 3 x 1 из 3 x 2  Выделено: 1 x 1")));
  }
};

}  // namespace

std::unique_ptr<QObject> MakeSourceRoundTripTests() {
  return std::make_unique<SourceRoundTripTests>();
}

}  // namespace kletko::testing

#include "source_round_trip_test.moc"
