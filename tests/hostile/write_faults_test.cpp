// Every writer against writes that fail: the file size capped at the first, a middle and the
// last byte, a read-only file in a folder that cannot be written, a target that is a folder,
// a full file system.
// Each must report the save error once, keep the old file byte for byte, leave no temporary
// file behind and change nothing in the document.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <memory>
#include <optional>
#include <tuple>

#include "export_command.h"
#include "file_commands.h"
#include "format_fixtures.h"
#include "hostile_support.h"
#include "run_cli.h"
#include "symbol_commands.h"

namespace kletko::testing {
namespace {

enum class Writer { Save, SaveAs, SaveSymbols, ExportBinary, CliNew, CliImport, CliBin, CliTls };
enum class Fault {
  LimitAtFirstByte,
  LimitInTheMiddle,
  LimitAtLastByte,
  ReadOnlyFolder,
  TargetIsFolder,
  FullFileSystem,
};

struct WriterInfo {
  Writer writer;
  const char* name;
  const char* target;    // the file name written
  qint64 size;           // bytes a complete write of the 3 x 2 x 2 document gives
  const char* dialog;    // the save dialog's record, for the commands that show one
  int progress_maximum;  // for the commands behind the progress window
};

// Every writer's output for a document of 3 x 2 cells in 2 layers.
constexpr qint64 kMatrixSize = 14 + 3 * 2 * 2 + 51200;
constexpr qint64 kSymbolSize = 14 + 51200;
constexpr qint64 kBinarySize = 3 * 2 * 2;

const WriterInfo kWriters[] = {
    {Writer::Save, "Save", "doc.mtx", kMatrixSize, nullptr, 2 * 2 + 255},
    {Writer::SaveAs, "SaveAs", "doc.mtx", kMatrixSize, "Save|Save|Файл матрицы (*.mtx)",
     2 * 2 + 255},
    {Writer::SaveSymbols, "SaveSymbols", "doc.tls", kSymbolSize,
     "Save|Save|Условные обозначения (*.tls)", 255},
    {Writer::ExportBinary, "ExportBinary", "doc.bin", kBinarySize,
     "Save|Save|Бинарный файл (*.bin)", 2 * 2},
    {Writer::CliNew, "CliNew", "doc.mtx", kMatrixSize, nullptr, 0},
    {Writer::CliImport, "CliImport", "doc.mtx", kMatrixSize, nullptr, 0},
    {Writer::CliBin, "CliBin", "doc.bin", kBinarySize, nullptr, 0},
    {Writer::CliTls, "CliTls", "doc.tls", kSymbolSize, nullptr, 0},
};

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::LimitAtFirstByte:
      return "LimitAtFirstByte";
    case Fault::LimitInTheMiddle:
      return "LimitInTheMiddle";
    case Fault::LimitAtLastByte:
      return "LimitAtLastByte";
    case Fault::ReadOnlyFolder:
      return "ReadOnlyFolder";
    case Fault::TargetIsFolder:
      return "TargetIsFolder";
    case Fault::FullFileSystem:
      return "FullFileSystem";
  }
  return "";
}

bool IsCli(Writer writer) {
  return writer >= Writer::CliNew;
}

// The byte count after which writing fails, for the size-limit faults.
std::optional<rlim_t> LimitOf(Fault fault, qint64 size) {
  switch (fault) {
    case Fault::LimitAtFirstByte:
      return 0;
    case Fault::LimitInTheMiddle:
      return static_cast<rlim_t>(size / 2);
    case Fault::LimitAtLastByte:
      return static_cast<rlim_t>(size - 1);
    default:
      return std::nullopt;
  }
}

void PrintTo(const WriterInfo& info, std::ostream* out) {
  *out << info.name;
}

void PrintTo(Fault fault, std::ostream* out) {
  *out << FaultName(fault);
}

using FaultParam = std::tuple<WriterInfo, Fault>;

class WriteFault : public CommandFixture, public ::testing::WithParamInterface<FaultParam> {
 protected:
  const WriterInfo& Info() const { return std::get<0>(GetParam()); }
  Fault TheFault() const { return std::get<1>(GetParam()); }

