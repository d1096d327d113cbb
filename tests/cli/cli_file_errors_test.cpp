// Bad files and failed writes: exit 1, one line naming the file and the reason, and the output
// file either not created or left byte for byte as it was.
#include <QDir>
#include <QFile>

#include "cli_fixture.h"
#include "run_cli.h"

namespace kletko::cli::testing {
namespace {

// The reason texts that follow "kletkograf-cli: <path>: " in each failure line.
constexpr char kNoSuchFile[] = "no such file";
constexpr char kUnknownFormat[] = "unknown format (no \"Tegrin1.0\" signature)";
constexpr char kUnreadable[] =
    "cannot be read, is cut short or holds dimensions beyond 1000 x 1000 x 3";
constexpr char kCannotWrite[] = "cannot be written";
constexpr char kNotRegular[] = "is not a regular file";

// A valid 3 × 2 × 2 matrix, which the cases then cut short or change.
QByteArray GoodMatrix() {
  return MatrixFileBytes(3, 2, 2, Pattern(12, 1), ShapePattern(2));
}

QByteArray GoodSymbols() {
  return SymbolFileBytes(3, 2, 2, ShapePattern(3));
}

// Takes its argument by value, so the original array is not changed.
QByteArray WithByte(QByteArray bytes, int index, char value) {
  bytes[index] = value;
  return bytes;
}

// One failure case: the files that exist before the run, the command, the path that the message
// must name, the reason, and the output file, if the command writes one.
struct FileErrorCase {
  const char* what;
  QList<std::pair<QString, QByteArray>> files;  // made before the run
  QStringList args;                             // "@name": a file in the temporary folder
  QString failing;                              // the file that the message names
  QString reason;
  QString out;  // the output file, if the command has one
};

QList<FileErrorCase> Cases() {
  // 11 bytes, one fewer than the 3 × 2 × 2 = 12 cells that the head needs.
  const QString raw_short = QStringLiteral("has 11 bytes, but 3 x 2 x 2 = 12 are expected");
  return {
      {"missing matrix", {}, {"info", "@m.mtx"}, "@m.mtx", kNoSuchFile, ""},
      {"empty matrix", {{"m.mtx", ""}}, {"code", "@m.mtx"}, "@m.mtx", kUnknownFormat, ""},
      {"foreign signature",
       {{"m.mtx", WithByte(GoodMatrix(), 4, 'x')}},
       {"bin", "@m.mtx", "@out.bin"},
       "@m.mtx",
       kUnknownFormat,
       "@out.bin"},
      {"head cut short",
       {{"m.mtx", GoodMatrix().first(12)}},
       {"info", "@m.mtx"},
       "@m.mtx",
       kUnreadable,
       ""},
      {"cells cut short",
       {{"m.mtx", GoodMatrix().first(14 + 5)}},
       {"tls", "@m.mtx", "@out.tls"},
       "@m.mtx",
       kUnreadable,
       "@out.tls"},
      {"last shape byte missing",
       {{"m.mtx", GoodMatrix().chopped(1)}},
       {"bin", "@m.mtx", "@out.bin"},
       "@m.mtx",
       kUnreadable,
       "@out.bin"},
      {"width beyond capacity",
       {{"m.mtx", MatrixFileBytes(1001, 1, 1, Zeros(1001), Zeros(51200))}},
       {"bin", "@m.mtx", "@out.bin"},
       "@m.mtx",
       kUnreadable,
       "@out.bin"},
      {"height beyond capacity",
       {{"m.mtx", MatrixFileBytes(1, 1001, 1, Zeros(1001), Zeros(51200))}},
       {"code", "@m.mtx"},
       "@m.mtx",
       kUnreadable,
       ""},
      {"four layers",
       {{"m.mtx", MatrixFileBytes(1, 1, 4, Zeros(4), Zeros(51200))}},
       {"tls", "@m.mtx", "@out.tls"},
       "@m.mtx",
       kUnreadable,
       "@out.tls"},
      {"matrix is a folder", {{"m.mtx/", ""}}, {"info", "@m.mtx"}, "@m.mtx", kNotRegular, ""},
      {"raw one byte short",
       {{"r.raw", Zeros(11)}},
       {"import", "3", "2", "2", "@r.raw", "@out.mtx"},
       "@r.raw",
       raw_short,
       "@out.mtx"},
      {"raw one byte long",
       {{"r.raw", Zeros(13)}, {"s.tls", GoodSymbols()}},
       {"import", "3", "2", "2", "@r.raw", "@out.mtx", "@s.tls"},
       "@r.raw",
       "has 13 bytes, but 3 x 2 x 2 = 12 are expected",
       "@out.mtx"},
      {"raw empty",
       {{"r.raw", ""}},
       {"import", "1", "1", "1", "@r.raw", "@out.mtx"},
       "@r.raw",
       "has 0 bytes, but 1 x 1 x 1 = 1 are expected",
       "@out.mtx"},
      {"raw is a folder",
       {{"r.raw/", ""}},
       {"import", "3", "2", "2", "@r.raw", "@out.mtx"},
       "@r.raw",
       kNotRegular,
       "@out.mtx"},
      {"raw missing",
       {},
       {"import", "3", "2", "2", "@r.raw", "@out.mtx"},
       "@r.raw",
       kNoSuchFile,
       "@out.mtx"},
      {"symbols missing",
       {{"r.raw", Zeros(12)}},
       {"import", "3", "2", "2", "@r.raw", "@out.mtx", "@s.tls"},
       "@s.tls",
       kNoSuchFile,
       "@out.mtx"},
      {"symbols foreign signature",
       {{"r.raw", Zeros(12)}, {"s.tls", WithByte(GoodSymbols(), 0, 't')}},
       {"import", "3", "2", "2", "@r.raw", "@out.mtx", "@s.tls"},
       "@s.tls",
       kUnknownFormat,
       "@out.mtx"},
      {"symbols cut short",
       {{"r.raw", Zeros(12)}, {"s.tls", GoodSymbols().chopped(1)}},
       {"import", "3", "2", "2", "@r.raw", "@out.mtx", "@s.tls"},
       "@s.tls",
       kUnreadable,
       "@out.mtx"},
      {"symbols head beyond capacity",
       {{"r.raw", Zeros(12)}, {"s.tls", SymbolFileBytes(3, 2, 4, ShapePattern(3))}},
       {"import", "3", "2", "2", "@r.raw", "@out.mtx", "@s.tls"},
       "@s.tls",
       kUnreadable,
       "@out.mtx"},
      {"new into a missing folder",
       {},
       {"new", "3", "2", "2", "@none/out.mtx"},
       "@none/out.mtx",
       kCannotWrite,
       "@none/out.mtx"},
      {"import into a missing folder",
       {{"r.raw", Zeros(12)}, {"s.tls", GoodSymbols()}},
       {"import", "3", "2", "2", "@r.raw", "@none/out.mtx", "@s.tls"},
       "@none/out.mtx",
       kCannotWrite,
       "@none/out.mtx"},
      {"bin into a missing folder",
       {{"m.mtx", GoodMatrix()}},
       {"bin", "@m.mtx", "@none/out.bin"},
       "@none/out.bin",
       kCannotWrite,
       "@none/out.bin"},
      {"tls into a missing folder",
       {{"m.mtx", GoodMatrix()}},
       {"tls", "@m.mtx", "@none/out.tls"},
       "@none/out.tls",
       kCannotWrite,
       "@none/out.tls"},
  };
}

// Runs every case from Cases in a new temporary folder and compares the folder listing before and
// after each run.
class CliFileErrorTest : public CliTest {
 protected:
  // Makes the case's files in a fresh folder and returns the names it holds.
  QStringList Prepare(const FileErrorCase& c) {
    // A new folder for each call, so files from the previous case or run cannot affect this one.
    dir_ = std::make_unique<QTemporaryDir>();
    for (const auto& [name, bytes] : c.files) {
      // A name ending in "/" makes a folder instead of a file, which gives the "is not a regular
      // file" cases.
      if (name.endsWith(QLatin1Char('/')))
        EXPECT_TRUE(QDir(dir_->path()).mkdir(name.chopped(1)));
      else
        Write(name, bytes);
    }
    return Listing();
  }
  QStringList Listing() const {
    // Hidden entries are included, so a leftover temporary file would show in the listing.
    return QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  void ExpectFailure(const FileErrorCase& c) const {
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, kExitFileFailure);
    EXPECT_EQ(run.out, QByteArray());
    // Resolve turns the "@name" form into the full path that the message must contain.
    const QString line =
        QStringLiteral("kletkograf-cli: %1: %2\n").arg(Resolve({c.failing})[0], c.reason);
    EXPECT_EQ(QString::fromUtf8(run.err), line);
  }
};

TEST_F(CliFileErrorTest, EachFailureNamesTheFileAndWritesNothing) {
  const QByteArray old_out = "old output, kept byte for byte";
  for (const FileErrorCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    // No output file before: none after, and no temporary file left behind.
    const QStringList before = Prepare(c);
    ExpectFailure(c);
    EXPECT_EQ(Listing(), before);

    // An output file before: the same bytes after.
    if (c.out.isEmpty() || c.out.contains(QLatin1Char('/')))
      continue;
    // A fresh folder again, now with an old output file written before the run.
    Prepare(c);
    // mid(1) removes the leading "@" to get the name inside the folder.
    Write(c.out.mid(1), old_out);
    const QStringList with_out = Listing();
    ExpectFailure(c);
    EXPECT_EQ(Read(c.out.mid(1)), old_out);
    EXPECT_EQ(Listing(), with_out);
  }
}

TEST_F(CliFileErrorTest, HugeRawIsRefusedWithoutBeingRead) {
  // A sparse file far beyond memory: reading it before checking its size would fail or crawl.
  constexpr qint64 kHuge = qint64{64} << 30;
  QFile raw(Path("huge.raw"));
  ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
  // resize creates a sparse file on file systems that support it; otherwise the test is skipped,
  // not failed.
  if (!raw.resize(kHuge))
    GTEST_SKIP() << "the file system cannot hold a sparse file of 64 GiB";
  raw.close();

  const CliRun run = Run({"import", "3", "2", "2", "@huge.raw", "@out.mtx"});
  EXPECT_EQ(run.exit_code, kExitFileFailure);
  // The message reports the exact size, so the length must come from the file's size rather than
  // from reading its contents.
  EXPECT_EQ(QString::fromUtf8(run.err),
            QStringLiteral("kletkograf-cli: %1: has %2 bytes, but 3 x 2 x 2 = 12 are expected\n")
                .arg(Path("huge.raw"))
                .arg(kHuge));
  // The refused import must not create its output file.
  EXPECT_FALSE(Exists("out.mtx"));
}

}  // namespace
}  // namespace kletko::cli::testing
