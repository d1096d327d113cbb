// Inputs and outputs that are not regular files: FIFOs, sockets, devices, symlinks to them, and
// an open log reached through /dev/fd. The tool refuses each with "is not a regular file"
// before it reads or writes, so it neither hangs on a FIFO nor replaces the node.
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cli_fixture.h"
#include "run_cli.h"
#include "special_files.h"

namespace kletko::cli::testing {
namespace {

using kletko::testing::FilledFifo;
using kletko::testing::MakeNullDevice;
using kletko::testing::MakeSocket;
using kletko::testing::NodeOf;

constexpr char kNotRegular[] = "is not a regular file";

QByteArray GoodMatrix() {
  return MatrixFileBytes(3, 2, 2, Pattern(12, 1), ShapePattern(2));
}

class CliSpecialFilesTest : public CliTest {
 protected:
  void SetUp() override {
    Write("m.mtx", GoodMatrix());
    Write("r.raw", Pattern(12, 3));
  }

  QStringList Listing() const {
    return QDir(dir_->path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  }

  // Runs the tool and expects the refusal of `refused`, with `watched` left as it was.
  void ExpectRefused(const QStringList& args, const QString& refused, const QString& watched) {
    const QString node = NodeOf(watched);
    const QStringList listing = Listing();
    const CliRun run = Run(args);
    EXPECT_EQ(run.exit_code, kExitFileFailure);
    EXPECT_EQ(run.out, QByteArray());
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("kletkograf-cli: %1: %2\n").arg(refused, kNotRegular));
    EXPECT_EQ(NodeOf(watched), node);
    EXPECT_EQ(Listing(), listing);
  }

  std::vector<std::unique_ptr<FilledFifo>> fifos_;
};

TEST_F(CliSpecialFilesTest, InputsThatAreNotRegularFilesAreRefused) {
  // Each FIFO holds a whole valid file and serves one case, so a tool that opened it would
  // read the file rather than hang.
  fifos_.push_back(std::make_unique<FilledFifo>(Path("fifo.mtx"), GoodMatrix()));
  fifos_.push_back(std::make_unique<FilledFifo>(Path("fifo2.mtx"), GoodMatrix()));
  fifos_.push_back(std::make_unique<FilledFifo>(Path("fifo.raw"), Pattern(12, 3)));
  fifos_.push_back(
      std::make_unique<FilledFifo>(Path("fifo.tls"), SymbolFileBytes(3, 2, 2, ShapePattern(5))));
  for (const auto& fifo : fifos_)
    ASSERT_TRUE(fifo->Ready());
  ASSERT_TRUE(MakeSocket(Path("socket.mtx")));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), Path("null.mtx")));
  ASSERT_TRUE(QFile::link(Path("fifo2.mtx"), Path("link.mtx")));
  const struct {
    QStringList args;
    const char* refused;
  } cases[] = {
      {{"info", "@fifo.mtx"}, "@fifo.mtx"},
      {{"code", "@link.mtx"}, "@link.mtx"},
      {{"bin", "@socket.mtx", "@out.bin"}, "@socket.mtx"},
      {{"tls", "@null.mtx", "@out.tls"}, "@null.mtx"},
      {{"import", "3", "2", "2", "@fifo.raw", "@out.mtx"}, "@fifo.raw"},
      {{"import", "1", "1", "1", "@null.mtx", "@out.mtx"}, "@null.mtx"},
      {{"import", "3", "2", "2", "@r.raw", "@out.mtx", "@fifo.tls"}, "@fifo.tls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const QString refused = Path(QString::fromUtf8(c.refused).mid(1));
    ExpectRefused(c.args, refused, refused);
  }
}

TEST_F(CliSpecialFilesTest, OutputsThatAreNotRegularFilesAreLeftAlone) {
  fifos_.push_back(std::make_unique<FilledFifo>(Path("fifo")));
  ASSERT_TRUE(fifos_.back()->Ready());
  ASSERT_TRUE(MakeSocket(Path("socket")));
  ASSERT_TRUE(QFile::link(Path("fifo"), Path("link")));
  const bool device = MakeNullDevice(Path("device"));
  const struct {
    QStringList args;
    const char* node;
  } cases[] = {
      {{"bin", "@m.mtx", "@fifo"}, "@fifo"},
      {{"tls", "@m.mtx", "@socket"}, "@socket"},
      {{"new", "3", "2", "2", "@link"}, "@link"},
      {{"import", "3", "2", "2", "@r.raw", "@fifo"}, "@fifo"},
      {{"new", "3", "2", "2", "@device"}, "@device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    if (QLatin1String(c.node) == QLatin1String("@device") && !device)
      continue;  // only root makes device nodes
    const QString node = Path(QString::fromUtf8(c.node).mid(1));
    ExpectRefused(c.args, node, node);
    if (c.node == QLatin1String("@link")) {
      EXPECT_EQ(NodeOf(Path("fifo")).section(' ', 0, 0), QStringLiteral("fifo"));
    }
  }
}

TEST_F(CliSpecialFilesTest, AnAppendedLogReachedThroughDevFdIsNotReplaced) {
  // What "kletkograf-cli bin m.mtx /dev/stdout >> build.log" asks for: /dev/stdout leads to
  // the log, which a rename would replace whole.
  const QByteArray log_bytes = "step 1 done\n";
  Write("build.log", log_bytes);
  QFile log(Path("build.log"));
  ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Append));
  const QString through = QStringLiteral("/dev/fd/%1").arg(log.handle());
  ExpectRefused({"bin", "@m.mtx", through}, through, Path("build.log"));
  EXPECT_EQ(Read("build.log"), log_bytes);
}

}  // namespace
}  // namespace kletko::cli::testing
