// Undo and redo through the main window's shortcuts: one step per change, the redraws, the
// caption that follows the saved point, and the history's fresh start.
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "main_window_fixture.h"
#include "main_window_tests.h"
#include "matrix_file.h"
#include "modal_driver.h"
#include "symbol_file.h"

namespace kletko::testing {
namespace {

// Everything a step can change: the cells of the first rows of every layer, the symbols and
// the geometry.
struct DocumentState {
  std::vector<uint8_t> cells;
  SymbolTable symbols;
  std::array<int, 8> geometry{};

  static DocumentState Of(const Document& document) {
    DocumentState state;
    for (int layer = 1; layer <= 3; ++layer) {
      for (int row = 1; row <= 20; ++row) {
        for (int column = 1; column <= 20; ++column)
          state.cells.push_back(document.Cells().At(column, row, layer));
      }
    }
    state.symbols = document.Symbols();
    const MatrixGeometry& g = document.Geometry();
    state.geometry = {g.Width(),      g.Height(),      g.LayerCount(), g.ViewWidth(),
                      g.ViewHeight(), g.FirstColumn(), g.FirstRow(),   g.CurrentLayer()};
    return state;
  }
  bool operator==(const DocumentState& other) const {
    return cells == other.cells && geometry == other.geometry &&
           std::memcmp(symbols.ShapeBlock(), other.symbols.ShapeBlock(), kShapeBlockSize) == 0 &&
           std::memcmp(&symbols.LabelOf(0), &other.symbols.LabelOf(0),
                       sizeof(Label) * kCodeCount) == 0;
  }
};

class HistoryTests : public QObject {
  Q_OBJECT

 private:
  static void ShowActive(MainWindowFixture& f) {
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  }
  static void Undo(MainWindowFixture& f) {
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
  }
  static void Redo(MainWindowFixture& f) {
    QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
  }
  static void RedoByShiftZ(MainWindowFixture& f) {
    QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  }
  static QImage Palette(MainWindowFixture& f) { return f.Tools()->grab().toImage(); }

  // A left drag over three cells of the first row.
  static void Stroke(MainWindowFixture& f, uint8_t code) {
    f.document.SetSelectedCode(code);
    f.window->Tick();
    SendPress(f.Field(), f.FieldPointOfCell(0, 0), Qt::LeftButton);
    SendMove(f.Field(), f.FieldPointOfCell(1, 0), Qt::LeftButton);
    SendMove(f.Field(), f.FieldPointOfCell(2, 0), Qt::LeftButton);
    SendRelease(f.Field(), f.FieldPointOfCell(2, 0), Qt::LeftButton);
  }