  void SetUp() override {
    ASSERT_TRUE(OpenForOthers(files_.Folder()));
    SetDimensions(document_, 3, 2, 2);
    FillCells(document_, 1);
    FillShapes(document_, 2);
    document_.SetLabel(4, Label{'k'});
    document_.SetSelectedCode(4);
    QDir().mkpath(files_.Path(QStringLiteral("in")));
    files_.Write(QStringLiteral("in/m.mtx"),
                 MatrixFileBytes(3, 2, 2, PatternBytes(12, 3), PatternBytes(kShapeBytes, 4)));
    files_.Write(QStringLiteral("in/s.tls"),
                 SymbolFileBytes(9, 9, 1, PatternBytes(kShapeBytes, 5)));
    files_.Write(QStringLiteral("in/r.raw"), PatternBytes(12, 6));
    folder_ = files_.Path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder_));
    target_ = folder_ + QLatin1Char('/') + QLatin1String(Info().target);
  }

  void TearDown() override {
    file_system_.reset();
    OpenForOthers(folder_);
  }

  // Puts the old target in place and the fault around it. Returns why the fault cannot be made
  // here, or nothing when it is ready.
  std::optional<std::string> PrepareFault() {
    const QString name = QStringLiteral("out/") + QLatin1String(Info().target);
    switch (TheFault()) {
      case Fault::TargetIsFolder:
        QDir().mkpath(target_);
        files_.Write(name + QStringLiteral("/inside"), "kept");
        return std::nullopt;
      case Fault::FullFileSystem:
        file_system_ = std::make_unique<SmallFileSystem>(folder_, 256 * 1024);
        if (!file_system_->Mounted())
          return "no tmpfs can be mounted here: " + file_system_->Problem().toStdString();
        files_.Write(name, old_bytes_);
        EXPECT_TRUE(file_system_->FillUp()) << "the small file system did not fill up";
        return std::nullopt;
      case Fault::ReadOnlyFolder:
        if (!PermissionsBind::Possible())
          return "running as root, which cannot give up its rights: permissions do not bind";
        files_.Write(name, old_bytes_);
        // Neither the folder nor the file may be written; a writable file would be written in
        // place.
        EXPECT_TRUE(
            QFile::setPermissions(target_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        EXPECT_TRUE(QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner |
                                                       QFile::ReadGroup | QFile::ExeGroup |
                                                       QFile::ReadOther | QFile::ExeOther));
        return std::nullopt;
      default:
        files_.Write(name, old_bytes_);
        return std::nullopt;
    }
  }

  // Runs the writer with the fault in force; returns the tool's run for the tool's commands.
  int RunWriter(QByteArray& cli_err, QByteArray& cli_out) {
    std::optional<FileSizeLimit> limit;
    if (const std::optional<rlim_t> bytes = LimitOf(TheFault(), Info().size))
      limit.emplace(*bytes);
    std::optional<PermissionsBind> permissions;
    if (TheFault() == Fault::ReadOnlyFolder)
      permissions.emplace();
    return IsCli(Info().writer) ? RunTool(cli_err, cli_out) : RunCommand();
  }

  int RunCommand() {
    switch (Info().writer) {
      case Writer::Save:
        return SaveCommand(document_, ui_);
      case Writer::SaveAs:
        return SaveAsCommand(document_, ui_);
      case Writer::SaveSymbols:
        return SaveSymbolFileCommand(document_, ui_);
      case Writer::ExportBinary:
        return ExportBinaryCommand(document_, ui_);
      default:
        return -1;
    }
  }

  int RunTool(QByteArray& err, QByteArray& out) {
    const QString in = files_.Path(QStringLiteral("in/"));
    QStringList args;
    switch (Info().writer) {
      case Writer::CliNew:
        args = {"new", "3", "2", "2", target_};
        break;
      case Writer::CliImport:
        args = {"import", "3", "2", "2", in + "r.raw", target_, in + "s.tls"};
        break;
      case Writer::CliBin:
        args = {"bin", in + "m.mtx", target_};
        break;
      default:
        args = {"tls", in + "m.mtx", target_};
        break;
    }
    QBuffer out_buffer;
    QBuffer err_buffer;
    out_buffer.open(QIODevice::WriteOnly);
    err_buffer.open(QIODevice::WriteOnly);
    const int exit_code = cli::RunCli(args, out_buffer, err_buffer);
    err = err_buffer.data();
    out = out_buffer.data();
    return exit_code;
  }

  // The calls the fake must have seen: dialog, replace question, progress, error, hiding. The
  // progress window shows only once the target was created: a target that cannot be created
  // gets its error alone.
  QStringList ExpectedCalls(bool target_not_empty) const {
    QStringList calls;
    if (Info().dialog != nullptr) {
      calls << QString::fromUtf8(Info().dialog);
      if (target_not_empty)
        calls << kReplaceQuestion;
    }
    const Fault fault = TheFault();
    if (fault != Fault::ReadOnlyFolder && fault != Fault::TargetIsFolder) {
      calls << QStringLiteral("ProgressShow") << QStringLiteral("ProgressCaption|") + kSavingCaption
            << QStringLiteral("ProgressMaximum|%1").arg(Info().progress_maximum);
    }
    return calls +
           QStringList{QStringLiteral("Error|") + kSaveError, QStringLiteral("ProgressHide")};
  }

  const QByteArray old_bytes_ = PatternBytes(3000, 7);
  QString folder_;
  QString target_;
  std::unique_ptr<SmallFileSystem> file_system_;
};

