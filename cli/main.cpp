#include <QFile>
#include <QStringList>
#include <cstdio>

#include "run_cli.h"

// Hands the arguments to the tool; stdout and stderr are raw, unbuffered byte streams.
int main(int argc, char* argv[]) {
  QStringList args;
  for (int i = 1; i < argc; ++i)
    args << QString::fromLocal8Bit(argv[i]);
  QFile out;
  QFile err;
  out.open(fileno(stdout), QIODevice::WriteOnly | QIODevice::Unbuffered);
  err.open(fileno(stderr), QIODevice::WriteOnly | QIODevice::Unbuffered);
  const int exit_code = kletko::cli::RunCli(args, out, err);
  out.close();
  err.close();
  return exit_code;
}
