// The overview window through the main window: F6 and its menu item, one instance that follows
// painting, undo and the layer at the next tick, the main window's shortcuts in it, presses and
// drags that centre the field's view, Page Up and Page Down, and its place kept with the editor's
// settings.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTest>

#include "form_overview.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

constexpr int kSize = 100;

// A 100 x 100 x 2 matrix in a 20 x 20 view; code 1 is a red square, layer 2 is all 1.
void DrawScene(MainWindowFixture& f) {
  Document& document = f.document;
  document.SetShapes(1, [] {
    Symbol red{};
    red[0].SetField(kFieldKind, 4);
    red[0].SetField(kFieldColor, 12);
    red[0].SetField(kFieldX2, 255);
    red[0].SetField(kFieldY2, 255);
    return red;
  }());
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(kSize);
  geometry.SetHeight(kSize);
  geometry.SetLayerCount(2);
  geometry.SetViewWidth(20);
  geometry.SetViewHeight(20);
  for (int row = 1; row <= kSize; ++row) {
    for (int column = 1; column <= kSize; ++column)
      document.SetCell(column, row, 2, 1);
  }
  document.SetSelectedCode(1);
  f.window->show();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  f.window->Tick();
}

FormOverview* OpenOverview(MainWindowFixture& f) {
  QTest::keyClick(f.window.get(), Qt::Key_F6);
  FormOverview* overview = f.window->Overview();
  if (overview != nullptr && !QTest::qWaitForWindowExposed(overview))
    return nullptr;
  return overview;
}

// The colour the overview shows for a cell.
QRgb ShownColour(const FormOverview& overview, int column, int row) {
  const QRect pixels = overview.Picture().PixelsOf({column, row, 1, 1});
  return overview.Picture().Image().pixel(pixels.topLeft());
}

class OverviewTests : public QObject {
  Q_OBJECT

 private slots:
  void f6OpensOneWindowAfterTheMatrixMenusItems() {
    MainWindowFixture f;
    DrawScene(f);
    auto* menu = f.Find<QMenu>("MatrixMenu");
    QVERIFY(menu != nullptr);
    QStringList names;
    for (QAction* action : menu->actions())
      names << action->objectName();
    // The described items, then the added ones in groups, each after a separator.
    QCOMPARE(names, (QStringList{"OptionsSizeMap",
                                 "t4",
                                 "MatrixSaveToBinFile",
                                 "MatrixCoding",
                                 "MatrixMenuAdded1",
                                 "EditUndo",
                                 "EditRedo",
                                 "MatrixMenuAdded2",
                                 "EditSelectAll",
                                 "EditCopyAllLayers",
                                 "EditPasteInPlace",
                                 "EditDelete",
                                 "MatrixMenuAdded3",
                                 "EditFindNext",
                                 "EditFindPrevious",
                                 "EditGoToCell",
                                 "MatrixMenuAdded4",
                                 "MatrixOverview",
                                 "MatrixCodeCounts",
                                 "MatrixLayersBeneath",
                                 "MatrixCodeNumbers",
                                 "MatrixMenuAdded5",
                                 "MatrixRulesWhilePainting",
                                 "MatrixApplyRules",
                                 "MatrixOpenRules"}));
    for (int separator : {4, 7, 12, 16, 21})
      QVERIFY(menu->actions()[separator]->isSeparator());
    QCOMPARE(menu->actions()[17]->text(), QStringLiteral("&Обзор уровня"));

    QPointer<FormOverview> overview = OpenOverview(f);
    QVERIFY(overview);
    QCOMPARE(overview->objectName(), QStringLiteral("FormOverview"));
    QCOMPARE(overview->windowTitle(), QStringLiteral("Обзор уровня"));
    QVERIFY(overview->isWindow());
    overview->close();
    QVERIFY(!overview->isVisible());
    menu->actions()[17]->trigger();
    QCOMPARE(f.window->Overview(), overview.data());
    QVERIFY(overview->isVisible());
    QCOMPARE(f.window->findChildren<FormOverview*>().size(), 1);
    // Opening it marks nothing and records no step.
    QVERIFY(!f.document.Modified());
    QVERIFY(!f.window->UndoHistory().CanUndo());

    QVERIFY(f.window->close());
    QVERIFY(overview.isNull());
  }

