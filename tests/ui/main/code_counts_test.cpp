// The "Коды уровня" window through the main window: F7 and its menu item at the end of the
// matrix menu, the table of codes with counts and shares, the switch between the current layer
// and all layers, the order by a click on a header, following every kind of change at the next
// tick, a click that selects a code and a double click that finds its first cell, and its place
// kept with the editor's settings.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "area_operations.h"
#include "code_counts_model.h"
#include "form_code_counts.h"
#include "label_codec.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"

namespace kletko::testing {
namespace {

// One row of the table as shown: code, label, count and share.
struct ShownRow {
  // The numeric code from the code column.
  int code;
  QString label;
  qulonglong count;
  // The share as the table shows it, with two decimals and a comma, for example "69,00".
  QString share;

  // The defaulted comparison lets QCOMPARE check whole rows of the table at once.
  bool operator==(const ShownRow&) const = default;
};

// Reads table->model() row by row, so the list follows the order the table shows after any sort.
QList<ShownRow> ShownRows(const FormCodeCounts& window) {
  const auto* table = window.findChild<QTableView*>(QStringLiteral("CodeTable"));
  const QAbstractItemModel* model = table->model();
  QList<ShownRow> rows;
  for (int row = 0; row < model->rowCount(); ++row) {
    // data() without a role gives the display text of the cell in the current row.
    const auto text = [&](int column) { return model->index(row, column).data(); };
    rows.push_back({text(CodeCountsModel::kCodeColumn).toInt(),
                    text(CodeCountsModel::kLabelColumn).toString(),
                    text(CodeCountsModel::kCountColumn).toULongLong(),
                    text(CodeCountsModel::kShareColumn).toString()});
  }
  // A table with no rows gives an empty list.
  return rows;
}

// The codes of the rows, top to bottom, and their counts.
QList<QPair<int, qulonglong>> Counts(const FormCodeCounts& window) {
  QList<QPair<int, qulonglong>> counts;
  for (const ShownRow& row : ShownRows(window))
    counts.push_back({row.code, row.count});
  return counts;
}

// The label text takes the form "Кодов: N, ячеек: M": the number of distinct codes and the cells
// counted.
QString Summary(const FormCodeCounts& window) {
  return window.findChild<QLabel*>(QStringLiteral("CountsSummary"))->text();
}

// A 10 x 10 x 2 matrix in a 10 x 10 view: layer 1 is code 0 but for 30 cells of 3 in rows 1 to
// 3 and one cell of 200 at (4, 9); layer 2 is all 5.
void DrawScene(MainWindowFixture& f) {
  Document& document = f.document;
  document.Geometry().SetLayerCount(2);
  for (int row = 1; row <= 10; ++row) {
    for (int column = 1; column <= 10; ++column) {
      document.SetCell(column, row, 1, row <= 3 ? 3 : 0);
      document.SetCell(column, row, 2, 5);
    }
  }
  // This overwrites one of the zero cells, so layer 1 ends with 100 - 30 - 1 = 69 cells of code 0.
  document.SetCell(4, 9, 1, 200);
  // Only code 3 gets a label; the other rows show an empty label.
  document.SetLabel(3, TextToLabel(QStringLiteral("Стена")));
  f.window->show();
  // The window must be active for the F7 key click in OpenCounts to reach its shortcut.
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  // One tick runs so that the window has caught up with the scene before any counts window reads
  // it.
  f.window->Tick();
}

// Returns null when F7 opened no window or the window never got exposed; every caller checks the
// result with QVERIFY.
FormCodeCounts* OpenCounts(MainWindowFixture& f) {
  QTest::keyClick(f.window.get(), Qt::Key_F7);
  FormCodeCounts* window = f.window->CodeCountsWindow();
  if (window != nullptr && !QTest::qWaitForWindowExposed(window))
    return nullptr;
  return window;
}

void ClickHeader(FormCodeCounts& window, int section) {
  QHeaderView* header =
      window.findChild<QTableView*>(QStringLiteral("CodeTable"))->horizontalHeader();
  // The middle of the section in header viewport coordinates, so the click lands on that column's
  // header and not on its edge.
  const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                  header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QPoint RowPoint(QTableView* table, int row) {
  // The centre of the row's code cell in viewport coordinates, used as the point for clicks on the
  // table.
  return table->visualRect(table->model()->index(row, CodeCountsModel::kCodeColumn)).center();
}

class CodeCountsTests : public QObject {
  Q_OBJECT

 private slots:
  void f7OpensOneModelessWindowAfterTheOverviewInTheMatrixMenu() {
    MainWindowFixture f;
    DrawScene(f);
    auto* menu = f.Find<QMenu>("MatrixMenu");
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    // This takes the action just after MatrixOverview. value() gives null past the end of the
    // list, and the next check catches that.
    QAction* item = actions.value(actions.indexOf(f.Find<QAction>("MatrixOverview")) + 1);
    QVERIFY(item != nullptr);
    QCOMPARE(item->objectName(), QStringLiteral("MatrixCodeCounts"));
    QCOMPARE(item->text(), QStringLiteral("Ко&ды уровня"));
    QCOMPARE(item->shortcut(), QKeySequence(Qt::Key_F7));

    QPointer<FormCodeCounts> window = OpenCounts(f);
    QVERIFY(window);
    QCOMPARE(window->objectName(), QStringLiteral("FormCodeCounts"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Коды уровня"));
    QVERIFY(window->isWindow());
    QCOMPARE(window->windowModality(), Qt::NonModal);
    window->resize(500, 300);  // resizable
    QCOMPARE(window->size(), QSize(500, 300));
    // After a close, the menu item must show the same window object again, and only one
    // FormCodeCounts child may exist.
    window->close();
    item->trigger();
    QCOMPARE(f.window->CodeCountsWindow(), window.data());
    QVERIFY(window->isVisible());
    QCOMPARE(f.window->findChildren<FormCodeCounts*>().size(), 1);
    // Opening the window changes neither the document's modified flag nor the undo history.
    QVERIFY(!f.document.Modified());
    QVERIFY(!f.window->UndoHistory().CanUndo());
    QVERIFY(f.window->close());
    // The counts window is destroyed together with the main window.
    QVERIFY(window.isNull());
  }

  void showsTheCodesOfTheLayerOrOfAllWithLabelsAndShares() {
    MainWindowFixture f;
    DrawScene(f);
    FormCodeCounts* window = OpenCounts(f);
    QVERIFY(window != nullptr);
    // Each share is the percentage of the layer's 100 cells: 69 cells of code 0 give "69,00".
    QCOMPARE(
        ShownRows(*window),
        (QList<ShownRow>{{0, "", 69, "69,00"}, {3, "Стена", 30, "30,00"}, {200, "", 1, "1,00"}}));
    QCOMPARE(Summary(*window), QStringLiteral("Кодов: 3, ячеек: 100"));
    // The symbol column shows the code's palette cell.
    const auto* table = window->findChild<QTableView*>(QStringLiteral("CodeTable"));
    const QVariant picture =
        table->model()->index(0, CodeCountsModel::kSymbolColumn).data(Qt::DecorationRole);
    QVERIFY(!picture.value<QPixmap>().isNull());

    auto* all = window->findChild<QRadioButton*>(QStringLiteral("CountsAllLayers"));
    auto* current = window->findChild<QRadioButton*>(QStringLiteral("CountsCurrentLayer"));
    QVERIFY(all != nullptr && current != nullptr && current->isChecked());
    QTest::mouseClick(all, Qt::LeftButton);
    QVERIFY(window->ShowsAllLayers());
    // All layers count 200 cells. The 100 cells of code 5 on layer 2 give it the top row and a
    // share of "50,00".
    QCOMPARE(Counts(*window),
             (QList<QPair<int, qulonglong>>{{5, 100}, {0, 69}, {3, 30}, {200, 1}}));
    QCOMPARE(ShownRows(*window)[0].share, QStringLiteral("50,00"));
    QCOMPARE(Summary(*window), QStringLiteral("Кодов: 4, ячеек: 200"));
    QTest::mouseClick(current, Qt::LeftButton);
    QCOMPARE(Summary(*window), QStringLiteral("Кодов: 3, ячеек: 100"));
  }

  void aLabelOfTenLettersShowsWholeAtTheFirstSize() {
    MainWindowFixture f;
    DrawScene(f);
    f.document.SetLabel(3, TextToLabel(QStringLiteral("Деревянная")));
    f.document.SetLabel(200, TextToLabel(QStringLiteral("WWWWWWWWWW")));
    FormCodeCounts* window = OpenCounts(f);
    QVERIFY(window != nullptr);
    // Row 1 is code 3, and its ten-letter label must come back whole and not cut short.
    QCOMPARE(ShownRows(*window)[1].label, QStringLiteral("Деревянная"));
    // The width the longest label needs, margins included, against the width it has.
    const QAbstractItemView* table = window->findChild<QTableView*>(QStringLiteral("CodeTable"));
    // sizeHintForColumn includes the cell margins, so the section must be at least this wide for
    // the label to show whole.
    const int needed = table->sizeHintForColumn(CodeCountsModel::kLabelColumn);
    const int shown = window->findChild<QTableView*>(QStringLiteral("CodeTable"))
                          ->horizontalHeader()
                          ->sectionSize(CodeCountsModel::kLabelColumn);
    QVERIFY2(shown >= needed, qPrintable(QStringLiteral("%1 < %2").arg(shown).arg(needed)));
  }

  void aHeaderClickOrdersByCodeOrByCount() {
    MainWindowFixture f;
    DrawScene(f);
    FormCodeCounts* window = OpenCounts(f);
    QVERIFY(window != nullptr);
    ClickHeader(*window, CodeCountsModel::kCodeColumn);
    // A click on the code header orders the rows by ascending code: 0, 3, 200.
    QCOMPARE(Counts(*window), (QList<QPair<int, qulonglong>>{{0, 69}, {3, 30}, {200, 1}}));
    ClickHeader(*window, CodeCountsModel::kLabelColumn);  // no order of its own
    QCOMPARE(Counts(*window), (QList<QPair<int, qulonglong>>{{0, 69}, {3, 30}, {200, 1}}));
    f.document.SetCell(1, 10, 1, 200);
    f.document.SetCell(2, 10, 1, 200);
    f.document.SetCell(3, 10, 1, 3);
    f.window->Tick();
    // Three cells in row 10 changed: code 0 loses 3 (69 to 66), code 200 gains 2 (1 to 3) and code
    // 3 gains 1 (30 to 31). The order by code stays.
    QCOMPARE(Counts(*window), (QList<QPair<int, qulonglong>>{{0, 66}, {3, 31}, {200, 3}}));
    ClickHeader(*window, CodeCountsModel::kShareColumn);
    // Ordering by share gives the same order here, because the shares fall as the counts do.
    QCOMPARE(Counts(*window), (QList<QPair<int, qulonglong>>{{0, 66}, {3, 31}, {200, 3}}));
    FillRectangle(f.document, 1, {1, 1, 10, 5}, 200);
    f.window->Tick();
    // Rows 1 to 5 become 200: the 30 cells of 3 in rows 1 to 3 and 20 zero cells. That gives 3 +
    // 50 = 53 for code 200, 31 - 30 = 1 for code 3 and 66 - 20 = 46 for code 0, now in descending
    // order by count.
    QCOMPARE(Counts(*window), (QList<QPair<int, qulonglong>>{{200, 53}, {0, 46}, {3, 1}}));
    const QHeaderView* header =
        window->findChild<QTableView*>(QStringLiteral("CodeTable"))->horizontalHeader();
    // After the share click, the sort indicator sits on the count column, descending.
    QCOMPARE(header->sortIndicatorSection(), int{CodeCountsModel::kCountColumn});
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
  }

  void followsEveryChangeAtTheNextTick() {
    MainWindowFixture f;
    DrawScene(f);
    FormCodeCounts* window = OpenCounts(f);
    QVERIFY(window != nullptr);
    // Code 3 is what the following press paints.
    f.document.SetSelectedCode(3);
    // Painting, not shown before the tick.
    SendPress(f.Field(), f.FieldPointOfCell(0, 9), Qt::LeftButton);
    SendRelease(f.Field(), f.FieldPointOfCell(0, 9), Qt::LeftButton);
    // Row 1 is code 3. Its count stays at 30 until the tick, because the window only takes changes
    // in at a tick.
    QCOMPARE(Counts(*window)[1], (QPair<int, qulonglong>{3, 30}));
    f.window->Tick();
    QCOMPARE(Counts(*window)[1], (QPair<int, qulonglong>{3, 31}));
    // Undo through the window's own shortcut.
    QCOMPARE(QApplication::activeWindow(), window);
    QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
    f.window->Tick();
    QCOMPARE(Counts(*window)[1], (QPair<int, qulonglong>{3, 30}));
    // A fill of the layer with Ctrl and a press.
    SendPress(f.Field(), f.FieldPointOfCell(5, 5), Qt::LeftButton, Qt::NoButton,
              Qt::ControlModifier);
    SendRelease(f.Field(), f.FieldPointOfCell(5, 5), Qt::LeftButton, Qt::NoButton,
                Qt::ControlModifier);
    f.window->Tick();
    // The 69 zero cells became 3, giving 30 + 69 = 99, and the single cell of 200 kept its code.
    QCOMPARE(Counts(*window), (QList<QPair<int, qulonglong>>{{3, 99}, {200, 1}}));
    // The layer, a label, the dimensions.
    f.ScrollBar("LScroll")->setValue(2);
    f.window->Tick();
    // The scroll bar switches to layer 2, which holds only code 5.
    QCOMPARE(Counts(*window), (QList<QPair<int, qulonglong>>{{5, 100}}));
    f.document.SetLabel(5, TextToLabel(QStringLiteral("Трава")));
    f.window->Tick();
    QCOMPARE(ShownRows(*window)[0].label, QStringLiteral("Трава"));
    f.document.Geometry().SetWidth(4);
    f.window->Tick();
    // With width 4, the layer holds 4 columns times 10 rows, so 40 cells of code 5.
    QCOMPARE(Counts(*window), (QList<QPair<int, qulonglong>>{{5, 40}}));
    // New: every cell 0.
    f.dialogs.answers = {Answer::No};
    // The answer No declines the save question that New asks about the modified document.
    f.window->RunCommand(MainCommand::New);
    f.window->Tick();
    // After New every cell is 0, so the table holds one code that counts every cell of the width
    // by height.
    QCOMPARE(Summary(*window),
             QStringLiteral("Кодов: 1, ячеек: %1")
                 .arg(f.document.Geometry().Width() * f.document.Geometry().Height()));
    QCOMPARE(Counts(*window)[0].first, 0);
  }

  void aClickSelectsTheCodeAndADoubleClickFindsItsFirstCell() {
    MainWindowFixture f;
    DrawScene(f);
    FormCodeCounts* window = OpenCounts(f);
    QVERIFY(window != nullptr);
    auto* table = window->findChild<QTableView*>(QStringLiteral("CodeTable"));
    // Row 2 is code 200 in the order 0, 3, 200; a single click selects that code but leaves the
    // document unmodified.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(table, 2));
    QCOMPARE(f.document.SelectedCode(), uint8_t{200});
    QVERIFY(!f.document.Modified());
    // The selected row follows a code chosen on the palette.
    SendPress(f.Tools(), f.PalettePoint(3 * 16 + 8, 8), Qt::LeftButton);
    f.window->Tick();
    QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), 1);

    // A double click begins with a click, which QTest's double click leaves out.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(table, 2));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(table, 2));
    QCOMPARE(f.document.SelectedCode(), uint8_t{200});
    // The first cell of code 200 is on layer 1, column 4, row 9, where DrawScene put it.
    QCOMPARE(f.window->MarkedCell(), (LayerCell{1, 4, 9}));
    QVERIFY(f.window->StatusText().endsWith(QStringLiteral("  Найдено: 1 из 1")));
    // In all layers, a code the current layer lacks is found on its layer.
    QTest::mouseClick(window->findChild<QRadioButton*>(QStringLiteral("CountsAllLayers")),
                      Qt::LeftButton);
    // In the all-layers table, code 5 with 100 cells heads the list.
    const int row_of_5 = 0;
    QCOMPARE(Counts(*window)[row_of_5].first, 5);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(table, row_of_5));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                       RowPoint(table, row_of_5));
    // Code 5 is missing from layer 1, so the double click makes layer 2 current and marks its
    // first cell, column 1 row 1.
    QCOMPARE(f.document.Geometry().CurrentLayer(), 2);
    QCOMPARE(f.window->MarkedCell(), (LayerCell{2, 1, 1}));
    // Finding a cell and switching the layer leave neither undo steps nor unsaved work.
    QVERIFY(!f.window->UndoHistory().CanUndo());
    QVERIFY(!f.document.Modified());
  }

