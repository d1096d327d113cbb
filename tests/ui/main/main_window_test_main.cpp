#include <QApplication>
#include <QTest>

#include "main_window_tests.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  using namespace kletko::testing;
  int failures = 0;
  for (auto make : {MakeShellTests, MakeEditingTests, MakeCommandTests, MakeClosingTests}) {
    const std::unique_ptr<QObject> suite = make();
    failures += QTest::qExec(suite.get(), argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
