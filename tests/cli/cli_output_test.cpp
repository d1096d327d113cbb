// Where the output goes: "-" sends it to standard output, and an OUT that is one of the
// command's inputs is refused before anything is written, however the path is spelled.
#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "cli_fixture.h"
#include "run_cli.h"

namespace kletko::cli::testing {
namespace {

class CliOutputTest : public CliTest {
 protected:
  // Writes the three inputs the cases name as @m.mtx, @r.raw and @s.tls; the matrix is 3 wide, 2
  // high and 2 layers deep, so it holds Pattern(12, 1), one byte per cell.
  void SetUp() override {
    Write("m.mtx", MatrixFileBytes(3, 2, 2, Pattern(12, 1), ShapePattern(2)));
    Write("r.raw", Pattern(12, 3));
    Write("s.tls", SymbolFileBytes(9, 9, 1, ShapePattern(4)));
  }

  // Hidden entries are listed too, so a leftover hidden file, not only a visible one, makes two
  // listings differ.
  QStringList Listing() const {
    return QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  // Uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function; on failure the
  // zeroed inode is returned.
  ino_t InodeOf(const QString& name) const {
    struct stat info {};
    EXPECT_EQ(stat(QFile::encodeName(Path(name)).constData(), &info), 0);
    return info.st_ino;
  }
};

TEST_F(CliOutputTest, DashWritesToStandardOutputAndCreatesNoFile) {
  const struct {
    QStringList args;
    QByteArray bytes;
  } cases[] = {
      {{"bin", "@m.mtx", "-"}, Pattern(12, 1)},
      {{"tls", "@m.mtx", "-"}, SymbolFileBytes(3, 2, 2, ShapePattern(2))},
      {{"new", "2", "1", "1", "-"}, MatrixFileBytes(2, 1, 1, Zeros(2), Zeros(51200))},
      {{"import", "3", "2", "2", "@r.raw", "-"},
       MatrixFileBytes(3, 2, 2, Pattern(12, 3), Zeros(51200))},
      {{"import", "3", "2", "2", "@r.raw", "-", "@s.tls"},
       MatrixFileBytes(3, 2, 2, Pattern(12, 3), ShapePattern(4))},
  };
  // Taken once before the cases, so a file that any case creates, such as one named "-", shows in
  // the later comparison.
  const QStringList listing = Listing();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, kExitSuccess) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray());
    EXPECT_EQ(run.out, c.bytes);
    EXPECT_EQ(Listing(), listing);
  }
}

TEST_F(CliOutputTest, AFileNamedDashIsReachedAsDotSlashDash) {
  const QString old_current = QDir::currentPath();
  // The relative path "./-" is resolved against the current directory, so it must be the test
  // folder while the tool runs.
  QDir::setCurrent(dir_->path());
  const CliRun run = Run({"bin", "@m.mtx", "./-"});
  // Restored right after the run, before any expectation, so later tests see the old current
  // directory.
  QDir::setCurrent(old_current);
  EXPECT_EQ(run.exit_code, kExitSuccess);
  EXPECT_EQ(run.out, QByteArray());
  EXPECT_EQ(Read("-"), Pattern(12, 1));
}

TEST_F(CliOutputTest, StandardOutputThatCannotBeWrittenFails) {
  QBuffer closed_out;  // never opened, so every write fails
  QBuffer err;
  err.open(QIODevice::WriteOnly);
  // Calls RunCli directly so that the unopened buffer, not the fixture's own, is the standard
  // output.
  EXPECT_EQ(RunCli({"new", "2", "1", "1", "-"}, closed_out, err), kExitFileFailure);
  EXPECT_EQ(err.data(), "kletkograf-cli: standard output: cannot be written\n");
}

TEST_F(CliOutputTest, OutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  // Builds other spellings of the same file: a path through a subfolder and "..", a hard link
  // sharing m.mtx's inode, and symbolic links to m.mtx and r.raw.
  ASSERT_TRUE(QDir().mkdir(Path("sub")));
  ASSERT_EQ(link(QFile::encodeName(Path("m.mtx")).constData(),
                 QFile::encodeName(Path("hard.mtx")).constData()),
            0);
  ASSERT_TRUE(QFile::link(Path("m.mtx"), Path("soft.mtx")));
  ASSERT_TRUE(QFile::link(Path("r.raw"), Path("soft.raw")));
  const struct {
    QStringList args;
    const char* out;    // the refused OUT
    const char* input;  // the input it names
  } cases[] = {
      {{"tls", "@m.mtx", "@m.mtx"}, "@m.mtx", "@m.mtx"},
      {{"bin", "@m.mtx", "@m.mtx"}, "@m.mtx", "@m.mtx"},
      {{"bin", "@m.mtx", "@hard.mtx"}, "@hard.mtx", "@m.mtx"},
      {{"bin", "@soft.mtx", "@m.mtx"}, "@m.mtx", "@soft.mtx"},
      {{"tls", "@m.mtx", "@sub/../m.mtx"}, "@sub/../m.mtx", "@m.mtx"},
      {{"import", "3", "2", "2", "@r.raw", "@r.raw"}, "@r.raw", "@r.raw"},
      {{"import", "3", "2", "2", "@r.raw", "@soft.raw", "@s.tls"}, "@soft.raw", "@r.raw"},
      {{"import", "3", "2", "2", "@r.raw", "@s.tls", "@s.tls"}, "@s.tls", "@s.tls"},
  };
  // Bytes and inodes are taken before the cases; a refused run must leave both, since a file
  // rewritten in place keeps its inode but a replaced one gets a new one.
  const QStringList listing = Listing();
  const QByteArray matrix = Read("m.mtx");
  const QByteArray raw = Read("r.raw");
  const QByteArray symbols = Read("s.tls");
  const ino_t inodes[] = {InodeOf("m.mtx"), InodeOf("r.raw"), InodeOf("s.tls")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, kExitFileFailure);
    EXPECT_EQ(run.out, QByteArray());
    // Resolve turns the case's two names into the text the message is expected to carry.
    const QStringList named = Resolve({QString::fromUtf8(c.out), QString::fromUtf8(c.input)});
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("kletkograf-cli: %1: is the same file as the input %2\n")
                  .arg(named[0], named[1]));
    EXPECT_EQ(Read("m.mtx"), matrix);
    EXPECT_EQ(Read("r.raw"), raw);
    EXPECT_EQ(Read("s.tls"), symbols);
    // Equal bytes alone would not catch an input swapped for a new file holding the same bytes;
    // the inode would.
    EXPECT_EQ(InodeOf("m.mtx"), inodes[0]);
    EXPECT_EQ(InodeOf("r.raw"), inodes[1]);
    EXPECT_EQ(InodeOf("s.tls"), inodes[2]);
    // Ensures the refusal left no temporary or partial file behind.
    EXPECT_EQ(Listing(), listing);
  }
}

}  // namespace
}  // namespace kletko::cli::testing
