// A writable file in a folder that the user cannot write is the one file written in place: the
// old text stays whole until the new one is complete, the new text is exactly what the body
// gave, and a process killed while it makes the text leaves the old file as it was. Root may
// write any folder, so where the tests run as root the writing child takes another user first.
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "file_io.h"
#include "format_fixtures.h"

namespace kletko::testing {
namespace {

constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

ino_t InodeOf(const QString& path) {
  struct stat info {};
  EXPECT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
  return info.st_ino;
}

// How the body of the write ends.
enum class BodyEnd { Completes, Fails, KilledHalfway };

struct InPlaceCase {
  const char* name;
  QByteArray old_text;
  QByteArray new_text;
  BodyEnd end;
  QByteArray expected;
  bool written;
};

class WriteInPlace : public ::testing::TestWithParam<InPlaceCase> {
 protected:
  void SetUp() override {
    // The temporary folder is opened to everyone so that the other user reaches the file.
    ASSERT_EQ(chmod(QFile::encodeName(files_.Folder()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(files_.Folder()).mkdir(QStringLiteral("locked")));
    path_ = files_.Write(QStringLiteral("locked/level.h"), GetParam().old_text);
    ASSERT_EQ(chmod(QFile::encodeName(path_).constData(), 0666), 0);
    ASSERT_EQ(chmod(QFile::encodeName(files_.Path(QStringLiteral("locked"))).constData(), 0555), 0);
  }

  // Writes in a child process, as another user where this one is root; returns the child's
  // wait status.
  int WriteInChild() const {
    const InPlaceCase& c = GetParam();
    const pid_t child = fork();
    if (child == 0) {
      if (geteuid() == 0 &&
          (setgroups(0, nullptr) != 0 || setgid(kOtherGroup) != 0 || setuid(kOtherUser) != 0))
        _exit(90);
      const WriteResult result = WriteFileSafely(path_, [&](QIODevice& out) {
        switch (c.end) {
          case BodyEnd::Completes:
            return WriteAll(out, c.new_text);
          case BodyEnd::Fails:
            return WriteAll(out, c.new_text.left(c.new_text.size() / 2)) && false;
          case BodyEnd::KilledHalfway:
            WriteAll(out, c.new_text.left(c.new_text.size() / 2));
            raise(SIGKILL);
        }
        return false;
      });
      _exit(result ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
  }

  TempFiles files_;
  QString path_;
};

TEST_P(WriteInPlace, KeepsTheOldFileWholeUntilTheNewTextIsComplete) {
  const InPlaceCase& c = GetParam();
  const ino_t inode = InodeOf(path_);
  const int status = WriteInChild();
  ASSERT_NE(status, 90 << 8) << "the child could not become another user";
  if (c.end == BodyEnd::KilledHalfway) {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  } else {
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.written ? 0 : 1);
  }
  EXPECT_EQ(TempFiles::Read(path_), c.expected);
  EXPECT_EQ(InodeOf(path_), inode) << "written in place, not replaced";
  EXPECT_EQ(QDir(files_.Path(QStringLiteral("locked"))).entryList(QDir::Files),
            QStringList{QStringLiteral("level.h")})
      << "nothing is left beside it";
}

const QByteArray kOld = "const unsigned char level[2][3] = {\n  {1, 2, 3},\n  {4, 5, 6},\n};\n";
const QByteArray kLonger =
    "const unsigned char level[2][3] = {\n  {100, 200, 3},\n  {4, 5, 255},\n};\n";
const QByteArray kShorter = "const unsigned char level[1][1] = {{7}};\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteInPlace,
    ::testing::Values(InPlaceCase{"Longer", kOld, kLonger, BodyEnd::Completes, kLonger, true},
                      InPlaceCase{"Shorter", kOld, kShorter, BodyEnd::Completes, kShorter, true},
                      InPlaceCase{"Same", kOld, kOld, BodyEnd::Completes, kOld, true},
                      InPlaceCase{"BodyFails", kOld, kLonger, BodyEnd::Fails, kOld, false},
                      InPlaceCase{"KilledHalfway", kOld, kLonger, BodyEnd::KilledHalfway, kOld,
                                  false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kletko::testing
