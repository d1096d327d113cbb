// Every reader of matrix and symbol files (Open, the symbol-file load and the tool's commands)
// against a table of broken files: the exact message, the document unchanged, no output file,
// and no file left open.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_commands.h"
#include "format_fixtures.h"
#include "hostile_support.h"
#include "run_cli.h"
#include "special_files.h"
#include "symbol_commands.h"

namespace kletko::testing {
namespace {

// The file format a reader expects; it decides which valid file the broken ones are made from.
enum class Kind { Matrix, Symbol };
// Open and LoadSymbols run as editor commands through the fake UI; CliInfo and CliImportSymbols
// run as tool commands through cli::RunCli.
enum class Reader { Open, LoadSymbols, CliInfo, CliImportSymbols };
// What a reader must make of the file: a foreign signature, a file that cannot be read (cut
// short, beyond the capacity, not readable), something that is not a regular file (refused
// unopened), or no file at all.
enum class Outcome { UnknownFormat, Unreadable, NotRegularFile, Missing };

// One row of the table: name becomes part of the test name, make creates the file, and outcome
// fixes the expected message.
struct BrokenFile {
  std::string name;
  // Makes the file at `path`; the folder it lies in exists.
  std::function<void(const QString& path)> make;
  Outcome outcome;
  // Such a file is unreadable only while permissions bind, so the reader runs under
  // PermissionsBind and the case is skipped when root cannot give up its rights.
  bool unreadable_by_permission = false;
  // A FIFO that holds a whole valid file, kept open by the test: a reader that does not refuse
  // it loads the file instead of hanging.
  bool fifo_with_valid_file = false;
};

struct ReaderCase {
  Reader reader;
  BrokenFile file;
};

// Makes gtest show a parameter by its file name instead of dumping the struct's bytes.
void PrintTo(const ReaderCase& c, std::ostream* out) {
  *out << c.file.name;
}

// The tool's import reads a symbol file as its last argument, so it is grouped with LoadSymbols.
Kind KindOf(Reader reader) {
  return reader == Reader::Open || reader == Reader::CliInfo ? Kind::Matrix : Kind::Symbol;
}

const char* ReaderName(Reader reader) {
  switch (reader) {
    case Reader::Open:
      return "Open";
    case Reader::LoadSymbols:
      return "LoadSymbols";
    case Reader::CliInfo:
      return "CliInfo";
    case Reader::CliImportSymbols:
      return "CliImportSymbols";
  }
  // Reached only for a value outside the enum.
  return "";
}

// A failed open or a short write marks the test failed but does not stop it.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    ADD_FAILURE() << "cannot write " << path.toStdString();
}

// The bytes are captured by value, so the maker stays usable after the table that built it is
// gone.
std::function<void(const QString&)> Bytes(QByteArray bytes) {
  return [bytes](const QString& path) { WriteBytes(path, bytes); };
}

// A complete file of the kind with the given head: W x H x L cells for a matrix, then shapes.
QByteArray FullFile(Kind kind, int width, int height, int layers) {
  const QByteArray shapes = PatternBytes(kShapeBytes, 2);
  if (kind == Kind::Symbol)
    return SymbolFileBytes(width, height, layers, shapes);
  // The cell count is computed in 64 bits, so width times height times layers cannot overflow an
  // int.
  return MatrixFileBytes(width, height, layers, PatternBytes(qint64{width} * height * layers, 1),
                         shapes);
}

// 4 x 3 x 2 is small but has every part of the file; all corruptions except the oversized ones
// start from it.
QByteArray Valid(Kind kind) {
  return FullFile(kind, 4, 3, 2);
}

std::vector<BrokenFile> BrokenFiles(Kind kind) {
  const QByteArray valid = Valid(kind);
  std::vector<BrokenFile> files;
  // Raises each of the first nine bytes by one in turn, so that every signature byte must be
  // checked on its own to give UnknownFormat.
  for (int position = 1; position <= 9; ++position) {
    QByteArray bytes = valid;
    bytes[position - 1] = static_cast<char>(bytes[position - 1] + 1);
    files.push_back({"SignatureByte" + std::to_string(position) + "Wrong", Bytes(bytes),
                     Outcome::UnknownFormat});
  }
  // Empty and eight-byte files are shorter than the nine signature bytes, so they count as
  // foreign, not as cut short.
  files.push_back({"Empty", Bytes({}), Outcome::UnknownFormat});
  files.push_back({"EightBytes", Bytes(valid.left(8)), Outcome::UnknownFormat});
  // Fourteen bytes keep the signature and the head, so the file is recognised and then found
  // short. Only a matrix has cells: its 4 x 3 x 2 = 24 cell bytes start after the head, so 14 + 10
  // ends ten bytes into them.
  files.push_back({"HeadOnly", Bytes(valid.left(14)), Outcome::Unreadable});
  if (kind == Kind::Matrix)
    files.push_back({"CutInsideTheCells", Bytes(valid.left(14 + 10)), Outcome::Unreadable});
  // The signature and head stay whole, so only a check on the rest of the file can refuse it.
  files.push_back(
      {"CutInsideTheShapes", Bytes(valid.left(valid.size() - 25600)), Outcome::Unreadable});
  // These files carry all their bytes; only the limit of 1000 x 1000 x 3 that CliReason names can
  // refuse them.
  files.push_back({"Width1001", Bytes(FullFile(kind, 1001, 1, 1)), Outcome::Unreadable});
  files.push_back({"Height1001", Bytes(FullFile(kind, 1, 1001, 1)), Outcome::Unreadable});
  files.push_back({"FourLayers", Bytes(FullFile(kind, 1, 1, 4)), Outcome::Unreadable});
  files.push_back({"Width65535", Bytes(FullFile(kind, 65535, 1, 1)), Outcome::Unreadable});
  files.push_back({"EveryDimensionAtItsMost",
                   Bytes(RawHead(255, 255, 255, 255, 255) + PatternBytes(kShapeBytes, 3)),
                   Outcome::Unreadable});
  files.push_back(
      {"Folder", [](const QString& path) { QDir().mkpath(path); }, Outcome::NotRegularFile});
  // make does nothing here; the test creates the FIFO afterwards and feeds it a valid file, so a
  // reader that opens it instead of refusing it would succeed and change the document.
  files.push_back(
      {"FifoHoldingAValidFile", [](const QString&) {}, Outcome::NotRegularFile, false, true});
  files.push_back({"Socket", [](const QString& path) { EXPECT_TRUE(MakeSocket(path)); },
                   Outcome::NotRegularFile});
  // Reads as an empty file, which a reader that opens it takes for a foreign one.
  files.push_back({"LinkToDevNull",
                   [](const QString& path) { QFile::link(QStringLiteral("/dev/null"), path); },
                   Outcome::NotRegularFile});
  // Missing leaves the path unused. LinkToNothing points at path + ".gone", which is never
  // created, and so counts as missing rather than as not a regular file.
  files.push_back({"Missing", [](const QString&) {}, Outcome::Missing});
  files.push_back({"LinkToNothing",
                   [](const QString& path) { QFile::link(path + QStringLiteral(".gone"), path); },
                   Outcome::Missing});
  // Holds a valid file with the owner allowed only to write, so the permission check alone makes
  // it unreadable.
  files.push_back({"NoReadPermission",
                   [valid](const QString& path) {
                     WriteBytes(path, valid);
                     QFile::setPermissions(path, QFile::WriteOwner);
                   },
                   Outcome::Unreadable, true});
  return files;
}

// BrokenFiles is called again for each reader, so every case gets its own makers.
std::vector<ReaderCase> AllCases() {
  std::vector<ReaderCase> cases;
  for (Reader reader :
       {Reader::Open, Reader::LoadSymbols, Reader::CliInfo, Reader::CliImportSymbols}) {
    for (BrokenFile& file : BrokenFiles(KindOf(reader)))
      cases.push_back({reader, std::move(file)});
  }
  return cases;
}

// The tool's reason printed on stderr after the path, one for each outcome.
QString CliReason(Outcome outcome) {
  switch (outcome) {
    case Outcome::UnknownFormat:
      return QStringLiteral("unknown format (no \"Tegrin1.0\" signature)");
    case Outcome::Unreadable:
      return QStringLiteral(
          "cannot be read, is cut short or holds dimensions beyond 1000 x 1000 x 3");
    case Outcome::NotRegularFile:
      return QStringLiteral("is not a regular file");
    case Outcome::Missing:
      return QStringLiteral("no such file");
  }
  return {};
}

class BrokenFileTest : public CommandFixture, public ::testing::WithParamInterface<ReaderCase> {
 protected:
  void SetUp() override {
    // The temporary folder must be reachable by "nobody", or NoReadPermission would fail on the
    // folder instead of the file.
    ASSERT_TRUE(OpenForOthers(files_.Folder()));
    // A document far from the start-up one, so any partial load would show.
    SetDimensions(document_, 1000, 20, 2);
    document_.Geometry().SetFirstColumn(600);
    document_.Geometry().SetFirstRow(15);
    document_.Geometry().SetCurrentLayer(2);
    FillCells(document_, 16);
    FillShapes(document_, 17);
    document_.SetLabel(3, Label{'q', 0xC0});
    document_.SetSelectedCode(3);
    document_.SetFilePath(QStringLiteral("/somewhere/old.mtx"));
    // Six cell bytes match the 3 x 2 x 1 that CheckTool passes to import, so the import can fail
    // only on the symbol file.
    raw_ = files_.Write(QStringLiteral("cells.raw"), PatternBytes(6, 4));
  }

