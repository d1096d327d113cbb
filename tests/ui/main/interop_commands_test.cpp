// Import, Export and writing into a source from the editor give what the command-line tool gives
// for the same files, byte for byte; a refused file changes nothing.
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "file_commands.h"
#include "main_window_fixture.h"
#include "main_window_tests.h"
#include "matrix_file.h"
#include "run_cli.h"

namespace kletko::testing {
namespace {

// Builds a symbol whose first shape slot holds kind 2, the given colour and the points (10, 20)
// and (200, 240); the other slots stay zero from the `{}` initialisation.
Symbol Line(uint8_t colour) {
  Symbol symbol{};
  symbol[0].SetField(kFieldKind, 2);
  symbol[0].SetField(kFieldColor, colour);
  symbol[0].SetField(kFieldX1, 10);
  symbol[0].SetField(kFieldY1, 20);
  symbol[0].SetField(kFieldX2, 200);
  symbol[0].SetField(kFieldY2, 240);
  return symbol;
}

// A 7 x 5 x 2 level with a shape for code 3 and every cell its own code.
void SetUpLevel(Document& document) {
  // Code 3 gets a drawn symbol, so the exported map's tileset picture and the layer pictures have
  // something to draw that the tool must reproduce.
  document.SetShapes(3, Line(14));
  MatrixGeometry& geometry = document.Geometry();
  geometry.SetWidth(7);
  geometry.SetHeight(5);
  geometry.SetLayerCount(2);
  for (int layer = 1; layer <= 2; ++layer) {
    for (int row = 1; row <= 5; ++row) {
      // Each cell is column * row + layer * 40, at most 7 * 5 + 80 = 115, so it fits in a byte.
      // Row 1 of layer 1 reads 41, 42, 43, …, which the CSV case below expects at the start of its
      // text.
      for (int column = 1; column <= 7; ++column)
        document.SetCell(column, row, layer, static_cast<uint8_t>(column * row + layer * 40));
    }
  }
}

// A missing or unreadable file reads as an empty array, so the export checks first assert that the
// editor's output is not empty before comparing it with the tool's.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  // Opening WriteOnly truncates any earlier content, so the file holds exactly these bytes.
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Runs the command-line tool in-process and discards its output and error text; only the exit code
// comes back, and the tests expect 0 from each successful run.
int Tool(const QStringList& args) {
  QBuffer out;
  QBuffer err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  return cli::RunCli(args, out, err);
}

// The window must be active before QTest::keyClick, so that Ctrl shortcuts reach its actions.
void ShowActive(MainWindowFixture& f) {
  f.window->show();
  f.window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
}

class InteropCommandTests : public QObject {
  Q_OBJECT