 private slots:
  // Each kind of step, undone by Ctrl+Z and brought again by Ctrl+Y and Ctrl+Shift+Z.
  void everyKindOfStepIsUndoneAndRedoneByTheShortcuts() {
    struct Case {
      const char* name;
      std::function<void(MainWindowFixture&)> change;
      bool palette;  // the palette shows the change
    };
    QTemporaryDir files;
    const QString symbols_path = files.filePath(QStringLiteral("s.tls"));
    {
      Document other;
      Symbol shapes{};
      shapes[0].SetField(kFieldKind, 4);
      shapes[0].SetField(kFieldColor, 12);
      shapes[0].SetField(kFieldX2, 255);
      shapes[0].SetField(kFieldY2, 255);
      other.SetShapes(0, shapes);
      other.Geometry().SetWidth(300);
      QVERIFY(bool(WriteSymbolFile(symbols_path, other)));
    }
    const Case cases[] = {
        {"a paint stroke", [](MainWindowFixture& f) { Stroke(f, 5); }, false},
        {"a store in the symbol editor",
         [](MainWindowFixture& f) {
           WhenModalOpens([](QWidget* editor) {
             editor->findChild<QPushButton*>(QStringLiteral("Command6"))->click();
             editor->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("Д"));
             editor->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
           });
           f.window->RunCommand(MainCommand::SymbolEditor);
         },
         true},
        {"OK in the dimensions dialog",
         [](MainWindowFixture& f) {
           WhenModalOpens([](QWidget* dialog) {
             dialog->findChild<QScrollBar*>(QStringLiteral("Scroll_0"))->setValue(4);
             dialog->findChild<QScrollBar*>(QStringLiteral("Scroll_4"))->setValue(2);
             dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
           });
           f.window->RunCommand(MainCommand::MatrixDimensions);
         },
         false},
        {"loading a symbol file",
         [&](MainWindowFixture& f) {
           f.dialogs.open_names.push_back(symbols_path);
           f.window->RunCommand(MainCommand::LoadSymbols);
         },
         true},
        {"clearing all symbols",
         [](MainWindowFixture& f) {
           f.dialogs.answers.push_back(Answer::Yes);
           f.window->RunCommand(MainCommand::ClearAllSymbols);
         },
         true},
    };
    for (const Case& c : cases) {
      MainWindowFixture f;
      const QString path = f.dir.filePath(QStringLiteral("level.mtx"));
      f.document.SetFilePath(path);
      f.document.SetLabel(0, Label{'L'});
      Symbol shapes{};
      shapes[0].SetField(kFieldKind, 4);
      shapes[0].SetField(kFieldColor, 14);
      shapes[0].SetField(kFieldX2, 200);
      shapes[0].SetField(kFieldY2, 100);
      f.document.SetShapes(0, shapes);  // the selected code's symbol, for the preview
      f.document.Geometry().SetFirstColumn(9);
      f.document.Geometry().SetCurrentLayer(1);
      f.window->UpdateCaption();
      f.window->PaintTools();
      f.window->SelectTool();
      ShowActive(f);
      const DocumentState before = DocumentState::Of(f.document);
      const QImage palette_before = Palette(f);
      const QImage preview_before = f.Tool()->grab().toImage();
      const QString caption_before = f.window->windowTitle();
      QCOMPARE(caption_before, QStringLiteral("Клеткограф - ") + path);

      c.change(f);
      f.document.SetSelectedCode(0);
      ShowActive(f);
      const DocumentState after = DocumentState::Of(f.document);
      const QImage palette_after = Palette(f);
      QVERIFY2(!(after == before), c.name);
      QCOMPARE(f.window->windowTitle(), caption_before + QLatin1Char('*'));
      QVERIFY2((palette_after != palette_before) == c.palette, c.name);

      Undo(f);
      QVERIFY2(DocumentState::Of(f.document) == before, c.name);
      QCOMPARE(f.window->windowTitle(), caption_before);
      QVERIFY2(!f.document.Modified(), c.name);
      QVERIFY2(Palette(f) == palette_before, c.name);
      QVERIFY2(f.Tool()->grab().toImage() == preview_before, c.name);
      QCOMPARE(f.ScrollBar("HScroll")->maximum(), before.geometry[0]);
      QCOMPARE(f.ScrollBar("HScroll")->value(), before.geometry[5]);
      if (before.geometry[5] != after.geometry[5])  // the view read-out follows the position
        QVERIFY(f.window->StatusText().startsWith(ViewReadout(f.document.Geometry()) +
                                                  QStringLiteral("  Слой ")));
      QVERIFY(f.window->Tick());  // the field repaints at the next tick
      Undo(f);                    // nothing more to take back
      QVERIFY2(DocumentState::Of(f.document) == before, c.name);

      Redo(f);
      QVERIFY2(DocumentState::Of(f.document) == after, c.name);
      QCOMPARE(f.window->windowTitle(), caption_before + QLatin1Char('*'));
      QVERIFY2(Palette(f) == palette_after, c.name);
      QCOMPARE(f.ScrollBar("HScroll")->maximum(), after.geometry[0]);
      Undo(f);
      RedoByShiftZ(f);
      QVERIFY2(DocumentState::Of(f.document) == after, c.name);
      QCOMPARE(f.window->UndoHistory().Count(), 1);
    }
  }

  // A drag that leaves the matrix and comes back, with a second button pressed on the way, is
  // one step; a stroke that changes nothing is none.
  void aStrokeIsOneStepFromPressToRelease() {
    MainWindowFixture f;
    f.document.SetSelectedCode(6);
    f.window->Tick();
    SendPress(f.Field(), f.FieldPointOfCell(0, 0), Qt::LeftButton);
    SendMove(f.Field(), f.FieldPointOfCell(-3, 0), Qt::LeftButton);  // left of the view
    SendMove(f.Field(), f.FieldPointOfCell(0, 15), Qt::LeftButton);  // below the matrix
    SendMove(f.Field(), f.FieldPointOfCell(1, 1), Qt::LeftButton);
    SendPress(f.Field(), f.FieldPointOfCell(2, 2), Qt::RightButton, Qt::LeftButton);
    SendRelease(f.Field(), f.FieldPointOfCell(2, 2), Qt::RightButton, Qt::LeftButton);
    QCOMPARE(f.window->UndoHistory().Count(), 1);
    // Moves after the release paint nothing and record nothing.
    SendMove(f.Field(), f.FieldPointOfCell(3, 3), Qt::LeftButton);
    SendPress(f.Field(), f.FieldPointOfCell(0, 14), Qt::LeftButton);  // beyond the matrix
    SendRelease(f.Field(), f.FieldPointOfCell(0, 14), Qt::LeftButton);
    QCOMPARE(f.window->UndoHistory().Count(), 1);
    ShowActive(f);
    Undo(f);
    QCOMPARE(f.document.Cells().At(1, 1, 1), 0);
    QCOMPARE(f.document.Cells().At(2, 2, 1), 0);
    Redo(f);
    QCOMPARE(f.document.Cells().At(1, 1, 1), 6);
    QCOMPARE(f.document.Cells().At(2, 2, 1), 6);
    QCOMPARE(f.document.Cells().At(3, 3, 1), 0);
  }