  QString Extension() const {
    return KindOf(GetParam().reader) == Kind::Matrix ? QStringLiteral(".mtx")
                                                     : QStringLiteral(".tls");
  }

  // The fake open dialog takes its answer from ui_.open_names. Exactly one Error call is allowed,
  // with kUnknownFormat for a foreign signature and kOpenError for every other outcome.
  void CheckCommand(const DocumentSnapshot& before) {
    const Reader reader = GetParam().reader;
    const bool done = reader == Reader::Open ? OpenCommand(document_, ui_)
                                             : LoadSymbolFileCommand(document_, ui_);
    EXPECT_FALSE(done);
    const QString message =
        GetParam().file.outcome == Outcome::UnknownFormat ? kUnknownFormat : kOpenError;
    EXPECT_EQ(ui_.calls.filter(QStringLiteral("Error|")),
              QStringList{QStringLiteral("Error|") + message});
    // These calls follow a successful load; none may happen after a refusal.
    for (const char* redraw : {"PaintTools", "SelectTool", "UpdateCaption"})
      EXPECT_FALSE(ui_.calls.contains(QLatin1String(redraw))) << redraw;
    // A progress window, if one was shown, must be hidden by the very last call.
    if (ui_.calls.contains(QStringLiteral("ProgressShow"))) {
      EXPECT_EQ(ui_.calls.last(), QStringLiteral("ProgressHide"));
    }
    // An equal snapshot shows that no partial load took place.
    EXPECT_EQ(DocumentSnapshot::Of(document_), before);
    ExpectNoSurprises();
  }

