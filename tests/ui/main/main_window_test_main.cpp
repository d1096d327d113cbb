/*
 * Writes a two-screen layout to a temporary JSON file and points the offscreen Qt platform at it.
 * Every suite then runs under QTest::qExec in the order of the list, and their failure counts are
 * summed. The program exits with 1 if setup fails or any test fails.
 */
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "main_window_tests.h"

// Two screens: a large one, where the window shows at its design size, and beside it one
// smaller than that size.
constexpr char kScreens[] = R"({"screens": [
  {"name": "large", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96},
  {"name": "small", "x": 1600, "y": 0, "width": 800, "height": 600, "logicalDpi": 96}]})";

int main(int argc, char* argv[]) {
  QTemporaryDir dir;
  QFile screens(dir.filePath(QStringLiteral("screens.json")));
  if (!dir.isValid() || !screens.open(QIODevice::WriteOnly) || screens.write(kScreens) < 0)
    return 1;
  screens.close();
  // The variable must be set before QApplication is built, because the platform is chosen when the
  // application starts.
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
  QApplication app(argc, argv);
  using namespace kletko::testing;
  int failures = 0;
  for (auto make :
       {MakeShellTests, MakeEditingTests, MakeCommandTests, MakeClosingTests, MakeHistoryTests,
        MakeGestureTests, MakeBlockTests, MakeSourceRoundTripTests, MakePastedNamesTests,
        MakeDragLayerTests, MakeOverviewTests, MakeLayersBeneathTests, MakeCodeCountsTests,
        MakeFindTests, MakeAddedCommandTests, MakeInteropCommandTests}) {
    const std::unique_ptr<QObject> suite = make();
    failures += QTest::qExec(suite.get(), argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
