// Bad usage: exit 2, the problem and the usage text on stderr, nothing written anywhere.
#include <QBuffer>
#include <QDir>
#include <QFile>

#include "cli_fixture.h"
#include "run_cli.h"

namespace kletko::cli::testing {
namespace {

// One wrong command line and the first line of stderr it must produce.
struct UsageCase {
  QStringList args;
  const char* problem;  // the first line of stderr
};

// Command and option names must match exactly: INFO is unknown, and "-" or "" is an unknown
// command rather than an option. The argument counts accepted are: info and code 1, bin and tls 2,
// new 4, import 5 or 6, from-text 2 or 3, into-text 2. Numbers must be plain ASCII digits with no
// sign, space, hex prefix or exponent. 4294967297, which is 2^32 + 1, is refused and not read as
// 1. "00" is zero and is refused. The width is still checked when import is given its optional
// symbols file.
const UsageCase kUsageCases[] = {
    {{}, "no command given"},
    {{"frobnicate", "@m.mtx"}, "unknown command \"frobnicate\""},
    {{"INFO", "@m.mtx"}, "unknown command \"INFO\""},
    {{"-"}, "unknown command \"-\""},
    {{"-x"}, "unknown option \"-x\""},
    {{"--frobnicate", "@m.mtx"}, "unknown option \"--frobnicate\""},
    {{"--HELP"}, "unknown option \"--HELP\""},
    {{"--version=2"}, "unknown option \"--version=2\""},
    {{""}, "unknown command \"\""},
    {{"info"}, "wrong number of arguments for \"info\""},
    {{"info", "@m.mtx", "@x"}, "wrong number of arguments for \"info\""},
    {{"code"}, "wrong number of arguments for \"code\""},
    {{"code", "@m.mtx", "@out"}, "wrong number of arguments for \"code\""},
    {{"bin", "@m.mtx"}, "wrong number of arguments for \"bin\""},
    {{"bin", "@m.mtx", "@out", "@x"}, "wrong number of arguments for \"bin\""},
    {{"tls", "@m.mtx"}, "wrong number of arguments for \"tls\""},
    {{"tls", "@m.mtx", "@out", "@x"}, "wrong number of arguments for \"tls\""},
    {{"new", "3", "2", "2"}, "wrong number of arguments for \"new\""},
    {{"new", "3", "2", "@out"}, "wrong number of arguments for \"new\""},
    {{"new", "3", "2", "2", "@out", "@x"}, "wrong number of arguments for \"new\""},
    {{"import", "3", "2", "2", "@raw"}, "wrong number of arguments for \"import\""},
    {{"import", "3", "2", "2", "@raw", "@out", "@tls", "@x"},
     "wrong number of arguments for \"import\""},
    {{"from-text", "@level.c"}, "wrong number of arguments for \"from-text\""},
    {{"from-text", "@level.c", "@out", "@tls", "@x"},
     "wrong number of arguments for \"from-text\""},
    {{"into-text", "@m.mtx"}, "wrong number of arguments for \"into-text\""},
    {{"into-text", "@m.mtx", "@level.c", "@x"}, "wrong number of arguments for \"into-text\""},
    {{"new", "10x", "2", "2", "@out"}, "bad width \"10x\": a whole number from 1 to 1000 expected"},
    {{"new", "", "2", "2", "@out"}, "bad width \"\": a whole number from 1 to 1000 expected"},
    {{"new", "+5", "2", "2", "@out"}, "bad width \"+5\": a whole number from 1 to 1000 expected"},
    {{"new", " 5", "2", "2", "@out"}, "bad width \" 5\": a whole number from 1 to 1000 expected"},
    {{"new", "5 ", "2", "2", "@out"}, "bad width \"5 \": a whole number from 1 to 1000 expected"},
    {{"new", "0", "2", "2", "@out"}, "bad width \"0\": a whole number from 1 to 1000 expected"},
    {{"new", "1001", "2", "2", "@out"},
     "bad width \"1001\": a whole number from 1 to 1000 expected"},
    {{"new", "-1", "2", "2", "@out"}, "bad width \"-1\": a whole number from 1 to 1000 expected"},
    {{"new", "0x10", "2", "2", "@out"},
     "bad width \"0x10\": a whole number from 1 to 1000 expected"},
    {{"new", "1e2", "2", "2", "@out"}, "bad width \"1e2\": a whole number from 1 to 1000 expected"},
    {{"new", "4294967297", "2", "2", "@out"},
     "bad width \"4294967297\": a whole number from 1 to 1000 expected"},
    // Arabic-Indic digit three: a digit, but not a decimal one of ASCII.
    {{"new", "\u0663", "2", "2", "@out"},
     "bad width \"\u0663\": a whole number from 1 to 1000 expected"},
    {{"new", "3", "1001", "2", "@out"},
     "bad height \"1001\": a whole number from 1 to 1000 expected"},
    {{"new", "3", "00", "2", "@out"}, "bad height \"00\": a whole number from 1 to 1000 expected"},
    {{"new", "3", "2", "4", "@out"}, "bad layer count \"4\": a whole number from 1 to 3 expected"},
    {{"new", "3", "2", "0", "@out"}, "bad layer count \"0\": a whole number from 1 to 3 expected"},
    {{"import", "3", "2", "x", "@raw", "@out"},
     "bad layer count \"x\": a whole number from 1 to 3 expected"},
    {{"import", "1001", "2", "2", "@raw", "@out", "@tls"},
     "bad width \"1001\": a whole number from 1 to 1000 expected"},
};

using CliUsageTest = CliTest;

TEST_F(CliUsageTest, BadUsageExitsWithTwoAndPrintsTheUsage) {
  // Real input files, so that only the usage can be at fault.
  Write("m.mtx", MatrixFileBytes(3, 2, 2, Zeros(12), Zeros(51200)));
  // Twelve bytes, one for each cell of a 3 x 2 x 2 matrix.
  Write("raw", Zeros(12));
  Write("tls", SymbolFileBytes(3, 2, 2, Zeros(51200)));
  for (const UsageCase& c : kUsageCases) {
    SCOPED_TRACE(c.args.join('|').toStdString());
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, kExitBadUsage);
    EXPECT_EQ(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    // The first line must be exactly the prefix followed by the problem.
    EXPECT_EQ(err.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("kletkograf-cli: ") + QString::fromUtf8(c.problem));
    // The usage text follows, starting with the info line and including the import line.
    EXPECT_TRUE(err.contains(QLatin1String("\nUsage:\n  kletkograf-cli info MATRIX")));
    EXPECT_TRUE(err.contains(QLatin1String("kletkograf-cli import W H L RAW OUT [SYMBOLS]")));
    // Only the three inputs exist, so no command created its output, not even new.
    EXPECT_EQ(QDir(dir_->path()).entryList(QDir::Files), QStringList({"m.mtx", "raw", "tls"}));
  }
}

TEST_F(CliUsageTest, HelpAndVersionPrintToStandardOutput) {
  const CliRun help = Run({"--help"});
  EXPECT_EQ(help.exit_code, kExitSuccess);
  EXPECT_EQ(help.err, QByteArray());
  // The usage text that bad usage sends to stderr goes to stdout here, and it lists --version.
  EXPECT_TRUE(help.out.contains("\nUsage:\n  kletkograf-cli info MATRIX"));
  EXPECT_TRUE(help.out.contains("kletkograf-cli --version"));

  const CliRun version = Run({"--version"});
  EXPECT_EQ(version.exit_code, kExitSuccess);
  EXPECT_EQ(version.err, QByteArray());
  // The version comes from the project's build macro, joined to the literal at compile time.
  EXPECT_EQ(version.out, QByteArray("kletkograf-cli " KLETKO_PROJECT_VERSION "\n"));
}

TEST_F(CliUsageTest, ArgumentsThatAreNotUtf8AreRefusedUntouched) {
  // Decoded, "\xff" would turn into U+FFFD and name another file; so each is bad usage.
  const QByteArray dir = QFile::encodeName(dir_->path()) + '/';
  // The Latin-1 byte 0xE9 on its own is not UTF-8.
  const QByteArray latin1_name = dir + "caf\xe9.mtx";
  // A valid matrix under the name that a decoder replacing the bad byte with U+FFFD would produce.
  // If the argument were decoded, info would find this file and succeed, so the exit of 2 shows
  // the bytes were refused as given.
  QFile existing(QFile::decodeName(dir + "caf\xef\xbf\xbd.mtx"));  // what decoding would name
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write(MatrixFileBytes(3, 2, 2, Zeros(12), Zeros(51200)));
  existing.close();
  // Positions count from 1 and include the command itself. 0xC3 is a two-byte lead with nothing
  // after it, and 0xFE is never valid in UTF-8.
  const struct {
    QByteArrayList args;
    int position;
  } cases[] = {
      {{"new", "3", "2", "2", latin1_name}, 5},
      {{"info", latin1_name}, 2},
      {{"bin", dir + "m\xc3.mtx", dir + "out.bin"}, 2},
      {{"\xfe"}, 1},
  };
  const QStringList listing = QDir(dir_->path()).entryList(QDir::Files);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    EXPECT_EQ(RunCliOnRawArguments(c.args, out, err), kExitBadUsage);
    EXPECT_EQ(out.data(), QByteArray());
    const QString first_line = QString::fromUtf8(err.data()).section(QLatin1Char('\n'), 0, 0);
    // The argument is quoted between the position and the closing text; only the two ends are
    // checked here.
    EXPECT_TRUE(
        first_line.startsWith(QStringLiteral("kletkograf-cli: argument %1 (").arg(c.position)))
        << first_line.toStdString();
    EXPECT_TRUE(
        first_line.endsWith(QLatin1String("is not valid UTF-8; only UTF-8 file names are taken")));
    // No case created a file, not even new, whose output name was the bad argument.
    EXPECT_EQ(QDir(dir_->path()).entryList(QDir::Files), listing);
  }
}

TEST_F(CliUsageTest, Utf8ArgumentsPassThroughTheRawEntry) {
  QBuffer out;
  QBuffer err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  const QByteArray path = QFile::encodeName(Path(QStringLiteral("матрица.mtx")));
  // Valid UTF-8 bytes are decoded and reach the command, which creates the Cyrillic name.
  EXPECT_EQ(RunCliOnRawArguments({"new", "3", "1", "1", path}, out, err), kExitSuccess);
  EXPECT_EQ(err.data(), QByteArray());
  EXPECT_TRUE(Exists(QStringLiteral("матрица.mtx")));
}

// An argument quoted in the problem line shows at most 80 characters, then "…", and never
// breaks the line, however long or odd it is.
TEST_F(CliUsageTest, QuotedArgumentsAreCutToEightyCharacters) {
  Write("m.mtx", MatrixFileBytes(3, 2, 2, Zeros(12), Zeros(51200)));
  // Ten million characters, so the cut must hold for any length.
  const QString huge(10'000'000, QLatin1Char('7'));
  const QString ellipsis(QChar(0x2026));
  // A character outside the BMP: one character but two UTF-16 units.
  const QString smile = QStringLiteral("\U0001F600");
  const struct {
    QStringList args;
    QString problem;
  } cases[] = {
      {{"new", huge, "2", "2", "@out"},
       "bad width \"" + huge.left(80) + ellipsis + "\": a whole number from 1 to 1000 expected"},
      {{"new", huge.left(80), "2", "2", "@out"},
       "bad width \"" + huge.left(80) + "\": a whole number from 1 to 1000 expected"},
      {{"new", "3", huge.left(81), "2", "@out"},
       "bad height \"" + huge.left(80) + ellipsis + "\": a whole number from 1 to 1000 expected"},
      {{"new", "3", "2", huge.left(79) + smile + "2", "@out"},
       "bad layer count \"" + huge.left(79) + smile + ellipsis +
           "\": a whole number from 1 to 3 expected"},
      {{"new", "1\n2", "2", "2", "@out"},
       "bad width \"1\uFFFD2\": a whole number from 1 to 1000 expected"},
      {{huge}, "unknown command \"" + huge.left(80) + ellipsis + "\""},
      {{"-" + huge}, "unknown option \"-" + huge.left(79) + ellipsis + "\""},
      {{"png", "@m.mtx", "@o.png", "--cell", huge},
       "bad cell size \"" + huge.left(80) + ellipsis + "\": a whole number from 2 to 64 expected"},
  };
  for (const auto& c : cases) {
    // Only the first 120 characters of the problem go into the trace.
    SCOPED_TRACE(c.problem.left(120).toStdString());
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.exit_code, kExitBadUsage);
    EXPECT_TRUE(
        QString::fromUtf8(run.err).startsWith("kletkograf-cli: " + c.problem + "\nUsage:\n"))
        << run.err.left(300).toStdString();
  }
  QBuffer out;
  QBuffer err;
  out.open(QIODevice::WriteOnly);
  err.open(QIODevice::WriteOnly);
  // The bad byte lies past the first 80 characters, so the quoted part is all x's, then the
  // ellipsis.
  const QByteArray not_utf8 = QByteArray(100'000, 'x') + "\xff";
  EXPECT_EQ(RunCliOnRawArguments({"info", not_utf8}, out, err), kExitBadUsage);
  const QString first_line = QString::fromUtf8(err.data()).section(QLatin1Char('\n'), 0, 0);
  EXPECT_EQ(first_line, "kletkograf-cli: argument 2 (\"" + QString(80, QLatin1Char('x')) +
                            ellipsis + "\") is not valid UTF-8; only UTF-8 file names are taken");
}

TEST_F(CliUsageTest, NumbersAtTheLimitsAreAccepted) {
  // Both ends of each range are accepted, and leading zeros are allowed, so "01", "0999" and "003"
  // mean 1, 999 and 3.
  for (const QStringList& dims : {QStringList{"1", "1", "1"}, QStringList{"1000", "1000", "3"},
                                  QStringList{"01", "0999", "003"}}) {
    SCOPED_TRACE(dims.join(' ').toStdString());
    EXPECT_EQ(Run(QStringList{"new"} + dims + QStringList{"@out.mtx"}).exit_code, kExitSuccess);
  }
}

}  // namespace
}  // namespace kletko::cli::testing