TEST_P(WriteFault, ReportsOnceAndKeepsTheOldFileAndTheDocument) {
  if (const std::optional<std::string> problem = PrepareFault())
    GTEST_SKIP() << *problem;
  const Writer writer = Info().writer;
  if (writer == Writer::Save)
    document_.SetFilePath(target_);
  else
    document_.SetFilePath(files_.Path(QStringLiteral("current.mtx")));
  document_.SetModified(true);
  ui_.save_names.push_back(target_);
  ui_.answers.push_back(Answer::Yes);
  const QFileInfo target_info(target_);
  const bool target_not_empty = target_info.exists() && target_info.size() > 0;
  const DocumentSnapshot before = DocumentSnapshot::Of(document_);
  const QStringList listing = FolderListing(folder_);
  const int open_files = OpenFileCount();

  QByteArray cli_err;
  QByteArray cli_out;
  const int result = RunWriter(cli_err, cli_out);

  if (IsCli(writer)) {
    // A folder is refused before anything is written, and the tool says why.
    const QString reason = TheFault() == Fault::TargetIsFolder
                               ? QStringLiteral("is not a regular file")
                               : QStringLiteral("cannot be written");
    EXPECT_EQ(result, cli::kExitFileFailure);
    EXPECT_EQ(QString::fromUtf8(cli_err),
              QStringLiteral("kletkograf-cli: %1: %2\n").arg(target_, reason));
    EXPECT_EQ(cli_out, QByteArray());
  } else {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ui_.CallsWithoutProgressValues(), ExpectedCalls(target_not_empty));
    EXPECT_TRUE(ui_.captions.isEmpty());
    ExpectNoSurprises();
  }
  EXPECT_EQ(DocumentSnapshot::Of(document_), before);
  if (TheFault() == Fault::TargetIsFolder) {
    EXPECT_TRUE(QFileInfo(target_).isDir());
    EXPECT_EQ(TempFiles::Read(target_ + QStringLiteral("/inside")), QByteArray("kept"));
  } else {
    EXPECT_TRUE(SameBytes(old_bytes_, TempFiles::Read(target_)));
  }
  EXPECT_EQ(FolderListing(folder_), listing);
  EXPECT_EQ(OpenFileCount(), open_files);
}

std::string CaseName(const ::testing::TestParamInfo<FaultParam>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + FaultName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, WriteFault,
    ::testing::Combine(::testing::ValuesIn(kWriters),
                       ::testing::Values(Fault::LimitAtFirstByte, Fault::LimitInTheMiddle,
                                         Fault::LimitAtLastByte, Fault::ReadOnlyFolder,
                                         Fault::TargetIsFolder, Fault::FullFileSystem)),
    CaseName);

// The same writers succeed once the fault is gone, so the failures above are the faults' doing.
class WriteWithoutFault : public WriteFault {};

TEST_P(WriteWithoutFault, WritesTheWholeFile) {
  files_.Write(QStringLiteral("out/") + QLatin1String(Info().target), old_bytes_);
  document_.SetFilePath(Info().writer == Writer::Save ? target_
                                                      : files_.Path(QStringLiteral("cur.mtx")));
  ui_.save_names.push_back(target_);
  ui_.answers.push_back(Answer::Yes);
  const QStringList listing = FolderListing(folder_);

  QByteArray cli_err;
  QByteArray cli_out;
  const int result = IsCli(Info().writer) ? RunTool(cli_err, cli_out) : RunCommand();

  EXPECT_EQ(result, IsCli(Info().writer) ? cli::kExitSuccess : 1) << cli_err.toStdString();
  EXPECT_EQ(TempFiles::Read(target_).size(), Info().size);
  EXPECT_EQ(FolderListing(folder_), listing);
}

INSTANTIATE_TEST_SUITE_P(Writers, WriteWithoutFault,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::Values(Fault::LimitAtFirstByte)),
                         [](const ::testing::TestParamInfo<FaultParam>& info) {
                           return std::string(std::get<0>(info.param).name);
                         });

}  // namespace
}  // namespace kletko::testing