 private slots:
  // The current layer is set to 2 so that the single-layer picture can be matched against the
  // tool's `--layer 2`.
  void exportWritesWhatTheToolWrites() {
    MainWindowFixture f;
    ShowActive(f);
    SetUpLevel(f.document);
    f.document.Geometry().SetCurrentLayer(2);
    QDir dir(f.dir.path());
    dir.mkdir(QStringLiteral("editor"));
    dir.mkdir(QStringLiteral("tool"));
    const QString matrix = dir.filePath(QStringLiteral("level.mtx"));
    // The editor's document is saved first, because the tool works only from a matrix file and
    // must read the same cells.
    QVERIFY(SaveMatrixFile(f.document, f.dialogs, matrix));

    // A map and its tileset picture.
    f.dialogs.save_names.push_back(dir.filePath(QStringLiteral("editor/level.tmx")));
    // The export takes its file name from the queued save name. Saving a map also writes a
    // `-symbols.png` picture beside it, and the loop below compares both files with the tool's.
    QTest::keyClick(f.window.get(), Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(Tool({QStringLiteral("tmx"), matrix, dir.filePath(QStringLiteral("tool/level.tmx"))}),
             0);
    for (const char* name : {"level.tmx", "level-symbols.png"}) {
      const QByteArray ours = Read(dir.filePath(QStringLiteral("editor/") + QLatin1String(name)));
      QVERIFY2(!ours.isEmpty(), name);
      QCOMPARE(ours, Read(dir.filePath(QStringLiteral("tool/") + QLatin1String(name))));
    }

    // The current layer as a picture: "No" to all layers.
    f.dialogs.save_names.push_back(dir.filePath(QStringLiteral("editor/layer.png")));
    // The answers queue supplies the reply to the export's layers question; "No" means only the
    // current layer is written.
    f.dialogs.answers.push_back(Answer::No);
    f.Find<QAction>("FileExport")->trigger();
    QCOMPARE(Tool({QStringLiteral("png"), matrix, dir.filePath(QStringLiteral("tool/layer.png")),
                   QStringLiteral("--layer"), QStringLiteral("2")}),
             0);
    const QByteArray layer = Read(dir.filePath(QStringLiteral("editor/layer.png")));
    QVERIFY(!layer.isEmpty());
    QCOMPARE(layer, Read(dir.filePath(QStringLiteral("tool/layer.png"))));

    // All layers, one below the other: the tool's pictures of each layer stacked.
    f.dialogs.save_names.push_back(dir.filePath(QStringLiteral("editor/all.png")));
    f.dialogs.answers.push_back(Answer::Yes);
    f.Find<QAction>("FileExport")->trigger();
    // Without `--layer` the tool writes a picture that matches the top half of the editor's
    // stacked picture, the first layer; the bottom half matches the `--layer 2` picture.
    QCOMPARE(Tool({QStringLiteral("png"), matrix, dir.filePath(QStringLiteral("tool/one.png"))}),
             0);
    const QImage all(dir.filePath(QStringLiteral("editor/all.png")));
    const QImage one(dir.filePath(QStringLiteral("tool/one.png")));
    const QImage two(dir.filePath(QStringLiteral("tool/layer.png")));
    // Each cell is 8 pixels square: 7 columns give 56 pixels, and 5 rows of each of 2 layers give
    // 2 * 40 = 80 pixels.
    QCOMPARE(all.size(), QSize(7 * 8, 2 * 5 * 8));
    // Both sides are converted to RGB32 so that the comparison is by pixel colour, whatever format
    // each file was decoded into.
    QCOMPARE(all.copy(0, 0, 56, 40).convertToFormat(QImage::Format_RGB32),
             one.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(all.copy(0, 40, 56, 40).convertToFormat(QImage::Format_RGB32),
             two.convertToFormat(QImage::Format_RGB32));
    QVERIFY(f.dialogs.unexpected.isEmpty());
    QVERIFY(!f.document.Modified());
  }

  // Each form of new source text is the tool's to-text, and reads back as the same matrix.
  void aNewSourceTextIsTheToolsAndReadsBackAsTheMatrix() {
    MainWindowFixture f;
    SetUpLevel(f.document);
    QDir dir(f.dir.path());
    dir.mkdir(QStringLiteral("editor"));
    dir.mkdir(QStringLiteral("tool"));
    const QString matrix = f.dir.filePath(QStringLiteral("level.mtx"));
    QVERIFY(SaveMatrixFile(f.document, f.dialogs, matrix));
    const QByteArray cells = Read(matrix).mid(14, 7 * 5 * 2);
    const struct {
      const char* name;
      const char* starts;
    } cases[] = {
        {"level.h", "const unsigned char level[2][5][7] = {"},
        {"level.c", "const unsigned char level[2][5][7] = {"},
        {"level.js", "const level = ["},
        {"level.py", "level = ["},
        {"level.rs", "pub const LEVEL: [[[u8; 7]; 5]; 2] = ["},
        {"level.lua", "local level = {"},
        {"level.csv", "41,42,43"},
        {"level", "const unsigned char level[2][5][7] = {"},  // no extension: a C header
    };
    // Each queued name has a different extension, and the expected opening shows which text form
    // was written. A name with no extension gets the same opening as a C header.
    for (const auto& c : cases) {
      const QString source = dir.filePath(QStringLiteral("editor/") + QLatin1String(c.name));
      const QString tools = dir.filePath(QStringLiteral("tool/") + QLatin1String(c.name));
      f.dialogs.save_names.push_back(source);
      f.Find<QAction>("FileExport")->trigger();
      QVERIFY2(Read(source).startsWith(c.starts), c.name);
      QCOMPARE(Tool({QStringLiteral("to-text"), matrix, tools}), 0);
      QVERIFY2(Read(source) == Read(tools), c.name);
      const QString back = f.dir.filePath(QStringLiteral("back.mtx"));
      // The text the editor wrote is read back through the tool's `from-text`, which proves the
      // round trip and not just equality with the tool's output.
      QCOMPARE(Tool({QStringLiteral("from-text"), source, back}), 0);
      QVERIFY2(Read(back).mid(14, 7 * 5 * 2) == cells, c.name);
      QVERIFY2(Read(back).mid(0, 14) == Read(matrix).mid(0, 14), c.name);
    }
  }

  void importReadsWhatTheToolReads() {
    MainWindowFixture f;
    ShowActive(f);
    Document level;
    SetUpLevel(level);
    const QString matrix = f.dir.filePath(QStringLiteral("level.mtx"));
    QVERIFY(SaveMatrixFile(level, f.dialogs, matrix));
    const QString map = f.dir.filePath(QStringLiteral("level.tmx"));
    QCOMPARE(Tool({QStringLiteral("tmx"), matrix, map}), 0);
    const QString source = f.dir.filePath(QStringLiteral("level.c"));
    // The text uses a `#define`, a comment, hex and binary literals and a plain number. Its table
    // is 3 rows by 4 columns, which is why the document ends up 4 wide and 3 high after the loop.
    Write(source,
          "#define WALL 9\n/* a room */\nconst uint8_t room[3][4] = {\n"
          "  {WALL, WALL, WALL, WALL},\n  {WALL, 0x00, 0b1, WALL},\n  {9, 9, 9, 9},\n};\n");

    for (const QString& input : {map, source}) {
      const QString tool_out = f.dir.filePath(QStringLiteral("tool.mtx"));
      const QString command =
          input == map ? QStringLiteral("from-tmx") : QStringLiteral("from-text");
      QCOMPARE(Tool({command, input, tool_out}), 0);
      // Clearing the mark first makes the later Modified check show that the import itself set it.
      f.document.SetModified(false);
      f.dialogs.open_names.push_back(input);
      QTest::keyClick(f.window.get(), Qt::Key_I, Qt::ControlModifier);
      QCOMPARE(f.document.FilePath(), QStringLiteral("*"));
      QVERIFY(f.document.Modified());
      const QString ours = f.dir.filePath(QStringLiteral("ours.mtx"));
      QVERIFY(SaveMatrixFile(f.document, f.dialogs, ours));
      // The editor's result is saved and compared byte for byte with the tool's conversion of the
      // same input.
      QCOMPARE(Read(ours), Read(tool_out));
    }
    QCOMPARE(f.document.Geometry().Width(), 4);
    QCOMPARE(f.document.Geometry().Height(), 3);
    QVERIFY(f.dialogs.unexpected.isEmpty());
  }

  void aRefusedImportSaysWhyAndChangesNothing() {
    const struct {
      const char* name;
      QByteArray bytes;
      const char* message;
    } cases[] = {
        {"bad.tmx", "<map orientation=\"isometric\" width=\"2\" height=\"2\"/>",
         "нельзя открыть: has the orientation \"isometric\""},
        {"bad.c", "const int a[2][2] = {{1, 2}, {3, 300}};", "Строка 1"},
        {"empty.py", "print('hello')", "нет таблицы чисел"},
    };
    for (const auto& c : cases) {
      MainWindowFixture f;
      // Width 12 and the 5 at (1, 1) are markers. A refused import must leave both in place and
      // the document unmarked.
      f.document.Geometry().SetWidth(12);
      f.document.SetCell(1, 1, 1, 5);
      const QString path = f.dir.filePath(QLatin1String(c.name));
      Write(path, c.bytes);
      f.dialogs.open_names.push_back(path);
      f.Find<QAction>("FileImport")->trigger();
      // The last dialog call must be an error, and its text must carry the case's reason.
      QVERIFY2(f.dialogs.calls.last().startsWith(QStringLiteral("Error|")), c.name);
      QVERIFY2(f.dialogs.calls.last().contains(QString::fromUtf8(c.message)),
               qPrintable(f.dialogs.calls.last()));
      QCOMPARE(f.document.Geometry().Width(), 12);
      QCOMPARE(f.document.Cells().At(1, 1, 1), uint8_t{5});
      QVERIFY(!f.document.Modified());
    }
  }

  void writingIntoASourceChangesWhatIntoTextChanges() {
    MainWindowFixture f;
    const QByteArray text =
        "// level\nstatic const u8 map[2][3] = {\n    {0x01, 2, 3},\n    {4, FIVE, 6}, // "
        "end\n};\n";
    const QByteArray with_define = "#define FIVE 5\n" + text;
    MatrixGeometry& geometry = f.document.Geometry();
    geometry.SetWidth(3);
    geometry.SetHeight(2);
    // Cell i goes to column i % 3 + 1, row i / 3 + 1. For example, i = 2 puts 30 at column 3, row
    // 1, so only 3 → 30 and 6 → 16 differ from the text.
    const uint8_t codes[] = {1, 2, 30, 4, 5, 16};
    for (int i = 0; i < 6; ++i)
      f.document.SetCell(i % 3 + 1, i / 3 + 1, 1, codes[i]);
    const QString matrix = f.dir.filePath(QStringLiteral("level.mtx"));
    QVERIFY(SaveMatrixFile(f.document, f.dialogs, matrix));
    const QString ours = f.dir.filePath(QStringLiteral("ours.h"));
    const QString tools = f.dir.filePath(QStringLiteral("tools.h"));
    Write(ours, with_define);
    Write(tools, with_define);
    f.dialogs.open_names.push_back(ours);
    f.Find<QAction>("FileWriteIntoSource")->trigger();
    QCOMPARE(Tool({QStringLiteral("into-text"), matrix, tools}), 0);
    QCOMPARE(Read(ours), Read(tools));
    // The written row keeps `0x01` spelled as it was and changes only the 3 to 30.
    QVERIFY(Read(ours).contains("{0x01, 2, 30},"));
    QVERIFY(f.window->StatusText().contains(QStringLiteral("записана")));

    // A text of another size is refused and left as it was.
    geometry.SetWidth(4);
    // Widening the matrix to 4 makes it differ from the text's 3 x 2 table. The message names both
    // sizes, and the file must stay as it was.
    const QByteArray before = Read(ours);
    f.dialogs.open_names.push_back(ours);
    f.Find<QAction>("FileWriteIntoSource")->trigger();
    QCOMPARE(f.dialogs.calls.last(),
             QStringLiteral("Error|В тексте %1 таблица 3 x 2, слоёв: 1, а матрица 4 x 2, слоёв: "
                            "1. Текст не изменён.")
                 .arg(ours));
    QCOMPARE(Read(ours), before);
  }
};

}  // namespace

// Hands the caller a fresh test object, which it then owns.
std::unique_ptr<QObject> MakeInteropCommandTests() {
  return std::make_unique<InteropCommandTests>();
}

}  // namespace kletko::testing

#include "interop_commands_test.moc"
