// The editor's command line: what each argument list asks for.
#include <gtest/gtest.h>

#include <ostream>

#include <QDir>

#include "command_line.h"

namespace kletko {
namespace {

using Action = EditorRequest::Action;

// One table row: the arguments and what ParseEditorArguments must answer for them.
struct Case {
  const char* name;
  QStringList arguments;
  Action action;
  // error_part is matched as a substring, so an empty one matches any error text.
  QString file;  // relative to the current folder; empty for none
  QString platform;
  QString error_part;
};

// Expected files are compared as absolute paths against the current folder. An empty name stays
// empty, meaning no file.
QString Absolute(const QString& name) {
  return name.isEmpty() ? QString() : QDir::current().absoluteFilePath(name);
}

// Test names and failure messages show the case's name rather than its bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, AsksForWhatTheArgumentsSay) {
  const Case& c = GetParam();
  const EditorRequest request = ParseEditorArguments(c.arguments);
  EXPECT_EQ(request.action, c.action);
  EXPECT_EQ(request.file, Absolute(c.file));
  EXPECT_EQ(request.platform, c.platform);
  EXPECT_TRUE(request.error.contains(c.error_part)) << request.error.toStdString();
  // An error text is present exactly for BadUsage, and absent for Run, Help and Version.
  EXPECT_EQ(request.error.isEmpty(), c.action != Action::BadUsage);
}

// Substrings of the expected Russian error messages, shared by several rows below.
const QString kTwoFiles = QString::fromUtf8("только один файл");
const QString kUnknown = QString::fromUtf8("неизвестный параметр");

// The generator names each test after the case, so every name must be unique and a valid test
// identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(
        Case{"nothing", {}, Action::Run, {}, {}, {}},
        Case{"file", {"level.mtx"}, Action::Run, "level.mtx", {}, {}},
        Case{"file_in_folder", {"maps/../maps/level.mtx"}, Action::Run, "maps/level.mtx", {}, {}},
        Case{"absolute_file", {"/tmp/a b.mtx"}, Action::Run, "/tmp/a b.mtx", {}, {}},
        Case{"long_help", {"--help"}, Action::Help, {}, {}, {}},
        Case{"short_help", {"-h"}, Action::Help, {}, {}, {}},
        Case{"help_after_file", {"level.mtx", "--help"}, Action::Help, {}, {}, {}},
        Case{"long_version", {"--version"}, Action::Version, {}, {}, {}},
        Case{"short_version", {"-v"}, Action::Version, {}, {}, {}},
        Case{"unknown_option", {"--frobnicate"}, Action::BadUsage, {}, {}, "«--frobnicate»"},
        Case{"unknown_before_help", {"-x", "--help"}, Action::BadUsage, {}, {}, kUnknown},
        Case{"flag_with_value", {"-reverse=1"}, Action::BadUsage, {}, {}, kUnknown},
        Case{"platform_with_equals", {"-platform=offscreen"}, Action::BadUsage, {}, {}, kUnknown},
        Case{"two_files", {"a.mtx", "b.mtx"}, Action::BadUsage, {}, {}, kTwoFiles},
        Case{"empty_name", {""}, Action::BadUsage, {}, {}, QString::fromUtf8("пустое")},
        Case{"option_without_value",
             {"level.mtx", "-platform"},
             Action::BadUsage,
             {},
             {},
             QString::fromUtf8("нет значения")},
        Case{"qt_platform",
             {"-platform", "offscreen", "x.mtx"},
             Action::Run,
             "x.mtx",
             "offscreen",
             {}},
        Case{"qt_platform_two_dashes", {"--platform", "minimal"}, Action::Run, {}, "minimal", {}},
        Case{"qt_style_forms",
             {"-style=fusion", "-style", "fusion", "-reverse"},
             Action::Run,
             {},
             {},
             {}},
        Case{"qt_value_is_no_file",
             {"-qwindowtitle", "a.mtx", "b.mtx"},
             Action::Run,
             "b.mtx",
             {},
             {}},
        Case{"dash_dash_ends_options", {"--", "--help"}, Action::Run, "--help", {}, {}},
        Case{"lone_dash_is_a_name", {"-"}, Action::Run, "-", {}, {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A "-display" option with its value sets display_given; a plain file argument does not.
TEST(CommandLine, QtDisplayOptionCountsAsADisplay) {
  EXPECT_TRUE(ParseEditorArguments({"-display", ":7"}).display_given);
  EXPECT_FALSE(ParseEditorArguments({"x.mtx"}).display_given);
}

}  // namespace
}  // namespace kletko
