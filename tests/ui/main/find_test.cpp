// Find and go to through the main window: F3 and Shift+F3 in row order from the view's corner,
// the wrap, "not found", the view that scrolls only for a cell out of view, the mark on the field
// until the next press or key; Ctrl+G with its line, its ranges and its refusals. None of them
// changes the document or records a step.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>

#include "cell_address.h"
#include "found_cell_mark.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

constexpr int kSize = 100;

// A 100 x 100 x 2 matrix in a 20 x 20 view; code 7 at (5, 3), (90, 3) and (10, 80) on layer 1
// and at (50, 50) on layer 2; code 7 selected.
void DrawScene(MainWindowFixture& f) {
  Document& document = f.document;
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kSize);
  geometry.SetHeight(kSize);
  geometry.SetLayerCount(2);
  geometry.SetViewWidth(20);
  geometry.SetViewHeight(20);
  for (const auto& [column, row] : {std::pair{5, 3}, {90, 3}, {10, 80}})
    document.SetCell(column, row, 1, 7);
  document.SetCell(50, 50, 2, 7);
  document.SetSelectedCode(7);
  f.window->show();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  f.window->Tick();
}

QPoint ViewCorner(const MainWindowFixture& f) {
  return {f.document.Geometry().FirstColumn(), f.document.Geometry().FirstRow()};
}

// Whether the field's picture shows the mark's colour anywhere.
bool FieldShowsMark(MainWindowFixture& f) {
  f.window->Tick();
  const QImage& image = f.Field()->Surface().Image();
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] | 0xFF000000u) == (kFoundMarkColor | 0xFF000000u))
        return true;
    }
  }
  return false;
}

// Runs `play` on the go-to dialog once it is shown, while Ctrl+G waits for it.
void PlayOnGoToDialog(std::function<void(QWidget*)> play) {
  QTimer::singleShot(0, [play] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      PlayOnGoToDialog(play);
      return;
    }
    play(modal);
  });
}

// Ctrl+G on the main window, which must be active for its shortcuts.
void PressCtrlG(MainWindowFixture& f) {
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  QTest::keyClick(f.window.get(), Qt::Key_G, Qt::ControlModifier);
}

void TypeAndPressOk(QWidget* dialog, const QString& line) {
  auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("CellText"));
  edit->clear();
  QTest::keyClicks(edit, line);
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
}

class FindTests : public QObject {
  Q_OBJECT

 private slots:
  void f3GoesInRowOrderWrapsAndScrollsOnlyForACellOutOfView() {
    MainWindowFixture f;
    DrawScene(f);
    struct Step {
      Qt::KeyboardModifiers modifiers;
      LayerCell cell;
      QPoint view_corner;
      const char* note;
    };
    const Step steps[] = {
        {Qt::NoModifier, {1, 5, 3}, {1, 1}, "  Найдено: 1 из 3"},    // in view: no scroll
        {Qt::NoModifier, {1, 90, 3}, {80, 1}, "  Найдено: 2 из 3"},  // centred
        {Qt::NoModifier, {1, 10, 80}, {1, 70}, "  Найдено: 3 из 3"},
        {Qt::NoModifier, {1, 5, 3}, {1, 1}, "  Найдено: 1 из 3"},        // wrapped
        {Qt::ShiftModifier, {1, 10, 80}, {1, 70}, "  Найдено: 3 из 3"},  // wrapped back
        {Qt::ShiftModifier, {1, 90, 3}, {80, 1}, "  Найдено: 2 из 3"},
    };
    for (const Step& step : steps) {
      QTest::keyClick(f.window.get(), Qt::Key_F3, step.modifiers);
      QCOMPARE(f.window->MarkedCell(), step.cell);
      QCOMPARE(ViewCorner(f), step.view_corner);
      QVERIFY2(f.window->StatusText().endsWith(QString::fromUtf8(step.note)),
               qPrintable(f.window->StatusText()));
    }
    QVERIFY(FieldShowsMark(f));
    QVERIFY(!f.document.Modified());
    QVERIFY(!f.window->UndoHistory().CanUndo());

    // A code that the layer lacks: nothing moves, the mark goes.
    f.document.SetSelectedCode(8);
    QTest::keyClick(f.window.get(), Qt::Key_F3);
    QCOMPARE(f.window->MarkedCell(), std::nullopt);
    QCOMPARE(ViewCorner(f), QPoint(80, 1));
    QVERIFY(f.window->StatusText().endsWith(QStringLiteral("  Не найдено")));
    QVERIFY(!FieldShowsMark(f));
  }

  void eachLayerIsSearchedFromTheViewsCornerFirst() {
    MainWindowFixture f;
    DrawScene(f);
    f.ScrollBar("VScroll")->setValue(4);  // past row 3
    QTest::keyClick(f.window.get(), Qt::Key_F3);
    QCOMPARE(f.window->MarkedCell(), (LayerCell{1, 10, 80}));
    f.ScrollBar("LScroll")->setValue(2);
    QTest::keyClick(f.window.get(), Qt::Key_F3);
    QCOMPARE(f.window->MarkedCell(), (LayerCell{2, 50, 50}));
    QVERIFY(f.window->StatusText().endsWith(QStringLiteral("  Найдено: 1 из 1")));
    QTest::keyClick(f.window.get(), Qt::Key_F3);  // the only one, again
    QCOMPARE(f.window->MarkedCell(), (LayerCell{2, 50, 50}));
  }

