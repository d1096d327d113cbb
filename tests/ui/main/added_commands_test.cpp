// The added commands through real events: the table of added commands against the menus, the
// shortcuts and the page of additions; the numbers view; the layer and code in the status bar;
// the tool windows' owner; the field after a resize; a new matrix of typed dimensions and loading
// only the shapes of a symbol file.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include "added_commands.h"
#include "code_numbers.h"
#include "color_table.h"
#include "form_code_counts.h"
#include "form_overview.h"
#include "label_codec.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"
#include "symbol_file.h"

namespace kletko::testing {
namespace {

const char* MenuName(AddedMenu menu) {
  switch (menu) {
    case AddedMenu::File:
      return "FileMenu";
    case AddedMenu::Matrix:
      return "MatrixMenu";
    case AddedMenu::Symbols:
      return "ToolsMenu";
    case AddedMenu::Help:
      return "HelpMenu";
  }
  return "";
}

Symbol Square(uint8_t colour) {
  Symbol symbol{};
  symbol[0].SetField(kFieldKind, 4);
  symbol[0].SetField(kFieldColor, colour);
  symbol[0].SetField(kFieldX1, 0);
  symbol[0].SetField(kFieldY1, 0);
  symbol[0].SetField(kFieldX2, 255);
  symbol[0].SetField(kFieldY2, 255);
  return symbol;
}

// A 6 x 4 x 3 matrix wholly in view: code 1 has a red square, code 7 no shapes and the label
// "дом"; row 1 holds 1, 7, 0 on layer 1.
void SetUpScene(MainWindowFixture& f) {
  Document& document = f.document;
  document.SetShapes(1, Square(12));
  document.SetLabel(7, TextToLabel(QStringLiteral("дом")));
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(6);
  geometry.SetHeight(4);
  geometry.SetLayerCount(3);
  geometry.SetViewWidth(6);
  geometry.SetViewHeight(4);
  document.SetCell(1, 1, 1, 1);
  document.SetCell(2, 1, 1, 7);
  document.SetCell(2, 1, 2, 7);
  f.window->Tick();
}

QRgb FieldPixel(MainWindowFixture& f, int column, int row, double fx, double fy) {
  const DrawingSurface& surface = f.Field()->Surface();
  const QRect box = surface.PixelBox(column, row, column + 1, row + 1);
  return surface.Image().pixel(box.left() + static_cast<int>(fx * box.width()),
                               box.top() + static_cast<int>(fy * box.height()));
}

void ShowActive(MainWindowFixture& f) {
  f.window->show();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

// Types the sizes into the new-matrix window once it shows, then presses the button.
void FillNewMatrix(std::vector<std::pair<const char*, int>> values, const char* button) {
  QTimer::singleShot(0, [values, button] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName() != QLatin1String("FormNewMatrix")) {
      FillNewMatrix(values, button);
      return;
    }
    for (const auto& [name, value] : values) {
      auto* box = modal->findChild<QSpinBox*>(QLatin1String(name));
      box->selectAll();
      QTest::keyClicks(box, QString::number(value));
    }
    QTest::mouseClick(modal->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  });
}

class AddedCommandTests : public QObject {
  Q_OBJECT

 private slots:
  void everyAddedCommandStandsAtTheEndOfItsMenuWithItsKeys() {
    MainWindowFixture f;
    for (const AddedCommand& command : AddedCommands()) {
      auto* action = f.Find<QAction>(command.name);
      QVERIFY2(action != nullptr, command.name);
      QCOMPARE(action->text(), QString::fromUtf8(command.caption));
      QList<QKeySequence> keys;
      for (const char* key : {command.shortcut, command.second_shortcut}) {
        if (*key != '\0')
          keys << QKeySequence(QString::fromUtf8(key));
      }
      QCOMPARE(action->shortcuts(), keys);
      QCOMPARE(action->isCheckable(), command.checkable);
      auto* menu = f.Find<QMenu>(MenuName(command.menu));
      QVERIFY2(menu->actions().contains(action), command.name);
    }
    // Each menu's additions come after all its described items and a separator.
    for (const char* name : {"FileMenu", "MatrixMenu", "ToolsMenu", "HelpMenu"}) {
      const QList<QAction*> items = f.Find<QMenu>(name)->actions();
      const auto first = std::find_if(items.begin(), items.end(), [](QAction* item) {
        return item->objectName().contains(QLatin1String("Added"));
      });
      QVERIFY2(first != items.end() && (*first)->isSeparator(), name);
      for (auto it = first; it != items.end(); ++it) {
        const QString item = (*it)->objectName();
        QVERIFY2((*it)->isSeparator() ||
                     std::any_of(AddedCommands().begin(), AddedCommands().end(),
                                 [&](const AddedCommand& c) { return item == c.name; }),
                 qPrintable(item));
      }
    }
  }

