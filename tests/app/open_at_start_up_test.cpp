// A file named on the command line opens as File -> Open opens a chosen file: the same
// messages, progress window and caption; a file that fails leaves the start-up document. A
// symbol file is loaded as the symbols menu loads one, whatever its name says.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstring>

#include "file_bytes.h"
#include "main_window_fixture.h"
#include "texts.h"

namespace kletko::testing {
namespace {

// Starts the main window with OpenAtStartUp on files of several kinds, and checks that the dialog
// calls match those of the menu path once the menu's own file dialog is dropped. For each file,
// one fixture opens it at start-up and a second fixture opens it through RunCommand. The second
// fixture is given the path as the file dialog's answer. Both call lists, with progress values
// removed, must be equal. The resulting document is then checked: a good file replaces the
// document and the caption, and a failing one keeps the painted 10 by 10 by 1 start-up document
// unmodified. Symbol files are matched against LoadSymbols, which marks the document as modified
// and adds one undo step.
QString Text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// Succeeds only if the file opens and every byte is written.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

constexpr int kWidth = 12, kHeight = 7, kLayers = 2;
// 12 × 7 × 2 = 168 cell bytes, followed by a shape block of 51200 bytes.
const QByteArray kCells = PatternBytes(kWidth * kHeight * kLayers, 3);
const QByteArray kShapes = PatternBytes(51200, 5);

// The calls that Open's or Load's own file dialog adds in front.
QStringList WithoutOpenDialog(QStringList calls) {
  // Only a leading call that starts with "Open|" is dropped, so any other call list is compared
  // whole.
  if (!calls.isEmpty() && calls.front().startsWith(QLatin1String("Open|")))
    calls.removeFirst();
  return calls;
}

class OpenAtStartUpTest : public QObject {
  Q_OBJECT

 private slots:
  void files_data() {
    // A null array means no file is written, which is not the same as an empty array that writes
    // an empty file.
    QTest::addColumn<QByteArray>("bytes");  // null: no file at all
    QTest::addColumn<QString>("error");     // empty: the file opens
    const QByteArray good = MatrixFileBytes(kWidth, kHeight, kLayers, kCells, kShapes);
    QByteArray foreign = good;
    // Index 8 is the last of the nine signature bytes, so only the signature is spoiled and the
    // rest of the file stays valid.
    foreign[8] = '1';
    QTest::newRow("good") << good << QString();
    // Bytes after the shape block are accepted.
    QTest::newRow("good with bytes after the shapes") << good + "tail" << QString();
    QTest::newRow("missing") << QByteArray() << Text(texts::kOpenError);
    QTest::newRow("foreign signature") << foreign << Text(texts::kUnknownFormat);
    QTest::newRow("shorter than the signature")
        << QByteArray("Tegrin") << Text(texts::kUnknownFormat);
    // QByteArray("") is empty but not null, so an empty file exists and is rejected as an unknown
    // format, not as a file that cannot be opened.
    QTest::newRow("empty") << QByteArray("") << Text(texts::kUnknownFormat);
    // Without the last shape byte the signature is still valid, so the failure is a read error,
    // not an unknown format.
    QTest::newRow("truncated shapes") << good.left(good.size() - 1) << Text(texts::kOpenError);
    // The 14-byte head plus 20 of the 168 cell bytes.
    QTest::newRow("truncated cells") << good.left(14 + 20) << Text(texts::kOpenError);
  }

  void files() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("уровень 1.mtx"));
    if (!bytes.isNull())
      QVERIFY(WriteFile(path, bytes));

    MainWindowFixture f;
    // The painted value 9 at 1,1,1 must survive a failed open, and it does not set the modified
    // flag, so nothing asks to save first.
    f.document.SetCell(1, 1, 1, 9);  // painting does not mark the document
    // Calls made while the fixture was built are cleared, so the list holds only what the open
    // adds.
    f.dialogs.calls.clear();
    const bool opened = f.window->OpenAtStartUp(path);
    QCOMPARE(opened, error.isEmpty());
    QVERIFY(f.dialogs.unexpected.isEmpty());

    // Exactly what Open shows for the same file once it is chosen in the file dialog.
    MainWindowFixture by_menu;
    by_menu.dialogs.calls.clear();
    by_menu.dialogs.open_names.push_back(path);
    // Open asks the scripted dialogs for a name and gets the path queued in open_names.
    by_menu.window->RunCommand(MainCommand::Open);
    // Progress values can differ between the two runs, so only the other parts of the calls are
    // compared.
    QCOMPARE(f.dialogs.CallsWithoutProgressValues(),
             WithoutOpenDialog(by_menu.dialogs.CallsWithoutProgressValues()));

