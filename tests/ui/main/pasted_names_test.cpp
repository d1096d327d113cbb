// A pasted text whose table uses names it takes from another file: the window of names asks
// their values (typed, or read from a file), the paste goes on with them, later pastes use them
// without asking, and the copy back writes the names, not numbers. All through real events.
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "main_window_fixture.h"
#include "main_window_tests.h"
#include "modal_driver.h"

namespace kletko::testing {
namespace {

// A room whose tiles are named in another header.
const QByteArray kRoom =
    "#include \"tiles.h\"\n"
    "const uint8_t room[2][3] = {\n"
    "    {WALL, EMPTY, WALL},\n"
    "    {EMPTY, DOOR, 7},\n"
    "};\n";

class PastedNamesTests : public QObject {
  Q_OBJECT

 private:
  // A 6 x 4 matrix of 1 layer in a 6 x 4 view: view cells are matrix cells less one.
  static void SetUpMatrix(MainWindowFixture& f) {
    MatrixGeometry& geometry = f.document.Geometry();
    geometry.SetWidth(6);
    geometry.SetHeight(4);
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

  // A shortcut acts in the active window: after the window of names the main window is made
  // active again first, as the window manager does.
  static void Key(MainWindowFixture& f, Qt::Key key,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keyClick(f.window.get(), key, modifiers);
    f.window->Tick();
  }

  static void FieldKey(MainWindowFixture& f, Qt::Key key) {
    QTest::keyClick(f.Field(), key);
    f.window->Tick();
  }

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

  static void PasteText(const QByteArray& text) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain"), text);
    QApplication::clipboard()->setMimeData(data);
  }

  static QByteArray ClipboardText() {
    return QApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain"));
  }

  static QStringList ListedNames(QWidget* window) {
    QStringList names;
    for (int i = 0;; ++i) {
      auto* label = window->findChild<QLabel*>(QStringLiteral("NameLabel_%1").arg(i));
      if (label == nullptr)
        return names;
      names << label->text();
    }
  }

  static QLineEdit* Field(QWidget* window, int index) {
    return window->findChild<QLineEdit*>(QStringLiteral("NameValue_%1").arg(index));
  }

  static void Type(QWidget* window, int index, const QString& text) {
    QLineEdit* field = Field(window, index);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
  }