  void thePageOfAdditionsNamesEveryShortcutAndItemOfTheWindow() {
    MainWindowFixture f;
    f.Find<QAction>("HelpAddedFeatures")->trigger();
    QWidget* page = f.window->AddedFeaturesWindow();
    QVERIFY(page != nullptr && page->isVisible());
    QCOMPARE(page->windowTitle(), QStringLiteral("Клеткограф - дополнительные возможности"));
    const QString text = page->findChild<QTextBrowser*>()->toPlainText();
    int shortcuts = 0;
    for (const QAction* action : f.window->findChildren<QAction*>()) {
      for (const QKeySequence& key : action->shortcuts()) {
        ++shortcuts;
        QVERIFY2(text.contains(key.toString(QKeySequence::PortableText)),
                 qPrintable(action->objectName() + QLatin1Char(' ') + key.toString()));
      }
    }
    QVERIFY(shortcuts >= 25);
    for (const AddedCommand& command : AddedCommands()) {
      const QString caption = QString::fromUtf8(command.caption).remove(QLatin1Char('&'));
      QVERIFY2(text.contains(caption), command.name);
      QVERIFY2(text.contains(QString::fromUtf8(command.help)), command.name);
    }
    // A second call brings the same page forward.
    f.Find<QAction>("HelpAddedFeatures")->trigger();
    QCOMPARE(f.window->AddedFeaturesWindow(), page);
  }

