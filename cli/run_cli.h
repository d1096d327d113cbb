#pragma once

#include <QByteArrayList>
#include <QIODevice>
#include <QStringList>

namespace kletko::cli {

// Exit codes of the tool.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFileFailure = 1;
inline constexpr int kExitBadUsage = 2;

// Runs the tool on its arguments (the program name not included). Command output goes to `out`
// as raw bytes; a failed file is reported as one line on `err`, bad usage as a line naming the
// problem followed by the usage text. Returns the exit code.
int RunCli(const QStringList& args, QIODevice& out, QIODevice& err);

// The same on the arguments as the system gives them. An argument that is not valid UTF-8 is
// bad usage: decoding it would name another file.
int RunCliOnRawArguments(const QByteArrayList& raw_args, QIODevice& out, QIODevice& err);

}  // namespace kletko::cli