  void followsPaintingUndoAndTheLayerAtTheNextTick() {
    MainWindowFixture f;
    DrawScene(f);
    FormOverview* overview = OpenOverview(f);
    QVERIFY(overview != nullptr);
    const QRgb empty = overview->Picture().Colours()[0];
    const QRgb red = overview->Picture().Colours()[1];
    QVERIFY(empty != red);
    QCOMPARE(ShownColour(*overview, 3, 2), empty);

    SendPress(f.Field(), f.FieldPointOfCell(2, 1), Qt::LeftButton);
    SendRelease(f.Field(), f.FieldPointOfCell(2, 1), Qt::LeftButton);
    QCOMPARE(ShownColour(*overview, 3, 2), empty);  // not before the tick
    f.window->Tick();
    QCOMPARE(ShownColour(*overview, 3, 2), red);

    // The main window's shortcuts act in the overview too.
    QCOMPARE(QApplication::activeWindow(), overview);
    QTest::keyClick(overview, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.document.Cells().At(3, 2, 1), uint8_t{0});
    f.window->Tick();
    QCOMPARE(ShownColour(*overview, 3, 2), empty);

    // A whole-layer fill, then the layer changed in the overview itself.
    SendPress(f.Field(), f.FieldPointOfCell(5, 5), Qt::LeftButton, Qt::NoButton,
              Qt::ControlModifier);
    SendRelease(f.Field(), f.FieldPointOfCell(5, 5), Qt::LeftButton, Qt::NoButton,
                Qt::ControlModifier);
    f.window->Tick();
    QCOMPARE(ShownColour(*overview, kSize, kSize), red);
    f.window->RunCommand(MainCommand::Undo);
    f.document.SetCell(7, 7, 2, 0);
    SendKey(overview, Qt::Key_PageDown);
    QCOMPARE(f.document.Geometry().CurrentLayer(), 2);
    QCOMPARE(ShownColour(*overview, 1, 1), red);
    QCOMPARE(ShownColour(*overview, 7, 7), empty);
    SendKey(overview, Qt::Key_PageUp);
    QCOMPARE(f.document.Geometry().CurrentLayer(), 1);
    QCOMPARE(ShownColour(*overview, kSize, kSize), empty);
  }

  void pressAndDragCentreTheView() {
    MainWindowFixture f;
    DrawScene(f);
    FormOverview* overview = OpenOverview(f);
    QVERIFY(overview != nullptr);
    const MatrixGeometry& geometry = f.document.Geometry();
    const QRect cell = overview->Picture().PixelsOf({50, 60, 1, 1});
    SendPress(overview, cell.center(), Qt::LeftButton);
    QCOMPARE(geometry.FirstColumn(), 40);
    QCOMPARE(geometry.FirstRow(), 50);
    QCOMPARE(f.ScrollBar("HScroll")->value(), 40);
    QCOMPARE(overview->ViewOutline(), overview->Picture().PixelsOf({40, 50, 20, 20}));
    // Dragged past the corner, the view centres on the last cell.
    SendMove(overview, QPoint(overview->width() + 50, overview->height() + 50), Qt::LeftButton);
    QCOMPARE(geometry.FirstColumn(), kSize - 10);
    QCOMPARE(geometry.FirstRow(), kSize - 10);
    // Dragged past the opposite corner, the view stops where the scroll bars begin.
    SendMove(overview, QPoint(-50, -50), Qt::LeftButton);
    QCOMPARE(geometry.FirstColumn(), 1);
    QCOMPARE(geometry.FirstRow(), 1);
    SendRelease(overview, QPoint(0, 0), Qt::LeftButton);
    // A move without the button moves nothing.
    SendMove(overview, cell.center(), Qt::NoButton);
    QCOMPARE(geometry.FirstColumn(), 1);
    QVERIFY(!f.document.Modified());
  }

  void keepsItsPlaceAndComesBackOpen() {
    MainWindowFixture f;
    DrawScene(f);
    FormOverview* overview = OpenOverview(f);
    QVERIFY(overview != nullptr);
    overview->setGeometry(QRect(QPoint(300, 200), QSize(333, 222)));
    const QRect placed = overview->geometry();
    QVERIFY(f.window->close());
    f.Restart();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    overview = f.window->Overview();
    QVERIFY(overview != nullptr);
    QVERIFY(overview->isVisible());
    QCOMPARE(overview->geometry(), placed);

    // Closed before the editor, it stays closed at the next start.
    overview->close();
    QVERIFY(f.window->close());
    f.Restart();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(f.window->Overview() == nullptr);
  }

  void settingsOfUsersWhoNeverOpenedItHoldNothingOfIt() {
    MainWindowFixture f;
    DrawScene(f);
    QVERIFY(f.window->close());
    f.settings.sync();
    QVERIFY(!f.settings.childGroups().contains(QStringLiteral("Overview")));
  }
};

}  // namespace

std::unique_ptr<QObject> MakeOverviewTests() {
  return std::make_unique<OverviewTests>();
}

}  // namespace kletko::testing

#include "overview_test.moc"
