// The menu tree, the shortcuts, the toolbar and the commands they run.
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "main_window_fixture.h"
#include "main_window_tests.h"
#include "modal_driver.h"

namespace kletko::testing {
namespace {

// Each slot builds its own MainWindowFixture, so no test sees state left behind by another.
class CommandTests : public QObject {
  Q_OBJECT

 private:
  // Key clicks reach window shortcuts only in the active window, so key tests show the window and
  // wait until it is active.
  static void ShowActive(MainWindowFixture& f) {
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
  }

  // Finds an action by object name; returns null if none exists, and the menu test checks for
  // that.
  static QAction* Item(MainWindowFixture& f, const char* name) {
    return f.window->findChild<QAction*>(QLatin1String(name));
  }

 private slots:
  void theMenuBarShowsFourMenusWithTheirItems() {
    MainWindowFixture f;
    QStringList shown;
    QStringList hidden;
    for (QAction* action : f.window->menuBar()->actions())
      (action->isVisible() ? shown : hidden) << action->text();
    QCOMPARE(shown, (QStringList{"&Файл", "&Матрица", "&Условные обозначения", "&Справка"}));
    QCOMPARE(hidden, (QStringList{"&Правка", "&Параметры"}));

    struct ItemCase {
      const char* name;
      const char* caption;
      const char* shortcut;
    };
    const ItemCase items[] = {
        {"FileNew", "&Новый", "Ctrl+N"},
        {"FileOpen", "&Открыть...", "Ctrl+O"},
        {"FileSave", "&Сохранить", "Ctrl+S"},
        {"FileSaveAs", "Сохранить &как...", ""},
        {"FileExit", "&Выход", ""},
        {"EditCut", "&Вырезать", "Ctrl+X"},
        {"EditCopy", "&Копировать", "Ctrl+C"},
        {"EditPaste", "Вст&авить", "Ctrl+V"},
        {"OptionsSizeMap", "&Размеры матрицы", ""},
        {"MatrixSaveToBinFile", "Сохранить в &бинарный файл", ""},
        {"MatrixCoding", "&Кодировать в текст", "F5"},
        {"ToolsCallEditor", "Вызвать &редактор", ""},
        {"ToolsNew", "О&чистить все обозначения", ""},
        {"ToolsLoad", "&Загрузить из файла", ""},
        {"ToolsSave", "&Сохранить в файл", ""},
        {"Help", "&Содержание", "F1"},
        {"HelpAbout", "&О программе...", ""},
    };
    for (const ItemCase& c : items) {
      QAction* action = Item(f, c.name);
      QVERIFY2(action != nullptr, c.name);
      QCOMPARE(action->text(), QString::fromUtf8(c.caption));
      QCOMPARE(action->shortcut().toString(), QString::fromUtf8(c.shortcut));
      // Every listed item must be enabled and none checkable.
      QVERIFY(action->isEnabled() && !action->isCheckable());
    }
    const QList<QAction*> file_items = f.Find<QMenu>("FileMenu")->actions();
    // The described seven, then the added ones after a separator of their own.
    QCOMPARE(file_items.size(), 12);
    QVERIFY(file_items.at(2)->isSeparator() && file_items.at(5)->isSeparator());
    QCOMPARE(file_items.at(5)->objectName(), QStringLiteral("t9"));
    QCOMPARE(file_items.at(6)->objectName(), QStringLiteral("FileExit"));
    QVERIFY(file_items.at(7)->isSeparator());
    // The Options menu exists but holds no items.
    QVERIFY(f.Find<QMenu>("Options")->actions().isEmpty());
  }

