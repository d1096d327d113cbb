// The rules of a level in the editor, through real input: the rules file read beside the level
// and watched, the forms appearing while a stroke drags, every change and its re-forming one
// undo step, the whole-level run, and the property that live edits leave nothing for it to do.
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDesktopServices>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QUrl>
#include <random>

#include "file_io.h"
#include "main_window_fixture.h"
#include "matrix_file.h"
#include "rules_session.h"
#include "run_cli.h"

namespace kletko::testing {
namespace {

constexpr int kSize = 10;
// Walls formed by their eight neighbours; past the edge is floor, so corners show.
const QByteArray kWallRules = "outside 0\nset WALL = 1 16..62\nblob WALL -> 16\n";

// The blob forms of the masks used here: alone, with a wall to the east, to the west, on both
// sides.
constexpr int kAlone = 16;
constexpr int kEastOnly = 16 + 2;
constexpr int kWestOnly = 16 + 13;
constexpr int kEastAndWest = 16 + 15;

std::vector<uint8_t> Cells(const Document& document, int layer = 1) {
  std::vector<uint8_t> cells;
  for (int row = 1; row <= kSize; ++row) {
    for (int column = 1; column <= kSize; ++column)
      cells.push_back(document.Cells().At(column, row, layer));
  }
  return cells;
}

QPoint CellPoint(const MainWindowFixture& f, int column, int row) {
  return f.FieldPointOfCell(column - 1, row - 1);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// Writes level.mtx (kSize x kSize, `layers` layers, the cells given or all 0) and, when given,
// level.rules beside it, and opens the level as the command line does.
QString OpenLevel(MainWindowFixture& f, const QByteArray& rules,
                  const std::vector<uint8_t>& cells = {}, int layers = 1) {
  Document level;
  level.Geometry().SetWidth(kSize);
  level.Geometry().SetHeight(kSize);
  level.Geometry().SetLayerCount(layers);
  for (size_t i = 0; i < cells.size(); ++i)
    level.SetCell(static_cast<int>(i % kSize) + 1, static_cast<int>(i / kSize) + 1, 1, cells[i]);
  const QString path = f.dir.filePath(QStringLiteral("level.mtx"));
  if (!WriteFileSafely(path, [&](QIODevice& out) { return WriteMatrixTo(out, level); }))
    return {};
  if (!rules.isNull())
    WriteFile(f.dir.filePath(QStringLiteral("level.rules")), rules);
  if (!f.window->OpenAtStartUp(path))
    return {};
  f.window->Tick();
  return path;
}

void Trigger(MainWindowFixture& f, const char* item) {
  auto* action = f.Find<QAction>(item);
  QVERIFY(action != nullptr);
  action->trigger();
}

// The messages shown, without the progress window's calls.
QStringList Messages(const MainWindowFixture& f) {
  QStringList messages;
  for (const QString& call : f.dialogs.calls) {
    if (call.startsWith(QLatin1String("Warning|")) || call.startsWith(QLatin1String("Error|")))
      messages << call;
  }
  return messages;
}

// The shortcuts act in the active window.
void ShowActive(MainWindowFixture& f) {
  f.window->show();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

void Undo(MainWindowFixture& f) {
  QTest::keyClick(f.window.get(), Qt::Key_Z, Qt::ControlModifier);
}
void Redo(MainWindowFixture& f) {
  QTest::keyClick(f.window.get(), Qt::Key_Y, Qt::ControlModifier);
}

// Takes the URLs that QDesktopServices would hand to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> urls;

 public slots:
  void Open(const QUrl& url) { urls << url; }
};

class RulesLiveTests : public QObject {
  Q_OBJECT

 private slots:
  void theMatrixMenuEndsWithTheRulesItemsAfterASeparator() {
    MainWindowFixture f;
    const QList<QAction*> items = f.Find<QMenu>("MatrixMenu")->actions();
    const qsizetype n = items.size();
    QVERIFY(items[n - 4]->isSeparator());
    QCOMPARE(items[n - 3]->text(), QStringLiteral("Правила при рисовании"));
    QVERIFY(items[n - 3]->isCheckable());
    QCOMPARE(items[n - 2]->text(), QStringLiteral("Применить правила ко всему уровню"));
    QCOMPARE(items[n - 1]->text(), QStringLiteral("Открыть файл правил"));
  }

  void openingALevelReadsItsRulesOrTellsTheirFault() {
    MainWindowFixture f;
    QVERIFY(!OpenLevel(f, kWallRules + "rule torch\n0\n-> 80 chance 10%\n").isEmpty());
    QCOMPARE(f.window->StatusText(), QStringLiteral("Правила: 2"));
    QVERIFY(f.Find<QAction>("MatrixRulesWhilePainting")->isChecked());
    QVERIFY(Messages(f).isEmpty());

    MainWindowFixture g;
    const QString path = OpenLevel(g, "set WALL = 1\nwall 5\n");
    QCOMPARE(g.window->StatusText(), QStringLiteral("Правила: строка 2: непонятное слово «wall»"));
    QCOMPARE(Messages(g),
             QStringList{QStringLiteral("Warning|Файл правил %1 не принят: строка 2: непонятное "
                                        "слово «wall».\nДействуют прежние правила.")
                             .arg(g.dir.filePath(QStringLiteral("level.rules")))});
    QVERIFY(!g.Find<QAction>("MatrixApplyRules")->isEnabled());

    // A level without a rules file has no rules: painting writes only the code.
    MainWindowFixture h;
    OpenLevel(h, QByteArray());
    QVERIFY(!h.Find<QAction>("MatrixRulesWhilePainting")->isChecked());
    h.document.SetSelectedCode(1);
    SendPress(h.Field(), CellPoint(h, 2, 2), Qt::LeftButton);
    SendRelease(h.Field(), CellPoint(h, 2, 2), Qt::LeftButton);
    QCOMPARE(h.document.Cells().At(2, 2, 1), 1);
  }

  // The forms appear cell by cell while the button is held; one undo takes back the stroke and
  // every form it made, one redo brings them again.
  void aLiveStrokeFormsTheWallWhileItDragsAndUndoesAsOne() {
    MainWindowFixture f;
    ShowActive(f);
    OpenLevel(f, kWallRules);
    f.document.SetSelectedCode(1);
    const std::vector<uint8_t> before = Cells(f.document);
    SendPress(f.Field(), CellPoint(f, 2, 2), Qt::LeftButton);
    QCOMPARE(f.document.Cells().At(2, 2, 1), kAlone);
    SendMove(f.Field(), CellPoint(f, 3, 2), Qt::LeftButton);
    QCOMPARE(f.document.Cells().At(2, 2, 1), kEastOnly);
    QCOMPARE(f.document.Cells().At(3, 2, 1), kWestOnly);
    SendMove(f.Field(), CellPoint(f, 4, 2), Qt::LeftButton);
    QCOMPARE(f.document.Cells().At(3, 2, 1), kEastAndWest);
    SendRelease(f.Field(), CellPoint(f, 4, 2), Qt::LeftButton);
    const std::vector<uint8_t> formed = Cells(f.document);
    QCOMPARE(f.window->UndoHistory().Count(), 1);

    Undo(f);
    QCOMPARE(Cells(f.document), before);
    Redo(f);
    QCOMPARE(Cells(f.document), formed);

    // The eraser re-forms what is left.
    SendPress(f.Field(), CellPoint(f, 3, 2), Qt::RightButton);
    SendRelease(f.Field(), CellPoint(f, 3, 2), Qt::RightButton);
    QCOMPARE(f.document.Cells().At(2, 2, 1), kAlone);
    QCOMPARE(f.document.Cells().At(4, 2, 1), kAlone);
    Undo(f);
    QCOMPARE(Cells(f.document), formed);
  }

  // A rectangle, a fill and Delete: each change and its forms are one step.
  void blockChangesReformInTheirOwnStep() {
    MainWindowFixture f;
    ShowActive(f);
    OpenLevel(f, kWallRules);
    f.document.SetSelectedCode(1);
    SendPress(f.Field(), CellPoint(f, 2, 2), Qt::LeftButton, {}, Qt::ShiftModifier);
    SendMove(f.Field(), CellPoint(f, 4, 4), Qt::LeftButton, Qt::ShiftModifier);
    SendRelease(f.Field(), CellPoint(f, 4, 4), Qt::LeftButton, {}, Qt::ShiftModifier);
    QCOMPARE(f.document.Cells().At(3, 3, 1), 62);       // walled on all eight sides
    QCOMPARE(f.document.Cells().At(2, 2, 1), 16 + 10);  // east, south-east and south
    QCOMPARE(f.window->UndoHistory().Count(), 1);
    Undo(f);
    QCOMPARE(Cells(f.document), std::vector<uint8_t>(kSize * kSize, 0));
    Redo(f);

    // Ctrl + right click fills the floor around with 0 again: nothing changes, no step.
    const std::vector<uint8_t> rectangle = Cells(f.document);
    SendPress(f.Field(), CellPoint(f, 8, 8), Qt::RightButton, {}, Qt::ControlModifier);
    SendRelease(f.Field(), CellPoint(f, 8, 8), Qt::RightButton, {}, Qt::ControlModifier);
    QCOMPARE(Cells(f.document), rectangle);

    // A fill of the floor with wall leaves a hole whose edge takes its forms.
    SendPress(f.Field(), CellPoint(f, 8, 8), Qt::LeftButton, {}, Qt::ControlModifier);
    SendRelease(f.Field(), CellPoint(f, 8, 8), Qt::LeftButton, {}, Qt::ControlModifier);
    QCOMPARE(f.document.Cells().At(8, 8, 1), 62);
    QCOMPARE(f.window->UndoHistory().Count(), 2);
    Undo(f);
    QCOMPARE(Cells(f.document), rectangle);
  }

  // Delete and a move of a selection re-form what they leave and where they land.
  void deletingAndMovingASelectionReformInTheirStep() {
    std::vector<uint8_t> walls(kSize * kSize, 0);
    for (int i = 1; i <= 5; ++i)
      walls[kSize + i] = 1;  // row 2, columns 2..6
    for (const bool move : {false, true}) {
      MainWindowFixture f;
      ShowActive(f);
      OpenLevel(f, kWallRules, walls);
      Trigger(f, "MatrixApplyRules");
      const std::vector<uint8_t> formed = Cells(f.document);
      const int steps = f.window->UndoHistory().Count();
      QTest::keyClick(f.Field(), Qt::Key_S);  // the selecting mode
      const QPoint from = CellPoint(f, 4, 2);
      SendPress(f.Field(), from, Qt::LeftButton);
      SendRelease(f.Field(), from, Qt::LeftButton);
      QCOMPARE(f.window->Blocks().Selection(), (CellRect{4, 2, 1, 1}));
      if (move) {
        const QPoint to = CellPoint(f, 4, 6);
        SendPress(f.Field(), from, Qt::LeftButton);
        SendMove(f.Field(), to, Qt::LeftButton);
        SendRelease(f.Field(), to, Qt::LeftButton);
        QCOMPARE(f.document.Cells().At(4, 6, 1), kAlone);
      } else {
        QTest::keyClick(f.window.get(), Qt::Key_Delete);
      }
      QCOMPARE(f.document.Cells().At(4, 2, 1), 0);
      QCOMPARE(f.document.Cells().At(3, 2, 1), kWestOnly);
      QCOMPARE(f.document.Cells().At(5, 2, 1), kEastOnly);
      QCOMPARE(f.window->UndoHistory().Count(), steps + 1);
      Undo(f);
      QCOMPARE(Cells(f.document), formed);
    }
  }

  void theWholeLevelRunIsOneUndoStep() {
    MainWindowFixture f;
    ShowActive(f);
    std::vector<uint8_t> walls(kSize * kSize, 0);
    for (int i = 2; i <= 6; ++i)
      walls[kSize + i] = 1;  // row 2, columns 3..7
    OpenLevel(f, kWallRules, walls);
    QVERIFY(f.Find<QAction>("MatrixApplyRules")->isEnabled());
    Trigger(f, "MatrixApplyRules");
    QCOMPARE(f.window->StatusText(), QStringLiteral("Изменено ячеек: 5"));
    QCOMPARE(f.document.Cells().At(3, 2, 1), kEastOnly);
    QCOMPARE(f.document.Cells().At(5, 2, 1), kEastAndWest);
    QCOMPARE(f.window->UndoHistory().Count(), 1);
    QVERIFY(f.document.Modified());
    Undo(f);
    QCOMPARE(Cells(f.document), walls);
    Redo(f);
    Trigger(f, "MatrixApplyRules");
    QCOMPARE(f.window->StatusText(), QStringLiteral("Изменено ячеек: 0"));
    QCOMPARE(f.window->UndoHistory().Count(), 1);
  }

  // The editor's whole-level run and the tool's give the same bytes.
  void theEditorAndTheToolGiveTheSameBytes() {
    MainWindowFixture f;
    std::vector<uint8_t> cells(kSize * kSize);
    std::mt19937 random(5);
    for (uint8_t& cell : cells)
      cell = static_cast<uint8_t>(random() % 3);
    const QByteArray rules =
        kWallRules + "set FLOOR = 0 2..15\nrule v\nFLOOR\n-> 2:2 3:1 chance 40%\n";
    const QString path = OpenLevel(f, rules, cells);
    QBuffer out, err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const QString tool_result = f.dir.filePath(QStringLiteral("tool.mtx"));
    QCOMPARE(cli::RunCli({"rules", "apply", path, "-o", tool_result}, out, err), 0);
    Trigger(f, "MatrixApplyRules");
    QBuffer editor_result;
    editor_result.open(QIODevice::WriteOnly);
    QVERIFY(WriteMatrixTo(editor_result, f.document));
    QFile tool_file(tool_result);
    QVERIFY(tool_file.open(QIODevice::ReadOnly));
    QCOMPARE(editor_result.data(), tool_file.readAll());
  }

  // The file is read again when it changes on disk; a fault is reported and the rules before
  // stay in force; a file put right is taken again.
  void theFileIsReadAgainWhenItChangesAndWhenItBreaks() {
    MainWindowFixture f;
    OpenLevel(f, kWallRules);
    const QString rules = f.dir.filePath(QStringLiteral("level.rules"));
    WriteFile(rules, kWallRules + "rule pillar\n5\n-> 6\n");
    QTRY_COMPARE(f.window->StatusText(), QStringLiteral("Правила: 2"));

    WriteFile(rules, "blob -> 16\n");
    QTRY_COMPARE(f.window->StatusText(),
                 QStringLiteral("Правила: строка 1: за «blob» не хватает слов"));
    QCOMPARE(Messages(f).size(), 1);
    QVERIFY(Messages(f)[0].startsWith("Warning|"));
    QCOMPARE(Cells(f.document), std::vector<uint8_t>(kSize * kSize, 0));
    // The rules read before still form what is painted.
    f.document.SetSelectedCode(5);
    SendPress(f.Field(), CellPoint(f, 5, 5), Qt::LeftButton);
    SendRelease(f.Field(), CellPoint(f, 5, 5), Qt::LeftButton);
    QCOMPARE(f.document.Cells().At(5, 5, 1), 6);

    // Replaced by a rename, as many editors save.
    const QString fresh = f.dir.filePath(QStringLiteral("fresh.rules"));
    WriteFile(fresh, kWallRules);
    QVERIFY(QFile::remove(rules));
    QVERIFY(QFile::rename(fresh, rules));
    QTRY_COMPARE(f.window->StatusText(), QStringLiteral("Правила: 1"));
  }

  void theOptionTurnsLiveFormingOffAndIsKeptBetweenRuns() {
    MainWindowFixture f;
    OpenLevel(f, kWallRules);
    Trigger(f, "MatrixRulesWhilePainting");
    QVERIFY(!f.Find<QAction>("MatrixRulesWhilePainting")->isChecked());
    f.document.SetSelectedCode(1);
    SendPress(f.Field(), CellPoint(f, 2, 2), Qt::LeftButton);
    SendRelease(f.Field(), CellPoint(f, 2, 2), Qt::LeftButton);
    QCOMPARE(f.document.Cells().At(2, 2, 1), 1);
    f.Restart();
    f.window->OpenAtStartUp(f.dir.filePath(QStringLiteral("level.mtx")));
    QVERIFY(!f.Find<QAction>("MatrixRulesWhilePainting")->isChecked());
    Trigger(f, "MatrixRulesWhilePainting");
    QVERIFY(f.Find<QAction>("MatrixRulesWhilePainting")->isChecked());
  }

  void openingTheRulesFileWritesAnExampleFirst() {
    MainWindowFixture f;
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    Trigger(f, "MatrixOpenRules");  // an untitled level has no place for one
    QCOMPARE(Messages(f).size(), 1);
    QVERIFY(Messages(f)[0].startsWith("Error|"));
    QVERIFY(catcher.urls.isEmpty());

    OpenLevel(f, QByteArray());
    const QString rules = f.dir.filePath(QStringLiteral("level.rules"));
    QVERIFY(!QFile::exists(rules));
    Trigger(f, "MatrixOpenRules");
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(rules)});
    QFile file(rules);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("# blob WALL -> 16"));
    // The example's rules are comments: it is read as a file of no rules.
    QTRY_COMPARE(f.window->StatusText(), QStringLiteral("Правила: 0"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  }

  // Random strokes, erasing, rectangles, fills and replaces, each
  // re-forming live: afterwards the whole-level run changes nothing.
  void afterRandomLiveEditsTheWholeLevelRunChangesNothing() {
    const QByteArray rules =
        "seed 3\noutside 1\nset WALL = 1 16..62\nset FLOOR = 0 2..15\n"
        "rule v\nFLOOR\n-> 2:2 3:1 chance 20%\nblob WALL -> 16\n"
        "pass layer 1\nrule far\nFLOOR * * * *\n* * * * *\n* * FLOOR * *\n"
        "* * * * *\n* * * * WALL\n-> 4:1 5:1 chance 50%\n";
    for (const unsigned seed : {11u, 12u, 13u}) {
      MainWindowFixture f;
      OpenLevel(f, rules);
      Trigger(f, "MatrixApplyRules");
      std::mt19937 random(seed);
      const auto cell = [&] {
        return CellPoint(f, 1 + static_cast<int>(random() % kSize),
                         1 + static_cast<int>(random() % kSize));
      };
      for (int edit = 0; edit < 40; ++edit) {
        f.document.SetSelectedCode(random() % 4 == 0 ? 0 : 1);
        const Qt::MouseButton button = random() % 3 == 0 ? Qt::RightButton : Qt::LeftButton;
        switch (random() % 5) {
          case 0:
          case 1: {  // a stroke over a few cells
            SendPress(f.Field(), cell(), button);
            for (int step = 0; step < 4; ++step)
              SendMove(f.Field(), cell(), button);
            SendRelease(f.Field(), cell(), button);
            break;
          }
          case 2: {
            const QPoint from = cell();
            SendPress(f.Field(), from, button, {}, Qt::ShiftModifier);
            const QPoint to = cell();
            SendMove(f.Field(), to, button, Qt::ShiftModifier);
            SendRelease(f.Field(), to, button, {}, Qt::ShiftModifier);
            break;
          }
          case 3: {
            const QPoint at = cell();
            SendPress(f.Field(), at, button, {}, Qt::ControlModifier);
            SendRelease(f.Field(), at, button, {}, Qt::ControlModifier);
            break;
          }
          default: {
            const QPoint at = cell();
            SendPress(f.Field(), at, button, {}, Qt::ControlModifier | Qt::ShiftModifier);
            SendRelease(f.Field(), at, button, {}, Qt::ControlModifier | Qt::ShiftModifier);
            break;
          }
        }
      }
      Trigger(f, "MatrixApplyRules");
      QCOMPARE(f.window->StatusText(), QStringLiteral("Изменено ячеек: 0"));
    }
  }
};

}  // namespace
}  // namespace kletko::testing

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  kletko::testing::RulesLiveTests tests;
  return QTest::qExec(&tests, argc, argv);
}

#include "rules_live_test.moc"