  void aClickOnARowTakesTheMarkAwayAsAPaletteCellDoes() {
    MainWindowFixture f;
    DrawScene(f);
    FormCodeCounts* window = OpenCounts(f);
    QVERIFY(window != nullptr);
    auto* table = window->findChild<QTableView*>(QStringLiteral("CodeTable"));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(table, 2));
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(table, 2));
    QCOMPARE(f.window->MarkedCell(), (LayerCell{1, 4, 9}));
    const QString note = QStringLiteral("  Найдено: 1 из 1");
    QVERIFY(f.window->StatusText().endsWith(note));
    // Another code chosen in the table: the mark and the note of the old one go.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(table, 1));
    // A single click on row 1 selects code 3. This drops the mark and the "Найдено" note that
    // belonged to code 200.
    QCOMPARE(f.document.SelectedCode(), uint8_t{3});
    QCOMPARE(f.window->MarkedCell(), std::nullopt);
    QVERIFY(!f.window->StatusText().endsWith(note));
  }

  void keepsItsPlace() {
    MainWindowFixture f;
    DrawScene(f);
    FormCodeCounts* window = OpenCounts(f);
    QVERIFY(window != nullptr);
    // The geometry is read back after it is set, because the window system may adjust it; the
    // read-back value is what must return.
    window->setGeometry(QRect(QPoint(320, 210), QSize(345, 234)));
    const QRect placed = window->geometry();
    QVERIFY(f.window->close());
    f.Restart();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    window = OpenCounts(f);
    QVERIFY(window != nullptr);
    // The reopened window must take the geometry that was stored when the editor closed.
    QCOMPARE(window->geometry(), placed);
  }

  void comesBackOpenWhenLeftOpen() {
    MainWindowFixture f;
    DrawScene(f);
    QVERIFY(OpenCounts(f) != nullptr);
    QVERIFY(f.window->close());
    f.Restart();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    // The window is there after the restart without any F7, because it was open when the editor
    // closed.
    FormCodeCounts* window = f.window->CodeCountsWindow();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());

    // Closed before the editor, it stays closed at the next start.
    window->close();
    QVERIFY(f.window->close());
    f.Restart();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(f.window->CodeCountsWindow() == nullptr);
  }

  void settingsOfUsersWhoNeverOpenedItHoldNothingOfIt() {
    MainWindowFixture f;
    DrawScene(f);
    QVERIFY(f.window->close());
    // sync() writes the settings out before childGroups() is read, so the check sees what was
    // actually stored at close.
    f.settings.sync();
    QVERIFY(!f.settings.childGroups().contains(QStringLiteral("CodeCounts")));
  }
};

}  // namespace

std::unique_ptr<QObject> MakeCodeCountsTests() {
  return std::make_unique<CodeCountsTests>();
}

}  // namespace kletko::testing

#include "code_counts_test.moc"