  void theMarkGoesAtTheNextPressOrKey() {
    MainWindowFixture f;
    DrawScene(f);
    QTest::keyClick(f.window.get(), Qt::Key_F3);
    QVERIFY(FieldShowsMark(f));
    SendKey(f.Field(), Qt::Key_Shift, Qt::ShiftModifier);  // a modifier alone keeps it
    QVERIFY(f.window->MarkedCell().has_value());
    SendKey(f.Field(), Qt::Key_Right);
    QCOMPARE(f.window->MarkedCell(), std::nullopt);
    QVERIFY(!f.window->StatusText().contains(QStringLiteral("Найдено")));
    QVERIFY(!FieldShowsMark(f));

    QTest::keyClick(f.window.get(), Qt::Key_F3);
    QVERIFY(f.window->MarkedCell().has_value());
    SendPress(f.Field(), f.FieldPointOfCell(15, 15), Qt::MiddleButton);
    SendRelease(f.Field(), f.FieldPointOfCell(15, 15), Qt::MiddleButton);
    QCOMPARE(f.window->MarkedCell(), std::nullopt);
    QVERIFY(!FieldShowsMark(f));
  }

  void ctrlGGoesToACellOrAnOffsetAndRefusesPlacesOutside() {
    MainWindowFixture f;
    DrawScene(f);
    bool checked = false;
    PlayOnGoToDialog([&](QWidget* dialog) {
      QCOMPARE(dialog->objectName(), QStringLiteral("FormGoToCell"));
      QCOMPARE(dialog->windowTitle(), QStringLiteral("Перейти к ячейке"));
      QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("CellRanges"))->text(),
               CellAddressRanges({kSize, kSize, 2}));
      auto* error = dialog->findChild<QLabel*>(QStringLiteral("CellError"));
      TypeAndPressOk(dialog, QStringLiteral("200 5"));
      QVERIFY(dialog->isVisible());
      QCOMPARE(error->text(), QStringLiteral("Столбца 200 нет: столбцы 1–100"));
      TypeAndPressOk(dialog, QStringLiteral("words"));
      QVERIFY(dialog->isVisible());
      TypeAndPressOk(dialog, QStringLiteral("60, 70, 2"));
      checked = true;
    });
    PressCtrlG(f);
    QVERIFY(checked);
    QCOMPARE(f.document.Geometry().CurrentLayer(), 2);
    QCOMPARE(ViewCorner(f), QPoint(50, 60));
    QCOMPARE(f.window->MarkedCell(), (LayerCell{2, 60, 70}));
    QVERIFY(FieldShowsMark(f));

    // An offset of the binary export: 99 is layer 1, row 1, column 100; the view goes as far as
    // the scroll bars let it.
    PlayOnGoToDialog([](QWidget* dialog) { TypeAndPressOk(dialog, QStringLiteral("@99")); });
    PressCtrlG(f);
    QCOMPARE(f.window->MarkedCell(), (LayerCell{1, 100, 1}));
    QCOMPARE(f.document.Geometry().CurrentLayer(), 1);
    QCOMPARE(ViewCorner(f), QPoint(90, 1));
    // F3 goes on from the cell gone to.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), Qt::Key_F3);
    QCOMPARE(f.window->MarkedCell(), (LayerCell{1, 5, 3}));

    // Cancel changes nothing.
    PlayOnGoToDialog([](QWidget* dialog) {
      QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("CellText")), "1 1");
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")),
                        Qt::LeftButton);
    });
    const QPoint corner = ViewCorner(f);
    PressCtrlG(f);
    QCOMPARE(ViewCorner(f), corner);
    QVERIFY(!f.document.Modified());
    QVERIFY(!f.window->UndoHistory().CanUndo());
  }

  void theItemsStandInTheMatrixMenuAfterASeparator() {
    MainWindowFixture f;
    const struct {
      const char* name;
      const char* shortcut;
    } items[] = {
        {"EditFindNext", "F3"}, {"EditFindPrevious", "Shift+F3"}, {"EditGoToCell", "Ctrl+G"}};
    for (const auto& item : items) {
      auto* action = f.window->findChild<QAction*>(QLatin1String(item.name));
      QVERIFY(action != nullptr);
      QCOMPARE(action->shortcut(), QKeySequence(QString::fromUtf8(item.shortcut)));
    }
    const QList<QAction*> matrix = f.Find<QMenu>("MatrixMenu")->actions();
    const qsizetype first = matrix.indexOf(f.Find<QAction>("EditFindNext"));
    QVERIFY(first > 0 && matrix.at(first - 1)->isSeparator());
    QCOMPARE(matrix.value(first + 2), f.Find<QAction>("EditGoToCell"));
  }
};

}  // namespace

std::unique_ptr<QObject> MakeFindTests() {
  return std::make_unique<FindTests>();
}

}  // namespace kletko::testing

#include "find_test.moc"