  static void Press(QWidget* window, const char* button) {
    QTest::mouseClick(window->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  }

  static QString ErrorText(QWidget* window) {
    return window->findChild<QLabel*>(QStringLiteral("NamesError"))->text();
  }

  static QString Write(MainWindowFixture& f, const QString& name, const QByteArray& bytes) {
    const QString path = f.dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
      return {};
    return path;
  }

 private slots:
  void theWindowAsksTheNamesAndThePasteGoesOnWithThem() {
    MainWindowFixture f;
    SetUpMatrix(f);
    const QString tiles = Write(f, QStringLiteral("tiles.h"),
                                "#pragma once\n#define DOOR 0x0C\n#define KEY 13 // a key\n");
    f.dialogs.open_names.push_back(tiles);
    PasteText(kRoom);
    Hover(f, {1, 1});
    bool played = false;
    WhenModalOpens([&](QWidget* window) {
      QCOMPARE(window->objectName(), QStringLiteral("FormNames"));
      QCOMPARE(window->windowTitle(), QStringLiteral("Имена без значений"));
      QCOMPARE(ListedNames(window), (QStringList{"WALL", "EMPTY", "DOOR"}));
      // OK with a field empty, or holding no value, shows why and stays.
      Press(window, "cmdOK");
      QVERIFY(window->isVisible());
      QCOMPARE(ErrorText(window), QStringLiteral("Не задано значение имени WALL."));
      Type(window, 0, QStringLiteral("eleven"));
      Press(window, "cmdOK");
      QVERIFY(window->isVisible());
      QCOMPARE(ErrorText(window),
               QStringLiteral("Значение имени WALL — не число и не выражение из чисел и имён, у "
                              "которых есть значение."));
      // Typed, in any notation a #define takes, and read from a file.
      Type(window, 0, QStringLiteral("0x0B"));
      Type(window, 1, QStringLiteral("WALL - 11"));
      Press(window, "cmdFromFile");
      QCOMPARE(Field(window, 2)->text(), QStringLiteral("12"));
      QCOMPARE(window->findChild<QLabel*>(QStringLiteral("NamesNote"))->text(),
               QStringLiteral("Из файла «tiles.h» прочитано имён: 2."));
      Press(window, "cmdOK");
      QVERIFY(!window->isVisible());
      played = true;
    });
    Key(f, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(played);
    QCOMPARE(f.dialogs.calls.filter(QStringLiteral("Open|")),
             QStringList{QStringLiteral("Open|Файл с определениями имён|Все файлы (*)")});
    Click(f, {1, 1});  // columns 2..4, rows 2..3
    FieldKey(f, Qt::Key_Escape);
    QCOMPARE(f.document.Cells().At(2, 2, 1), 11);
    QCOMPARE(f.document.Cells().At(3, 2, 1), 0);
    QCOMPARE(f.document.Cells().At(3, 3, 1), 12);
    QCOMPARE(f.document.Cells().At(4, 3, 1), 7);

    // The copy back writes names: a cell painted with the code WALL names is WALL again.
    f.document.SetSelectedCode(11);
    Click(f, {3, 2});
    Select(f, {1, 1}, {3, 2});
    Key(f, Qt::Key_C, Qt::ControlModifier);
    QByteArray edited = kRoom;
    edited.replace("{EMPTY, DOOR, 7}", "{EMPTY, DOOR, WALL}");
    QCOMPARE(ClipboardText(), edited);

    // The values stay for every later paste, those the file gave beside the names asked too:
    // no window opens, and a table of such names alone, without a digit, is a table.
    NestedModalCatcher catcher(f.window.get());
    PasteText("{{KEY, WALL}, {DOOR, EMPTY}}\n");
    Select(f, {0, 0}, {0, 0});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(catcher.Caught(), 0);
    QCOMPARE(f.document.Cells().At(1, 1, 1), 13);
    QCOMPARE(f.document.Cells().At(1, 2, 1), 12);
    QVERIFY(f.dialogs.unexpected.isEmpty());
    QCOMPARE(f.dialogs.calls.filter(QStringLiteral("Error|")), QStringList());

    // New keeps them too: they last until the program ends.
    f.dialogs.answers.push_back(Answer::No);
    Key(f, Qt::Key_N, Qt::ControlModifier);
    SetUpMatrix(f);
    PasteText(kRoom);
    Select(f, {0, 0}, {0, 0});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(catcher.Caught(), 0);
    QCOMPARE(f.document.Cells().At(2, 2, 1), 12);
  }

  // What ends the window otherwise: Cancel pastes nothing and marks nothing; a file that cannot
  // be read is reported and the window stays; a value that is no code is refused by the reader
  // after OK; a name that a #define of the text uses is asked too.
  void cancelUnreadableFilesAndValuesThatAreNoCodes() {
    MainWindowFixture f;
    SetUpMatrix(f);
    PasteText("{WALL, 1}\n");
    WhenModalOpens([](QWidget* window) { Press(window, "cmdCancel"); });
    Key(f, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!f.window->Blocks().Overlay().floating);
    QVERIFY(!f.document.Modified());
    QVERIFY(f.dialogs.calls.filter(QStringLiteral("Error|")).isEmpty());

    f.dialogs.open_names.push_back(f.dir.filePath(QStringLiteral("missing.h")));
    bool played = false;
    WhenModalOpens([&](QWidget* window) {
      Press(window, "cmdFromFile");
      QVERIFY(window->isVisible());
      QCOMPARE(f.dialogs.calls.filter(QStringLiteral("Error|")),
               QStringList{QStringLiteral("Error|Файл «missing.h» не удаётся прочитать.")});
      Type(window, 0, QStringLiteral("300"));
      Press(window, "cmdOK");
      played = true;
    });
    Select(f, {0, 0}, {0, 0});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(played);
    QCOMPARE(f.dialogs.calls.filter(QStringLiteral("Error|")).last(),
             QStringLiteral("Error|Из буфера обмена нельзя вставить таблицу чисел.\nСтрока 1: "
                            "имя WALL равно 300, это вне пределов от 0 до 255."));
    QCOMPARE(f.document.Cells().At(1, 1, 1), 0);
    QVERIFY(!f.document.Modified());

    // A #define of the text whose value uses a name from elsewhere asks that name.
    PasteText("#define DOOR (LOCKED | 0x40)\n{DOOR, 1}\n");
    played = false;
    WhenModalOpens([&](QWidget* window) {
      QCOMPARE(ListedNames(window), QStringList{QStringLiteral("LOCKED")});
      Type(window, 0, QStringLiteral("1"));
      Press(window, "cmdOK");
      played = true;
    });
    Select(f, {0, 0}, {0, 0});
    Key(f, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(played);
    QCOMPARE(f.document.Cells().At(1, 1, 1), 0x41);
    QVERIFY(f.dialogs.unexpected.isEmpty());
  }
};

}  // namespace

std::unique_ptr<QObject> MakePastedNamesTests() {
  return std::make_unique<PastedNamesTests>();
}

}  // namespace kletko::testing

#include "pasted_names_test.moc"
