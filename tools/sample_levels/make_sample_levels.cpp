// Writes the sample levels that the repository carries in samples/:
//   kletko-make-samples FOLDER
// The files come from code alone, so a test can make them again and compare them byte for
// byte with the committed ones.
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

#include "sample_levels.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() != 2) {
    std::fputs("usage: kletko-make-samples FOLDER\n", stderr);
    return 2;
  }
  const QString folder = arguments[1];
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "kletko-make-samples: cannot make %s\n", qPrintable(folder));
    return 1;
  }
  const QString failed = kletko::samples::WriteSampleLevels(folder);
  if (!failed.isEmpty()) {
    std::fprintf(stderr, "kletko-make-samples: cannot write %s\n", qPrintable(failed));
    return 1;
  }
  return 0;
}
