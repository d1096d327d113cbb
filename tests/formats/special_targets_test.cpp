// Saving onto what is not a regular file: a FIFO, a socket, a device, a symlink to a FIFO, and
// an open log reached through /proc/self/fd or /dev/fd (what /dev/stdout leads to). Every
// writer refuses before it writes, the node stays the same node, no temporary file is left,
// and the editor's flows show their save error and change nothing in the document.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <optional>

#include "binary_export.h"
#include "export_command.h"
#include "file_commands.h"
#include "format_fixtures.h"
#include "matrix_file.h"
#include "special_files.h"
#include "symbol_commands.h"
#include "symbol_file.h"

namespace kletko::testing {
namespace {

enum class Node { Fifo, Socket, NullDevice, LinkToFifo, ProcFdOfALog, DevFdOfALog };

struct NodeCase {
  const char* name;
  Node node;
};

void PrintTo(const NodeCase& c, std::ostream* out) {
  *out << c.name;
}

const QByteArray kLogBytes = "build step 1\nbuild step 2\n";

class SpecialTarget : public CommandFixture, public ::testing::WithParamInterface<NodeCase> {
 protected:
  void SetUp() override {
    SetDimensions(document_, 3, 2, 2);
    FillCells(document_, 1);
    FillShapes(document_, 2);
    document_.SetFilePath(files_.Path(QStringLiteral("current.mtx")));
    document_.SetModified(true);
  }

  // Makes the node; returns why it cannot be made here, or nothing when `target_` is ready.
  std::optional<std::string> Make() {
    const QString node = files_.Path(QStringLiteral("node"));
    watched_ = node;
    target_ = node;
    switch (GetParam().node) {
      case Node::Fifo:
        fifo_.emplace(node);
        break;
      case Node::Socket:
        EXPECT_TRUE(MakeSocket(node));
        break;
      case Node::NullDevice:
        if (!MakeNullDevice(node))
          return "only root can make a device node";
        break;
      case Node::LinkToFifo:
        fifo_.emplace(node);
        target_ = files_.Path(QStringLiteral("link.mtx"));
        QFile::link(node, target_);
        break;
      case Node::ProcFdOfALog:
      case Node::DevFdOfALog:
        OpenLog();
        target_ = (GetParam().node == Node::ProcFdOfALog ? QStringLiteral("/proc/self/fd/%1")
                                                         : QStringLiteral("/dev/fd/%1"))
                      .arg(log_.handle());
        break;
    }
    return std::nullopt;
  }

  // A log that a build step appends to, as a shell's ">> build.log" leaves it.
  void OpenLog() {
    watched_ = files_.Write(QStringLiteral("build.log"), kLogBytes);
    log_.setFileName(watched_);
    ASSERT_TRUE(log_.open(QIODevice::WriteOnly | QIODevice::Append));
  }

  void ExpectUnchanged(const QString& node_before, const QStringList& listing_before) const {
    EXPECT_EQ(NodeOf(watched_), node_before);
    EXPECT_EQ(FolderListing(), listing_before);
    if (log_.isOpen()) {
      EXPECT_EQ(TempFiles::Read(watched_), kLogBytes);
    }
  }

  QStringList FolderListing() const {
    return QDir(files_.Folder())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Name);
  }

  QString target_;
  QString watched_;  // what must stay as it was: the node, or the log
  std::optional<FilledFifo> fifo_;
  QFile log_;
};

TEST_P(SpecialTarget, EveryWriterRefusesIt) {
  if (const std::optional<std::string> problem = Make())
    GTEST_SKIP() << *problem;
  const std::function<WriteResult()> writers[] = {
      [&] { return WriteMatrixFile(target_, document_); },
      [&] { return WriteSymbolFile(target_, document_); },
      [&] { return WriteBinaryExport(target_, document_); },
  };
  const QString node_before = NodeOf(watched_);
  const QStringList listing_before = FolderListing();
  for (const auto& write : writers) {
    EXPECT_EQ(write().error, WriteError::NotRegularFile);
    ExpectUnchanged(node_before, listing_before);
  }
}

TEST_P(SpecialTarget, EditorFlowsShowTheSaveError) {
  if (const std::optional<std::string> problem = Make())
    GTEST_SKIP() << *problem;
  const struct {
    const char* name;
    std::function<bool()> run;
  } flows[] = {
      {"Save As", [&] { return SaveAsCommand(document_, ui_); }},
      {"symbol file", [&] { return SaveSymbolFileCommand(document_, ui_); }},
      {"binary export", [&] { return ExportBinaryCommand(document_, ui_); }},
      {"Save", [&] { return SaveCommand(document_, ui_); }},
  };
  document_.SetFilePath(target_);  // for Save
  const QString node_before = NodeOf(watched_);
  const QStringList listing_before = FolderListing();
  for (const auto& flow : flows) {
    SCOPED_TRACE(flow.name);
    ui_.calls.clear();
    ui_.save_names.push_back(target_);
    ui_.answers.push_back(Answer::Yes);  // the log is not empty, so Save As asks to replace it
    const DocumentSnapshot before = DocumentSnapshot::Of(document_);

    EXPECT_FALSE(flow.run());

    ASSERT_GE(ui_.calls.size(), 2);
    EXPECT_EQ(ui_.calls.sliced(ui_.calls.size() - 2),
              (QStringList{QStringLiteral("Error|") + kSaveError, QStringLiteral("ProgressHide")}));
    EXPECT_FALSE(ui_.calls.contains(QStringLiteral("UpdateCaption")));
    EXPECT_EQ(DocumentSnapshot::Of(document_), before);
    ExpectUnchanged(node_before, listing_before);
    ui_.answers.clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Nodes, SpecialTarget,
                         ::testing::Values(NodeCase{"Fifo", Node::Fifo},
                                           NodeCase{"Socket", Node::Socket},
                                           NodeCase{"NullDevice", Node::NullDevice},
                                           NodeCase{"LinkToFifo", Node::LinkToFifo},
                                           NodeCase{"ProcFdOfALog", Node::ProcFdOfALog},
                                           NodeCase{"DevFdOfALog", Node::DevFdOfALog}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kletko::testing