    const Document& document = f.document;
    if (error.isEmpty()) {
      QVERIFY(!f.dialogs.calls.join(u'\n').contains(QLatin1String("Error|")));
      QVERIFY(
          f.dialogs.calls.contains(QStringLiteral("ProgressCaption|") + Text(texts::kLoadingFile)));
      // The caption is the program title, " - ", and the full path.
      QCOMPARE(f.window->windowTitle(), Text(texts::kProgramTitle) + QStringLiteral(" - ") + path);
      QCOMPARE(document.FilePath(), path);
      QVERIFY(!document.Modified());
      QCOMPARE(document.Geometry().Width(), kWidth);
      QCOMPARE(document.Geometry().Height(), kHeight);
      QCOMPARE(document.Geometry().LayerCount(), kLayers);
      // The first and last cells, at 1,1,1 and 12,7,2, show that cells are stored starting from 1
      // and that the whole block arrived.
      QCOMPARE(int(document.Cells().At(1, 1, 1)), int(uint8_t(kCells[0])));
      QCOMPARE(int(document.Cells().At(kWidth, kHeight, kLayers)), int(uint8_t(kCells.back())));
      QVERIFY(std::memcmp(document.Symbols().ShapeBlock(), kShapes.constData(), 51200) == 0);
    } else {
      // A failing file shows exactly one error, with the expected text.
      QCOMPARE(f.dialogs.calls.filter(QStringLiteral("Error|")),
               QStringList{QStringLiteral("Error|") + error});
      QCOMPARE(f.window->windowTitle(), Text(texts::kProgramTitle));
      QCOMPARE(document.FilePath(), Text(texts::kUntitledPath));
      QVERIFY(!document.Modified());
      QCOMPARE(document.Geometry().Width(), 10);
      QCOMPARE(document.Geometry().Height(), 10);
      QCOMPARE(document.Geometry().LayerCount(), 1);
      QCOMPARE(int(document.Cells().At(1, 1, 1)), 9);
      QVERIFY(!document.Symbols().HasAnyShapeByte());
    }
  }

  // Both kinds start with the same head: the length tells them apart, and the name only where
  // the length proves nothing.
  void symbolFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("as_symbols");
    QTest::addColumn<QString>("error");  // empty: taken in
    const QByteArray symbols = SymbolFileBytes(300, 200, 2, kShapes);
    // Zero width means no cells, so a matrix of this head has 14 + 0 + 51200 = 51214 bytes. That
    // is the same length as a symbol file, and only the name can decide.
    const QByteArray no_cells = SymbolFileBytes(0, 7, 1, kShapes);
    const QByteArray matrix = MatrixFileBytes(kWidth, kHeight, kLayers, kCells, kShapes);
    QByteArray foreign = symbols;
    foreign[4] = 'x';
    QTest::newRow("symbol file") << "set.tls" << symbols << true << QString();
    // A full symbol file is recognised by its length even under a .mtx name.
    QTest::newRow("symbol file under another name") << "set.mtx" << symbols << true << QString();
    QTest::newRow("symbol file, capitals") << "SET.TLS" << symbols << true << QString();
    // A 12 × 7 × 2 matrix is 14 + 168 + 51200 bytes, not 51214, so it opens as a matrix despite
    // its .tls name.
    QTest::newRow("matrix file named .tls") << "level.tls" << matrix << false << QString();
    QTest::newRow("no cells, named .tls") << "empty.tls" << no_cells << true << QString();
    QTest::newRow("no cells, named .mtx") << "empty.mtx" << no_cells << false << QString();
    // Cut to 30000 bytes and named .tls, it is treated as a symbol file that fails to read.
    QTest::newRow("cut short .tls")
        << "short.tls" << symbols.left(30000) << true << Text(texts::kOpenError);
    QTest::newRow("foreign .tls") << "foreign.tls" << foreign << true
                                  << Text(texts::kUnknownFormat);
  }

  void symbolFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, as_symbols);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteFile(path, bytes));

    MainWindowFixture f;
    f.dialogs.calls.clear();
    // The start-up open and the menu command chosen by as_symbols must give the same calls and the
    // same document.
    QCOMPARE(f.window->OpenAtStartUp(path), error.isEmpty());
    MainWindowFixture by_menu;
    by_menu.dialogs.calls.clear();
    by_menu.dialogs.open_names.push_back(path);
    by_menu.window->RunCommand(as_symbols ? MainCommand::LoadSymbols : MainCommand::Open);
    QCOMPARE(f.dialogs.CallsWithoutProgressValues(),
             WithoutOpenDialog(by_menu.dialogs.CallsWithoutProgressValues()));
    QCOMPARE(f.document.FilePath(), by_menu.document.FilePath());
    QCOMPARE(f.document.Modified(), by_menu.document.Modified());
    QCOMPARE(f.document.Geometry().Width(), by_menu.document.Geometry().Width());
    QVERIFY(std::memcmp(f.document.Symbols().ShapeBlock(), by_menu.document.Symbols().ShapeBlock(),
                        51200) == 0);
    // A successful symbol load changes the shapes only: the document stays untitled and becomes
    // modified.
    if (as_symbols && error.isEmpty()) {
      QVERIFY(f.document.Modified());
      QCOMPARE(f.document.FilePath(), Text(texts::kUntitledPath));
      QVERIFY(std::memcmp(f.document.Symbols().ShapeBlock(), kShapes.constData(), 51200) == 0);
      // One step of the history, as the menu's load is.
      QVERIFY(f.window->UndoHistory().CanUndo());
    }
  }
};

}  // namespace
}  // namespace kletko::testing

QTEST_MAIN(kletko::testing::OpenAtStartUpTest)
#include "open_at_start_up_test.moc"