  // Runs "info <path>" or "import 3 2 1 raw out <path>". stdout must stay empty, stderr must hold
  // the one line, and out.mtx must not exist, which matters only for import.
  void CheckTool(const QString& path) {
    QStringList args{QStringLiteral("info"), path};
    const QString out_path = files_.Path(QStringLiteral("out.mtx"));
    if (GetParam().reader == Reader::CliImportSymbols)
      args = QStringList{QStringLiteral("import"), "3", "2", "1", raw_, out_path, path};
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    EXPECT_EQ(cli::RunCli(args, out, err), cli::kExitFileFailure);
    EXPECT_EQ(
        QString::fromUtf8(err.data()),
        QStringLiteral("kletkograf-cli: %1: %2\n").arg(path, CliReason(GetParam().file.outcome)));
    EXPECT_EQ(out.data(), QByteArray());
    EXPECT_FALSE(QFile::exists(out_path));
  }

  QString raw_;  // the cells that the tool's import takes
};

TEST_P(BrokenFileTest, IsRefusedWithItsMessageAndChangesNothing) {
  const BrokenFile& file = GetParam().file;
  if (file.unreadable_by_permission && !PermissionsBind::Possible())
    GTEST_SKIP() << "running as root, which cannot give up its rights: permissions do not bind";
  const QString path = files_.Path(QStringLiteral("broken") + Extension());
  // The FIFO is made after make, which does nothing for it, and Ready is checked so the reader
  // meets the filled FIFO and never an empty path.
  file.make(path);
  std::optional<FilledFifo> fifo;
  if (file.fifo_with_valid_file) {
    fifo.emplace(path, Valid(KindOf(GetParam().reader)));
    ASSERT_TRUE(fifo->Ready());
  }
  ui_.open_names.push_back(path);
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  // The FIFO's own descriptors are already open here, so the count after the reader shows only the
  // files it left open.
  const int open_files = OpenFileCount();
  {
    // The scope ends the guard before the descriptor count, so root's rights come back before
    // anything else runs.
    std::optional<PermissionsBind> permissions;
    if (file.unreadable_by_permission)
      permissions.emplace();
    if (GetParam().reader == Reader::Open || GetParam().reader == Reader::LoadSymbols)
      CheckCommand(before);
    else
      CheckTool(path);
  }
  EXPECT_EQ(OpenFileCount(), open_files);
}

// Test names join reader and file name, for example "CliInfo_Width1001".
INSTANTIATE_TEST_SUITE_P(Readers, BrokenFileTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ReaderCase>& info) {
                           return std::string(ReaderName(info.param.reader)) + "_" +
                                  info.param.file.name;
                         });

}  // namespace
}  // namespace kletko::testing