  // After a save, undoing and redoing back to it clears the mark; Cut's mark stays until the
  // next save.
  void theCaptionFollowsTheSavedPointAndCutKeepsItsMark() {
    MainWindowFixture f;
    const QString path = f.dir.filePath(QStringLiteral("level.mtx"));
    f.dialogs.save_names.push_back(path);
    ShowActive(f);
    Stroke(f, 1);
    Stroke(f, 2);
    QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Клеткограф - ") + path);
    Undo(f);
    QVERIFY(f.document.Modified());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Клеткограф - ") + path + "*");
    Redo(f);
    QVERIFY(!f.document.Modified());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Клеткограф - ") + path);
    QTest::keyClick(f.window.get(), Qt::Key_X, Qt::ControlModifier);
    QVERIFY(f.document.Modified());
    Undo(f);
    Redo(f);
    QVERIFY(f.document.Modified());  // Cut is no step, and its mark stays
    QCOMPARE(f.window->UndoHistory().Count(), 2);
    QTest::keyClick(f.window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!f.document.Modified());
    Undo(f);
    Redo(f);
    QVERIFY(!f.document.Modified());
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Клеткограф - ") + path);
  }

  // New and Open start a fresh history; a failed Open or a refused New keeps it.
  void newAndOpenStartAFreshHistory() {
    MainWindowFixture f;
    const QString good = f.dir.filePath(QStringLiteral("good.mtx"));
    const QString bad = f.dir.filePath(QStringLiteral("bad.mtx"));
    {
      Document other;
      QVERIFY(bool(WriteMatrixFile(good, other)));
      QFile file(bad);
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Tegrin2.0") == 9);
    }
    ShowActive(f);
    Stroke(f, 3);
    // A failed Open (after "No" to saving) keeps the history.
    f.dialogs.answers.push_back(Answer::No);
    f.dialogs.open_names.push_back(bad);
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.window->UndoHistory().Count(), 1);
    // Cancel at New's question keeps it too.
    f.dialogs.answers.push_back(Answer::Cancel);
    QTest::keyClick(f.window.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.window->UndoHistory().Count(), 1);
    Undo(f);
    QCOMPARE(f.document.Cells().At(1, 1, 1), 0);
    Redo(f);
    QCOMPARE(f.document.Cells().At(1, 1, 1), 3);

    f.dialogs.answers.push_back(Answer::No);
    f.dialogs.open_names.push_back(good);
    QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(f.window->UndoHistory().Count(), 0);
    Stroke(f, 4);
    f.dialogs.answers.push_back(Answer::No);
    QTest::keyClick(f.window.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.window->UndoHistory().Count(), 0);
    Undo(f);
    QCOMPARE(f.document.Cells().At(1, 1, 1), 0);
    QVERIFY(!f.document.Modified());
    QVERIFY(f.dialogs.unexpected.isEmpty());

    // A file named at start-up opens with a fresh history as well, once the work before it
    // is let go.
    Stroke(f, 4);
    f.dialogs.answers.push_back(Answer::No);
    QVERIFY(f.window->OpenAtStartUp(good));
    QCOMPARE(f.window->UndoHistory().Count(), 0);
    QVERIFY(!f.window->OpenAtStartUp(bad));
    QCOMPARE(f.window->UndoHistory().Count(), 0);
  }

  // The symbol editor reopened after its store was undone shows the symbol as it was.
  void theSymbolEditorShowsTheRestoredSymbol() {
    MainWindowFixture f;
    f.document.SetLabel(0, Label{'O', 'l', 'd'});
    ShowActive(f);
    WhenModalOpens([](QWidget* editor) {
      editor->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("New"));
      editor->findChild<QPushButton*>(QStringLiteral("Command4"))->click();
      editor->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
    });
    f.window->RunCommand(MainCommand::SymbolEditor);
    QCOMPARE(f.document.Symbols().LabelOf(0)[0], uint8_t('N'));
    ShowActive(f);
    Undo(f);
    QString shown;
    WhenModalOpens([&shown](QWidget* editor) {
      shown = editor->findChild<QLineEdit*>(QStringLiteral("Text1"))->text();
      editor->findChild<QPushButton*>(QStringLiteral("Command5"))->click();
    });
    f.window->RunCommand(MainCommand::SymbolEditor);
    QCOMPARE(shown, QStringLiteral("Old"));
    // Closing with auto-store stored nothing new: still one step, undone.
    QCOMPARE(f.window->UndoHistory().Count(), 1);
    QCOMPARE(f.window->UndoHistory().Index(), 0);
  }
};

}  // namespace

std::unique_ptr<QObject> MakeHistoryTests() {
  return std::make_unique<HistoryTests>();
}

}  // namespace kletko::testing

#include "history_test.moc"
