#include <QByteArrayList>
#include <QFile>
#include <cstdio>

#include "run_cli.h"

// Hands the arguments to the tool as the system gives them, so that a name which is not UTF-8
// is refused rather than changed; stdout and stderr are raw, unbuffered byte streams.
int main(int argc, char* argv[]) {
  QByteArrayList args;
  for (int i = 1; i < argc; ++i)
    args << QByteArray(argv[i]);
  QFile out;
  QFile err;
  out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
  err.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);
  const int exit_code = kletko::cli::RunCliOnRawArguments(args, out, err);
  out.close();
  err.close();
  return exit_code;
}