  // A key and its menu item start the same flow: the same first call to the user, or the same
  // window.
  void eachNewShortcutDoesWhatItsItemDoes() {
    struct Case {
      const char* item;
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      const char* first_call;  // the first call the flow makes, or the modal window it opens
    };
    const Case cases[] = {
        {"FileImport", Qt::Key_I, Qt::ControlModifier, "Open|Open|Карта TMX"},
        {"FileExport", Qt::Key_E, Qt::ControlModifier, "Save|Save|Карта TMX, рисунок PNG"},
        {"FileNewMatrix", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "FormNewMatrix"},
    };
    for (const Case& c : cases) {
      for (bool by_key : {true, false}) {
        MainWindowFixture f;
        ShowActive(f);
        f.dialogs.calls.clear();
        QString modal;
        if (QLatin1String(c.first_call) == QLatin1String("FormNewMatrix"))
          CloseNextModal(&modal);
        if (by_key)
          QTest::keyClick(f.window.get(), c.key, c.modifiers);
        else
          f.Find<QAction>(c.item)->trigger();
        const QString what = modal.isEmpty() ? f.dialogs.calls.value(0) : modal;
        QVERIFY2(what.startsWith(QString::fromUtf8(c.first_call)),
                 qPrintable(QString::fromUtf8(c.item) + QLatin1Char(' ') + what));
        QCOMPARE(f.document.Geometry().Width(), 10);  // a cancelled flow changes nothing
      }
    }
    // Ctrl+K and its item turn the numbers view on and off alike.
    MainWindowFixture f;
    ShowActive(f);
    QTest::keyClick(f.window.get(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(f.window->CodeNumbersShown());
    QVERIFY(f.Find<QAction>("MatrixCodeNumbers")->isChecked());
    f.Find<QAction>("MatrixCodeNumbers")->trigger();
    QVERIFY(!f.window->CodeNumbersShown());
  }

  void codesWithoutShapesShowTheirNumbersInTheFieldAndTheOverview() {
    MainWindowFixture f;
    SetUpScene(f);
    ShowActive(f);
    f.window->Tick();
    const QImage plain = f.Field()->Surface().Image().copy();
    QCOMPARE(FieldPixel(f, 1, 0, 0.2, 0.2), kCellBackColor);  // black without the numbers
    QTest::keyClick(f.window.get(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(f.window->Tick());
    const QRgb seven = CodeNumberColour(7);
    QVERIFY(seven != kCellBackColor);
    QCOMPARE(FieldPixel(f, 1, 0, 0.2, 0.2), seven);
    // Its number is written in the middle: some pixels there are not the ground.
    bool digits = false;
    for (double x = 0.3; x < 0.7; x += 0.02)
      digits = digits || FieldPixel(f, 1, 0, x, 0.5) != seven;
    QVERIFY(digits);
    // A code with shapes and code 0 look as before, and so do the grid lines.
    QCOMPARE(FieldPixel(f, 0, 0, 0.5, 0.5),
             plain.pixel(f.Field()->Surface().PixelBox(0, 0, 1, 1).center()));
    QCOMPARE(FieldPixel(f, 2, 0, 0.5, 0.5), kCellBackColor);
    const QRect box = f.Field()->Surface().PixelBox(1, 0, 2, 1);
    QCOMPARE(f.Field()->Surface().Image().pixel(box.topLeft()), kGridLineColor);
    // The overview shows the code in the same colour.
    f.Find<QAction>("MatrixOverview")->trigger();
    FormOverview* overview = f.window->Overview();
    overview->Follow();
    const QRect pixels = overview->Picture().PixelsOf({2, 1, 1, 1});
    QCOMPARE(overview->Picture().Image().pixel(pixels.topLeft()), seven);
    // Kept between runs.
    f.window->close();
    f.Restart();
    QVERIFY(f.window->CodeNumbersShown());
    QVERIFY(f.Find<QAction>("MatrixCodeNumbers")->isChecked());
    // Off, the cell is black again (start-up cleared the matrix).
    f.document.SetCell(2, 1, 1, 7);
    f.window->Tick();
    QCOMPARE(FieldPixel(f, 1, 0, 0.2, 0.2), seven);
    f.Find<QAction>("MatrixCodeNumbers")->trigger();
    f.window->Tick();
    QCOMPARE(FieldPixel(f, 1, 0, 0.2, 0.2), kCellBackColor);
  }

  void anOpenThatBringsCodesWithoutShapesNamesCtrlK() {
    MainWindowFixture f;
    SetUpScene(f);
    ShowActive(f);
    const QString path = f.dir.filePath(QStringLiteral("level.mtx"));
    f.dialogs.save_names.push_back(path);
    f.window->RunCommand(MainCommand::SaveAs);
    QVERIFY(QFile::exists(path));
    f.dialogs.open_names.push_back(path);
    f.window->RunCommand(MainCommand::Open);
    QVERIFY2(f.window->StatusText().contains(QStringLiteral("Ctrl+K")),
             qPrintable(f.window->StatusText()));
    // The next key takes the note away; with the numbers shown there is none.
    QTest::keyClick(f.window.get(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(!f.window->StatusText().contains(QStringLiteral("Ctrl+K")));
    f.dialogs.open_names.push_back(path);
    f.window->RunCommand(MainCommand::Open);
    QVERIFY(!f.window->StatusText().contains(QStringLiteral("Ctrl+K")));
  }

  void theStatusBarTellsTheLayerAndTheCodeUnderThePointer() {
    MainWindowFixture f;
    SetUpScene(f);
    f.document.Geometry().SetCurrentLayer(2);
    f.window->Tick();
    SendMove(f.Field(), f.FieldPointOfCell(1, 0), Qt::NoButton);
    QCOMPARE(f.window->StatusText(),
             QStringLiteral("Координаты указателя:  2x 1  Слой 2 из 3  Код 7: дом"));
    SendMove(f.Field(), f.FieldPointOfCell(3, 2), Qt::NoButton);
    QCOMPARE(f.window->StatusText(),
             QStringLiteral("Координаты указателя:  4x 3  Слой 2 из 3  Код 0"));
    // Page Down changes the layer under the same pointer.
    SendKey(f.Field(), Qt::Key_PageDown);
    QCOMPARE(f.window->StatusText(),
             QStringLiteral("Координаты указателя:  4x 3  Слой 3 из 3  Код 0"));
    // Leaving the field, or the palette's read-out, drops the code.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(f.Field(), &leave);
    QCOMPARE(f.window->StatusText(), QStringLiteral("Координаты указателя:  4x 3  Слой 3 из 3"));
    SendMove(f.Tools(), f.PalettePoint(1, 1), Qt::NoButton);
    QCOMPARE(f.window->StatusText(), QStringLiteral("Код символа:  0  Слой 3 из 3"));
  }

  void theToolWindowsAreOwnedByTheMainWindow() {
    MainWindowFixture f;
    f.Find<QAction>("MatrixOverview")->trigger();
    f.Find<QAction>("MatrixCodeCounts")->trigger();
    for (QWidget* window : {static_cast<QWidget*>(f.window->Overview()),
                            static_cast<QWidget*>(f.window->CodeCountsWindow())}) {
      QVERIFY(window != nullptr && window->isVisible());
      QCOMPARE(window->parentWidget(), f.window.get());
      QCOMPARE(window->windowType(), Qt::Tool);
    }
  }

  void theFieldIsRedrawnAtOnceAfterAResize() {
    MainWindowFixture f;
    SetUpScene(f);
    ShowActive(f);
    f.Find<QTimer>("Timer1")->stop();  // no tick may do it
    f.window->resize(f.window->size() + QSize(120, 80));
    QApplication::processEvents();
    const DrawingSurface& surface = f.Field()->Surface();
    QCOMPARE(surface.ClientSize(), f.Field()->contentsRect().size());
    QCOMPARE(FieldPixel(f, 0, 0, 0.5, 0.5), kColorTable[12]);  // code 1's red square
    QCOMPARE(FieldPixel(f, 5, 3, 0.5, 0.5), kCellBackColor);
    // A click lands in the cell that is shown under it.
    f.document.SetSelectedCode(1);
    SendPress(f.Field(), f.FieldPointOfCell(4, 2), Qt::LeftButton);
    SendRelease(f.Field(), f.FieldPointOfCell(4, 2), Qt::LeftButton);
    QCOMPARE(f.document.Cells().At(5, 3, 1), uint8_t{1});
    QVERIFY(f.document.Modified());
  }

  void aNewMatrixTakesTypedDimensionsAfterTheQuestion() {
    MainWindowFixture f;
    SetUpScene(f);
    f.document.SetModified(true);
    ShowActive(f);
    f.dialogs.calls.clear();
    // Cancel in the question opens no window and changes nothing.
    f.dialogs.answers.push_back(Answer::Cancel);
    QTest::keyClick(f.window.get(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.dialogs.calls.value(0),
             QStringLiteral("Ask|Сохранить изменения?|YesNoCancel|Создание нового    "));
    QCOMPARE(f.document.Geometry().Width(), 6);
    // No, then typed sizes.
    f.dialogs.answers.push_back(Answer::No);
    FillNewMatrix({{"NewWidth", 14},
                   {"NewHeight", 20},
                   {"NewLayers", 2},
                   {"NewViewWidth", 7},
                   {"NewViewHeight", 9}},
                  "cmdOK");
    f.Find<QAction>("FileNewMatrix")->trigger();
    const MatrixGeometry& geometry = f.document.Geometry();
    QCOMPARE(geometry.Width(), 14);
    QCOMPARE(geometry.Height(), 20);
    QCOMPARE(geometry.LayerCount(), 2);
    QCOMPARE(geometry.ViewWidth(), 7);
    QCOMPARE(geometry.ViewHeight(), 9);
    QCOMPARE(f.document.Cells().At(2, 1, 1), uint8_t{0});
    QVERIFY(!f.document.Modified());
    QCOMPARE(f.document.FilePath(), QStringLiteral("*"));
    QVERIFY(!f.window->UndoHistory().CanUndo());
    // A typed value beyond the range is held at its end; Cancel changes nothing.
    FillNewMatrix({{"NewWidth", 5000}}, "cmdCancel");
    f.Find<QAction>("FileNewMatrix")->trigger();
    QCOMPARE(geometry.Width(), 14);
  }

  void loadingOnlyTheShapesKeepsTheDimensions() {
    MainWindowFixture f;
    SetUpScene(f);
    Document other;
    other.Geometry().SetWidth(30);
    other.Geometry().SetHeight(2);
    other.SetShapes(9, Square(3));
    const QString path = f.dir.filePath(QStringLiteral("set.tls"));
    QVERIFY(WriteSymbolFile(path, other, {}, {}).error == WriteError::None);
    f.dialogs.open_names.push_back(path);
    f.dialogs.calls.clear();
    f.Find<QAction>("ToolsLoadShapesOnly")->trigger();
    QCOMPARE(f.document.Geometry().Width(), 6);
    QCOMPARE(f.document.Geometry().Height(), 4);
    QCOMPARE(f.document.Geometry().LayerCount(), 3);
    QCOMPARE(f.document.Symbols().Shapes(9), Square(3));
    QCOMPARE(f.document.Symbols().Shapes(1), Symbol{});  // the file's shapes, all of them
    QCOMPARE(f.document.Cells().At(2, 1, 1), uint8_t{7});
    QVERIFY(f.document.Modified());
    QVERIFY(f.window->UndoHistory().CanUndo());
    QCOMPARE(f.dialogs.calls.value(0), QStringLiteral("Open|Open|Условные обозначения (*.tls)"));
  }
};

}  // namespace

std::unique_ptr<QObject> MakeAddedCommandTests() {
  return std::make_unique<AddedCommandTests>();
}

}  // namespace kletko::testing

#include "added_commands_test.moc"