  void shortcutsActEvenInTheHiddenEditMenu() {
    MainWindowFixture f;
    // With a file path set, the caption shows the file name, so the star for modified work can be
    // checked on it.
    f.document.SetFilePath(f.dir.filePath(QStringLiteral("level.mtx")));
    ShowActive(f);
    QTest::keyClick(f.window.get(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!f.document.Modified());  // Copy does nothing
    QTest::keyClick(f.window.get(), Qt::Key_X, Qt::ControlModifier);
    QVERIFY(f.document.Modified());
    QVERIFY(f.window->windowTitle().endsWith(QStringLiteral("level.mtx*")));
    // The flag is reset so that the next check shows Ctrl+V marks the document on its own.
    f.document.SetModified(false);
    QTest::keyClick(f.window.get(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(f.document.Modified());
  }

  void functionKeysOpenTheCodingAndHelpWindows() {
    MainWindowFixture f;
    ShowActive(f);
    QString opened;
    // The driver fills opened with the name of the modal window that F5 opens.
    CloseNextModal(&opened);
    QTest::keyClick(f.window.get(), Qt::Key_F5);
    QCOMPARE(opened, QStringLiteral("FormCoding"));
    // The window is made active again after the modal dialog, so that F1 reaches the main window.
    ShowActive(f);
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    QList<QWidget*> help = QApplication::topLevelWidgets();
    help.removeIf([](const QWidget* w) { return w->objectName() != QLatin1String("FormHelp"); });
    QCOMPARE(help.size(), 1);  // the second F1 only brings it forward
    QCOMPARE(help.first(), f.window->HelpWindow());
    QVERIFY(help.first()->isVisible());
    QCOMPARE(help.first()->windowTitle(), QStringLiteral("Клеткограф - справка"));
  }

  // Only the About box has the main window as its owner; the window system keeps the others,
  // being modal, above the main window all the same.
  void dialogCommandsOpenTheirWindowsModally() {
    struct Case {
      const char* item;
      const char* window;
      bool owned;
    };
    const Case cases[] = {
        {"OptionsSizeMap", "FormSize", false},
        {"MatrixCoding", "FormCoding", false},
        {"ToolsCallEditor", "ToolEdit", false},
        {"HelpAbout", "FormAbout", true},
    };
    MainWindowFixture f;
    for (const Case& c : cases) {
      QString opened;
      QWidget* owner = f.window.get();
      // The callback runs once the dialog is up modally. It records the dialog's name and owner,
      // then closes it so that trigger() can return.
      WhenModalOpens([&opened, &owner](QWidget* dialog) {
        opened = dialog->objectName();
        owner = dialog->parentWidget();
        dialog->close();
      });
      Item(f, c.item)->trigger();
      QCOMPARE(opened, QString::fromUtf8(c.window));
      // owner starts as the main window, so an unowned dialog shows as null only because the
      // callback overwrote it.
      QCOMPARE(owner, c.owned ? f.window.get() : nullptr);
    }
  }

  // OK in the dimensions dialog that changes a dimension is work to save: the caption shows it
  // once the dialog is gone, and the scroll bars and the read-out follow the new geometry.
  void theDimensionsDialogChangesTheGeometryAndMarksTheCaption() {
    struct Case {
      const char* name;
      int bar;
      int value;
      bool modified;
    };
    // Scroll_0 sets the width, Scroll_4 the layer count and Scroll_2 the view width. The "nothing"
    // case sets the width to the value it already has.
    const Case cases[] = {{"width", 0, 5, true},
                          {"layers", 4, 3, true},
                          {"view width only", 2, 7, false},
                          {"nothing", 0, 10, false}};
    for (const Case& c : cases) {
      MainWindowFixture f;
      f.document.SetFilePath(QStringLiteral("level.mtx"));
      // The first column starts at 8, so a width of 5 must pull it back to min(8, 5) = 5.
      f.document.Geometry().SetFirstColumn(8);
      WhenModalOpens([&c](QWidget* dialog) {
        dialog->findChild<QScrollBar*>(QStringLiteral("Scroll_%1").arg(c.bar))->setValue(c.value);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
      });
      f.window->RunCommand(MainCommand::MatrixDimensions);
      QCOMPARE(f.document.Modified(), c.modified);
      // The star at the end of the caption matches the modified flag in every case, so a change of
      // view width alone is not work to save.
      QCOMPARE(f.window->windowTitle().endsWith(QLatin1Char('*')), c.modified);
      const MatrixGeometry& g = f.document.Geometry();
      if (c.bar == 0) {
        QCOMPARE(g.Width(), c.value);
        QCOMPARE(g.FirstColumn(), std::min(8, c.value));
        QCOMPARE(f.ScrollBar("HScroll")->value(), g.FirstColumn());
      }
      if (c.bar == 4)
        QCOMPARE(f.ScrollBar("LScroll")->maximum(), 3);
      if (c.bar == 2)
        QCOMPARE(g.ViewWidth(), 7);
    }
  }

  void theToolbarShowsPicturesWithTooltipsAndDispatchesByKey() {
    MainWindowFixture f;
    auto* toolbar = f.Find<QToolBar>("tbToolBar");
    QStringList tooltips;
    for (QAction* action : toolbar->actions()) {
      // Separators are written as "|" so that the list shows where the toolbar groups split.
      tooltips << (action->isSeparator() ? QStringLiteral("|") : action->toolTip());
      if (!action->isSeparator()) {
        QVERIFY(!action->icon().isNull());
        QVERIFY(action->text().isEmpty());
      }
    }
    QCOMPARE(tooltips, (QStringList{"Новый", "Открыть", "Сохранить", "|", "Выразать", "Копировать",
                                    "Вставить"}));

    // Cut from the toolbar marks the document; New then asks before clearing.
    f.dialogs.calls.clear();
    // Index 4 is Cut, just after the separator at index 3.
    toolbar->actions().at(4)->trigger();
    QVERIFY(f.document.Modified());
    f.dialogs.calls.clear();
    f.dialogs.answers.push_back(Answer::No);
    // Index 0 is New. The modified document makes it ask about saving, with its own caption,
    // before it clears anything.
    toolbar->actions().at(0)->trigger();
    QCOMPARE(f.dialogs.calls.at(0),
             QStringLiteral("Ask|Сохранить изменения?|YesNoCancel|Создание нового    "));
    QVERIFY(!f.document.Modified());
    // Open from the toolbar reaches the file dialog; a cancel changes nothing.
    f.dialogs.open_names.push_back(QString());
    toolbar->actions().at(1)->trigger();
    QCOMPARE(f.dialogs.calls.last(), QStringLiteral("Open|Open|Файл матрицы (*.mtx)"));
    f.window->DispatchToolbarKey(QStringLiteral("cut"));
    QVERIFY(!f.document.Modified());
    QVERIFY(f.dialogs.unexpected.isEmpty());
  }

  void paintedWorkIsOfferedForSavingByNewAndOpen() {
    MainWindowFixture f;
    f.window->Tick();
    f.document.SetSelectedCode(2);
    // A press alone, with no release, already paints cell 1, 1 with code 2, and that counts as
    // unsaved work for Open.
    SendPress(f.Field(), f.FieldPointOfCell(0, 0), Qt::LeftButton);
    f.dialogs.calls.clear();
    f.dialogs.answers.push_back(Answer::Cancel);
    Item(f, "FileOpen")->trigger();
    QCOMPARE(f.dialogs.calls, (QStringList{"Ask|Сохранить изменения?|YesNoCancel|"}));
    // Cancelling the question stops Open and leaves the painted cell as it was.
    QCOMPARE(int{f.document.Cells().At(1, 1, 1)}, 2);
  }

  void fileCommandsWriteThroughTheMenus() {
    MainWindowFixture f;
    const QString path = f.dir.filePath(QStringLiteral("saved.mtx"));
    f.dialogs.save_names.push_back(path);
    Item(f, "FileSave")->trigger();  // untitled: Save runs Save As
    QCOMPARE(f.document.FilePath(), path);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Клеткограф - ") + path);
    // The same file size that the closing test checks for a completed save.
    QVERIFY(QFileInfo(path).size() == 14 + 100 + 51200);
    const QString bin = f.dir.filePath(QStringLiteral("cells.bin"));
    f.dialogs.save_names.push_back(bin);
    Item(f, "MatrixSaveToBinFile")->trigger();
    // The binary export of the cells alone gives a file of 100 bytes.
    QCOMPARE(QFileInfo(bin).size(), 100);
    const QString tls = f.dir.filePath(QStringLiteral("set.tls"));
    f.dialogs.save_names.push_back(tls);
    Item(f, "ToolsSave")->trigger();
    QCOMPARE(QFileInfo(tls).size(), 51214);
    f.dialogs.answers.push_back(Answer::No);
    Item(f, "ToolsNew")->trigger();
    // The last two dialog calls are the YesNo question about clearing every symbol, then a
    // PaintTools call.
    QCOMPARE(f.dialogs.calls.mid(f.dialogs.calls.size() - 2),
             (QStringList{"Ask|Вы уверены, что хотите полностью очистить все условные "
                          "обозначения?|YesNo|",
                          "PaintTools"}));
    QVERIFY(f.dialogs.unexpected.isEmpty());
  }
};

}  // namespace

std::unique_ptr<QObject> MakeCommandTests() {
  return std::make_unique<CommandTests>();
}

}  // namespace kletko::testing

#include "commands_test.moc"
